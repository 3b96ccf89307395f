#pragma once

#include "TxCodes.h"
#include "TxDocumentJob.h"

#include <QByteArray>
#include <memory>

class QThread;

// A whole document file read as a job: the reader runs on a thread of its own while the program
// goes on repainting, and the documents it made are handed to the program's thread before they
// are taken. Nothing is laid out on the reader's thread (the fonts a layout sets up there would
// end with it). TxDocument::finishLoad puts the result in place, or raises the error load() would.
class TxFileJob : public TxDocumentJob
{
public:
    TxFileJob(const QString &path, Tx::Format format);
    ~TxFileJob() override;
    TxFileJob(const TxFileJob &) = delete;
    TxFileJob &operator=(const TxFileJob &) = delete;

    QString title() const override;
    bool step(int budgetMs) override;
    qint64 done() const override { return 0; }
    qint64 total() const override { return 0; } // the reader does not say how far it is
    QString error() const override { return m_error; }
    TxContent takeResult() override;
    // The reader is not stopped midway: it ends on its own and what it made goes with it.
    void cancel() override;

    // The error code of a failed job, as TxDocument::error() raises it.
    Tx::Error errorNumber() const { return m_errorNumber; }

    // The checks and the read of load(): false with the error's code and message.
    static bool readFile(
        const QString &path, Tx::Format format, QByteArray *data, Tx::Error *number, QString *message);

private:
    struct Shared;
    void start();
    void collect();

    QString m_path;
    Tx::Format m_format;
    bool m_started = false;
    bool m_finished = false;
    QString m_error;
    Tx::Error m_errorNumber {}; // none until the job fails
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
};
