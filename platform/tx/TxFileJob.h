#pragma once

#include "TxCodes.h"
#include "TxDocumentJob.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QFile;
class QThread;
class TxPageCount;

// A whole document file read as a job: the reader runs on a thread of its own while the program
// goes on repainting, and the documents it made are handed to the program's thread before they
// are taken. Nothing is laid out on the reader's thread (the fonts a layout sets up there would
// end with it). TxDocument::finishLoad puts the result in place, or raises the error load() would.
//
// A long RTF or .txm file is read in two goes on that thread: first its beginning (see
// RtfBeginning), which the program may show at once (hasBeginning, takeBeginning), then the whole;
// only the whole is the document. A short one, or one without a place to cut, is read whole.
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

    // Files from this size on are read beginning first; the beginning is at least BeginningBytes.
    static constexpr qsizetype BeginningFrom = 1024 * 1024;
    static constexpr qsizetype BeginningBytes = 256 * 1024;
    // Whether a beginning was read and not yet taken; what it made, on the program's thread.
    bool hasBeginning() const;
    TxContent takeBeginning();
    // Run on the reader's thread between the beginning and the whole (tests hold the whole read
    // back with it to see the beginning shown); none by default.
    static void setWholeReadGate(std::function<void()> gate);

    // The page count of a long file, under way from a second read of it (see TxPageCount); none
    // for a short file. The caller takes it with the result, or it is canceled with the job.
    std::shared_ptr<TxPageCount> takeCount();

    // The error code of a failed job, as TxDocument::error() raises it.
    Tx::Error errorNumber() const { return m_errorNumber; }

    // The checks and the read of load(): false with the error's code and message.
    static bool readFile(
        const QString &path, Tx::Format format, QByteArray *data, Tx::Error *number, QString *message);

private:
    struct Shared;
    // The checks of readFile, with the file left open for the read.
    static bool canRead(QFile &file, Tx::Format format, Tx::Error *number, QString *message);
    void start();
    static bool readBeginning(Shared &shared, const QByteArray &data, const QString &folder, QThread *gui);
    void collect();

    QString m_path;
    Tx::Format m_format;
    bool m_started = false;
    bool m_finished = false;
    QString m_error;
    Tx::Error m_errorNumber {}; // none until the job fails
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    std::shared_ptr<TxPageCount> m_count;
};
