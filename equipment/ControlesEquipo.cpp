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
    edit->setText(texto);
    edit->setAccessibleName(QStringLiteral("Prefijo"));
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("mmm")) + 10);
    ValorControl::bloquear(edit, true);
    return edit;
}

bool aLaIzquierda(const CampoEquipo &c)
{
    return c.tipo == CampoEquipo::Texto || c.tipo == CampoEquipo::TextoLargo;
}

} // namespace

ControlesEquipo::ControlesEquipo(QWidget *contenedor, const VarianteEquipo &variante)
{
    const int anchoEtiquetas
        = contenedor->fontMetrics().horizontalAdvance(QStringLiteral("Actuación Preventiva:")) + 12;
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
        auto *check = new QCheckBox(padre);
        check->setObjectName(c.control);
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
    // Two columns, each with its own rows: texts on the left, the rest on the right.
    QGridLayout *columnas[2] = {new QGridLayout, new QGridLayout};
    QList<QWidget *> campos[2];
    for (QGridLayout *g : columnas) {
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(5);
        g->setColumnStretch(1, 1);
    }
    columnas[0]->setColumnMinimumWidth(0, anchoEtiquetas);
    for (const CampoEquipo &c : v.campos) {
        if (c.tipo == CampoEquipo::Identificador)
            continue;
        QWidget *w = construyeCampo(c, frame);
        const bool esFecha = c.tipo == CampoEquipo::Fecha;
        QWidget *enfocado = esFecha ? static_cast<QWidget *>(selectorFecha) : w;
        m_controles.insert(c.columna, enfocado);
        QLabel *label = etiqueta(c.etiqueta, esFecha ? static_cast<QWidget *>(textoFecha) : w, frame);
        if (esFecha) {
            textoFecha->setObjectName(v.textoFecha);
            selectorFecha->setAccessibleName(textoFecha->accessibleName());
            selectorFecha->fecha()->setAccessibleName(textoFecha->accessibleName());
        }
        if (c.tipo == CampoEquipo::TextoLargo)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int lado = aLaIzquierda(c) ? 0 : 1;
        const int fila = columnas[lado]->rowCount();
        columnas[lado]->addWidget(label, fila, 0);
        columnas[lado]->addWidget(
            w, fila, 1, c.tipo == CampoEquipo::Indicador ? Qt::AlignLeft : Qt::Alignment());
        campos[lado].append(enfocado);
    }
    auto *fila = new QHBoxLayout(frame);
    fila->setContentsMargins(8, 6, 8, 6);
    fila->setSpacing(18);
    for (QGridLayout *g : columnas) {
        g->setRowStretch(g->rowCount(), 1);
        fila->addLayout(g, g == columnas[0] ? 3 : 2);
    }
    m_registro << campos[0] << campos[1];
    return frame;
}
