#include "ControlesEquipo.h"

#include "EstadoConservacion.h"
#include "SelectorFecha.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ControlesRegistro.h"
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
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("mmm")) + 10);
    ValorControl::bloquear(edit, true);
    return edit;
}

// Where a field goes: the one-line texts and the lists on the left, where the boxes are wide
// enough for a machine's, a person's or a company's name; the revision date and the check boxes
// on the right; the multi-line texts side by side below, each caption above its box.
enum Lado { Izquierda, Derecha, Abajo };

Lado lado(const CampoEquipo &c)
{
    switch (c.tipo) {
    case CampoEquipo::Fecha:
    case CampoEquipo::Indicador:
        return Derecha;
    case CampoEquipo::TextoLargo:
        return Abajo;
    default:
        return Izquierda;
    }
}

} // namespace

ControlesEquipo::ControlesEquipo(QWidget *contenedor, const VarianteEquipo &variante)
{
    // One label column for the identifier and the names on the left, so that their boxes line up.
    const QFontMetrics fm = contenedor->fontMetrics();
    int anchoEtiquetas = fm.horizontalAdvance(variante.campo(CampoEquipo::Identificador)->etiqueta);
    for (const CampoEquipo &c : variante.campos)
        if (lado(c) == Izquierda)
            anchoEtiquetas = qMax(anchoEtiquetas, fm.horizontalAdvance(c.etiqueta));
    anchoEtiquetas += 12;
    auto *vbox = new QVBoxLayout(contenedor);
    vbox->setContentsMargins(6, 6, 6, 6);
    vbox->setSpacing(6);
    vbox->addWidget(construyeRejilla(contenedor, variante), 1);
    vbox->addWidget(construyeIdentificacion(contenedor, variante, anchoEtiquetas));
    vbox->addWidget(construyeFicha(contenedor, variante, anchoEtiquetas));
    botones = ControlesRegistro::botonera(
        contenedor, variante.imprimir, variante.anyadir, variante.editar, variante.eliminar, variante.salir);
    vbox->addWidget(botones.barra);

    QList<QWidget *> orden {rejilla, id, busqueda, buscar};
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
    m_controles.insert(campoId->columna, id);
    m_registro.append(id);
    fijoBusqueda = prefijo(v.fijoBusqueda, v.propio, frame);
    busqueda = caja(v.busqueda, 0, frame);
    buscar = new QPushButton(QStringLiteral("Buscar"), frame);
    buscar->setObjectName(v.buscar);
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
    fila->addStretch(1);
    fila->addWidget(etiqueta(QStringLiteral("Búsqueda por  identificación:"), busqueda, frame));
    fila->addSpacing(4);
    fila->addWidget(fijoBusqueda);
    fila->addWidget(busqueda, 2);
    fila->addSpacing(2);
    fila->addWidget(buscar);
    return frame;
}

