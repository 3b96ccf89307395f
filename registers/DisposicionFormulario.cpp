/*
 * Builds the widgets of one block of a register form from a list of CampoColocado and places them
 * in a QGridLayout. colocar skips entries of other blocks and those of type Ninguno. For each
 * remaining entry, crearCampo makes the widget by its type, or asks ganchos.crear for Propio, and
 * crearRotulo adds a buddy label beside or above it. The returned Colocado list keeps the campos
 * order, which is the order focos passes on for the tab order.
 */
#include "DisposicionFormulario.h"

#include "ComboBloqueable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace DisposicionFormulario {

namespace {

Hecho crearCampo(const CampoColocado &c, QWidget *padre, const Rejilla &rejilla, const Ganchos &ganchos)
{
    const SitioCampo &s = c.sitio;
    QWidget *w = nullptr;
    switch (s.tipo) {
    case SitioCampo::Linea: {
        auto *e = new QLineEdit(padre);
        if (s.limite > 0)
            e->setMaxLength(s.limite);
        w = e;
        break;
    }
    case SitioCampo::Varias: {
        auto *e = new QPlainTextEdit(padre);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setTabChangesFocus(true);
        // The height fits s.lineas lines plus rejilla.margenVarias: a 16-pixel line spacing, 4
        // lines and a margin of 10 give 74 pixels.
        e->setFixedHeight(QFontMetrics(padre->font()).lineSpacing() * s.lineas + rejilla.margenVarias);
        w = e;
        break;
    }
    case SitioCampo::Lista: {
        auto *cb = new ComboBloqueable(padre);
        if (s.editable) {
            cb->setEditable(true);
            // With NoInsert, typed text is not added to the entries.
            cb->setInsertPolicy(QComboBox::NoInsert);
        }
        w = cb;
        break;
    }
    case SitioCampo::Casilla:
        w = new QCheckBox(nombreAccesible(s.rotulo), padre);
        // Its caption is read whole; the fields beside it give way instead.
        w->setMinimumWidth(w->sizeHint().width());
        break;
    case SitioCampo::Propio: {
        // The hook makes a custom field. A missing companero or foco falls back to the cell
        // widget. The early return skips setObjectName and ganchos.preparar for these fields.
        Hecho h = ganchos.crear(c, padre);
        if (!h.companero)
            h.companero = h.celda;
        if (!h.foco)
            h.foco = h.celda;
        return h;
    }
    case SitioCampo::Ninguno:
        // colocar skips Ninguno before calling here.
        Q_UNREACHABLE();
    }
    w->setObjectName(c.control);
    if (ganchos.preparar)
        ganchos.preparar(c, w);
    // For built-in types, one widget is the cell, the label's buddy and the focus widget at once.
    return {w, w, w};
}

QLabel *crearRotulo(const CampoColocado &c, QWidget *campo, QWidget *padre, const Rejilla &rejilla)
{
    auto *label = new QLabel(c.sitio.rotulo, padre);
    if (!c.sitio.nombreRotulo.isEmpty())
        label->setObjectName(c.sitio.nombreRotulo);
    label->setBuddy(campo);
    if (c.sitio.posicion == SitioCampo::Izquierda && c.sitio.tipo == SitioCampo::Varias) {
        // Beside a box of several lines the caption reads with its first line.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, rejilla.sangriaRotuloVarias, 0, 0);
    } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (rejilla.holguraRotulo > 0)
        label->setMinimumWidth(label->sizeHint().width() + rejilla.holguraRotulo);
    return label;
}

} // namespace

QString nombreAccesible(const QString &rotulo)
{
    QString nombre = rotulo;
    if (nombre.endsWith(QLatin1Char(':')))
        nombre.chop(1);
    return nombre.simplified();
}

QList<Colocado> colocar(QGridLayout *grid, const std::vector<CampoColocado> &campos, int bloque,
    QWidget *padre, const Rejilla &rejilla, const Ganchos &ganchos)
{
    // Each grid setting is applied only when given: margins that are set, spacings of zero or
    // more, and listed column stretches and minimum widths.
    if (rejilla.margenes)
        grid->setContentsMargins(*rejilla.margenes);
    if (rejilla.horizontal >= 0)
        grid->setHorizontalSpacing(rejilla.horizontal);
    if (rejilla.vertical >= 0)
        grid->setVerticalSpacing(rejilla.vertical);
    for (const auto &[columna, estiramiento] : rejilla.estiramientos)
        grid->setColumnStretch(columna, estiramiento);
    for (const auto &[columna, ancho] : rejilla.anchosMinimos)
        grid->setColumnMinimumWidth(columna, ancho);

    QList<Colocado> out;
    for (const CampoColocado &c : campos) {
        const SitioCampo &s = c.sitio;
        if (s.bloque != bloque || s.tipo == SitioCampo::Ninguno)
            continue;
        const Hecho h = crearCampo(c, padre, rejilla, ganchos);
        // Accessible names come from the caption without its colon, unless the widget already has
        // one. The buddy gets one too when it is a different widget from the focus widget.
        if (h.foco->accessibleName().isEmpty())
            h.foco->setAccessibleName(nombreAccesible(s.rotulo));
        if (h.companero != h.foco && h.companero->accessibleName().isEmpty())
            h.companero->setAccessibleName(nombreAccesible(s.rotulo));
        Colocado colocado {c, h.foco, nullptr};
        if (s.tipo == SitioCampo::Casilla) {
            // A check box carries its own caption, so it gets no label and rotulo stays null.
            grid->addWidget(h.celda, s.fila, s.columna, 1, s.columnas, Qt::AlignLeft);
        } else if (s.posicion == SitioCampo::Encima) {
            colocado.rotulo = crearRotulo(c, h.companero, padre, rejilla);
            auto *celda = new QVBoxLayout;
            celda->setSpacing(rejilla.espacioCelda);
            celda->addWidget(colocado.rotulo);
            celda->addWidget(h.celda);
            grid->addLayout(celda, s.fila, s.columna, 1, s.columnas);
        } else {
            colocado.rotulo = crearRotulo(c, h.companero, padre, rejilla);
            // A left-hand label takes the column just before the field, so such fields need a
            // column of 1 or more.
            grid->addWidget(colocado.rotulo, s.fila, s.columna - 1);
            grid->addWidget(h.celda, s.fila, s.columna, 1, s.columnas);
        }
        // A hidden field and its label keep their grid cells and are still returned.
        if (s.oculto) {
            h.celda->hide();
            if (colocado.rotulo)
                colocado.rotulo->hide();
        }
        out.append(colocado);
    }
    if (rejilla.estirarAlFinal)
        grid->setRowStretch(grid->rowCount(), 1);
    return out;
}

QList<QWidget *> focos(const QList<Colocado> &colocados)
{
    QList<QWidget *> out;
    // One focus widget per placed field, hidden ones included, in the order colocar returned them.
    for (const Colocado &c : colocados)
        out.append(c.foco);
    return out;
}

} // namespace DisposicionFormulario
