/*
 * Fills a container with the equipment register's content: the grid frame, the identifier and
 * search strip, the record frame and the button bar, stacked top to bottom, with the grid taking
 * spare height. The record frame places camposEquipo's fields in three grid blocks through
 * DisposicionFormulario::colocar. Its hooks fill lists, add hidden key lists and build the date
 * cell. Each control is registered by column in m_controles and appended to m_registro, the
 * identifier first because its strip is built before the record. One label width is shared by the
 * identifier strip and the left block.
 */
#include "ControlesEquipo.h"

#include "CamposEquipo.h"
#include "EstadoConservacion.h"
#include "SelectorFecha.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ControlesRegistro.h"
#include "registers/DisposicionFormulario.h"
#include "registers/ValorControl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using ControlesRegistro::caja;
using ControlesRegistro::etiqueta;
using ControlesRegistro::marco;

// The own prefix in front of an identifier box: always locked.
QLineEdit *prefijo(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLineEdit *edit = caja(nombre, 0, padre);
    ValorControl::poner(edit, texto);
    edit->setAccessibleName(QStringLiteral("Prefijo"));
    // The prefix is never reached by tab.
    edit->setFocusPolicy(Qt::NoFocus);
    // The width fits three wide letters plus 10 pixels, whatever the prefix text is.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("mmm")) + 10);
    ValorControl::bloquear(edit, true);
    return edit;
}

} // namespace

ControlesEquipo::ControlesEquipo(QWidget *contenedor, const VarianteEquipo &variante)
{
    // One label column for the identifier and the names on the left, so that their boxes line up.
    const QFontMetrics fm = contenedor->fontMetrics();
    // The identifier's label is measured on its own because the field table gives the identifier
    // an empty place.
    int anchoEtiquetas = fm.horizontalAdvance(variante.campo(CampoEquipo::Identificador)->etiqueta);
    for (const CampoColocado &c : camposEquipo(variante).colocados())
        if (c.sitio.bloque == 0)
            anchoEtiquetas = qMax(anchoEtiquetas, fm.horizontalAdvance(c.sitio.rotulo));
    // Adds 12 pixels of slack beyond the widest label.
    anchoEtiquetas += 12;
    auto *vbox = new QVBoxLayout(contenedor);
    vbox->setContentsMargins(6, 6, 6, 6);
    vbox->setSpacing(6);
    // Stretch 1 gives the grid all extra height.
    vbox->addWidget(construyeRejilla(contenedor, variante), 1);
    vbox->addWidget(construyeIdentificacion(contenedor, variante, anchoEtiquetas));
    vbox->addWidget(construyeFicha(contenedor, variante, anchoEtiquetas));
    botones = ControlesRegistro::botonera(
        contenedor, variante.imprimir, variante.anyadir, variante.editar, variante.eliminar, variante.salir);
    vbox->addWidget(botones.barra);

    // Tab order is grid, identifier, search box, Buscar, then the record.
    QList<QWidget *> orden {rejilla, id, busqueda, buscar};
    // Skips id because it is already second in the order.
    for (QWidget *w : qAsConst(m_registro))
        if (w != id)
            orden << w;
    ControlesRegistro::ordenTabulacion(orden, botones);
}

QWidget *ControlesEquipo::construyeRejilla(QWidget *contenedor, const VarianteEquipo &v)
{
    QFrame *frame = marco(QStringLiteral("MarcoRejilla"), contenedor);
    rejilla = new FlexGrid(frame);
    rejilla->setObjectName(v.rejilla);
    rejilla->setAccessibleName(v.rotulo);
    rejilla->setMinimumHeight(96);
    rejilla->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(rejilla);
    return frame;
}

QWidget *ControlesEquipo::construyeIdentificacion(
    QWidget *contenedor, const VarianteEquipo &v, int anchoEtiquetas)
{
    QFrame *frame = marco(QStringLiteral("MarcoIdentificacion"), contenedor);
    const CampoEquipo *campoId = v.campo(CampoEquipo::Identificador);
    fijo = prefijo(v.fijo, v.propio, frame);
    id = caja(campoId->control, campoId->maximo, frame);
    // Registered before construyeFicha runs, so id heads m_registro.
    m_controles.insert(campoId->columna, id);
    m_registro.append(id);
    fijoBusqueda = prefijo(v.fijoBusqueda, v.propio, frame);
    busqueda = caja(v.busqueda, 0, frame);
    buscar = new QPushButton(QStringLiteral("Buscar"), frame);
    buscar->setObjectName(v.buscar);
    // Not auto-default, so focusing it does not make it the dialog's default button.
    buscar->setAutoDefault(false);

    QLabel *rotuloId = etiqueta(campoId->etiqueta, id, frame);
    rotuloId->setFixedWidth(anchoEtiquetas);
    auto *fila = new QHBoxLayout(frame);
    fila->setContentsMargins(8, 5, 8, 5);
    fila->setSpacing(4);
    fila->addWidget(rotuloId);
    fila->addWidget(fijo);
    fila->addWidget(id, 2);
    fila->addSpacing(24);
    // The 24-pixel gap and the stretch push the search group to the right. The two boxes share
    // extra width 2 to 2.
    fila->addStretch(1);
    fila->addWidget(etiqueta(QStringLiteral("Búsqueda por  identificación:"), busqueda, frame));
    fila->addSpacing(4);
    fila->addWidget(fijoBusqueda);
    fila->addWidget(busqueda, 2);
    fila->addSpacing(2);
    fila->addWidget(buscar);
    return frame;
}

