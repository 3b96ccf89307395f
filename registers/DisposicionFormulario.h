#pragma once

#include "SitioCampo.h"

#include <QList>
#include <QMargins>
#include <QPair>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

// The one way a register's form lays out its record fields: from the places its field table
// gives them (TablaCampos::colocados), the builder makes each field's widget of its kind, its
// caption (with the field as buddy, so the field keeps the caption as its accessible name) and
// its cell in a grid, and answers the fields in reading order for the Tab key.
//
// What cannot be data stays with the register as a small hook: a widget of kind Propio (the
// revision date's box and picker), the items of a list, and a widget the register adjusts after
// the builder made it. What surrounds the fields (the grid, the search strip, the company pair,
// the buttons) and a composite row no single field owns (the registration key over three boxes,
// the company's counts) stay the register's own code.
namespace DisposicionFormulario {

// How one grid of fields is spaced; a value left unset keeps the layout's own default.
struct Rejilla
{
    std::optional<QMargins> margenes;
    int horizontal = -1;
    int vertical = -1;
    QList<QPair<int, int>> estiramientos; // column, stretch
    QList<QPair<int, int>> anchosMinimos; // column, minimum width
    bool estirarAlFinal = false; // an empty stretching row under the fields keeps them at the top
    int holguraRotulo = 0; // pixels added to a caption's width, which the boxes then give way to
    int espacioCelda = 1; // between a caption and the field under it
    int margenVarias = 0; // pixels a multi-line box adds to its lines' height
    int sangriaRotuloVarias = 0; // top inset of a caption left of a multi-line box
};

// A widget a register's hook made: what goes in the cell, what the caption names (its buddy),
// and what takes the focus; the last two default to the first.
struct Hecho
{
    QWidget *celda = nullptr;
    QWidget *companero = nullptr;
    QWidget *foco = nullptr;
};

struct Ganchos
{
    // Makes a field of kind Propio.
    std::function<Hecho(const CampoColocado &, QWidget *padre)> crear;
    // Finishes a widget the builder made (a list's items, a size policy).
    std::function<void(const CampoColocado &, QWidget *)> preparar;
};

// One placed field: the widget that takes the focus and its caption (none for a check box).
struct Colocado
{
    CampoColocado campo;
    QWidget *foco = nullptr;
    QLabel *rotulo = nullptr;
};

// Places the fields of block `bloque` in `grid` (whose widgets go under `padre`), in reading order.
QList<Colocado> colocar(QGridLayout *grid, const std::vector<CampoColocado> &campos, int bloque,
    QWidget *padre, const Rejilla &rejilla, const Ganchos &ganchos = {});

// The focus widgets of `colocados`, in their order.
QList<QWidget *> focos(const QList<Colocado> &colocados);

// A caption without its trailing colon: the accessible name of its field.
QString nombreAccesible(const QString &rotulo);

} // namespace DisposicionFormulario
