#include "WorkAside.h"

#include <QAtomicInt>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <new>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

QAtomicInt armed[WorkAside::KindCount];

// Work aside gives way to the window's thread: a long count or export keeps every core busy,
// and the window's thread, which the user is waiting on, would have to wait its turn among them
// (a stop of several tenths of a second on a machine with other work). The calling thread's
// own niceness goes up from the program's, whatever the program was started with (nice 10 too);
// it only ever runs work aside, so it stays so.
void yieldToTheWindow()
{
    static const int kNicer = 5;
    static const int kNicest = 19;
    static thread_local bool done = false;
    if (done)
        return;
    done = true;
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)));
    if (errno == 0 && now < kNicest)
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), std::min(now + kNicer, kNicest));
}

std::exception_ptr runCatching(const std::function<void()> &work)
{
    yieldToTheWindow();
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

QString doing(WorkAside::Kind kind)
{
    switch (kind) {
    case WorkAside::FileRead:
        return QStringLiteral("leer el documento");
    case WorkAside::PageCount:
        return QStringLiteral("contar las páginas del documento");
    case WorkAside::ReportClose:
        return QStringLiteral("terminar la comunicación");
    case WorkAside::PdfPages:
        return QStringLiteral("generar el PDF");
    case WorkAside::DataRead:
    case WorkAside::KindCount:
        break;
    }
    return QStringLiteral("leer los datos");
}

} // namespace

QThread *WorkAside::thread(Kind kind, std::function<void()> work, Failed failed)
{
    return QThread::create([kind, work = std::move(work), failed = std::move(failed)]() mutable {
        // Both are taken out of the thread object, which the window's thread deletes: what they
        // hold goes here, on this thread.
        std::function<void()> mine;
        mine.swap(work);
        Failed tell;
        tell.swap(failed);
        std::exception_ptr thrown = runCatching(mine);
        mine = nullptr;
        if (thrown && tell)
            tell(message(kind, thrown), thrown);
    });
}

QString WorkAside::run(Kind kind, const std::function<void()> &work)
{
    const std::exception_ptr thrown = runCatching(work);
    return thrown ? message(kind, thrown) : QString();
}

QString WorkAside::message(Kind kind, std::exception_ptr thrown)
{
    try {
        std::rethrow_exception(std::move(thrown));
    } catch (const std::bad_alloc &) {
        return QStringLiteral("No hay memoria suficiente para %1.").arg(doing(kind));
    } catch (...) {
    }
    return QStringLiteral("Se ha producido un error inesperado al %1.").arg(doing(kind));
}

void WorkAside::step(Kind kind)
{
    if (armed[kind].loadRelaxed() && armed[kind].fetchAndStoreOrdered(0))
        throw std::bad_alloc();
}

void WorkAside::failNext(Kind kind) { armed[kind].storeRelease(1); }
