/*
 * Progress for the editor's long commands comes from a factory kept in a function-local static
 * when one is set, and otherwise from a new progress window over the parent.
 */
#include "ProgresoEditor.h"

#include "platform/ProgressWindow.h"

#include <QWidget>

namespace {

ProgresoEditor::Fabrica &fabrica()
{
    static ProgresoEditor::Fabrica f;
    return f;
}

} // namespace

std::unique_ptr<Progress> ProgresoEditor::crear(const QString &doing, QWidget *parent)
{
    if (fabrica())
        return fabrica()(doing);
    return std::make_unique<ProgressWindow>(doing, parent);
}

void ProgresoEditor::setFabrica(Fabrica f) { fabrica() = std::move(f); }
