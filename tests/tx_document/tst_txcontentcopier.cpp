// A copy made a slice at a time is the copy made at once, wherever the slices end.
#include "platform/tx/RtfWriter.h"
#include "platform/tx/TxContentCopier.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPageCount.h"
#include "platform/tx/TxPager.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/tx_codecs/RoundTripDocuments.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// What a copy holds as the program's own format writes it, with the lists and tables as objects:
// two paragraphs of one list in the original must be of one list in the copy.
QByteArray described(const TxContent &content)
{
    QByteArray text = RtfWriter(true).write(content);
    QList<const QTextList *> lists;
    for (QTextBlock b = content.body->begin(); b.isValid(); b = b.next()) {
        if (const QTextList *list = b.textList()) {
            if (!lists.contains(list))
                lists.append(list);
            text += "\nlist " + QByteArray::number(lists.indexOf(list)) + " item "
                + QByteArray::number(list->itemNumber(b));
        }
    }
    text += "\ncharacters " + QByteArray::number(content.body->characterCount());
    return text;
}

// With `finishLater`, the copy is finished as the thread that counts its pages finishes it.
std::shared_ptr<TxContent> copiedInSlices(
    const TxContent &content, int slice, int *slices, bool finishLater = false)
{
    TxContentCopier copier(content, slice);
    *slices = 1;
    while (copier.copyMore())
        ++*slices;
    std::shared_ptr<TxContent> copy = copier.take(finishLater);
    if (copy && finishLater)
        TxContentCopier::finish(*copy);
    return copy;
}

} // namespace

