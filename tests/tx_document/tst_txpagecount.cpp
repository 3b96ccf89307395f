// The page count of a long document is made on a thread of its own; for a file just opened, from a
// second read of the file: the window copies nothing for it, it is the count of the pages, and it
// is let go of once the document changes or closes.
#include "platform/WorkAside.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFileJob.h"
#include "platform/tx/TxPageCount.h"
#include "platform/tx/TxPager.h"
#include "tests/support/DocumentosLargos.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>

class TstTxPageCount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countComesFromTheFile();
    void anEditLetsTheFileCountGo_data();
    void anEditLetsTheFileCountGo();
    void closingDoesNotWaitForTheCount_data();
    void closingDoesNotWaitForTheCount();
    void aCountNoLongerWantedStopsItsRead();
    void theCountLaysOutObjectsOfItsOwnThread_data();
    void theCountLaysOutObjectsOfItsOwnThread();
    void aFailedCountIsToldAndNotBegunAgain();

private:
    // Opens the long file as the editor does: the read as a job, then the whole taken in.
    void open(TxDocument &doc);

    QTemporaryDir m_dir;
    QString m_path;
    QSemaphore m_arrived; // a count is at the gate
    QSemaphore m_held;
    // Whether every part of the content at the gate belonged to the thread laying it out.
    std::atomic<int> m_ownParts {-1};
};

void TstTxPageCount::init()
{
    m_path = m_dir.filePath(QStringLiteral("largo.rtf"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DocumentosLargos::tablesRtf(400, 20));
    file.close();
    QVERIFY(QFileInfo(m_path).size() >= TxFileJob::BeginningFrom); // read beginning first, counted apart
    // The count waits before its layout until the test lets it go on.
    // Each test counts the arrivals of its own counts.
    m_arrived.tryAcquire(m_arrived.available());
    m_ownParts = -1;
    TxPageCount::setBeforeLayoutGate([this](const TxContent &content) {
        bool own = true;
        for (const QTextDocument *part : {content.body.get(), content.header.get(), content.footer.get(),
                 content.firstHeader.get(), content.firstFooter.get()})
            own = own && part && part->thread() == QThread::currentThread();
        m_ownParts = own ? 1 : 0;
        m_arrived.release();
        m_held.acquire();
    });
}

void TstTxPageCount::cleanup()
{
    m_held.release(100);
    TxPageCount::setBeforeLayoutGate({});
}

void TstTxPageCount::open(TxDocument &doc)
{
    TxFileJob job(m_path, Tx::FormatRtf);
    while (job.step(30)) { }
    QVERIFY(job.error().isEmpty());
    QVERIFY(doc.finishLoad(job));
}

// While the file's count is held back, no other count comes, however long the window waits: the
// document's own count (a copy of the body, laid out on another thread) never began. Let go, the
// count is that of the pages, with the same pieces.
void TstTxPageCount::countComesFromTheFile()
{
    TxDocument doc;
    open(doc);
    const TxPager pages(doc.content());
    QVERIFY(pages.pageCount() > 20);
    QTRY_COMPARE_WITH_TIMEOUT(m_arrived.available(), 1, 60000); // the file's count, held

    // Asked again and again, well past the moment the text has been still long enough for a count
    // to begin, the document copies nothing for a count of its own (the bound only ends the
    // watch: a copy would begin at an ask, and show at once).
    const QDeadlineTimer watch(1500);
    while (!watch.hasExpired()) {
        QCOMPARE(doc.pageCountSoon(), -1);
        QCOMPARE(doc.copiedForCount(), -1);
        QTest::qWait(20);
    }
    QCOMPARE(m_arrived.available(), 1);
    m_held.release();
    QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() >= 0, 60000);
    QCOMPARE(doc.pageCountSoon(), pages.pageCount());
    const std::vector<TxInicioTramo> expected = pages.pieceStarts();
    const std::vector<TxInicioTramo> starts = doc.pieceStartsSoon();
    QCOMPARE(starts.size(), expected.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        QCOMPARE(starts[k].position, expected[k].position);
        QCOMPARE(starts[k].page, expected[k].page);
    }
}

void TstTxPageCount::anEditLetsTheFileCountGo_data()
{
    QTest::addColumn<bool>("askedMeanwhile");
    QTest::newRow("the count asked for after the change") << true;
    QTest::newRow("the file's count come before anyone asks") << false;
}

// A change made before the file's count comes makes it a count of a text that is gone: the count
// that comes is the changed document's.
void TstTxPageCount::anEditLetsTheFileCountGo()
{
    QFETCH(bool, askedMeanwhile);
    TxDocument doc;
    open(doc);
    const int asRead = TxPager(doc.content()).pageCount();
    doc.setSelStart(doc.textLength());
    QString lines;
    for (int i = 0; i < 300; ++i)
        lines += QStringLiteral("Línea añadida %1\r\n").arg(i);
    doc.setSelText(lines);
    const int edited = TxPager(doc.content()).pageCount();
    QVERIFY(edited > asRead);

    QSignalSpy ready(&doc, &TxDocument::pagesReady);
    if (askedMeanwhile)
        QCOMPARE(doc.pageCountSoon(), -1);
    m_held.release();
    if (!askedMeanwhile)
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, 60000); // the file's count came
    QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() >= 0, 60000);
    QCOMPARE(doc.pageCountSoon(), edited);
}

