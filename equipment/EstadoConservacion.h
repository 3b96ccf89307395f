#pragma once

#include <QColor>
#include <QStringList>
#include <optional>

// The conservation state of a machine or an auxiliary means: stored as its position in the state
// list, shown in the grids as that digit and as the colour of the record's row.
namespace EstadoConservacion {

// "Bien", "Mal", "Pendiente de Revisión", "Pendiente de Modificación": code = position.
const QStringList &textos();

struct Colores
{
    QColor fondo;
    QColor texto;
};

// The colours of a row whose state cell holds `celda`: only the exact texts "1", "2" and "3"
// paint ("0", "", "01" or " 1" leave the row as it is).
std::optional<Colores> coloresDe(const QString &celda);

// The code a state cell holds, 0 to 3; nothing for any other text.
std::optional<int> codigoDe(const QString &celda);

} // namespace EstadoConservacion
