#include "TxPageCount.h"

#include "TxCodecs.h"
#include "TxContent.h"
#include "TxPager.h"
#include "platform/WorkAside.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

std::function<void(const TxContent &)> &beforeLayoutGate()
{
    static std::function<void(const TxContent &)> gate;
    return gate;
}

// The counts' threads not yet ended, each with what stops it; touched on the program's thread
// only. Nothing waits for a count while the program runs, but the program does not end before
// its counts do: a thread still laying out when Qt goes away would read what is gone.
struct Running
{
    QPointer<QThread> thread;
    std::function<void()> stop;
};

std::vector<Running> &running()
{
    static std::vector<Running> threads;
    return threads;
}

void endEveryCount()
{
    std::vector<Running> threads = std::move(running());
    running().clear();
    for (const Running &r : threads) {
        if (r.thread)
            r.stop();
    }
    for (const Running &r : threads) {
        if (r.thread)
            r.thread->wait();
    }
}

void noteRunning(QThread *thread, std::function<void()> stop)
{
    static const bool atExit = [] {
        qAddPostRoutine(endEveryCount);
        return true;
    }();
    Q_UNUSED(atExit)
    std::vector<Running> &threads = running();
    threads.erase(std::remove_if(threads.begin(), threads.end(), [](const Running &r) { return !r.thread; }),
        threads.end());
    threads.push_back({thread, std::move(stop)});
}

} // namespace

// Shared by the thread and the program's side; the mutex guards the target and the result.
struct TxPageCount::State
{
    QMutex mutex;
    QAtomicInt canceled {0};
    bool done = false;
    bool counted = false;
    int pages = 0;
    std::vector<TxInicioTramo> starts;
    QString failure; // a count that failed: what the window is told
    QObject *target = nullptr;
    Deliver deliver;

    // With the mutex held: the target lives until cancel() takes the mutex, and an event posted
    // to it is dropped if it is deleted before the event comes.
    void post()
    {
        if (!target || !deliver || !(counted || !failure.isEmpty()) || canceled.loadAcquire())
            return;
        QMetaObject::invokeMethod(
            target,
            [deliver = deliver, pages = pages, starts = starts, failure = failure]() mutable {
                deliver(pages, std::move(starts), failure);
            },
            Qt::QueuedConnection);
        target = nullptr;
        deliver = nullptr;
    }
};

namespace {

// Stops the layout once the count is no longer wanted.
class UntilCanceled : public Progress
{
public:
    explicit UntilCanceled(const QAtomicInt &canceled)
        : m_canceled(canceled)
    {
    }
    bool advance(qint64, qint64, const QString &) override { return !canceled(); }
    bool canceled() const override { return m_canceled.loadAcquire(); }

private:
    const QAtomicInt &m_canceled;
};

} // namespace

TxPageCount::TxPageCount(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

std::shared_ptr<TxPageCount> TxPageCount::start(Read read) { return launch(std::move(read), nullptr); }

std::shared_ptr<TxPageCount> TxPageCount::startWith(
    std::shared_ptr<TxContent> content, std::function<void(TxContent &)> finish)
{
    const TxContent *handed = content.get();
    return launch(
        [content = std::move(content), finish = std::move(finish)]() mutable {
            if (content && finish)
                finish(*content);
            return std::move(content);
        },
        handed);
}

std::shared_ptr<TxPageCount> TxPageCount::launch(Read read, const TxContent *handed)
{
    auto state = std::make_shared<State>();
    QThread *thread = WorkAside::thread(
        WorkAside::PageCount,
        [state, read = std::move(read), gate = beforeLayoutGate()]() mutable {
            int pages = 0;
            std::vector<TxInicioTramo> starts;
            bool counted = false;
            {
                // A read the count is no longer wanted for stops where it is (at the program's
                // end it would keep the program waiting for the whole of a long file).
                const TxCodecs::ReadStop stop([&state] { return state->canceled.loadAcquire() != 0; });
                std::shared_ptr<TxContent> content = state->canceled.loadAcquire() ? nullptr : read();
                read = nullptr; // with whatever it held, here, where it lives
                if (content && content->body && gate)
                    gate(*content);
                if (content && content->body && !state->canceled.loadAcquire()) {
                    WorkAside::step(WorkAside::PageCount);
                    UntilCanceled progress(state->canceled);
                    TxPager::Count count
                        = TxPager::count(*content, TxPager::DefaultPieceCharacters, progress);
                    counted = !progress.canceled();
                    pages = count.pages;
                    starts = std::move(count.starts);
                }
                // The content goes here, on this thread, before the count is handed on: freeing a
                // long one takes a while.
            }
            QMutexLocker lock(&state->mutex);
            state->done = true;
            state->counted = counted;
            state->pages = pages;
            state->starts = std::move(starts);
            state->post();
        },
        [state](const QString &message, std::exception_ptr) {
            QMutexLocker lock(&state->mutex);
            state->done = true;
            state->failure = message;
            state->post();
        });
    // The content made on this thread is the count's from here on: it is finished, laid out and
    // freed on the count's thread, so it belongs to that thread (an object's events, its timers
    // and its deletion are its own thread's).
    if (handed)
        handed->moveToThread(thread);
    // The thread object belongs to the program's thread, which deletes it once the thread ends.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    noteRunning(thread, [state] { state->canceled.storeRelease(1); });
    thread->start(QThread::LowPriority);
    return std::shared_ptr<TxPageCount>(new TxPageCount(state));
}

void TxPageCount::letGo(std::shared_ptr<TxContent> content)
{
    // A count of nothing: the thread's read lets the content go there (or, canceled at the
    // program's end first, the read itself goes, with the content, on that thread too).
    if (!content)
        return;
    const TxContent *handed = content.get();
    launch(
        [content = std::move(content)]() mutable {
            content.reset();
            return std::shared_ptr<TxContent>();
        },
        handed);
}

void TxPageCount::deliverTo(QObject *target, Deliver deliver)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->target = target;
    m_state->deliver = std::move(deliver);
    if (m_state->done)
        m_state->post();
}

void TxPageCount::cancel()
{
    State &state = *m_state;
    state.canceled.storeRelease(1);
    QMutexLocker lock(&state.mutex);
    state.target = nullptr;
    state.deliver = nullptr;
}

void TxPageCount::setBeforeLayoutGate(std::function<void(const TxContent &)> gate)
{
    beforeLayoutGate() = std::move(gate);
}
