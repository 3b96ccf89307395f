// A copy made a slice at a time is the copy made at once, wherever the slices end.
#include "platform/tx/RtfWriter.h"
#include "platform/tx/TxContentCopier.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPageCount.h"
#include "platform/tx/TxPager.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/tx_codecs/RoundTripDocuments.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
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

    // A slice costs what it copies: it adds about a slice to the copy, and Qt goes over the copy
    // once, when it is taken. Qt goes over every table of a body at the end of each edit that adds
    // one: a slice that ended an edit would go over every table copied before it, and the slices
    // of a long body would cost more and more.
    void aSliceCostsWhatItCopies()
    {
        TxDocument doc;
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(3000, 6), TxCodecs::Rtf, false));
        const QTextDocument *body = doc.part(TxDocument::Body);
        // A slice ends at the first paragraph past its size that is outside any table.
        int longestTable = 0;
        for (const QTextFrame *table : body->rootFrame()->childFrames())
            longestTable = std::max(longestTable, table->lastPosition() - table->firstPosition() + 2);
        constexpr int Slice = 2000;
        TxContentCopier copier(doc.content(), Slice);
        QVERIFY(copier.copyMore());
        const QTextDocument *copy = copier.bodySoFar();
        QVERIFY(copy);
        int editsEnded = 0;
        QObject::connect(copy, &QTextDocument::contentsChanged, copy, [&editsEnded] { ++editsEnded; });
        QList<int> added;
        int before = copy->characterCount();
        for (bool more = true; more;) {
            more = copier.copyMore();
            added << copy->characterCount() - before;
            before = copy->characterCount();
        }
        QVERIFY2(added.size() > 100, qPrintable(QString::number(added.size())));
        const int most = *std::max_element(added.cbegin(), added.cend());
        QVERIFY2(
            most <= Slice + longestTable, qPrintable(QStringLiteral("a slice of %1 characters").arg(most)));
        QVERIFY(*std::min_element(added.cbegin(), added.cend()) > 0);
        QCOMPARE(editsEnded, 0);
        const std::shared_ptr<TxContent> taken = copier.take();
        QVERIFY(taken);
        QCOMPARE(editsEnded, 1);
        QCOMPARE(taken->body->characterCount(), body->characterCount());
    }

    // The count a long document's status bar shows is laid out from a copy made a few slices at
    // each turn of the event loop, and a change meanwhile leaves that copy unused.
    void countCopiesBetweenTurnsOfTheLoop()
    {
        TxDocument doc;
        QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(700, 8), TxCodecs::Rtf, false));
        const int length = doc.part(TxDocument::Body)->characterCount() - 1;
        QVERIFY(length > 100000);
        const int expected = TxPager(doc.content()).pageCount();

        // What the copy holds at each turn of the loop, from the question until the count comes.
        QList<int> seen;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&] { seen << doc.copiedForCount(); });
        turn.start(0);
        QCOMPARE(doc.pageCountSoon(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(doc.pageCountSoon() > 0, 60000);
        turn.stop();
        QCOMPARE(doc.pageCountSoon(), expected);
        // The copy is seen part made at many turns, and no turn copies a large share of the body
        // (the turn after the last one seen finishes it).
        QList<int> made;
        for (int characters : std::as_const(seen)) {
            if (characters > 0 && characters < length && (made.isEmpty() || characters != made.last()))
                made << characters;
        }
        QVERIFY2(made.size() >= 4, qPrintable(QStringLiteral("seen part made at %1 turns").arg(made.size())));
        int largest = std::max(made.first(), length - made.last());
        for (int k = 1; k < made.size(); ++k)
            largest = std::max(largest, made[k] - made[k - 1]);
        QVERIFY2(largest <= length / 4,
            qPrintable(QStringLiteral("%1 of %2 characters copied in one turn").arg(largest).arg(length)));

        // A change while the copy is made (pages more): the count comes of the changed text, once
        // asked again.
        doc.setSelStart(0);
        doc.setSelText(QStringLiteral("Un párrafo más al principio.\r\n"));
        QCOMPARE(doc.pageCountSoon(), -1);
        bool changedMeanwhile = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (doc.copiedForCount() > 0 && !changedMeanwhile) {
                changedMeanwhile = true;
                doc.setSelText(QStringLiteral("Y otro.\r\n").repeated(300));
            }
        });
        watch.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(changedMeanwhile, 60000);
        watch.stop();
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