QWidget *ControlesEquipo::construyeCampo(const CampoEquipo &c, QWidget *padre)
{
    switch (c.tipo) {
    case CampoEquipo::TextoLargo: {
        auto *te = new QPlainTextEdit(padre);
        te->setObjectName(c.control);
        te->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        te->setTabChangesFocus(true);
        te->setFixedHeight(te->fontMetrics().lineSpacing() * 2 + 14);
        return te;
    }
    case CampoEquipo::Estado:
    case CampoEquipo::Regimen:
    case CampoEquipo::Persona:
    case CampoEquipo::Propietario: {
        auto *cb = new ComboBloqueable(padre);
        cb->setObjectName(c.control);
        if (c.tipo == CampoEquipo::Estado)
            cb->addItems(EstadoConservacion::textos());
        if (c.tipo == CampoEquipo::Regimen) {
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->addItems({QStringLiteral("Alquilada"), QStringLiteral("Propiedad")});
        }
        if (!c.controlClave.isEmpty()) {
            // The hidden list of keys, parallel to the names: its text is the chosen key.
            auto *claves = new QComboBox(padre);
            claves->setObjectName(c.controlClave);
            claves->setEditable(true);
            claves->setAccessibleName(c.etiqueta.chopped(1) + QStringLiteral(" (clave)"));
            claves->hide();
            m_claves.insert(c.columna, claves);
        }
        return cb;
    }
    case CampoEquipo::Indicador: {
        // Its caption beside the box, as check boxes read.
        auto *check = new QCheckBox(c.etiqueta, padre);
        check->setObjectName(c.control);
        check->setAccessibleName(c.etiqueta);
        return check;
    }
    case CampoEquipo::Fecha: {
        auto *sitio = new QWidget(padre);
        auto *fila = new QHBoxLayout(sitio);
        fila->setContentsMargins(0, 0, 0, 0);
        // The picker takes the place of the read-only box in add and edit mode.
        textoFecha = caja(QString(), 0, sitio);
        selectorFecha = new SelectorFecha(sitio);
        selectorFecha->setObjectName(c.control);
        selectorFecha->setAccessibleName(c.etiqueta.chopped(1));
        selectorFecha->hide();
        fila->addWidget(textoFecha);
        fila->addWidget(selectorFecha);
        // The same width for both, so the form keeps its columns from one mode to the next.
        sitio->setMinimumWidth(qMax(textoFecha->sizeHint().width(), selectorFecha->sizeHint().width()));
        return sitio;
    }
    case CampoEquipo::Identificador:
    case CampoEquipo::Texto:
        break;
    }
    return caja(c.control, c.maximo, padre);
}

QWidget *ControlesEquipo::construyeFicha(QWidget *contenedor, const VarianteEquipo &v, int anchoEtiquetas)
{
    QFrame *frame = marco(QStringLiteral("MarcoFicha"), contenedor);
    // The names take the width the short values on the right leave them.
    QGridLayout *columnas[2] = {new QGridLayout, new QGridLayout};
    for (QGridLayout *g : columnas) {
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(5);
        g->setColumnStretch(1, 1);
    }
    columnas[Izquierda]->setColumnMinimumWidth(0, anchoEtiquetas);
    auto *textos = new QHBoxLayout;
    textos->setSpacing(12);
    QList<QWidget *> campos[3];
    for (const CampoEquipo &c : v.campos) {
        if (c.tipo == CampoEquipo::Identificador)
            continue;
        QWidget *w = construyeCampo(c, frame);
        const bool esFecha = c.tipo == CampoEquipo::Fecha;
        QWidget *enfocado = esFecha ? static_cast<QWidget *>(selectorFecha) : w;
        m_controles.insert(c.columna, enfocado);
        const Lado l = lado(c);
        campos[l].append(enfocado);
        if (c.tipo == CampoEquipo::Indicador) {
            columnas[l]->addWidget(w, columnas[l]->rowCount(), 0, 1, 2, Qt::AlignLeft);
            continue;
        }
        QLabel *label = etiqueta(c.etiqueta, esFecha ? static_cast<QWidget *>(textoFecha) : w, frame);
        if (esFecha) {
            textoFecha->setObjectName(v.textoFecha);
            selectorFecha->setAccessibleName(textoFecha->accessibleName());
            selectorFecha->fecha()->setAccessibleName(textoFecha->accessibleName());
        }
        if (l == Abajo) {
            auto *celda = new QVBoxLayout;
            celda->setSpacing(1);
            celda->addWidget(label);
            celda->addWidget(w);
            textos->addLayout(celda, 1);
            continue;
        }
        QGridLayout *g = columnas[l];
        const int fila = g->rowCount();
        g->addWidget(label, fila, 0);
        g->addWidget(w, fila, 1);
    }
    auto *arriba = new QHBoxLayout;
    arriba->setSpacing(18);
    for (QGridLayout *g : columnas) {
        g->setRowStretch(g->rowCount(), 1);
        arriba->addLayout(g, g == columnas[Izquierda] ? 1 : 0);
    }
    auto *caja = new QVBoxLayout(frame);
    caja->setContentsMargins(8, 6, 8, 6);
    caja->setSpacing(8);
    caja->addLayout(arriba);
    caja->addLayout(textos);
    m_registro << campos[Izquierda] << campos[Derecha] << campos[Abajo];
    return frame;
}
