#pragma once

#include <QString>
#include <exception>
#include <functional>

class QThread;

// The one way the program runs work on a thread other than the window's: a file read, a page
// count, the close of a long report, the pages of a PDF, a read of the database.
//
// - The work owns what it touches or gets plain data. An object it uses is made on its thread, or
//   handed to that thread (QObject::moveToThread) by the thread it lived in before the work
//   starts; what it hands back it moves to the window's thread itself, as its last step.
// - Objects are freed on their own thread: what the work holds goes when the work ends, on its
//   thread, whether it ended well or threw (not later, wherever the thread object is deleted).
// - Any failure is caught on the thread and comes back to the window as a message, in words the
//   user reads: a `bad_alloc` in a long document costs that piece of work, never the program and
//   the user's unsaved work.
class WorkAside
{
public:
    // What runs aside; the message of a failure names it.
    enum Kind { FileRead, PageCount, ReportClose, PdfPages, DataRead, KindCount };

    // Called on the work's thread when the work threw: the message the window shows, and what was
    // thrown (for a caller that throws it again on its own thread).
    using Failed = std::function<void(const QString &message, std::exception_ptr thrown)>;

    // A thread, not yet started, that runs `work` and then lets go of it there. `failed`, when
    // given, hears of a failure on that thread before the thread ends.
    static QThread *thread(Kind kind, std::function<void()> work, Failed failed = {});

    // Runs `work` on the calling thread (a thread of a pool): empty when it ran to its end, else
    // the message of its failure.
    static QString run(Kind kind, const std::function<void()> &work);

    // The message the window shows for a failure of `kind`.
    static QString message(Kind kind, std::exception_ptr thrown);

    // Called by the work at the step where a real failure would most likely come (a long
    // document's memory): a test armed failNext(kind) for, makes it throw a bad_alloc there.
    static void step(Kind kind);
    // For tests: the next work of `kind` to reach its step fails there.
    static void failNext(Kind kind);
};
