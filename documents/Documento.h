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
};
