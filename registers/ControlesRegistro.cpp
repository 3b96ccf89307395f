/*
 * Builders for the shared parts of a register form: frames, labels tied to their fields, limited
 * line edits, and the bottom button row. ordenTabulacion then chains the form's controls and that
 * row into one tab order.
 */
#include "ControlesRegistro.h"

#include "IconosPrograma.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ControlesRegistro {

QFrame *marco(const QString &nombre, QWidget *padre)
{
    auto *frame = new QFrame(padre);
    frame->setObjectName(nombre);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QLabel *etiqueta(const QString &texto, QWidget *campo, QWidget *padre, const QString &nombre)
{
    auto *label = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        label->setObjectName(nombre);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With no field, the label gets no buddy and gives no accessible name.
    if (!campo)
        return label;
    label->setBuddy(campo);
    QString rotulo = texto;
    if (rotulo.endsWith(QLatin1Char(':')))
        rotulo.chop(1);
    if (campo->accessibleName().isEmpty())
        campo->setAccessibleName(rotulo.simplified());
    return label;
}

QLineEdit *caja(const QString &nombre, int maximo, QWidget *padre)
{
    auto *edit = new QLineEdit(padre);
    edit->setObjectName(nombre);
    // A limit of zero or below keeps QLineEdit's default maximum length.
    if (maximo > 0)
        edit->setMaxLength(maximo);
    return edit;
}

Botonera botonera(QWidget *contenedor, const QString &imprimir, const QString &anyadir, const QString &editar,
    const QString &eliminar, const QString &salir)
{
    Botonera b;
    b.barra = new QWidget(contenedor);
    b.imprimir = IconosPrograma::botonImprimir(imprimir, b.barra);

    auto boton = [&b](const QString &nombre, const QString &texto) {
        auto *boton = new QPushButton(texto, b.barra);
        boton->setObjectName(nombre);
        // With auto-default off, a focused button does not become the dialog's default for the
        // Enter key.
        boton->setAutoDefault(false);
        boton->setMinimumWidth(88);
        // Hidden in add and edit mode; Aceptar and Cancelar keep their place meanwhile.
        QSizePolicy sp = boton->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        boton->setSizePolicy(sp);
        return boton;
    };
    b.anyadir = boton(anyadir, QStringLiteral("Añadir"));
    b.editar = boton(editar, QStringLiteral("Editar"));
    b.eliminar = boton(eliminar, QStringLiteral("Eliminar"));
    b.salir = boton(salir, QStringLiteral("Salir"));

    auto *fila = new QHBoxLayout(b.barra);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    fila->addWidget(b.imprimir);
    // The stretch pushes the four buttons to the right edge and leaves the print button on the
    // left.
    fila->addStretch(1);
    fila->addWidget(b.anyadir);
    fila->addWidget(b.editar);
    fila->addWidget(b.eliminar);
    fila->addWidget(b.salir);
    return b;
}

void ordenTabulacion(QList<QWidget *> controles, const Botonera &botones)
{
    // controles is taken by value, so appending the buttons here leaves the caller's list
    // unchanged.
    controles << botones.imprimir << botones.anyadir << botones.editar << botones.eliminar << botones.salir;
    // Each widget is chained to the one before it, so the whole list becomes one tab sequence in
    // its given order.
    for (int i = 1; i < controles.size(); ++i)
        QWidget::setTabOrder(controles.at(i - 1), controles.at(i));
}

} // namespace ControlesRegistro
