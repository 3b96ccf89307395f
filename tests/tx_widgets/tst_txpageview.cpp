/*
 * Tests that a TxControl in page layout draws each page as its own sheet, the same size and breaks
 * as the printout, with the body inside the margins and the header and footer on every sheet. They
 * also check that clicks, typing, page keys and a held drag put the caret and the view on the
 * right page. Each test builds its own ThreePages fixture, which fills the header, the footer and
 * at least three pages of body, then switches to page layout. Helpers map body positions to scene
 * points, going through the body window when the control has one, and find the sheet that holds a
 * scene point. Others render a page's header band to an image, so two documents can be compared
 * pixel for pixel, and look for ink in a band of a rendered scene.
 */
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "platform/tx/widgets/TxStripsItem.h"
#include "tests/support/EsperaVentana.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A control in page layout holding a body of (at least) three pages under a header and above a
// footer. With `fields` the header reads "Página n de N" from a page-number and a page-count field.
struct ThreePages
{
    QWidget frame;
    // tx and status start without a parent; the layout's addWidget calls below reparent them to
    // frame, which then deletes them along with the fixture.
    TxControl *tx = new TxControl;
    TxStatusBar *status = new TxStatusBar(tx);

    // header is written only when fields is false; fillerLines adds that many lines first, and the
    // loop below still tops the body up to three pages.
    explicit ThreePages(const QString &header = QStringLiteral("Cabecera del informe"), bool fields = false,
        int fillerLines = 0)
    {
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tx, 1);
        layout->addWidget(status);
        frame.resize(900, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, EsperaVentana::ms));
        TxDocument *doc = tx->document();
        // Each activateHeaderFooter call sends the setSelText calls after it into that part, so
        // the order matters; the body is activated last so that later edits and the caret land in
        // it.
        doc->setHeaderFooterKinds(TxDocument::Header | TxDocument::Footer);
        doc->activateHeaderFooter(TxDocument::Header);
        if (fields) {
            doc->setSelText(QStringLiteral("Página "));
            // Each field is inserted with the text "1" and then given its kind, one for the page
            // number and one for the page count.
            doc->fields().setKind(doc->fields().insert(QStringLiteral("1")), Tx::FieldPageNumber);
            doc->setSelText(QStringLiteral(" de "));
            doc->fields().setKind(doc->fields().insert(QStringLiteral("1")), Tx::FieldPageCount);
        } else {
            doc->setSelText(header);
        }
        doc->activateHeaderFooter(TxDocument::Footer);
        doc->setSelText("Pie del informe");
        doc->activateHeaderFooter(TxDocument::Body);
        doc->setSelText("Primera línea");
        // All filler lines go in with one setSelText call; with zero lines it inserts an empty
        // string.
        QString filler;
        for (int i = 0; i < fillerLines; ++i)
            filler += QString("\nLínea de relleno número %1 para llenar las páginas").arg(i);
        doc->setSelText(filler);
        // Ten lines at a time until the document counts three pages, so a body with enough filler
        // skips this loop.
        while (doc->pageCount() < 3)
            for (int i = 0; i < 10; ++i)
                doc->setSelText(QString("\nLínea de relleno número %1 para llenar las páginas").arg(i));
        // The view mode is switched only once the content exists, and refresh plus processEvents
        // run before any test reads pages().
        tx->setViewMode(Tx::ViewPageLayout);
        tx->refresh();
        QApplication::processEvents();
    }
    TxDocument *doc() const { return tx->document(); }
    TxPageView *view() const { return tx->view(); }
    // Where a position of the body shows in the scene: the middle of its line.
    QPointF scenePointOf(int position) const
    {
        // A long body shows through a window over it, which is laid out in its place.
        const QTextDocument *body = doc()->part(TxDocument::Body);
        const TxVentana *window = tx->bodyWindow();
        if (window) {
            body = window->document();
            position = window->toWindow(position);
        }
        // The point is the block's layout rect plus the caret's x in its line and half the line's
        // height, then mapped from layout coordinates to the scene by bodyToScene.
        QTextCursor c(body->firstBlock());
        c.setPosition(position);
        const QRectF block = body->documentLayout()->blockBoundingRect(c.block());
        const QTextLine line = c.block().layout()->lineForTextPosition(c.positionInBlock());
        return view()->bodyToScene(QPointF(
            block.left() + line.cursorToX(c.positionInBlock()), block.top() + line.y() + line.height() / 2));
    }
    // The scene from the top of a page to the top of its body, drawn at a tenth of a pixel a twip.
    QImage headerBand(int page) const
    {
        // page is 1-based. The band covers the full sheet width from its top down to the top
        // margin. At 0.1 pixel a twip, a band of 12000 by 1400 twips renders to 1200 by 140
        // pixels.
        const QRectF sheet = view()->pages().at(page - 1);
        const QRectF band(sheet.left(), sheet.top(), sheet.width(), doc()->pageMarginT());
        QImage image((band.size() * 0.1).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tx->scene()->render(&painter, QRectF(image.rect()), band);
        return image;
    }
    int pageOfScene(const QPointF &p) const
    {
        // Returns the first sheet whose rect holds p, 1-based, or 0 when p lies in the grey
        // between sheets or outside them all.
        const QList<QRectF> pages = view()->pages();
        for (int k = 0; k < pages.size(); ++k)
            if (pages[k].contains(p))
                return k + 1;
        return 0;
    }
    // The first body position shown on a page.
    int firstPositionOn(int page) const
    {
        // Only block starts are tested, so this returns the first block that begins on the page,
        // or -1 when none does; it maps every block before it on the way.
        const QTextDocument *body = doc()->part(TxDocument::Body);
        for (QTextBlock b = body->begin(); b.isValid(); b = b.next())
            if (pageOfScene(scenePointOf(b.position())) == page)
                return b.position();
        return -1;
    }
};

