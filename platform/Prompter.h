#pragma once

#include <QString>

// Every message box and file dialog of the program goes through the prompter in force. The
// program installs one that shows real dialogs; tests install one that answers from a script, so
// no test ever waits on a modal window.
struct FileDialogRequest
{
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString filter; // "Archivos de intercambio de datos (*.oto)"
    QString fileName; // preset name; the dialogs here start empty
    QString folder; // where the dialog starts (CarpetaDialogos)
    QString defaultSuffix; // added when the user types a name without one
    bool confirmOverwrite = true;
};

class Prompter
{
public:
    enum Icon { NoIcon, Information, Exclamation, Critical, Question };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

    static const QString &defaultTitle(); // "Astrevia": the title of a box without one of its own

    virtual ~Prompter() = default;

    // Shows a box and answers the button pressed (one of `buttons`).
    virtual int message(Icon icon, const QString &title, const QString &text, int buttons) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString fileName(const FileDialogRequest &request) = 0;

    static Prompter &current();
    // Installs p (not owned) and answers the one it replaced; nullptr goes back to the default.
    static Prompter *install(Prompter *p);

    // Shorthands used across the program.
    static void info(const QString &text, const QString &title = QString());
    static void critical(const QString &text, const QString &title = QString());
    static void errorBox(const QString &text); // critical, "Gestión de errores"
    static int ask(Icon icon, const QString &title, const QString &text, int buttons);
};
