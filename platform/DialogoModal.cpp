/*
 * Keeps one process-wide runner in a function-local static; ejecutar uses it when set, otherwise
 * QDialog::exec.
 */
#include "DialogoModal.h"

#include <QDialog>

namespace DialogoModal {

namespace {
Ejecutor &actual()
{
    static Ejecutor e;
    return e;
}
} // namespace

int ejecutar(QDialog *dialog) { return actual() ? actual()(dialog) : dialog->exec(); }

void setEjecutor(Ejecutor ejecutor) { actual() = std::move(ejecutor); }

} // namespace DialogoModal