void TstTxPageCount::closingDoesNotWaitForTheCount_data()
{
    QTest::addColumn<bool>("fromTheFile");
    QTest::newRow("the count of a file just opened") << true;
    QTest::newRow("the count of a copy of the document") << false;
}

// Closing the document while its pages are being counted does not wait for the count.
void TstTxPageCount::closingDoesNotWaitForTheCount()
{
    QFETCH(bool, fromTheFile);
    auto doc = std::make_unique<TxDocument>();
    if (fromTheFile) {
        open(*doc);
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(doc->loadFromMemory(file.readAll(), Tx::FormatRtf, false));
    }
    QCOMPARE(doc->pageCountSoon(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(m_arrived.available() > 0, 60000); // the count is under way
    // The count is let go only once the document is closed. Were the closing to wait for the count,
    // it would wait here until this thread gave up (the bound only keeps the test from waiting for
    // ever) and let the count go itself.
    std::atomic<bool> closed {false};
    bool closingWaited = false;
    std::thread later([&] {
        for (int i = 0; i < 1200 && !closed; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        closingWaited = !closed;
        m_held.release();
    });
    doc.reset();
    closed = true;
    later.join();
    QTest::qWait(200); // whatever the count posts finds nobody
    QVERIFY(!closingWaited);
}

// A count no longer wanted while it still reads its file stops within the read: at the program's
// end nothing waits for the whole of a long file. A read on another thread is not stopped.
void TstTxPageCount::aCountNoLongerWantedStopsItsRead()
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QSemaphore reading;
    std::atomic<int> outcome {-1}; // 1 read whole, 0 stopped
    const std::shared_ptr<TxPageCount> count = TxPageCount::start([&] {
        reading.release();
        auto content = std::make_shared<TxContent>();
        const bool read = TxCodecs::load(rtf, TxCodecs::Rtf, *content, nullptr);
        outcome = read ? 1 : 0;
        return read ? content : nullptr;
    });
    QVERIFY(reading.tryAcquire(1, 10000));
    count->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(outcome >= 0, 60000);
    QCOMPARE(outcome.load(), 0);
    TxContent whole;
    QVERIFY(TxCodecs::load(rtf, TxCodecs::Rtf, whole, nullptr));
    QVERIFY(whole.body->characterCount() > 100000);
}

void TstTxPageCount::theCountLaysOutObjectsOfItsOwnThread_data()
{
    QTest::addColumn<bool>("fromTheFile");
    QTest::newRow("the count of a file just opened") << true;
    QTest::newRow("the count of a copy of the document") << false;
}

// The count's thread finishes and lays out documents of its own: the copy the window made is
// handed over to it before it starts (an event, a property set or a free from another thread
// would be a race with the window's), and it is the pages of the document that come.
void TstTxPageCount::theCountLaysOutObjectsOfItsOwnThread()
{
    QFETCH(bool, fromTheFile);
    TxDocument doc;
    if (fromTheFile) {
        open(doc);
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(doc.loadFromMemory(file.readAll(), Tx::FormatRtf, false));
    }
    QCOMPARE(doc.pageCountSoon(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(m_arrived.available() > 0, 60000);
    QCOMPARE(m_ownParts.load(), 1);
    m_held.release();
    QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() >= 0, 60000);
    QCOMPARE(doc.pageCountSoon(), TxPager(doc.content()).pageCount());
}

// A count that throws (the memory of a long document) is told once, as the message the window
// shows, and not begun again for the same text, which would fail again at every ask; once the
// text changes the count is made.
void TstTxPageCount::aFailedCountIsToldAndNotBegunAgain()
{
    TxDocument doc;
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(doc.loadFromMemory(file.readAll(), Tx::FormatRtf, false));
    QSignalSpy failed(&doc, &TxDocument::failedAside);
    QSignalSpy ready(&doc, &TxDocument::pagesReady);
    WorkAside::failNext(WorkAside::PageCount);
    QCOMPARE(doc.pageCountSoon(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(m_arrived.available() > 0, 60000);
    m_arrived.acquire();
    m_held.release();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
    QCOMPARE(failed.first().first().toString(),
        QStringLiteral("No hay memoria suficiente para contar las páginas del documento."));
    // Asked again and again while the window turns, nothing begins: no count comes to the gate.
    // (The bound only ends the watch: a count begun would show at once as a copy under way.)
    const QDeadlineTimer watch(1500);
    while (!watch.hasExpired()) {
        QCOMPARE(doc.pageCountSoon(), -1);
        QCoreApplication::processEvents();
        QCOMPARE(doc.copiedForCount(), -1);
        QCOMPARE(m_arrived.available(), 0);
    }
    QCOMPARE(ready.count(), 0);

    doc.setSelStart(0);
    doc.setSelText(QStringLiteral("Una línea más.\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() >= 0 || m_arrived.available() > 0, 60000);
    m_held.release(10);
    QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() >= 0, 60000);
    QCOMPARE(doc.pageCountSoon(), TxPager(doc.content()).pageCount());
    QCOMPARE(failed.count(), 1);
}

QTEST_MAIN(TstTxPageCount)
#include "tst_txpagecount.moc"
