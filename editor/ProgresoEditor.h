#pragma once

#include "platform/Progress.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The progress of the editor's long commands (the preview, printing, the PDF): the program's
// progress window over the editor, or what a test puts in its place to cancel at a chosen step.
class ProgresoEditor
{
public:
    using Fabrica = std::function<std::unique_ptr<Progress>(const QString &doing)>;

    // `doing`: what the window says first, e.g. "Preparando la vista preliminar...".
    static std::unique_ptr<Progress> crear(const QString &doing, QWidget *parent);
    // Tests only; an empty factory puts the progress window back.
    static void setFabrica(Fabrica fabrica);
};
