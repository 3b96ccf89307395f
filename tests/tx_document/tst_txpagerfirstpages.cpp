#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/support/ProgresoGuion.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int SmallPieces = 800; // characters: a long document becomes many pieces
constexpr double Zoom = 0.4;

// A page as the preview draws it, through the document: whether anything was drawn.
bool drawn(const TxDocument &doc, int page)
{
    QImage image(QSize(300, 420), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.printPage(painter, page);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

// A long document's first pages are laid out, and can be shown, before the rest: they are the
// pages the whole layout makes, page-count fields included.
class TstTxPagerFirstPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void growingPagerDrawsTheWholeLayoutsPages();
    void firstPagesOnceTheCountIsKnown();

private:
    TxDocument m_doc;
    std::unique_ptr<TxPager> m_whole; // of m_doc in small pieces
};

void TstTxPagerFirstPages::initTestCase()
{
    QVERIFY(m_doc.loadFromMemory(DocumentosLargos::tablesRtf(100, 18), TxCodecs::Rtf, false));
    DocumentosLargos::writeHeaderWithFields(m_doc);
    m_whole = std::make_unique<TxPager>(m_doc.content(), SmallPieces);
    QVERIFY(m_whole->pageCount() > 10);
}

void TstTxPagerFirstPages::growingPagerDrawsTheWholeLayoutsPages()
{
    const int pages = m_whole->pageCount();
    const auto growing = TxPager::growing(m_doc.content(), pages, SmallPieces);
    QCOMPARE(growing->readyPages(), 0);
    int ready = 0;
    int steps = 0;
    while (growing->layOutMore()) {
        ++steps;
        QVERIFY(!growing->laidOut());
        QVERIFY(growing->readyPages() >= ready);
        ready = growing->readyPages();
        // The header's "Página n de N" reads the whole count before the layout is whole.
        if (ready >= 1 && ready < pages) {
            QCOMPARE(growing->renderPage(ready, Zoom), m_whole->renderPage(ready, Zoom));
            QCOMPARE(growing->renderPage(1, Zoom), m_whole->renderPage(1, Zoom));
        }
    }
    QVERIFY(steps > 3);
    QVERIFY(growing->laidOut());
    QCOMPARE(growing->pageCount(), pages);
    QCOMPARE(growing->readyPages(), pages);
    QCOMPARE(growing->renderPage(pages, Zoom), m_whole->renderPage(pages, Zoom));
}

// Until the page count is known, the first pages wait for the whole layout (they could not say
// how many follow). With the count known from the background count, they need one piece of
// layout, and the rest follows later: the pages and their count are those of the whole layout.
void TstTxPagerFirstPages::firstPagesOnceTheCountIsKnown()
{
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(320, 18), TxCodecs::Rtf, false));
    DocumentosLargos::writeHeaderWithFields(doc);
    QVERIFY(doc.content().body->characterCount() > TxPager::DefaultPieceCharacters);
    ProgresoGuion unknown;
    QVERIFY(doc.layOutPages(1, unknown));
    QVERIFY(unknown.pasos.size() >= 2);
    QVERIFY(!doc.layOutMorePages());
    const int pages = doc.pageCount();

    doc.setSelStart(0);
    doc.setSelText(QStringLiteral(" ")); // a change: the pages laid out are let go
    doc.setSelStart(0);
    doc.setSelLength(1);
    doc.setSelText(QString());
    QSignalSpy counted(&doc, &TxDocument::pagesReady);
    QCOMPARE(doc.pageCountSoon(), -1);
    QVERIFY(counted.wait(60000));
    QCOMPARE(doc.pageCountSoon(), pages);

    ProgresoGuion first;
    QVERIFY(doc.layOutPages(2, first));
    QCOMPARE(first.pasos.size(), 1);
    QCOMPARE(doc.pageCount(), pages);
    QVERIFY(drawn(doc, 1));
    QVERIFY(drawn(doc, 2));
    ProgresoGuion rest;
    const auto laid = doc.pager(rest);
    // Left for later, laid out now: from where the first piece ended.
    QVERIFY(unknown.pasos.size() >= 2);
    QCOMPARE(rest.pasos.first().done, unknown.pasos.at(1).done);
    QCOMPARE(laid->pageCount(), pages);
}

QTEST_MAIN(TstTxPagerFirstPages)
#include "tst_txpagerfirstpages.moc"
