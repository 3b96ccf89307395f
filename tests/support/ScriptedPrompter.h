#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QStringList>
#include <functional>

// Test double for every message box and file dialog: records what was shown and answers from
// queues filled in advance. An unscripted box answers its first button (Ok, Yes, No, Cancel in
// that order of preference); an unscripted file dialog is cancelled. Installs itself for its
// lifetime.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        Icon icon;
        QString title; // as the user sees it: "Astrevia" for a box without its own
        QString text;
        int buttons;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    void answer(int button) { m_answers.append(button); }
    void chooseFile(const QString &path) { m_files.append(path); }

    int message(Icon icon, const QString &title, const QString &text, int buttons) override;
    QString fileName(const FileDialogRequest &request) override;

    QList<Shown> shown;
    QList<FileDialogRequest> dialogs;
    // Run while each box is up, before it is answered: what the user (or a screen reader) does
    // meanwhile.
    std::function<void(const Shown &)> whileShown;

    // The texts of the boxes shown, in order.
    QStringList texts() const;
    void clear();

private:
    QList<int> m_answers;
    QStringList m_files;
    Prompter *m_previous;
};
