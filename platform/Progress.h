#pragma once

#include <QString>

// What a long operation tells as it goes, and how it learns that the user asked it to stop. The
// engine and the records take one without knowing about windows; the forms hand in a
// ProgressWindow, and code with nobody watching uses Progress::none().
class Progress
{
public:
    virtual ~Progress() = default;

    // `done` of `total` steps; `doing`, when not empty, says what is being done now (in Spanish,
    // as the user reads it). False once the operation must stop: the caller leaves everything as
    // it was before it started and returns.
    virtual bool advance(qint64 done, qint64 total, const QString &doing = QString()) = 0;
    virtual bool canceled() const = 0;
    // In the middle of a long step, a moment for the windows to repaint: the count of steps stays
    // as it is. False once the operation must stop, as from advance().
    virtual bool breathe() { return !canceled(); }

    // Goes on to the end, never shown.
    static Progress &none();
};
