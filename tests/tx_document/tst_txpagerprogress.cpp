#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/support/ProgresoGuion.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

constexpr int SmallPieces = 800; // characters: a long document becomes many pieces

QByteArray leer(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PDF without what differs from one writing to the next: its dates and its identifiers.
QByteArray sinFechas(QByteArray pdf)
{
    static const QRegularExpression varying(
        QStringLiteral("D:\\d{14}[^)]*|\\d{4}-\\d\\d-\\d\\dT[0-9:.+Z-]+|uuid:[0-9a-f-]+|/ID \\[[^\\]]*\\]"));
    return QString::fromLatin1(pdf).replace(varying, QString()).toLatin1();
}

} // namespace

// Laying out and drawing a long document report how far they are and stop when told: a
// cancelled pager is left unfinished, a cancelled PDF is not written.
class TstTxPagerProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutReportsEachPiece();
    void layoutStopsWhenCancelled_data();
    void layoutStopsWhenCancelled();
    void cancelledLayoutIsNotKept();
    void pdfReportsEachPage_data();
    void pdfReportsEachPage();
    void cancelledPdfWritesNothing_data();
    void cancelledPdfWritesNothing();
    void threadsStopWhenTold();
    void pdfWhileLaidOutStopsWhenCancelled_data();
    void pdfWhileLaidOutStopsWhenCancelled();
    void documentChangedDuringExportWritesNothing();

private:
    TxDocument m_doc;
    std::unique_ptr<TxPager> m_pager; // of m_doc, in small pieces, without a progress
};

void TstTxPagerProgress::initTestCase()
{
    QVERIFY(m_doc.loadFromMemory(DocumentosLargos::tablesRtf(100, 18), TxCodecs::Rtf, false));
    DocumentosLargos::writeHeaderWithFields(m_doc);
    m_pager = std::make_unique<TxPager>(m_doc.content(), SmallPieces);
}

void TstTxPagerProgress::layoutReportsEachPiece()
{
    ProgresoGuion progress;
    const TxPager watched(m_doc.content(), SmallPieces, progress);
    QVERIFY(!watched.canceled());
    QCOMPARE(watched.pageCount(), m_pager->pageCount());
    QVERIFY2(progress.pasos.size() >= 10, qPrintable(QString::number(progress.pasos.size())));
    const qint64 total = m_doc.content().body->characterCount() - 1;
    QCOMPARE(progress.pasos.first().done, 0);
    for (int i = 0; i < progress.pasos.size(); ++i) {
        QCOMPARE(progress.pasos[i].total, total);
        QVERIFY(progress.pasos[i].done < total);
        if (i > 0)
            QVERIFY(progress.pasos[i].done >= progress.pasos[i - 1].done);
        // Within a piece the windows have their turn: after the copy and after each quarter
        // but the last of its layout.
        QVERIFY2(progress.pasos[i].turns >= 4, qPrintable(QString::number(progress.pasos[i].turns)));
    }
    QVERIFY(progress.pasos.last().done > total / 2);
}

void TstTxPagerProgress::layoutStopsWhenCancelled_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("before the first piece") << 1;
    QTest::newRow("after some pieces") << 5;
}

void TstTxPagerProgress::layoutStopsWhenCancelled()
{
    QFETCH(int, cancelAt);
    ProgresoGuion progress(cancelAt);
    const TxPager pager(m_doc.content(), SmallPieces, progress);
    QVERIFY(pager.canceled());
    QCOMPARE(progress.pasos.size(), cancelAt);
    QVERIFY(pager.pageCount() < m_pager->pageCount());
}

// The document keeps no pages laid out in part: the next preview lays them out whole.
void TstTxPagerProgress::cancelledLayoutIsNotKept()
{
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(20, 18), TxCodecs::Rtf, false));
    ProgresoGuion cancel(1);
    QVERIFY(!doc.pager(cancel));
    ProgresoGuion none;
    const auto pages = doc.pager(none);
    QVERIFY(pages);
    QVERIFY(!pages->canceled());
    QCOMPARE(pages->pageCount(), TxPager(doc.content()).pageCount());
    QVERIFY(pages->pageCount() > 1);
    QCOMPARE(doc.pager(), pages); // kept from now on, asked again with or without a progress
    ProgresoGuion again(1);
    QCOMPARE(doc.pager(again), pages);
}

void TstTxPagerProgress::pdfReportsEachPage_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
}

// With a progress watching, the file is the one written without: only the dates differ.
void TstTxPagerProgress::pdfReportsEachPage()
{
    QFETCH(int, threads);
    const TxPager &pager = *m_pager;
    const int pages = pager.pageCount();
    QTemporaryDir dir;
    const QString watched = dir.filePath(QStringLiteral("visto.pdf"));
    const QString plain = dir.filePath(QStringLiteral("solo.pdf"));
    ProgresoGuion progress;
    QVERIFY(pager.printToPdf(watched, 1, -1, nullptr, threads, progress));
    QVERIFY(pager.printToPdf(plain, 1, -1, nullptr, threads));
    QCOMPARE(sinFechas(leer(watched)), sinFechas(leer(plain)));

    QVERIFY(!progress.pasos.isEmpty());
    for (int i = 0; i < progress.pasos.size(); ++i) {
        const ProgresoGuion::Paso &p = progress.pasos[i];
        QCOMPARE(p.total, pages);
        QCOMPARE(p.doing,
            QStringLiteral("Exportando a PDF: página %1 de %2")
                .arg(std::min<qint64>(p.done + 1, pages))
                .arg(pages));
        if (i > 0)
            QVERIFY(p.done >= progress.pasos[i - 1].done);
    }
    QCOMPARE(progress.pasos.last().done, pages);
}

