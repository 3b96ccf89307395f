#pragma once

#include <QVariant>
#include <functional>

class QWidget;

// What a record control shows, written and read the same way for every kind of control the
// registers use: text boxes, multi-line boxes, list and editable combo boxes (ComboBloqueable),
// check boxes and date boxes.
namespace ValorControl {

void poner(QWidget *control, const QVariant &valor);
QVariant leer(QWidget *control);
// An empty text, an unticked box.
void vaciar(QWidget *control);
// Locked controls keep their value readable but take no input, and take the window's colour.
void bloquear(QWidget *control, bool bloqueado);
// Calls `tocado` each time the user (not the code) changes the control.
void alEditar(QWidget *control, QObject *contexto, const std::function<void()> &tocado);

} // namespace ValorControl