// The band is clipped to the image. A pixel counts as ink when its gray value is below 160 of 255,
// and the scan stops at the first one.
bool inkIn(const QImage &image, const QRect &band)
{
    for (int y = std::max(0, band.top()); y <= std::min(image.height() - 1, band.bottom()); ++y)
        for (int x = std::max(0, band.left()); x <= std::min(image.width() - 1, band.right()); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}
} // namespace

class TstTxPageView : public QObject
{
    Q_OBJECT
private slots:
    void everyPageIsASheetOfItsOwn();
    void bodyStaysInsideTheMargins();
    void headerAndFooterOnEveryPage();
    void clickOnALaterPagePlacesTheCaret_data();
    void clickOnALaterPagePlacesTheCaret();
    void headerEditedOnTheClickedPage();
    void typingOnTheLastPageKeepsTheCaretInView();
    void pageFieldsShowEachPage_data();
    void pageFieldsShowEachPage();
    void longDocumentHoldsNoCopyPerPage();
    void pageKeysMoveByAScreen_data();
    void pageKeysMoveByAScreen();
    void aDragHeldBelowTheViewScrollsIt();
};

void TstTxPageView::everyPageIsASheetOfItsOwn()
{
    ThreePages w;
    const QList<QRectF> pages = w.view()->pages();
    // The screen breaks the pages where the printout does.
    QCOMPARE(pages.size(), 3);
    // The sheets on screen must match the page count the document reports for printing.
    QCOMPARE(w.doc()->pageCount(), 3);
    for (int k = 0; k < pages.size(); ++k) {
        // Scene units are twips here, so each sheet must be exactly the page size.
        QCOMPARE(pages[k].size(), QSizeF(w.doc()->pageWidth(), w.doc()->pageHeight()));
        if (k > 0)
            QVERIFY(pages[k].top() > pages[k - 1].bottom() + 100); // grey between the sheets
    }
    // Screenshots are taken only when TXVIEW_SHOTS is set; they save images and check nothing.
    if (qEnvironmentVariableIsSet("TXVIEW_SHOTS")) {
        w.tx->setZoomFactor(50);
        w.status->updateNow();
        w.frame.grab().save("/tmp/txview_pages.png");
        // mapFromScene gives the sheet's top relative to the viewport; adding the current scroll
        // value turns it into an absolute value, and the minus 100 leaves the second sheet's top
        // 100 pixels down.
        w.tx->view()->verticalScrollBar()->setValue(
            w.view()->mapFromScene(pages[1].topLeft()).y() + w.view()->verticalScrollBar()->value() - 100);
        w.frame.grab().save("/tmp/txview_break.png");
        // A table across the first page's end, with the screen's marks.
        w.tx->setZoomFactor(100);
        // The 8 by 3 table is inserted 60 characters before the first block of page 2, so that it
        // runs across the break.
        w.doc()->setSelStart(w.firstPositionOn(2) - 60);
        w.doc()->tables().insert(8, 3);
        w.tx->setTableGridLines(true);
        w.tx->setControlChars(true);
        w.tx->refresh();
        QApplication::processEvents();
        const QRectF second = w.view()->pages().at(1);
        w.view()->centerOn(QPointF(second.center().x(), second.top()));
        QApplication::processEvents();
        w.status->updateNow();
        w.frame.grab().save("/tmp/txview_table.png");
    }
}

