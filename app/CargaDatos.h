#pragma once

#include "ComprobacionProyecto.h"
#include "registers/Resultado.h"

#include <QString>
#include <vector>

// A project file received from elsewhere becomes the working database by its rows alone. The
// working database is made afresh from the template, and only the template's tables and columns
// are read from the file into it, in the file's table order. Whatever the file's own schema says
// (a rule hidden in a table's definition behind columns of its own, a default, a trigger, extra
// columns) therefore never reaches a table the program writes: none of its SQL can act.
namespace CargaDatos {

// Fills `destino` with the rows of `origen` over the template at `plantilla`, whose tables are
// `tablas`. `destino` is replaced only when every row was read: on failure it is as it was, and
// the reason is in Spanish for the user.
Resultado<> cargar(const QString &plantilla, const std::vector<ComprobacionProyecto::Tabla> &tablas,
    const QString &origen, const QString &destino);

} // namespace CargaDatos