class TstTxContentCopier : public QObject
{
    Q_OBJECT

private slots:
    void slicedCopyIsTheWholeCopy_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("slice");
        for (int slice : {1, 7, 60, 400})
            QTest::addRow("tables across pages, slices of %d", slice) << "tablas" << slice;
        for (int slice : {1, 5, 30})
            QTest::addRow("every feature, slices of %d", slice) << "todo" << slice;
        for (int slice : {1, 13})
            QTest::addRow("lists, slices of %d", slice) << "listas" << slice;
    }
    void slicedCopyIsTheWholeCopy()
    {
        QFETCH(QString, document);
        QFETCH(int, slice);
        TxDocument doc;
        if (document == QLatin1String("tablas")) {
            QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(12, 6), TxCodecs::Rtf, false));
        } else if (document == QLatin1String("todo")) {
            TxContent content;
            RoundTripDocuments::buildEverything(content);
            doc.adoptContent(std::move(content));
        } else {
            QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}";
            for (int list = 0; list < 3; ++list) {
                rtf += "\\pard Antes de la lista " + QByteArray::number(list) + "\\par ";
                for (int item = 0; item < 6; ++item)
                    rtf += "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1}\\fi-360\\li720 "
                           "Punto "
                        + QByteArray::number(item) + "\\par ";
            }
            rtf += "}";
            QVERIFY(doc.loadFromMemory(rtf, TxCodecs::Rtf, false));
            QVERIFY(doc.part(TxDocument::Body)->lastBlock().previous().textList());
        }
        const std::shared_ptr<TxContent> whole = TxPager::copyContent(doc.content());
        int slices = 0;
        const std::shared_ptr<TxContent> sliced = copiedInSlices(doc.content(), slice, &slices);
        QVERIFY(sliced);
        if (slice < 10)
            QVERIFY2(slices > 2, "the document must be copied in several slices");
        QCOMPARE(described(*sliced), described(*whole));
        QCOMPARE(sliced->body->toHtml(), whole->body->toHtml());
        const std::shared_ptr<TxContent> finishedLater = copiedInSlices(doc.content(), slice, &slices, true);
        QCOMPARE(described(*finishedLater), described(*whole));
    }

    // A slice costs what it copies: the slices at the end of a long body of tables take about
    // what those at its beginning take (each one used to go over every table copied before it).
    void aSliceCostsWhatItCopies()
    {
        TxDocument doc;
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(3000, 6), TxCodecs::Rtf, false));
        TxContentCopier copier(doc.content(), 2000);
        QList<qint64> times;
        for (bool more = true; more;) {
            QElapsedTimer clock;
            clock.start();
            more = copier.copyMore();
            times << clock.nsecsElapsed() / 1000;
        }
        QVERIFY2(times.size() > 100, qPrintable(QString::number(times.size())));
        // (The first slice makes the copy; the last may be short.)
        const auto least = [](QList<qint64> some) { return *std::min_element(some.cbegin(), some.cend()); };
        const qint64 early = least(times.mid(1, 4));
        const qint64 late = least(times.mid(times.size() - 5, 4));
        qInfo("a slice: %lld us at the beginning, %lld us at the end (%lld slices)", early, late,
            qint64(times.size()));
        QVERIFY2(
            late < 3 * early + 2000, qPrintable(QStringLiteral("%1 us against %2 us").arg(late).arg(early)));
        QVERIFY(copier.take());
    }

    // The count a long document's status bar shows is laid out from a copy made a slice at a time:
    // the event loop turns between slices, and a change meanwhile leaves that copy unused.
    void countCopiesBetweenTurnsOfTheLoop()
    {
        TxDocument doc;
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(700, 8), TxCodecs::Rtf, false));
        QVERIFY(doc.part(TxDocument::Body)->characterCount() > 100000);
        const int expected = TxPager(doc.content()).pageCount();
        // Qt lays the document out in steps of its own while the loop turns: done first, so that
        // only the count is watched.
        doc.part(TxDocument::Body)->pageCount();
        QElapsedTimer clock;
        clock.start();
        TxPager::copyContent(doc.content());
        const qint64 wholeCopy = clock.nsecsElapsed();

        // The longest time the loop does not turn, from the question until the count comes.
        qint64 last = clock.nsecsElapsed();
        qint64 longest = 0;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        turn.start(0);
        last = clock.nsecsElapsed();
        QCOMPARE(doc.pageCountSoon(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() > 0, 60000);
        turn.stop();
        QCOMPARE(doc.pageCountSoon(), expected);
        QVERIFY2(longest < wholeCopy / 2,
            qPrintable(QStringLiteral("the loop stopped %1 ms; the copy takes %2 ms at once")
                           .arg(longest / 1000000)
                           .arg(wholeCopy / 1000000)));

        // A change while the copy is made: the count comes of the changed text, once asked again.
        doc.setSelStart(0);
        doc.setSelText(QStringLiteral("Un párrafo más al principio.\r\n"));
        QCOMPARE(doc.pageCountSoon(), -1);
        QTest::qWait(0);
        doc.setSelText(QStringLiteral("Y otro.\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() > 0, 60000);
        QCOMPARE(doc.pageCountSoon(), TxPager(doc.content()).pageCount());
    }

    // A copy half made when the text changes is let go of on another thread, and so is the
    // whole of what it holds: a long one takes a third of a second to free. That thread owns it.
    void aCopyNoLongerWantedIsFreedElsewhere()
    {
        struct Watched : QTextDocument
        {
            QAtomicPointer<QThread> *freedOn;
            QAtomicInt *ownThread;
            Watched(QAtomicPointer<QThread> *where, QAtomicInt *own)
                : freedOn(where)
                , ownThread(own)
            {
            }
            ~Watched() override
            {
                ownThread->storeRelease(thread() == QThread::currentThread() ? 1 : 0);
                freedOn->storeRelease(QThread::currentThread());
            }
        };
        QAtomicPointer<QThread> freedOn;
        QAtomicInt ownThread(-1);
        TxDocument doc;
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(700, 8), TxCodecs::Rtf, false));
        TxContentCopier copier(doc.content(), 2000);
        QVERIFY(copier.copyMore());
        std::shared_ptr<TxContent> half = copier.abandon();
        QVERIFY(half && half->body);
        QVERIFY(half->body->characterCount() < doc.part(TxDocument::Body)->characterCount());
        QVERIFY(!copier.copyMore());
        half->header = std::make_unique<Watched>(&freedOn, &ownThread);
        TxPageCount::letGo(std::move(half));
        QTRY_VERIFY(freedOn.loadAcquire() != nullptr);
        QVERIFY(freedOn.loadAcquire() != QThread::currentThread());
        // Handed over to that thread first: an object is freed by the thread it belongs to (one
        // freed by another would leave its timers with a thread that no longer knows it).
        QCOMPARE(ownThread.loadAcquire(), 1);
    }
};

QTEST_MAIN(TstTxContentCopier)
#include "tst_txcontentcopier.moc"
