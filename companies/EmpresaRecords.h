#pragma once

#include "Empresa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The company register's operations on the table empresa of one database file. Each operation
// opens its own connection and closes it before returning. Keys (cif, clave) match exactly but
// without regard to letter case, for every alphabet; wildcards mean nothing.
//
// Results follow the shape of each operation: the existence tests answer false on any failure;
// the others answer std::nullopt (or false) and hand the error text back through `error`, so the
// form chooses the message. nueva_empresa is the exception: it shows its own fixed message.
class EmpresaRecords
{
public:
    // Whether an edit rewrites the registration key (the standalone form never touches it).
    enum Clave { EscribirClave, ConservarClave };

    explicit EmpresaRecords(QString databasePath);

    QString databasePath() const { return m_path; }

    // Every company in table order.
    std::optional<QList<Empresa>> leer_empresas(QString *error = nullptr) const;
    // The same rows as texts for a grid: cif, nombre, direccion, telefono, poblacion, cpostal,
    // municipio, actividad, modalidad, nss and clave, each row preceded by `huecos` empty texts
    // (the grid's fixed columns), so a grid takes them in one go.
    std::optional<std::vector<QStringList>> leer_filas(int huecos, QString *error = nullptr) const;
    std::optional<int> ContarRegistros_empresa(QString *error = nullptr) const;

    bool existe_empresa(const QString &cif) const;
    // False for the empty key: a company without a key has none stored.
    bool existe_claveindividualizada(const QString &claveind) const;
    bool existen_trabajadores_empresa(const QString &cif) const;

    // Workers of the company flagged as preventive resource / present on the site.
    std::optional<int> calcula_recursos(const QString &cif, QString *error = nullptr) const;
    std::optional<int> calcula_trabajadores_presentes(const QString &cif, QString *error = nullptr) const;

    // Stores a new row with the non-empty fields only. On failure shows "Imposible añadir la
    // empresa" (critical, default title), stores nothing and answers false.
    bool nueva_empresa(const Empresa &empresa) const;
    // Rewrites the first company whose cif equals `cif`: every field, empty text as NULL.
    // A cif that no company has is a failure; nothing is changed then.
    bool editar_empresa(const QString &cif, const Empresa &empresa, Clave clave = EscribirClave,
        QString *error = nullptr) const;
    // Deletes the first company whose cif equals `cif`: true when one was deleted, false when none
    // matched, std::nullopt when the operation failed.
    std::optional<bool> eliminar_empresa(const QString &cif, QString *error = nullptr) const;

private:
    bool existe(const QString &sql, const QString &key) const;
    std::optional<int> cuenta(const QString &sql, const QString &key, QString *error) const;

    QString m_path;
};
