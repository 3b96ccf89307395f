#pragma once

#include "CamposEmpresa.h"
#include "Empresa.h"
#include "registers/Resultado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The company register's operations on the table empresa of one database file. Each operation
// opens its own connection and closes it before returning. Keys (cif, clave) match exactly but
// without regard to letter case, for every alphabet; wildcards mean nothing.
//
// Every operation answers a Resultado: its value, or the reason it could not run. No operation
// shows a message box; an existence check that cannot run is a failure, never a "no".
class EmpresaRecords
{
public:
    // Whether an edit rewrites the registration key (the standalone form never touches it).
    enum Clave { EscribirClave, ConservarClave };

    explicit EmpresaRecords(QString databasePath);

    QString databasePath() const { return m_path; }

    // Every company in table order.
    Resultado<QList<Empresa>> leer_empresas() const;
    // The grid's rows: the grid columns of the field table, each row preceded by `huecos` empty
    // texts (the grid's fixed columns), so a grid takes them in one go.
    Resultado<TablaCampos<Empresa>::Filas> leer_filas(int huecos) const;
    Resultado<int> ContarRegistros_empresa() const;

    Existencia existe_empresa(const QString &cif) const;
    // "No" for the empty key: a company without a key has none stored.
    Existencia existe_claveindividualizada(const QString &claveind) const;
    Existencia existen_trabajadores_empresa(const QString &cif) const;

    // Workers of the company flagged as preventive resource / present on the site.
    Resultado<int> calcula_recursos(const QString &cif) const;
    Resultado<int> calcula_trabajadores_presentes(const QString &cif) const;

    // Stores a new row with the non-empty fields only.
    Resultado<> nueva_empresa(const Empresa &empresa) const;
    // Rewrites the first company whose cif equals `cif`: every field, empty text as NULL.
    // A cif that no company has is a failure; nothing is changed then.
    Resultado<> editar_empresa(const QString &cif, const Empresa &empresa, Clave clave = EscribirClave) const;
    // Deletes the first company whose cif equals `cif`: true when one was deleted, false when none
    // matched.
    Resultado<bool> eliminar_empresa(const QString &cif) const;

private:
    Existencia existe(const QString &sql, const QString &key) const;
    Resultado<int> cuenta(const QString &sql, const QString &key) const;

    QString m_path;
};