void TstTxPageView::bodyStaysInsideTheMargins()
{
    ThreePages w;
    const QList<QRectF> pages = w.view()->pages();
    const QTextDocument *body = w.doc()->part(TxDocument::Body);
    QSet<int> used;
    // Only each block's first line is checked. Its top and bottom are pulled in by one twip so
    // that a line ending exactly on a sheet edge is not counted on the neighbouring page.
    for (QTextBlock b = body->begin(); b.isValid(); b = b.next()) {
        const QRectF r = body->documentLayout()->blockBoundingRect(b);
        const QTextLine line = b.layout()->lineAt(0);
        const QPointF top = w.view()->bodyToScene(QPointF(r.left(), r.top() + line.y() + 1));
        const QPointF bottom
            = w.view()->bodyToScene(QPointF(r.left(), r.top() + line.y() + line.height() - 1));
        const int page = w.pageOfScene(top);
        QVERIFY2(page > 0, qPrintable(b.text()));
        QCOMPARE(w.pageOfScene(bottom), page);
        const QRectF sheet = pages[page - 1];
        QVERIFY(top.y() >= sheet.top() + w.doc()->pageMarginT() - 1);
        QVERIFY(bottom.y() <= sheet.bottom() - w.doc()->pageMarginB() + 1);
        QVERIFY(top.x() >= sheet.left() + w.doc()->pageMarginL() - 1);
        used.insert(page);
    }
    // The blocks must be spread over all three sheets, not squeezed onto fewer.
    QCOMPARE(used.size(), 3);
}

void TstTxPageView::headerAndFooterOnEveryPage()
{
    ThreePages w;
    const QList<QRectF> pages = w.view()->pages();
    const QRectF all = w.tx->scene()->sceneRect();
    // The whole scene is rendered once at 0.05 pixel a twip, and every check reads that single
    // image.
    const double scale = 0.05; // pixels per twip
    QImage image((all.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        w.tx->scene()->render(&painter, QRectF(image.rect()), all);
    }
    // Turns a scene rect into the image's pixel rect, measured from the scene rect's origin.
    auto band = [&](const QRectF &scene) {
        return QRectF((scene.topLeft() - all.topLeft()) * scale, scene.size() * scale).toRect();
    };
    const int mL = w.doc()->pageMarginL();
    const int width = w.doc()->pageWidth() - mL - w.doc()->pageMarginR();
    for (const QRectF &page : pages) {
        // The header's position is measured down from the sheet's top and the footer's up from its
        // bottom; a 300-twip band across the text width must hold ink for each.
        const qreal headerTop = page.top() + w.doc()->headerFooterPosition(TxDocument::Header);
        const qreal footerBottom = page.bottom() - w.doc()->headerFooterPosition(TxDocument::Footer);
        QVERIFY(inkIn(image, band(QRectF(page.left() + mL, headerTop, width, 300))));
        QVERIFY(inkIn(image, band(QRectF(page.left() + mL, footerBottom - 300, width, 300))));
        // Nothing lands in the grey beyond the sheet.
        QVERIFY(!inkIn(image, band(QRectF(page.left(), page.bottom() + 20, page.width(), 300))));
    }
}

void TstTxPageView::clickOnALaterPagePlacesTheCaret_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("first page") << 1;
    QTest::newRow("second page") << 2;
    QTest::newRow("third page") << 3;
}

void TstTxPageView::clickOnALaterPagePlacesTheCaret()
{
    QFETCH(int, page);
    ThreePages w;
    // When no block starts on the page, firstPositionOn returns -1, which gives 4 here, and the
    // check below fails.
    const int position = w.firstPositionOn(page) + 5;
    QVERIFY(position >= 5);
    // The point is scrolled into view first, so the click lands inside the viewport.
    w.view()->ensureVisible(QRectF(w.scenePointOf(position), QSizeF(1, 1)), 10, 10);
    QApplication::processEvents();
    QTest::mouseClick(
        w.view()->viewport(), Qt::LeftButton, {}, w.view()->mapFromScene(w.scenePointOf(position)));
    QCOMPARE(w.doc()->activePart(), TxDocument::Body);
    QCOMPARE(w.doc()->selStart(), position);
    QCOMPARE(w.tx->currentPage(), page);
    w.status->updateNow();
    QCOMPARE(w.status->pageText(), QString("Página %1 de 3").arg(page));
}

