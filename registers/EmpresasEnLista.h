#pragma once

#include "Resultado.h"

#include <QList>
#include <QString>

// The companies as the pick-lists of the other registers offer them: name and CIF, in table order.
struct EmpresaEnLista
{
    QString nombre;
    QString cif;
};

Resultado<QList<EmpresaEnLista>> leerEmpresasEnLista(const QString &databasePath);