void ControlesEquipo::preparaCampo(const CampoEquipo &c, QWidget *w)
{
    auto *cb = qobject_cast<QComboBox *>(w);
    // Widgets that are not combo boxes need no preparation.
    if (!cb)
        return;
    if (c.tipo == CampoEquipo::Estado)
        cb->addItems(EstadoConservacion::textos());
    if (c.tipo == CampoEquipo::Regimen)
        cb->addItems({QStringLiteral("Alquilada"), QStringLiteral("Propiedad")});
    // A field with a key control gets a hidden, editable key list in the same parent, found later
    // through m_claves by column. chopped(1) drops the label's last character, so "Operador:"
    // becomes "Operador (clave)".
    if (!c.controlClave.isEmpty()) {
        // The hidden list of keys, parallel to the names: its text is the chosen key.
        auto *claves = new QComboBox(w->parentWidget());
        claves->setObjectName(c.controlClave);
        claves->setEditable(true);
        claves->setAccessibleName(c.etiqueta.chopped(1) + QStringLiteral(" (clave)"));
        claves->hide();
        m_claves.insert(c.columna, claves);
    }
}

DisposicionFormulario::Hecho ControlesEquipo::construyeFecha(const CampoEquipo &c, QWidget *padre)
{
    auto *sitio = new QWidget(padre);
    auto *fila = new QHBoxLayout(sitio);
    fila->setContentsMargins(0, 0, 0, 0);
    // The picker takes the place of the read-only box in add and edit mode.
    textoFecha = caja(QString(), 0, sitio);
    selectorFecha = new SelectorFecha(sitio);
    selectorFecha->setObjectName(c.control);
    const QString rotulo = DisposicionFormulario::nombreAccesible(c.etiqueta);
    textoFecha->setAccessibleName(rotulo);
    selectorFecha->setAccessibleName(rotulo);
    selectorFecha->fecha()->setAccessibleName(rotulo);
    // Starts hidden, so the read-only box shows until a mode swaps them.
    selectorFecha->hide();
    fila->addWidget(textoFecha);
    fila->addWidget(selectorFecha);
    // The same width for both, so the form keeps its columns from one mode to the next.
    sitio->setMinimumWidth(qMax(textoFecha->sizeHint().width(), selectorFecha->sizeHint().width()));
    return {sitio, textoFecha, selectorFecha};
}

QWidget *ControlesEquipo::construyeFicha(QWidget *contenedor, const VarianteEquipo &v, int anchoEtiquetas)
{
    QFrame *frame = marco(QStringLiteral("MarcoFicha"), contenedor);
    const std::vector<CampoColocado> colocados = camposEquipo(v).colocados();
    // Finds the variant field whose control matches the placed one and returns a copy.
    // Q_UNREACHABLE makes a miss undefined.
    auto campoDe = [&v](const CampoColocado &c) {
        for (const CampoEquipo &campo : v.campos)
            if (campo.control == c.control)
                return campo;
        Q_UNREACHABLE();
    };
    DisposicionFormulario::Ganchos ganchos;
    ganchos.crear = [this, campoDe](
                        const CampoColocado &c, QWidget *padre) { return construyeFecha(campoDe(c), padre); };
    ganchos.preparar = [this, campoDe](const CampoColocado &c, QWidget *w) { preparaCampo(campoDe(c), w); };

    // The names take the width the short values on the right leave them.
    DisposicionFormulario::Rejilla lados;
    lados.horizontal = 6;
    lados.vertical = 5;
    // Column 1 (the boxes) stretches, while column 0 keeps the labels.
    lados.estiramientos = {{1, 1}};
    lados.estirarAlFinal = true;
    DisposicionFormulario::Rejilla izquierda = lados;
    // The left block's label column is at least anchoEtiquetas wide, matching the identifier
    // strip.
    izquierda.anchosMinimos = {{0, anchoEtiquetas}};
    DisposicionFormulario::Rejilla abajo;
    abajo.horizontal = 12;
    abajo.margenVarias = 14;
    // Every multi-line text's column stretches equally. sitioDe puts each one in row 0 and the
    // next column.
    for (const CampoColocado &c : colocados)
        if (c.sitio.bloque == 2)
            abajo.estiramientos.append({c.sitio.columna, 1});

    // Block b is laid out with rejillas[b]: left, right, then below.
    QGridLayout *bloques[3] = {new QGridLayout, new QGridLayout, new QGridLayout};
    const DisposicionFormulario::Rejilla *rejillas[3] = {&izquierda, &lados, &abajo};
    for (int b = 0; b < 3; ++b) {
        for (const auto &colocado :
            DisposicionFormulario::colocar(bloques[b], colocados, b, frame, *rejillas[b], ganchos)) {
            m_controles.insert(campoDe(colocado.campo).columna, colocado.foco);
            m_registro.append(colocado.foco);
        }
    }
    // textoFecha exists only if colocar called the crear hook, so the variant must have a date
    // field.
    textoFecha->setObjectName(v.textoFecha);

    auto *arriba = new QHBoxLayout;
    arriba->setSpacing(18);
    arriba->addLayout(bloques[0], 1);
    // The left block takes the spare width and the right one keeps its natural width.
    arriba->addLayout(bloques[1], 0);
    auto *caja = new QVBoxLayout(frame);
    caja->setContentsMargins(8, 6, 8, 6);
    caja->setSpacing(8);
    caja->addLayout(arriba);
    caja->addLayout(bloques[2]);
    return frame;
}
