#pragma once

#include <functional>

class QDialog;

// How the program's own dialogs are run modally: QDialog::exec, unless a test has put a runner
// of its own in place, which drives and closes the dialog instead of waiting on the user, so no
// test can block on a modal window.
namespace DialogoModal {

using Ejecutor = std::function<int(QDialog *)>;
int ejecutar(QDialog *dialog);
void setEjecutor(Ejecutor ejecutor);

} // namespace DialogoModal