void TstTxPageView::headerEditedOnTheClickedPage()
{
    ThreePages w;
    const QRectF third = w.view()->pages().at(2);
    // Inside the first words of the third page's header.
    const QPointF inHeader(third.left() + w.doc()->pageMarginL() + 300,
        third.top() + w.doc()->headerFooterPosition(TxDocument::Header) + 100);
    // The strips item must report a strip under the point, showing that a header is drawn on the
    // third sheet there.
    QVERIFY(w.tx->stripsItem()->stripAt(inHeader));
    w.view()->ensureVisible(QRectF(inHeader, QSizeF(1, 1)), 10, 10);
    QApplication::processEvents();
    // The double-click enters header editing on the sheet that was clicked.
    QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton, {}, w.view()->mapFromScene(inHeader));
    QCOMPARE(w.doc()->activePart(), TxDocument::Header);
    QCOMPARE(w.tx->headerFooterPage(), 3);
    QVERIFY(third.contains(w.tx->headerItem()->sceneBoundingRect().center()));
    QCOMPARE(w.tx->currentPage(), 3);
    QTest::keyClicks(w.view(), "X");
    QVERIFY(w.doc()->part(TxDocument::Header)->toPlainText().contains("X"));
    if (qEnvironmentVariableIsSet("TXVIEW_SHOTS")) {
        w.status->updateNow();
        w.frame.grab().save("/tmp/txview_header.png");
    }
}

void TstTxPageView::typingOnTheLastPageKeepsTheCaretInView()
{
    ThreePages w;
    // With the caret at the end of the text and the view scrolled to the top, the caret starts off
    // screen, and typing must bring it into view.
    w.doc()->setSelStart(w.doc()->textLength());
    w.view()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QTest::keyClicks(w.view(), "fin");
    QApplication::processEvents();
    QVERIFY(w.doc()->text().endsWith("fin"));
    const QPoint caret = w.view()->mapFromScene(w.scenePointOf(w.doc()->selStart()));
    QVERIFY(w.view()->viewport()->rect().contains(caret));
    QCOMPARE(w.pageOfScene(w.scenePointOf(w.doc()->selStart())), 3);
    QCOMPARE(w.tx->currentPage(), 3);
}

void TstTxPageView::pageFieldsShowEachPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("editingHeader");
    QTest::newRow("first page") << 1 << false;
    QTest::newRow("second page") << 2 << false;
    QTest::newRow("third page") << 3 << false;
    QTest::newRow("third page, the header edited on the first") << 3 << true;
}

// The header reads "Página n de 3" on each sheet, as a header holding that text would.
void TstTxPageView::pageFieldsShowEachPage()
{
    QFETCH(int, page);
    QFETCH(bool, editingHeader);
    // One header is built from fields and the other holds the literal text, so they must render
    // identically on the same page.
    ThreePages numbered(QString(), true);
    ThreePages literal(QStringLiteral("Página %1 de 3").arg(page));
    QCOMPARE(numbered.view()->pages().size(), 3);
    for (ThreePages *w : {&numbered, &literal}) {
        // With editingHeader, both headers are put in editing before the refresh, so the
        // comparison covers drawing while the header is being edited.
        if (editingHeader)
            w->doc()->activateHeaderFooter(TxDocument::Header);
        w->tx->refresh();
    }
    QCOMPARE(numbered.headerBand(page), literal.headerBand(page));
}

// A long document is drawn page by page as it is shown: looking at every page leaves no item or
// numbered copy per page behind.
void TstTxPageView::longDocumentHoldsNoCopyPerPage()
{
    // Four thousand filler lines give well over 60 pages.
    ThreePages w(QString(), true, 4000);
    const int pages = w.view()->pages().size();
    QVERIFY(pages > 60);
    // The item count is taken before rendering every seventh header band and must be unchanged
    // afterwards.
    const int items = w.tx->scene()->items().size();
    for (int page = 1; page <= pages; page += 7)
        QVERIFY(!w.headerBand(page).isNull());
    QCOMPARE(w.tx->scene()->items().size(), items);
    QVERIFY(w.tx->stripsItem()->heldCopies() <= TxStripsItem::MaxHeldCopies);
    // The last page still reads its own number.
    ThreePages literal(QStringLiteral("Página %1 de %1").arg(pages), false, 4000);
    QCOMPARE(literal.view()->pages().size(), pages);
    QCOMPARE(w.headerBand(pages), literal.headerBand(pages));
}

void TstTxPageView::pageKeysMoveByAScreen_data()
{
    QTest::addColumn<int>("lines"); // filler lines: three pages, or a hundred
    QTest::addColumn<int>("zoom");
    QTest::newRow("three pages") << 0 << 100;
    QTest::newRow("a hundred pages at 50 %") << 5000 << 50;
}