void TstTxPagerProgress::cancelledPdfWritesNothing_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<bool>("existing");
    QTest::newRow("one thread, first page") << 1 << 1 << false;
    QTest::newRow("one thread, page 10") << 1 << 10 << false;
    QTest::newRow("one thread, the last step") << 1 << -1 << false;
    QTest::newRow("one thread, over a file") << 1 << 10 << true;
    QTest::newRow("four threads, first report") << 4 << 1 << false;
    QTest::newRow("four threads, over a file") << 4 << 1 << true;
}

void TstTxPagerProgress::cancelledPdfWritesNothing()
{
    QFETCH(int, threads);
    QFETCH(int, cancelAt);
    QFETCH(bool, existing);
    const TxPager &pager = *m_pager;
    if (cancelAt < 0)
        cancelAt = pager.pageCount() + 1; // after the last page is drawn, before the file is whole
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    if (existing) {
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("anterior");
    }
    ProgresoGuion progress(cancelAt);
    QString error;
    QVERIFY(!pager.printToPdf(path, 1, -1, &error, threads, progress));
    QVERIFY(progress.canceled());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        existing ? QStringList {QStringLiteral("informe.pdf")} : QStringList());
    if (existing)
        QCOMPARE(leer(path), QByteArray("anterior"));
}

// Told to stop, the threads drawing the pages stop at their next page: each ends the page it is
// drawing and draws no other, however far from the end they are.
void TstTxPagerProgress::threadsStopWhenTold()
{
    const TxPager &pager = *m_pager;
    constexpr int Threads = 4;
    QTemporaryDir dir;
    ProgresoGuion cancel(1);
    QVERIFY(!pager.printToPdf(dir.filePath(QStringLiteral("a.pdf")), 1, -1, nullptr, Threads, cancel));
    QVERIFY(cancel.canceled());
    const qint64 drawnWhenCancelled = cancel.pasos.last().done;
    qInfo("cancelled with %lld of %d pages drawn; %d drawn after", drawnWhenCancelled, pager.pageCount(),
        pager.pagesDrawnAfterStop());
    QVERIFY2(
        pager.pagesDrawnAfterStop() <= Threads, qPrintable(QString::number(pager.pagesDrawnAfterStop())));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // Nothing is counted for an export that nobody stopped.
    QVERIFY(pager.printToPdf(dir.filePath(QStringLiteral("b.pdf")), 1, -1, nullptr, Threads));
    QCOMPARE(pager.pagesDrawnAfterStop(), 0);
}

void TstTxPagerProgress::pdfWhileLaidOutStopsWhenCancelled_data()
{
    QTest::addColumn<int>("cancelAt"); // -1: at the first step of the drawing, after the layout
    QTest::newRow("first piece") << 1;
    QTest::newRow("half-way through the layout") << 6;
    QTest::newRow("drawing the last pages") << -1;
}

// A PDF drawn while the pages are laid out, cancelled, writes nothing; what was laid out stays, and
// the export asked again goes on from there to the whole file.
void TstTxPagerProgress::pdfWhileLaidOutStopsWhenCancelled()
{
    QFETCH(int, cancelAt);
    const int pages = m_pager->pageCount();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    if (cancelAt < 0) {
        ProgresoGuion all;
        QVERIFY(TxPager::growing(m_doc.content(), pages, SmallPieces)->layOutToPdf(path, nullptr, 4, all));
        QVERIFY(QFile::remove(path));
        cancelAt = int(all.pasos.size() - all.con(QStringLiteral("Exportando a PDF: página")).size()) + 1;
        QVERIFY(cancelAt > 1 && cancelAt <= all.pasos.size());
    }
    const auto growing = TxPager::growing(m_doc.content(), pages, SmallPieces);
    ProgresoGuion progress(cancelAt);
    QString error;
    QVERIFY(!growing->layOutToPdf(path, &error, 4, progress));
    QVERIFY(progress.canceled());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    ProgresoGuion again;
    QVERIFY(growing->layOutToPdf(path, &error, 4, again));
    QVERIFY(growing->laidOut());
    QCOMPARE(growing->pageCount(), pages);
    QVERIFY(leer(path).startsWith("%PDF"));
    QCOMPARE(again.pasos.last().doing, QStringLiteral("Exportando a PDF: página %1 de %1").arg(pages));
}

// The export lays out the document's own text as it goes: an edit meanwhile (from whatever runs
// while the progress window lets events through) stops it as a cancel would, and the file that
// was there stays as it was.
void TstTxPagerProgress::documentChangedDuringExportWritesNothing()
{
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(800, 18), TxCodecs::Rtf, false));
    QVERIFY(doc.content().body->characterCount() > 2 * TxPager::DefaultPieceCharacters);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    QFile before(path);
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("anterior");
    before.close();

    class EditsAtSecondStep : public Progress
    {
    public:
        explicit EditsAtSecondStep(TxDocument &doc)
            : m_doc(doc)
        {
        }
        bool advance(qint64, qint64, const QString &) override
        {
            if (++m_steps == 2) {
                m_doc.setSelStart(0);
                m_doc.setSelText(QStringLiteral("cambio "));
            }
            return true;
        }
        bool canceled() const override { return false; }

    private:
        TxDocument &m_doc;
        int m_steps = 0;
    } editing(doc);
    QVERIFY(!doc.exportPdf(path, editing));
    QCOMPARE(leer(path), QByteArray("anterior"));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("informe.pdf")});
    // Asked again, the changed text is exported whole.
    QVERIFY(doc.exportPdf(path, Progress::none()));
    QVERIFY(leer(path).startsWith("%PDF"));
}

QTEST_MAIN(TstTxPagerProgress)
#include "tst_txpagerprogress.moc"
