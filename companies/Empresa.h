#pragma once

#include <QString>

// One row of the table empresa, every column as text (an unset column reads as "").
// trabajadores and rpreventivos are read for the reports; the register never writes them.
struct Empresa
{
    QString cif;
    QString nombre;
    QString direccion;
    QString telefono;
    QString poblacion;
    QString cpostal;
    QString municipio;
    QString actividad;
    QString modalidad;
    QString nss;
    QString clave;
    QString trabajadores;
    QString rpreventivos;
};
