/*
 * The constructor installs this prompter and keeps the one it replaced, which the destructor puts
 * back, so nested prompters must be destroyed in reverse order of creation.
 */
#include "ScriptedPrompter.h"

ScriptedPrompter::ScriptedPrompter()
    : m_previous(Prompter::install(this))
{
}

ScriptedPrompter::~ScriptedPrompter() { Prompter::install(m_previous); }

int ScriptedPrompter::message(Icon icon, const QString &title, const QString &text, int buttons)
{
    shown.append({icon, title.isEmpty() ? defaultTitle() : title, text, buttons});
    if (whileShown)
        whileShown(shown.constLast());
    // A queued answer is returned as it stands, even when the box has no such button.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    for (int b : {Ok, Yes, No, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

QString ScriptedPrompter::fileName(const FileDialogRequest &request)
{
    dialogs.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.text);
    return out;
}

// Forgets both records and both queues.
void ScriptedPrompter::clear()
{
    shown.clear();
    dialogs.clear();
    m_answers.clear();
    m_files.clear();
}
