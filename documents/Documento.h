#pragma once

#include <QDateTime>
#include <QString>

// A document a company has handed in: its prefixed identifier ("do..."), name, state, situation,
// remarks and the optional date of its last revision.
struct Documento
{
    QString id;
    QString nombre;
    QString observaciones;
    QString estado;
    QString situacion;
    QDateTime fecha; // invalid: no revision date
    bool tieneFecha = false;

    // The platform's zero date (1899-12-30 00:00:00) and an invalid date both mean "no date".
    static bool sinFecha(const QDateTime &fecha)
    {
        return !fecha.isValid() || fecha == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    }
};
