#include "TxFileJob.h"

#include "RtfBeginning.h"
#include "TxBulkEdit.h"
#include "TxCodecs.h"
#include "TxDocument.h"
#include "TxPageBreaks.h"
#include "TxPageCount.h"
#include "platform/WorkAside.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <future>

namespace {

std::function<void()> &wholeReadGate()
{
    static std::function<void()> gate;
    return gate;
}

QString cannotOpen(const QString &path)
{
    return QStringLiteral("No se puede abrir el archivo \"%1\".").arg(path);
}

bool readsInTwoGoes(int format, qint64 size)
{
    return (format == TxCodecs::Rtf || format == TxCodecs::Txm || format == TxCodecs::Word)
        && size >= TxFileJob::BeginningFrom;
}

// The whole file as the document takes it in. The page breaks the file brought become this
// program's here too, rather than when the document takes the whole in (a pass over all of a
// long body).
std::unique_ptr<TxContent> readContent(
    const QByteArray &data, Tx::Format format, const QString &folder, QString *message, bool *read)
{
    auto content = std::make_unique<TxContent>();
    {
        TxBulkEdit bulk(*content);
        *read = TxCodecs::load(data, format, *content, message, folder);
    }
    QTextDocument *body = content->body.get();
    if (*read && body) {
        TxPageBreaks::adoptFileBreaks(body, 0, body->characterCount());
        content->breaksAdopted = true;
        TxDocument::prepareContent(*content);
    }
    return content;
}

} // namespace

// What the reader's thread hands back; it lives while either side holds it.
struct TxFileJob::Shared
{
    // Set by the reader's thread, read by the program's once the thread has ended.
    QString message;
    bool read = false;
    QString failure; // what the reader threw, as the window says it
    // The documents the reader made, handed to the program's thread as they are put here; the
    // mutex guards them until the thread ends. The beginning is set once when whole; from then
    // on only the program's thread touches it.
    QMutex mutex;
    bool dropped = false; // the job let go of: what is read from then on stays the reader's
    std::unique_ptr<TxContent> content;
    std::unique_ptr<TxContent> beginning;
    std::atomic<bool> beginningReady {false};

    // Puts what the reader made in `slot`, handed to `gui`; a job let go of meanwhile takes
    // nothing, and what was made is freed on the reader's thread, where it lives.
    bool handOver(std::unique_ptr<TxContent> made, std::unique_ptr<TxContent> Shared::*slot, QThread *gui)
    {
        QMutexLocker lock(&mutex);
        if (dropped)
            return false;
        made->moveToThread(gui);
        this->*slot = std::move(made);
        return true;
    }
};

TxFileJob::TxFileJob(const QString &path, Tx::Format format)
    : m_path(path)
    , m_format(format)
{
}

TxFileJob::~TxFileJob() { cancel(); }

QString TxFileJob::title() const
{
    return QStringLiteral("Abriendo el documento \"%1\"...").arg(QFileInfo(m_path).fileName());
}

bool TxFileJob::readFile(
    const QString &path, Tx::Format format, QByteArray *data, Tx::Error *number, QString *message)
{
    QFile file(path);
    if (!canRead(file, format, number, message))
        return false;
    *data = file.readAll();
    return true;
}

bool TxFileJob::canRead(QFile &file, Tx::Format format, Tx::Error *number, QString *message)
{
    const QString path = file.fileName();
    if (format == TxCodecs::Pdf) {
        *number = TxDocument::ErrorFormat;
        *message = TxCodecs::errorFormat();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *number = TxDocument::ErrorLoad;
        *message = cannotOpen(path);
        return false;
    }
    if (!TxCodecs::fitsInMemory(file.size())) {
        *number = TxDocument::ErrorLoad;
        *message = TxCodecs::errorTooLarge();
        return false;
    }
    return true;
}

