#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;

// Driving real widgets the way a user does, for every register's tests: find a control by its
// object name, type into it, press a button, walk the Tab order, trigger a menu or toolbar action.
// Message boxes are answered by ScriptedPrompter. A control that is not there ends the test
// program with its name: a renamed control must never pass unseen.
namespace Manejo {

QWidget *buscar(const QWidget *raiz, const QString &nombre, const char *clase);

template <class T = QWidget> T *control(const QWidget *raiz, const QString &nombre)
{
    return static_cast<T *>(buscar(raiz, nombre, T::staticMetaObject.className()));
}

// Focus on the box, its text selected and deleted, then `texto` typed key by key (letters outside
// ASCII included).
void teclea(const QWidget *raiz, const QString &nombre, const QString &texto);
// Types `texto` key by key into `destino`.
void escribe(QWidget *destino, const QString &texto);
// A mouse click on the button.
void pulsa(const QWidget *raiz, const QString &nombre);
// The object name of the widget with the focus ("" when none); a combo box's own line edit
// answers for its combo box.
QString foco();
// The object names the Tab key goes through from `desde`, until it comes back to it or after
// `maximo` presses.
QStringList recorridoTabulador(QWidget *desde, int maximo = 60);
// The colour a box is drawn with just inside its right-hand end, where no text reaches: the
// ground of the text, left of a list's arrow.
QRgb fondo(QWidget *caja);
// Triggers the window's action with that object name, as a click on its toolbar button or menu
// item does.
void dispara(const QWidget *ventana, const QString &accion);

} // namespace Manejo
