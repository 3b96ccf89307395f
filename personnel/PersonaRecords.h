#pragma once

#include "BajasPersonal.h"
#include "CamposPersona.h"
#include "Persona.h"
#include "registers/Resultado.h"

#include <QDate>
#include <QString>

class DbConnection;

// The workers register's operations on one database file. Each operation opens its own
// connection and closes it before returning. Keys (dni, cif) match exactly but without regard to
// letter case, for every alphabet; wildcards mean nothing. No operation shows a message box: each
// answers a Resultado, and a question the database could not answer is a failure, never a "no".
class PersonaRecords
{
public:
    explicit PersonaRecords(QString databasePath);

    QString databasePath() const { return m_path; }

    // The workers grid of one company, in table order: the grid columns of the field table, each
    // row preceded by `huecos` empty texts, with the leave state on `hoy` in the "Baja" column.
    // The leave periods are read once for the whole grid. A period whose dates cannot be read
    // counts as no leave; the rows (from 0) of the workers who have one go to `bajasIlegibles`.
    Resultado<TablaCampos<Persona>::Filas> leer_filas(
        const QString &cif, const QDate &hoy, int huecos, std::vector<int> *bajasIlegibles = nullptr) const;
    // Whether the worker with that DNI is on leave on `hoy`; a period whose dates cannot be read
    // counts as no leave.
    Resultado<bool> esta_de_baja(const QString &dni, const QDate &hoy) const;

    Existencia existe_persona(const QString &dni) const;
    // The first worker with that DNI, in table order; std::nullopt inside when none has it.
    Resultado<std::optional<Persona>> leer_persona(const QString &dni) const;
    // The name ("" when no company has that CIF) and the CIF of the worker's company.
    struct EmpresaDePersona
    {
        QString nombre;
        QString cif;
    };
    Resultado<EmpresaDePersona> empresa_de_persona(const QString &dni) const;
    // The nombre of the first company with that CIF; "" when there is none.
    Resultado<QString> nombre_empresa_por_cif(const QString &cif) const;

    // Stores a new row: the texts that are not empty, the four Yes/No values always, the dates
    // only when they are dates.
    Resultado<> nueva_persona(const Persona &persona) const;
    // Rewrites the first worker whose dni equals `dniActual`: every field but the company and the
    // dates the program never shows or sets, empty text as NULL; the DNI itself may change. A DNI
    // that no worker has is a failure and changes nothing.
    Resultado<> editar_persona(const QString &dniActual, const Persona &persona) const;
    // Deletes the first worker whose dni equals `dni`: true when one was deleted, false when none
    // matched. Their leave periods and the machines that name them stay as they are.
    Resultado<bool> eliminar_persona(const QString &dni) const;

private:
    // The leave rule for `hoy` over every period of bajas, read on `db`.
    Resultado<BajasPersonal> leer_bajas(DbConnection &db, const QDate &hoy) const;
    // Runs one write on its own connection: how many rows it touched.
    Resultado<int> escribir(const QString &sql, const QVariantList &valores) const;

    QString m_path;
};
