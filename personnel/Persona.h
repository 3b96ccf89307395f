#pragma once

#include <QDateTime>
#include <QString>

// One row of the table personal. Texts read "" when unset; the entry and exit dates are invalid
// when unset (the program itself never gives them a value).
struct Persona
{
    QString cif;
    QString dni;
    QString nombre;
    QString apellido1;
    QString apellido2;
    QString formacion_preventiva;
    QString cualificacion_profesional;
    bool revision_medica = false;
    QString autorizaciones;
    QString carnets_profesionales;
    QString oficio_profesion;
    QString capacidades_laborales;
    QString aptitud;
    QString telefono_familiar;
    QString cargo;
    bool presente_en_obra = false;
    bool entrega_epis = false;
    QDateTime fecha_entrada;
    QDateTime fecha_salida;
    bool baja = false; // on leave today: worked out from bajas, never stored in personal
    QString direccion_facultativa;
    bool recurso_preventivo = false;
    QString nss;
    QString email;
    QString observaciones;
};
