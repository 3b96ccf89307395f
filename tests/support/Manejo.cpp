/*
 * Drives widgets by object name. Every lookup goes through buscar, which ends the program with the
 * name when the control is absent. teclea empties a line edit with the keyboard and passes to
 * escribe, which sends one key event per character. recorridoTabulador calls foco to name each
 * widget Tab reaches.
 */
#include "Manejo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace Manejo {

// Returns the first child with that name whose class inherits `clase`, so a same-named child of
// another type is skipped rather than cast wrongly.
QWidget *buscar(const QWidget *raiz, const QString &nombre, const char *clase)
{
    for (QWidget *w : raiz->findChildren<QWidget *>(nombre))
        if (w->inherits(clase))
            return w;
    qFatal("no hay control %s (%s)", qPrintable(nombre), clase);
    return nullptr;
}

void escribe(QWidget *destino, const QString &texto)
{
    // Each event carries the character itself as its text, which is what a line edit inserts; the
    // key code is the upper-case character's value.
    for (const QChar c : texto)
        QTest::sendKeyEvent(
            QTest::Click, destino, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void teclea(const QWidget *raiz, const QString &nombre, const QString &texto)
{
    auto *le = control<QLineEdit>(raiz, nombre);
    le->setFocus();
    le->selectAll();
    // Delete on the full selection empties the box through the keyboard before the new text is
    // typed.
    QTest::keyClick(le, Qt::Key_Delete);
    escribe(le, texto);
}

QRgb fondo(QWidget *caja)
{
    QRect texto = caja->rect();
    if (const auto *lista = qobject_cast<const QComboBox *>(caja)) {
        QStyleOptionComboBox opcion;
        opcion.initFrom(lista);
        opcion.editable = lista->isEditable();
        // For a combo box only the edit field counts, so the sample point stays left of the arrow.
        texto = lista->style()->subControlRect(
            QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista);
    }
    // Sampled from a grab of the widget as drawn, four pixels in from the text area's right edge,
    // halfway down.
    return caja->grab().toImage().pixel(texto.right() - 4, texto.center().y());
}

void pulsa(const QWidget *raiz, const QString &nombre)
{
    QTest::mouseClick(control<QAbstractButton>(raiz, nombre), Qt::LeftButton);
}

QString foco()
{
    const QWidget *f = QApplication::focusWidget();
    // An editable combo box's inner line edit has no object name, so its parent combo box is named
    // instead.
    if (f && f->objectName().isEmpty() && qobject_cast<const QComboBox *>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

QStringList recorridoTabulador(QWidget *desde, int maximo)
{
    desde->setFocus(Qt::TabFocusReason);
    QStringList nombres {foco()};
    for (int i = 0; i < maximo; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Focus coming back to the start, or to the widget that takes focus for it, ends the walk
        // so the start is listed once; `maximo` bounds a cycle that never returns.
        if (QApplication::focusWidget() == desde
            || (desde->focusProxy() && QApplication::focusWidget() == desde->focusProxy()))
            break;
        nombres << foco();
    }
    return nombres;
}

void dispara(const QWidget *ventana, const QString &accion)
{
    auto *a = ventana->findChild<QAction *>(accion);
    if (!a)
        qFatal("no hay acción %s", qPrintable(accion));
    a->trigger();
}

} // namespace Manejo
