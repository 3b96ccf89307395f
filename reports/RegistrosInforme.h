#pragma once

#include "registers/Resultado.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// What the reports read from the working database, and nothing else: every read opens its own
// read-only connection, binds its key as a parameter, matches keys without regard to letter
// case and returns the rows in table order, or the reason it could not run. Columns are read by
// name, so a column the file lacks reads as an empty value.
class RegistrosInforme
{
public:
    using Filas = std::vector<QSqlRecord>;

    explicit RegistrosInforme(QString baseDatos);

    // The first company with this CIF (an empty list when none).
    Resultado<Filas> empresa(const QString &cif) const;
    Resultado<Filas> trabajadores(const QString &dni) const;
    Resultado<Filas> maquinas(const QString &prefijo) const;
    Resultado<Filas> mediosAuxiliares(const QString &prefijo) const;
    Resultado<Filas> documentos(const QString &id) const;
    // The company of the document's first link, as columns cif and nombre; an empty list when
    // the document has no link to an existing company.
    Resultado<Filas> empresaDelDocumento(const QString &id) const;

    // The keys the communication lists for one company, in table order.
    Resultado<QStringList> dnisDeEmpresa(const QString &cif) const;
    // The document each of the company's links names, as the link spells it. A link may name a
    // document that no longer exists: matching each against the documents, row by row in SQL,
    // would cost the links times the documents.
    Resultado<QStringList> documentosDeEmpresa(const QString &cif) const;
    Resultado<QStringList> maquinasDeEmpresa(const QString &cif) const;
    Resultado<QStringList> mediosDeEmpresa(const QString &cif) const;

    // Every row of a register in table order, for a report that looks up many keys at once.
    Resultado<Filas> todosLosTrabajadores() const;
    Resultado<Filas> todasLasMaquinas() const;
    Resultado<Filas> todosLosMedios() const;
    Resultado<Filas> todosLosDocumentos() const;

private:
    Resultado<Filas> filas(const QString &sql, const QVariantList &valores = {}) const;
    Resultado<QStringList> claves(const QString &sql, const QString &clave) const;

    QString m_baseDatos;
};
