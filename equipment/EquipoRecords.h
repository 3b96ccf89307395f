#pragma once

#include "CamposEquipo.h"
#include "Equipo.h"
#include "VarianteEquipo.h"
#include "registers/Resultado.h"

#include <QList>
#include <QString>

// A worker as the operator and maintainer pick-lists offer it.
struct PersonaEnLista
{
    QString nombre; // nombre, a blank, apellido1, a blank, apellido2 (unset parts as "")
    QString dni;
};

// The operations of the machinery or auxiliary-means register on its table of one database
// file. Each operation opens its own connection and closes it before returning; identifiers
// match exactly but without regard to letter case, for every alphabet. No operation shows a
// message box: each answers a Resultado, and a check the database could not answer is a failure,
// never a "no".
class EquipoRecords
{
public:
    EquipoRecords(const VarianteEquipo &variante, QString databasePath);

    const TablaCampos<Equipo> &tabla() const { return m_tabla; }
    QString databasePath() const { return m_path; }

    // The grid's rows in table order, each preceded by `huecos` empty texts.
    Resultado<TablaCampos<Equipo>::Filas> leer_filas(int huecos) const;
    Resultado<int> contar() const;
    Existencia existe(const QString &identificador) const;
    // Stores a new row: the fields that hold something, the state, the indicators and the date
    // pair (no date: only tiene_fecha_ultima_revision, false).
    Resultado<> anyadir(const Equipo &equipo) const;
    // Rewrites the first row whose identifier matches `anterior`, its key included; empty texts
    // and no date as NULL. No matching row is a failure and changes nothing.
    Resultado<> editar(const QString &anterior, const Equipo &equipo) const;
    // Deletes the first matching row: true when one was deleted, false when none matched.
    Resultado<bool> eliminar(const QString &identificador) const;

    // Every worker of the site, in table order.
    Resultado<QList<PersonaEnLista>> personas() const;

private:
    QString primeraConClave() const;

    QString m_tablaSql;
    QString m_path;
    TablaCampos<Equipo> m_tabla;
};
