#include "TxPageCount.h"

#include "TxContent.h"
#include "TxPager.h"

#include <QAtomicInt>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

namespace {

std::function<void()> &beforeLayoutGate()
{
    static std::function<void()> gate;
    return gate;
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
    QObject *target = nullptr;
    Deliver deliver;

    // With the mutex held: the target lives until cancel() takes the mutex, and an event posted
    // to it is dropped if it is deleted before the event comes.
    void post()
    {
        if (!target || !deliver || !counted || canceled.loadAcquire())
            return;
        QMetaObject::invokeMethod(
            target,
            [deliver = deliver, pages = pages, starts = starts]() mutable {
                deliver(pages, std::move(starts));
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

std::shared_ptr<TxPageCount> TxPageCount::start(Read read)
{
    auto state = std::make_shared<State>();
    QThread *thread = QThread::create([state, read = std::move(read), gate = beforeLayoutGate()]() mutable {
        int pages = 0;
        std::vector<TxInicioTramo> starts;
        bool counted = false;
        {
            std::shared_ptr<TxContent> content = state->canceled.loadAcquire() ? nullptr : read();
            read = nullptr; // with whatever it held, here rather than where the thread object goes
            if (content && content->body && gate)
                gate();
            if (content && content->body && !state->canceled.loadAcquire()) {
                UntilCanceled progress(state->canceled);
                TxPager::Count count = TxPager::count(*content, TxPager::DefaultPieceCharacters, progress);
                counted = !progress.canceled();
                pages = count.pages;
                starts = std::move(count.starts);
            }
            // The content goes here, on this thread, before the count is handed on: freeing a long
            // one takes a while.
        }
        QMutexLocker lock(&state->mutex);
        state->done = true;
        state->counted = counted;
        state->pages = pages;
        state->starts = std::move(starts);
        state->post();
    });
    // The thread object belongs to the program's thread, which deletes it once the thread ends.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
    return std::shared_ptr<TxPageCount>(new TxPageCount(state));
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

void TxPageCount::setBeforeLayoutGate(std::function<void()> gate) { beforeLayoutGate() = std::move(gate); }
