#include "TxFileJob.h"

#include "TxBulkEdit.h"
#include "TxCodecs.h"
#include "TxDocument.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

// What the reader's thread hands back; it lives while either side holds it.
struct TxFileJob::Shared
{
    std::unique_ptr<TxContent> content;
    QString message;
    bool read = false;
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
    if (format == TxCodecs::Pdf) {
        *number = TxDocument::ErrorFormat;
        *message = TxCodecs::errorFormat();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *number = TxDocument::ErrorLoad;
        *message = QStringLiteral("No se puede abrir el archivo \"%1\".").arg(path);
        return false;
    }
    if (file.size() > TxCodecs::MaxDocumentBytes) {
        *number = TxDocument::ErrorLoad;
        *message = TxCodecs::errorTooLarge();
        return false;
    }
    *data = file.readAll();
    return true;
}

void TxFileJob::start()
{
    m_started = true;
    QByteArray data;
    if (!readFile(m_path, m_format, &data, &m_errorNumber, &m_error)) {
        m_finished = true;
        return;
    }
    m_shared = std::make_shared<Shared>();
    // The documents are made on the thread that fills them: the objects Qt makes in a document
    // (tables, frames, lists) must be born where it lives.
    auto read = [shared = m_shared, data, format = m_format, folder = QFileInfo(m_path).absolutePath()] {
        shared->content = std::make_unique<TxContent>();
        TxBulkEdit bulk(*shared->content);
        shared->read = TxCodecs::load(data, format, *shared->content, &shared->message, folder);
    };
    // Qt's HTML reader looks for what the page names as it reads: it stays on this thread.
    if (m_format == TxCodecs::Html || m_format == TxCodecs::Xml) {
        read();
        collect();
        return;
    }
    QThread *gui = QThread::currentThread();
    m_thread = QThread::create([read, shared = m_shared, gui] {
        read();
        const TxContent &c = *shared->content;
        for (QTextDocument *part :
            {c.body.get(), c.header.get(), c.footer.get(), c.firstHeader.get(), c.firstFooter.get()})
            if (part)
                part->moveToThread(gui);
    });
    m_thread->start();
}

void TxFileJob::collect()
{
    m_finished = true;
    if (!m_shared->read) {
        m_errorNumber = TxDocument::ErrorLoad;
        m_error = m_shared->message;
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

TxContent TxFileJob::takeResult()
{
    TxContent content = std::move(*m_shared->content);
    m_shared.reset();
    return content;
}

void TxFileJob::cancel()
{
    if (m_thread) {
        // The thread keeps what it reads until it ends, and then the thread object goes too.
        QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        if (m_thread->isFinished())
            m_thread->deleteLater();
        m_thread = nullptr;
    }
    m_shared.reset();
}