void TxFileJob::start()
{
    m_started = true;
    // The checks here; the bytes, which take a while for a long file, on the reader's thread.
    QFile file(m_path);
    if (!canRead(file, m_format, &m_errorNumber, &m_error)) {
        m_finished = true;
        return;
    }
    m_shared = std::make_shared<Shared>();
    // The documents are made on the thread that fills them: the objects Qt makes in a document
    // (tables, frames, lists) must be born where it lives.
    const QString folder = QFileInfo(m_path).absolutePath();
    // Qt's HTML reader looks for what the page names as it reads: it stays on this thread.
    if (m_format == TxCodecs::Html || m_format == TxCodecs::Xml) {
        m_shared->content
            = readContent(file.readAll(), m_format, folder, &m_shared->message, &m_shared->read);
        collect();
        return;
    }
    // A long file is read a second time at once, on a thread of its own, for its page count: the
    // same bytes, handed over by the reader as soon as it has them.
    std::shared_ptr<std::promise<QByteArray>> bytes;
    if (readsInTwoGoes(m_format, file.size())) {
        bytes = std::make_shared<std::promise<QByteArray>>();
        m_count = TxPageCount::start([format = m_format, folder, bytes = bytes->get_future().share()] {
            QString message;
            bool read = false;
            const QByteArray data = bytes.get();
            std::shared_ptr<TxContent> content
                = data.isEmpty() ? nullptr : readContent(data, format, folder, &message, &read);
            return read ? content : nullptr;
        });
    }
    file.close();
    QThread *gui = QThread::currentThread();
    m_thread = WorkAside::thread(
        WorkAside::FileRead,
        [shared = m_shared, gui, path = m_path, format = m_format, folder, bytes, gate = wholeReadGate()] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                if (bytes)
                    bytes->set_value(QByteArray());
                shared->message = cannotOpen(path);
                return;
            }
            const QByteArray data = file.readAll();
            if (bytes)
                bytes->set_value(data);
            if (readsInTwoGoes(format, data.size()) && readBeginning(*shared, data, folder, gui) && gate)
                gate();
            std::unique_ptr<TxContent> content
                = readContent(data, format, folder, &shared->message, &shared->read);
            WorkAside::step(WorkAside::FileRead);
            shared->handOver(std::move(content), &Shared::content, gui);
        },
        [shared = m_shared](const QString &message, std::exception_ptr) {
            shared->read = false;
            shared->failure = message;
        });
    m_thread->start();
}

// A beginning that cannot be read is not shown; the whole says what is wrong with the file.
bool TxFileJob::readBeginning(Shared &shared, const QByteArray &data, const QString &folder, QThread *gui)
{
    const QByteArray beginning = RtfBeginning::of(data, BeginningBytes);
    if (beginning.isEmpty())
        return false;
    auto content = std::make_unique<TxContent>();
    bool read;
    {
        TxBulkEdit bulk(*content);
        read = TxCodecs::load(beginning, TxCodecs::Rtf, *content, nullptr, folder);
    }
    if (!read || !shared.handOver(std::move(content), &Shared::beginning, gui))
        return false;
    shared.beginningReady.store(true, std::memory_order_release);
    return true;
}

bool TxFileJob::hasBeginning() const
{
    return m_shared && m_shared->beginningReady.load(std::memory_order_acquire) && m_shared->beginning;
}

TxContent TxFileJob::takeBeginning()
{
    if (!hasBeginning())
        return TxContent();
    TxContent beginning = std::move(*m_shared->beginning);
    m_shared->beginning.reset();
    return beginning;
}

void TxFileJob::setWholeReadGate(std::function<void()> gate) { wholeReadGate() = std::move(gate); }

void TxFileJob::collect()
{
    m_finished = true;
    if (!m_shared->read) {
        m_errorNumber = TxDocument::ErrorLoad;
        m_error = m_shared->failure.isEmpty() ? m_shared->message : m_shared->failure;
    }
}

bool TxFileJob::step(int budgetMs)
{
    if (!m_started)
        start();
    if (m_finished)
        return false;
    if (!m_thread->wait(QDeadlineTimer(budgetMs)))
        return true;
    delete m_thread;
    m_thread = nullptr;
    collect();
    return false;
}

std::shared_ptr<TxPageCount> TxFileJob::takeCount() { return std::move(m_count); }

TxContent TxFileJob::takeResult()
{
    TxContent content = std::move(*m_shared->content);
    m_shared.reset();
    return content;
}

void TxFileJob::cancel()
{
    if (m_count) {
        m_count->cancel();
        m_count.reset();
    }
    if (m_thread) {
        // The thread keeps what it reads until it ends, and then the thread object goes too.
        QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        if (m_thread->isFinished())
            m_thread->deleteLater();
        m_thread = nullptr;
    }
    if (m_shared) {
        // What the reader handed over is this thread's, and goes here; what it reads from now on
        // stays its own and goes with it.
        std::unique_ptr<TxContent> content;
        std::unique_ptr<TxContent> beginning;
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->dropped = true;
            content = std::move(m_shared->content);
            beginning = std::move(m_shared->beginning);
        }
        m_shared.reset();
    }
}