// Page Down takes the caret a screen down, its column kept, and the view with it; Page Up takes
// it back; with Shift the selection runs from where the caret stood.
void TstTxPageView::pageKeysMoveByAScreen()
{
    QFETCH(int, lines);
    QFETCH(int, zoom);
    ThreePages w(QStringLiteral("Cabecera del informe"), false, lines);
    w.tx->setZoomFactor(zoom);
    // Position 3 lies inside "Primera línea", so the caret keeps a column away from the left edge.
    w.doc()->setSelStart(3);
    w.tx->ensureCaretVisible();
    QApplication::processEvents();
    QScrollBar *bar = w.view()->verticalScrollBar();
    // The screen's height in scene units, that is the viewport mapped to the scene.
    const qreal screen = w.view()->mapToScene(w.view()->viewport()->rect()).boundingRect().height();
    const QPointF start = w.scenePointOf(3);
    const int scroll = bar->value();

    QTest::keyClick(w.view(), Qt::Key_PageDown);
    const int down = w.doc()->selStart();
    QCOMPARE(w.doc()->selLength(), 0);
    const QPointF after = w.scenePointOf(down);
    // The caret must go down by at most a screen and by no less than a screen minus 600 twips.
    QVERIFY2(after.y() - start.y() > screen - 600 && after.y() - start.y() <= screen,
        qPrintable(QStringLiteral("%1 twips down, the screen %2").arg(after.y() - start.y()).arg(screen)));
    QVERIFY(std::abs(after.x() - start.x()) < 200);
    // (A screen down, give or take what keeps the caret off the edge.)
    QVERIFY2(std::abs(bar->value() - scroll - bar->pageStep()) <= 25,
        qPrintable(QStringLiteral("scrolled %1 for a screen of %2")
                       .arg(bar->value() - scroll)
                       .arg(bar->pageStep())));
    const QPoint caret = w.view()->mapFromScene(after);
    QVERIFY(w.view()->viewport()->rect().contains(caret));

    QTest::keyClick(w.view(), Qt::Key_PageDown);
    const int twice = w.doc()->selStart();
    QVERIFY(twice > down);
    // (Lines do not stand a screen apart: a screen up from the second may go a line past the first.)
    QTest::keyClick(w.view(), Qt::Key_PageUp);
    const int up = w.doc()->selStart();
    // Going back up must land no lower than the first Page Down's stop and still past the start at
    // 3.
    QVERIFY(up <= down && up > 3);
    QVERIFY(w.scenePointOf(twice).y() - w.scenePointOf(up).y() <= screen);
    QTest::keyClick(w.view(), Qt::Key_PageUp);
    QCOMPARE(w.doc()->selStart(), 3);

    // With Shift the anchor stays at 3, and the selection's end follows the same stops as the
    // unshifted keys did: first twice, then up.
    QTest::keyClick(w.view(), Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(w.view(), Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(w.doc()->selStart(), 3);
    QCOMPARE(w.doc()->selStart() + w.doc()->selLength(), twice);
    QTest::keyClick(w.view(), Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(w.doc()->selStart(), 3);
    QCOMPARE(w.doc()->selStart() + w.doc()->selLength(), up);
}

// A drag of the mouse held below the view scrolls it, and the selection grows with it from where
// the button went down.
void TstTxPageView::aDragHeldBelowTheViewScrollsIt()
{
    ThreePages w;
    w.doc()->setSelStart(0);
    w.view()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QWidget *viewport = w.view()->viewport();
    // The drag starts at position 5, given in viewport coordinates.
    const QPoint from = w.view()->mapFromScene(w.scenePointOf(5));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QCOMPARE(w.doc()->selStart(), 5);
    const QPoint below(from.x(), viewport->height() + 40);
    // A single move 40 pixels below the viewport with the left button held; the view must keep
    // scrolling by itself until the caret reaches page 3, within 20 seconds.
    QMouseEvent move(
        QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QTRY_VERIFY_WITH_TIMEOUT(w.tx->currentPage() >= 3, 20000);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    QCOMPARE(w.doc()->selStart(), 5);
    QVERIFY(w.doc()->selLength() > 0);
    const int end = w.doc()->selStart() + w.doc()->selLength();
    const int scroll = w.view()->verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    // Released, the view stays where it is.
    QTest::qWait(200);
    QCOMPARE(w.view()->verticalScrollBar()->value(), scroll);
    QCOMPARE(w.doc()->selStart() + w.doc()->selLength(), end);
}

QTEST_MAIN(TstTxPageView)
#include "tst_txpageview.moc"
