#pragma once

#include "Prompter.h"

class QWidget;

// The prompter of the running program: real message boxes and file dialogs, with Spanish button
// texts whatever the system's language.
class WidgetPrompter : public Prompter
{
public:
    int message(Icon icon, const QString &title, const QString &text, int buttons) override;
    QString fileName(const FileDialogRequest &request) override;
};
