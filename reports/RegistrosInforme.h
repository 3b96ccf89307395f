#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// What the reports read from the working database, and nothing else: every read opens its own
// read-only connection, binds its key as a parameter, matches keys without regard to letter
// case and returns the rows in table order. A failed read answers std::nullopt with the reason
// in *error. Columns are read by name, so a column the file lacks reads as an empty value.
class RegistrosInforme
{
public:
    using Filas = std::vector<QSqlRecord>;

    explicit RegistrosInforme(QString baseDatos);

    // The first company with this CIF (an empty list when none).
    std::optional<Filas> empresa(const QString &cif, QString *error = nullptr) const;
    std::optional<Filas> trabajadores(const QString &dni, QString *error = nullptr) const;
    std::optional<Filas> maquinas(const QString &prefijo, QString *error = nullptr) const;
    std::optional<Filas> mediosAuxiliares(const QString &prefijo, QString *error = nullptr) const;
    std::optional<Filas> documentos(const QString &id, QString *error = nullptr) const;
    // The company of the document's first link, as columns cif and nombre; an empty list when
    // the document has no link to an existing company.
    std::optional<Filas> empresaDelDocumento(const QString &id, QString *error = nullptr) const;

    // The keys the communication lists for one company, in table order.
    std::optional<QStringList> dnisDeEmpresa(const QString &cif, QString *error = nullptr) const;
    // For each of the company's document links, the identifier of the first document it names;
    // a link to a document that no longer exists gives no entry.
    std::optional<QStringList> documentosDeEmpresa(const QString &cif, QString *error = nullptr) const;
    std::optional<QStringList> maquinasDeEmpresa(const QString &cif, QString *error = nullptr) const;
    std::optional<QStringList> mediosDeEmpresa(const QString &cif, QString *error = nullptr) const;

    // Every row of a register in table order, for a report that looks up many keys at once.
    std::optional<Filas> todosLosTrabajadores(QString *error = nullptr) const;
    std::optional<Filas> todasLasMaquinas(QString *error = nullptr) const;
    std::optional<Filas> todosLosMedios(QString *error = nullptr) const;
    std::optional<Filas> todosLosDocumentos(QString *error = nullptr) const;

private:
    std::optional<Filas> filas(const QString &sql, const QVariantList &valores, QString *error) const;
    std::optional<QStringList> claves(const QString &sql, const QString &clave, QString *error) const;

    QString m_baseDatos;
};
