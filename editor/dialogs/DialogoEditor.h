#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <optional>

class QAbstractSlider;
class QBoxLayout;
class QDialog;
class QEvent;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// What the editor's dialogs share: how they are run modally, their buttons and labelled boxes,
// and the notices they give.
namespace DialogoEditor {

// Runs a dialog application-modal through the program's one modal runner (DialogoModal).
using Ejecutor = std::function<int(QDialog *)>;
int ejecutar(QDialog *dialog);
void setEjecutor(Ejecutor ejecutor);

// A push button with its caption and object name; the default button answers Enter.
QPushButton *boton(QDialog *dialog, const QString &caption, const char *name, bool isDefault = false);

// The "OK" and "Cancel" buttons wired to the dialog's accept and reject, in a column beside the
// fields or in a row below them.
QBoxLayout *botones(
    QDialog *dialog, QPushButton *ok, QPushButton *cancel, Qt::Orientation orientation = Qt::Vertical);

// The numeric boxes take digits and Backspace: true for a key press that types anything else.
// Keys that type nothing (Tab, the arrows, Enter for the default button) go their usual way.
bool teclaNoNumerica(const QEvent *event);

// A label placed before its field: the field gets the label as buddy and, without "&" and ":",
// as accessible name.
QLabel *etiqueta(const QString &caption, QWidget *field, const char *labelName = nullptr);

// Whether the dialogs can show lengths in this unit. One they cannot is an internal error: the
// user is told, once per dialog, and the length boxes stay empty.
bool unidadValida(int unidad);

// Twips as the dialogs show them in the unit given; "" in a unit they cannot show.
QString textoMedida(double twips, int unidad);

// Up and Down in a box beside a spinner step the spinner, so the keyboard reaches it too: true
// when the event was such a key.
bool flechasAlSpinner(const QEvent *event, QAbstractSlider *spinner);

// A refused value: an information box titled "Información"; the field, if any, gets the focus
// with its text selected, so nothing typed is lost.
void rechazar(const QString &text, QWidget *field = nullptr);

} // namespace DialogoEditor
