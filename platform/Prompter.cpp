/*
 * Routes every message box and file dialog through one prompter chosen at run time: the static
 * shorthands all call current(), which answers the installed prompter or, when none is installed,
 * a silent one that shows nothing. install() swaps the pointer and returns the old one, so a
 * caller can put it back afterwards.
 */
#include "Prompter.h"

namespace {

// Without a display there is nobody to ask: the default answers the first button offered.
class SilentPrompter : public Prompter
{
public:
    int message(Icon, const QString &, const QString &, int buttons) override
    {
        // Buttons are tried in the fixed order Ok, Yes, No, Cancel, whatever order the caller
        // combined them in: Yes|No|Cancel answers Yes, and no buttons at all answers Ok.
        for (int b : {Ok, Yes, No, Cancel})
            if (buttons & b)
                return b;
        return Ok;
    }
    QString fileName(const FileDialogRequest &) override { return QString(); }
};

SilentPrompter s_silent;
Prompter *s_current = nullptr;

} // namespace

const QString &Prompter::defaultTitle()
{
    static const QString title = QStringLiteral("Astrevia");
    return title;
}

Prompter &Prompter::current() { return s_current ? *s_current : s_silent; }

Prompter *Prompter::install(Prompter *p)
{
    Prompter *previous = s_current;
    s_current = p;
    return previous;
}

void Prompter::info(const QString &text, const QString &title)
{
    current().message(Information, title, text, Ok);
}

void Prompter::critical(const QString &text, const QString &title)
{
    current().message(Critical, title, text, Ok);
}

void Prompter::errorBox(const QString &text)
{
    current().message(Critical, QStringLiteral("Gestión de errores"), text, Ok);
}

int Prompter::ask(Icon icon, const QString &title, const QString &text, int buttons)
{
    return current().message(icon, title, text, buttons);
}
