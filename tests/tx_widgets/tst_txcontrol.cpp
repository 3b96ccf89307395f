/*
 * Tests the editing control as a user meets it: each test builds a fresh Window in which a frame
 * lays out the button bar, ruler, control and status bar, then drives it with key presses, mouse
 * clicks, clipboard data and scripted dialogs. Results are read back from the document (its text,
 * character and paragraph formats, selection, tables and page counts), from the control's signals,
 * and from pictures of the screen and of printed pages. Dialogs never wait for a user: a test
 * installs a runner through TxControl::setDialogRunner that fills in fields and accepts or
 * rejects, and cleanup clears it after every test. The clipboard is the one thing the tests share,
 * so those that read it set or clear it first.
 */
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/widgets/TxButtonBar.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxFindReplaceDialog.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxParagraphDialog.h"
#include "platform/tx/widgets/TxRuler.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "platform/tx/widgets/TxUnits.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The control with its bars, as a window lays them out.
struct Window
{
    // Once added to its layout, each of the four widgets has frame as its parent, so they are
    // destroyed together with the Window.
    QWidget frame;
    TxControl *tx;
    TxButtonBar *bar;
    TxRuler *ruler;
    TxStatusBar *status;

    // The control is made before the bars because each bar is built on it; the layout gives the
    // control the stretch, so it takes whatever height the bars leave.
    Window()
    {
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        tx = new TxControl;
        bar = new TxButtonBar(tx);
        ruler = new TxRuler(tx);
        status = new TxStatusBar(tx);
        layout->addWidget(bar);
        layout->addWidget(ruler);
        layout->addWidget(tx, 1);
        layout->addWidget(status);
        frame.resize(900, 700);
        frame.show();
        // QVERIFY may sit in a constructor because the constructor returns nothing: on a timeout
        // it records the failure and returns, leaving the control without focus. Mouse points and
        // screen grabs are only meaningful once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&frame, EsperaVentana::ms));
        tx->setFocus();
    }
    TxDocument *doc() const { return tx->document(); }
    QWidget *viewport() const { return tx->view()->viewport(); }
    // Viewport pixels of a position in a part's item.
    QPoint pointOf(QGraphicsTextItem *item, int position) const
    {
        // The cursor is used only to find the position's block and line; nothing in the document
        // changes.
        QTextCursor c(item->document());
        c.setPosition(position);
        // The block rectangle and the line geometry are both in the item's own layout units, so
        // they add up before any mapping to the screen.
        const QRectF block = item->document()->documentLayout()->blockBoundingRect(c.block());
        const QTextLine line = c.block().layout()->lineForTextPosition(c.positionInBlock());
        // The point sits 30 layout units to the right of the caret position and at the line's
        // vertical middle, inside the character that follows rather than on its edge, so a click
        // there lands back on the same position.
        const QPointF local(block.left() + line.cursorToX(c.positionInBlock()) + 30,
            block.top() + line.y() + line.height() / 2);
        // Item coordinates go to the scene and then to the view; QGraphicsView::mapFromScene
        // answers in viewport coordinates, which is where the tests send their mouse events.
        return tx->view()->mapFromScene(item->mapToScene(local));
    }
};
} // namespace

class TstTxControl : public QObject
{
    Q_OBJECT
private slots:
    // An empty runner is set back after each test, so the scripted answers of one dialog test
    // never reach another.
    void cleanup() { TxControl::setDialogRunner({}); }
    void typingGoesIntoTheDocument();
    void partsKeepTheirLayoutThroughALoad();
    void keyDownCanSwallowTheKey_data();
    void keyDownCanSwallowTheKey();
    void rightClickReportsMouseDown();
    void clipboardActions();
    void pasteReadsRichText();
    void clipboardKeysTakeTheControlsRoad();
    void gridLinesAndMarksAreScreenOnly();
    void zoom_data();
    void zoom();
    void viewModeAndControlChars();
    void headerEnteredByDoubleClick();
    void imageDoubleClick();
    void buttonBarFollowsAndActs();
    void tabKeyInAndOutOfTables_data();
    void tabKeyInAndOutOfTables();
    void formatKeysToggleLikeTheBar_data();
    void formatKeysToggleLikeTheBar();
    void rulerDragsTheLeftIndent();
    void statusBarShowsTheCaret();
    void statusBarCountsLongDocumentsInTheBackground();
    void paragraphDialogThroughTheControl();
    void fontDialogWritesOnlyWhatChanged();
    void listAndTableDialogsThroughTheControl();
    void findThroughTheControl();
    void mousePointer();
    void printsThePagesAsked();
};

void TstTxControl::typingGoesIntoTheDocument()
{
    Window w;
    w.doc()->setSelText("Hola ");
    w.doc()->setFontBold(1);
    QTest::keyClicks(w.tx->view(), "mundo");
    QCOMPARE(w.doc()->text(), QString("Hola mundo"));
    // 10 is the length of "Hola mundo": the caret ends after the last typed key.
    QCOMPARE(w.doc()->selStart(), 10);
    // The control's insertion format reached the typed text.
    QTextCursor c(w.doc()->activeDocument()->firstBlock());
    // charFormat at a position is the format of the character before it: position 8 reads the "n"
    // of "mundo", which was typed after setFontBold, and position 3 reads the "l" of "Hola", which
    // was set before it.
    c.setPosition(8);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    c.setPosition(3);
    QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));

    // The caret set through the document is where the next key goes.
    w.doc()->setSelStart(0);
    // Pending events are let through so that the view takes up the caret moved through the
    // document before the next key arrives.
    QApplication::processEvents();
    QTest::keyClicks(w.tx->view(), "¡");
    QCOMPARE(w.doc()->text(), QString("¡Hola mundo"));
    QCOMPARE(w.doc()->canUndo() != 0, true);
}

void TstTxControl::partsKeepTheirLayoutThroughALoad()
{
    Window w;
    // Each part is checked through its layout's paint device, because that device fixes the units
    // in which the part is laid out.
    auto device = [&](TxDocument::Part kind) { return w.doc()->part(kind)->documentLayout()->paintDevice(); };
    // Showing the parts must not take them off the twips device nor change their font.
    for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
             TxDocument::Footer, TxDocument::FirstFooter}) {
        QVERIFY(device(kind));
        // 1440 logical dots per inch, the same value the zoom and ruler tests convert through.
        QCOMPARE(device(kind)->logicalDpiX(), 1440);
    }
    QCOMPARE(w.doc()->part(TxDocument::Body)->defaultFont().family(), QString("Arial"));

    QTemporaryDir dir;
    QFile file(dir.filePath("nuevo.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("texto cargado\r\nsegunda");
    file.close();
    QVERIFY(w.doc()->load(file.fileName(), 0, TxCodecs::Text, false));
    QApplication::processEvents();
    // After the load the view's body item still shows the document's body part rather than some
    // other text object.
    QCOMPARE(w.tx->bodyItem()->document(), w.doc()->part(TxDocument::Body));
    for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
             TxDocument::Footer, TxDocument::FirstFooter})
        QCOMPARE(device(kind)->logicalDpiX(), 1440);
    w.doc()->setSelStart(0);
    QTest::keyClicks(w.tx->view(), "Ya ");
    // The "\r\n" in the file becomes one paragraph break, which text() gives back as "\n"; the
    // typed "Ya " lands at position 0 of the loaded text.
    QCOMPARE(w.doc()->text(), QString("Ya texto cargado\nsegunda"));
    QVERIFY(w.doc()->canUndo());
}

void TstTxControl::keyDownCanSwallowTheKey_data()
{
    // Each row gives the key sent, the key code a handler returns true for, the code and Shift
    // value the handler must be told, and the text left afterwards.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("swallowKey");
    QTest::addColumn<int>("expectedKey");
    QTest::addColumn<int>("expectedShift");
    QTest::addColumn<QString>("text");

    // The caret sits between "a" and "b", so a key let through shows up in the middle: "axb", or
    // "aXb" with Shift.
    QTest::newRow("letter swallowed") << int(Qt::Key_X) << int(Qt::NoModifier) << 88 << 88 << 0 << "ab";
    QTest::newRow("letter let through") << int(Qt::Key_X) << int(Qt::NoModifier) << 0 << 88 << 0 << "axb";
    QTest::newRow("shift counts as 1") << int(Qt::Key_X) << int(Qt::ShiftModifier) << 0 << 88 << 1 << "aXb";
    QTest::newRow("enter swallowed") << int(Qt::Key_Return) << int(Qt::NoModifier) << 13 << 13 << 0 << "ab";
    // When Ctrl+V is swallowed nothing is pasted, whatever the clipboard holds, and the text stays
    // "ab".
    QTest::newRow("ctrl+v is 86 with 2")
        << int(Qt::Key_V) << int(Qt::ControlModifier) << 86 << 86 << 2 << "ab";
    QTest::newRow("delete is 46") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 46 << 46 << 0 << "ab";
    QTest::newRow("tab is 9") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 9 << 9 << 0 << "ab";
}

void TstTxControl::keyDownCanSwallowTheKey()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, swallowKey);
    QFETCH(int, expectedKey);
    QFETCH(int, expectedShift);
    QFETCH(QString, text);

    Window w;
    w.doc()->setSelText("ab");
    w.doc()->setSelStart(1);
    QApplication::processEvents();
    QList<QPair<int, int>> seen;
    // The handler writes through the pointer during the emission, and the control reads it back
    // once the signal returns; only the row's swallowKey is marked handled.
    QObject::connect(w.tx, &TxControl::keyDown, w.tx, [&](int key, int shift, bool *handled) {
        seen.append({key, shift});
        *handled = key == swallowKey;
    });
    // Letter rows send the character itself, so the key event carries the text that would be
    // typed; the other rows send a bare key code.
    if (qtKey == Qt::Key_X) // with the character the key types
        QTest::keyClick(
            w.tx->view(), modifiers & Qt::ShiftModifier ? 'X' : 'x', Qt::KeyboardModifiers(modifiers));
    else
        QTest::keyClick(w.tx->view(), Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
    // Shift and Ctrl arrive first as keys of their own, as they do on the platform.
    if (modifiers & Qt::ShiftModifier)
        QCOMPARE(seen.takeFirst(), qMakePair(16, 1));
    if (modifiers & Qt::ControlModifier)
        QCOMPARE(seen.takeFirst(), qMakePair(17, 2));
    // Once the modifier keys have been taken off the front, exactly one report is left, the one
    // for the key itself.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().first, expectedKey);
    QCOMPARE(seen.first().second, expectedShift);
    QCOMPARE(w.doc()->text(), text);
}

void TstTxControl::rightClickReportsMouseDown()
{
    Window w;
    w.doc()->setSelText("texto");
    QApplication::processEvents();
    QSignalSpy spy(w.tx, &TxControl::mouseDown);
    const QPoint at = w.pointOf(w.tx->bodyItem(), 2);
    // A right click with Shift held, at the point of body position 2.
    QTest::mouseClick(w.viewport(), Qt::RightButton, Qt::ShiftModifier, at);
    QCOMPARE(spy.size(), 1);
    // The rows expect 2 for the right button and 1 for Shift, the same Shift value keyDown
    // reports.
    QCOMPARE(spy.first().at(0).toInt(), 2);
    QCOMPARE(spy.first().at(1).toInt(), 1);
    // The reported point is in the control's own coordinates, not the viewport's, so the click
    // point is mapped across before comparing.
    QCOMPARE(QPoint(spy.first().at(2).toInt(), spy.first().at(3).toInt()), w.viewport()->mapTo(w.tx, at));
}

void TstTxControl::clipboardActions()
{
    Window w;
    // Cleared first, because the clipboard outlives the previous test's Window.
    QApplication::clipboard()->clear();
    w.doc()->setSelText("uno dos tres");
    w.doc()->setSelStart(4);
    w.doc()->setSelLength(3);
    QVERIFY(w.tx->canCopy());

    w.tx->clipboardAction(Tx::ClipCopy);
    QCOMPARE(QApplication::clipboard()->text(), QString("dos"));
    // A rich-text form goes with it, so that pasting after the editor keeps only RTF still works.
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
    QVERIFY(w.tx->canPaste());
    // Copying leaves the text as it was; only the clipboard changed.
    QCOMPARE(w.doc()->text(), QString("uno dos tres"));

    w.tx->clipboardAction(Tx::ClipCut);
    // Cutting "dos" out of "uno dos tres" leaves both of its neighbouring spaces, hence the two
    // spaces.
    QCOMPARE(w.doc()->text(), QString("uno  tres"));
    QVERIFY(!w.tx->canCopy());

    // The caret goes to the end, so the paste appends: "uno  tres" + "dos".
    w.doc()->setSelStart(w.doc()->textLength());
    w.tx->clipboardAction(Tx::ClipPaste);
    QCOMPARE(w.doc()->text(), QString("uno  tresdos"));

    w.doc()->setSelStart(0);
    w.doc()->setSelLength(4);
    // Deleting removes the selected "uno " and leaves the clipboard holding "dos" from the earlier
    // copy.
    w.tx->clipboardAction(Tx::ClipDelete);
    QCOMPARE(w.doc()->text(), QString(" tresdos"));
    QCOMPARE(QApplication::clipboard()->text(), QString("dos"));

    // Nothing selected: copy leaves the clipboard alone.
    w.doc()->setSelLength(0);
    w.tx->clipboardAction(Tx::ClipCopy);
    QCOMPARE(QApplication::clipboard()->text(), QString("dos"));

    // The editor's reduction of a clipboard that held only plain text leaves an empty rich-text
    // form: there is nothing to paste, and no error either.
    QSignalSpy errors(w.tx, &TxControl::error);
    // setMimeData takes ownership of the object, so no delete follows.
    auto *empty = new QMimeData;
    empty->setData("text/rtf", QByteArray());
    // A rich-text form that is present but empty must make canPaste false, even though a format is
    // there.
    QApplication::clipboard()->setMimeData(empty);
    QVERIFY(!w.tx->canPaste());
    w.tx->clipboardAction(Tx::ClipPaste);
    QCOMPARE(w.doc()->text(), QString(" tresdos"));
    QCOMPARE(errors.size(), 0);
}

void TstTxControl::pasteReadsRichText()
{
    Window w;
    w.doc()->setSelText("negrita: ");
    auto *mime = new QMimeData;
    // One bold run inside a minimal RTF group; only the text/rtf form is offered, so the paste has
    // to read RTF.
    mime->setData("text/rtf", QByteArray("{\\rtf1\\ansi {\\b gruesa}}"));
    QApplication::clipboard()->setMimeData(mime);
    w.tx->clipboardAction(Tx::ClipPaste);
    QCOMPARE(w.doc()->text(), QString("negrita: gruesa"));
    QTextCursor c(w.doc()->activeDocument()->firstBlock());
    // Position 12 reads the character before it, the fourth letter of "gruesa", which begins at 9.
    c.setPosition(12);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    // Copy and paste inside the control keep the formatting through the same road.
    w.doc()->setSelStart(9);
    w.doc()->setSelLength(6);
    w.tx->clipboardAction(Tx::ClipCopy);
    // Only the RTF form of the control's own copy is kept, so the paste below cannot fall back on
    // plain text and must carry the bold through RTF.
    auto *onlyRtf = new QMimeData;
    onlyRtf->setData("text/rtf", QApplication::clipboard()->mimeData()->data("text/rtf"));
    QApplication::clipboard()->setMimeData(onlyRtf);
    w.doc()->setSelStart(0);
    w.tx->clipboardAction(Tx::ClipPaste);
    QVERIFY(w.doc()->text().startsWith("gruesa"));
    c.setPosition(2);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    // Text in the document's own font comes back in that font, not the system's.
    w.doc()->setSelStart(0);
    // A length of -1 selects through to the end, so the whole text is replaced by "normal".
    w.doc()->setSelLength(-1);
    w.doc()->setSelText("normal");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(6);
    w.tx->clipboardAction(Tx::ClipCopy);
    w.doc()->setSelStart(6);
    w.tx->clipboardAction(Tx::ClipPaste);
    // Position 9 lies inside the second "normal"; the pasted copy has to come back in Arial at 10
    // points.
    QCOMPARE(w.doc()->text(), QString("normalnormal"));
    c.setPosition(9);
    QCOMPARE(c.charFormat().font().family(), QString("Arial"));
    QCOMPARE(c.charFormat().font().pointSizeF(), 10.0);
}

void TstTxControl::clipboardKeysTakeTheControlsRoad()
{
    Window w;
    w.doc()->setSelText("uno dos");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(3);
    QApplication::processEvents();
    // Ctrl+C with "uno" selected has to reach the control's copy, which writes the RTF form as
    // well.
    QTest::keyClick(w.tx->view(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));

    // What the editor leaves on the clipboard before a paste: the rich-text form alone.
    auto *onlyRtf = new QMimeData;
    // Here too only the RTF form is kept, so the keys have to paste through the control's reading
    // of RTF.
    onlyRtf->setData("text/rtf", QApplication::clipboard()->mimeData()->data("text/rtf"));
    QApplication::clipboard()->setMimeData(onlyRtf);
    w.doc()->setSelStart(w.doc()->textLength());
    QApplication::processEvents();
    QTest::keyClick(w.tx->view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.doc()->text(), QString("uno dosuno"));
    QTest::keyClick(w.tx->view(), Qt::Key_Insert, Qt::ShiftModifier);
    // Shift+Insert pastes the same "uno" a second time, at the caret the first paste left.
    QCOMPARE(w.doc()->text(), QString("uno dosunouno"));

    w.doc()->setSelStart(0);
    w.doc()->setSelLength(4);
    QApplication::processEvents();
    // Ctrl+X cuts "uno " and puts it on the clipboard as plain text too.
    QTest::keyClick(w.tx->view(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.doc()->text(), QString("dosunouno"));
    QCOMPARE(QApplication::clipboard()->text(), QString("uno "));
}

void TstTxControl::gridLinesAndMarksAreScreenOnly()
{
    Window w;
    w.doc()->setSelText("celdas y espacios\tcon tabulador\n");
    // A 2 by 2 table after the paragraph of spaces and a tab, and a space in one cell, give the
    // grid lines and the control marks something to show.
    const int id = w.doc()->tables().insert(2, 2, -1);
    w.doc()->tables().setCellText(id, 1, 1, "a b");
    w.tx->refresh();
    // Prints page 1 onto a fixed white image, so that two prints can be compared pixel for pixel.
    auto printed = [&] {
        QImage page(850, 1200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        w.doc()->printPage(painter, 1);
        return page;
    };
    w.tx->scene()->setFocusItem(nullptr); // no blinking caret in the pictures
    // QImage equality compares every pixel, so any drawing difference, however small, makes the
    // pictures differ.
    const QImage screenBefore = w.viewport()->grab().toImage();
    const QImage printedBefore = printed();

    // Each setting must change the screen: the grid first, then the control marks on top of it.
    w.tx->setTableGridLines(true);
    const QImage screenGrid = w.viewport()->grab().toImage();
    QVERIFY(screenGrid != screenBefore);
    w.tx->setControlChars(true);
    QVERIFY(w.viewport()->grab().toImage() != screenGrid);
    // Printing is unchanged with both settings on, so neither setting is written into the
    // document.
    QCOMPARE(printed(), printedBefore);

    w.tx->setTableGridLines(false);
    w.tx->setControlChars(false);
    // With both settings off again the screen matches the first grab exactly.
    QCOMPARE(w.viewport()->grab().toImage(), screenBefore);
}

void TstTxControl::zoom_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<int>("shown");
    // The zoom is a whole percentage between 10 and 400: 66.6 rounds to 67, and values outside the
    // range are clamped to its ends.
    QTest::newRow("10%") << 10.0 << 10;
    QTest::newRow("75%") << 75.0 << 75;
    QTest::newRow("150%") << 150.0 << 150;
    QTest::newRow("400%") << 400.0 << 400;
    QTest::newRow("fraction rounds") << 66.6 << 67;
    QTest::newRow("beyond the largest") << 1000.0 << 400;
    QTest::newRow("below the smallest") << 1.0 << 10;
}

void TstTxControl::zoom()
{
    QFETCH(double, asked);
    QFETCH(int, shown);
    Window w;
    QSignalSpy spy(w.tx, &TxControl::zoomChanged);
    w.tx->setZoomFactor(asked);
    QCOMPARE(w.tx->zoomFactor(), shown);
    // One zoomChanged for each set, clamped values included; a new Window starts at a zoom
    // different from every row here.
    QCOMPARE(spy.size(), 1);
    // The view's scale turns layout units, 1440 to the inch, into screen pixels: at 150% on a 96
    // dpi screen it is 1.5 × 96 / 1440 = 0.1.
    const double expected = shown / 100.0 * w.tx->view()->logicalDpiX() / 1440.0;
    QVERIFY(qAbs(w.tx->view()->transform().m11() - expected) < 1e-6);
    w.status->updateNow();
    QCOMPARE(w.status->zoomText(), QString("Zoom %1 %").arg(shown));
    // The page on screen is the page width at that zoom.
    const QRect sheet = w.tx->view()->mapFromScene(w.tx->view()->sheet()).boundingRect();
    // The sheet's width on screen is the page width times that scale, give or take 2 pixels of
    // rounding.
    QVERIFY(qAbs(sheet.width() - w.doc()->pageWidth() * expected) <= 2);
}

void TstTxControl::viewModeAndControlChars()
{
    Window w;
    // Header and footer kinds are turned on, so there is a header item that the view mode can show
    // or hide.
    w.doc()->setHeaderFooterKinds(5);
    // A centred page has a sheet and shows the header; normal view has neither.
    w.tx->setViewMode(Tx::ViewCenteredPage);
    QVERIFY(!w.tx->view()->sheet().isEmpty());
    QVERIFY(w.tx->headerItem()->isVisible());
    w.tx->setViewMode(Tx::ViewNormal);
    QVERIFY(w.tx->view()->sheet().isEmpty());
    QVERIFY(!w.tx->headerItem()->isVisible());
    QCOMPARE(w.tx->viewMode(), Tx::ViewNormal);

    w.tx->setControlChars(true);
    QVERIFY(w.tx->view()->controlChars());
    // The marks are the screen's: the document itself does not show them, so no copy prints them.
    QCOMPARE(w.doc()->activeDocument()->defaultTextOption().flags(), QTextOption::Flags());
    w.tx->setControlChars(false);
    QVERIFY(!w.tx->view()->controlChars());
}

void TstTxControl::headerEnteredByDoubleClick()
{
    Window w;
    w.doc()->setHeaderFooterKinds(5);
    w.doc()->activateHeaderFooter(Tx::HfHeader);
    w.doc()->setSelText("Cabecera");
    w.doc()->activateHeaderFooter(Tx::HfBody);
    w.doc()->setSelText("Cuerpo");
    w.tx->refresh();
    QSignalSpy activated(w.tx, &TxControl::headerFooterActivated);
    QSignalSpy deactivated(w.tx, &TxControl::headerFooterDeactivated);

    const QPoint header = w.pointOf(w.tx->headerItem(), 3);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, header);
    // The single click goes first, so the double click that follows is the one that enters the
    // header.
    QCOMPARE(activated.size(), 0); // a single click does not enter it
    QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(activated.size(), 1);
    // The signal's argument is 1 for the header here, and 4 for the footer below.
    QCOMPARE(activated.first().first().toInt(), 1);
    QCOMPARE(w.doc()->activePart(), Tx::HfHeader);
    QTest::keyClicks(w.tx->view(), "X");
    QVERIFY(w.doc()->part(TxDocument::Header)->toPlainText().contains("X"));
    QCOMPARE(w.doc()->part(TxDocument::Body)->toPlainText(), QString("Cuerpo"));

    // A plain click on the body leaves the header, emitting one deactivation.
    const QPoint body = w.pointOf(w.tx->bodyItem(), 2);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, body);
    QCOMPARE(deactivated.size(), 1);
    QCOMPARE(w.doc()->activePart(), Tx::HfBody);

    // Activating through the control, rather than by mouse, emits the same signal and makes the
    // footer's item the active one.
    w.tx->activateHeaderFooter(Tx::HfFooter);
    QCOMPARE(activated.last().first().toInt(), 4);
    QCOMPARE(w.tx->activeItem(), w.tx->footerItem());
}

void TstTxControl::imageDoubleClick()
{
    Window w;
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image is registered with the part the view shows, under the name the image format refers
    // to.
    w.doc()
        ->partForView(w.doc()->activePart())
        ->addResource(QTextDocument::ImageResource, QUrl("img:rojo"), image);
    w.doc()->setSelText("ab");
    QTextCursor c = w.doc()->textCursor();
    QTextImageFormat f;
    f.setName("img:rojo");
    // The image is inserted at position 2, between "ab" and "cd", so it takes up exactly one
    // character position.
    f.setWidth(1500 / 15.0);
    f.setHeight(1500 / 15.0);
    c.insertImage(f);
    c.insertText("cd");
    w.doc()->setTextCursor(c);
    w.tx->refresh();
    QSignalSpy spy(w.tx, &TxControl::objectDblClick);
    // A double click on plain text is not an object double click.
    QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, w.pointOf(w.tx->bodyItem(), 0));
    QCOMPARE(spy.size(), 0);

    QTextCursor at(w.doc()->activeDocument()->firstBlock());
    at.setPosition(2);
    const QRectF block = w.doc()->activeDocument()->documentLayout()->blockBoundingRect(at.block());
    const QTextLine line = at.block().layout()->lineAt(0);
    // The point is 750 layout units to the right of the image's left edge and 750 above the
    // baseline the image stands on, which the test takes to lie on the image.
    const QPointF middle(
        block.left() + line.cursorToX(2) + 750, block.top() + line.y() + line.ascent() - 750);
    const QPoint onImage = w.tx->view()->mapFromScene(w.tx->bodyItem()->mapToScene(middle));
    QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, onImage);
    QCOMPARE(spy.size(), 1);
    // The double click selects the image's single character, from 2 to 3.
    QCOMPARE(w.doc()->selStart(), 2);
    QCOMPARE(w.doc()->selLength(), 1);
}

void TstTxControl::buttonBarFollowsAndActs()
{
    Window w;
    w.doc()->setSelText("abc");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(3);
    // Buttons are found by object name, so renaming one breaks these lookups.
    auto *bold = w.bar->findChild<QToolButton *>("btnNegrita");
    QVERIFY(!bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    QVERIFY(bold->isChecked());
    QTextCursor c(w.doc()->activeDocument()->firstBlock());
    c.setPosition(2);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    QTest::mouseClick(w.bar->findChild<QToolButton *>("btnCentrar"), Qt::LeftButton);
    QCOMPARE(w.doc()->alignment(), Tx::AlignCenter);
    QVERIFY(w.bar->findChild<QToolButton *>("btnCentrar")->isChecked());
    QVERIFY(!w.bar->findChild<QToolButton *>("btnIzquierda")->isChecked());

    auto *size = w.bar->findChild<QComboBox *>("cboTamano");
    // setCurrentText alone does not emit textActivated, which a combo emits only on a user's
    // choice, so the test emits it itself.
    size->setCurrentText("14");
    emit size->textActivated("14");
    QCOMPARE(w.doc()->fontSize(), 14.0);

    QTest::mouseClick(w.bar->findChild<QToolButton *>("btnNumeracion"), Qt::LeftButton);
    QCOMPARE(w.doc()->paragraphs().listType(), Tx::ListNumbers);
    QVERIFY(w.bar->findChild<QToolButton *>("btnNumeracion")->isChecked());

    // The document changed elsewhere: the bar follows once events settle.
    w.doc()->setSelStart(0);
    // The alignment changes through the document, not the bar; the bar catches up once events are
    // processed.
    w.doc()->setAlignment(Tx::AlignRight);
    QApplication::processEvents();
    QVERIFY(w.bar->findChild<QToolButton *>("btnDerecha")->isChecked());
    // Every tool button and combo box, apart from Qt's own children named "qt_…", needs an
    // accessible name; QVERIFY2 names the one that has none.
    for (QWidget *child : w.bar->findChildren<QWidget *>())
        if (qobject_cast<QToolButton *>(child) || qobject_cast<QComboBox *>(child))
            if (!child->objectName().startsWith("qt_"))
                QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
}

void TstTxControl::tabKeyInAndOutOfTables_data()
{
    QTest::addColumn<int>("row"); // the caret's cell; row 0: the paragraph before the table
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("columnAfter");
    QTest::addColumn<int>("rows"); // the table's rows afterwards
    QTest::addColumn<bool>("tabTyped");

    // Rows count cells from 1; rows is 2 wherever the table keeps its size, and tabTyped says
    // whether a tab character ends up anywhere in the body.
    const int tab = Qt::Key_Tab, back = Qt::Key_Backtab, none = Qt::NoModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Tab: the next cell") << 1 << 1 << tab << none << 1 << 2 << 2 << false;
    QTest::newRow("Tab at a row's end: the next row") << 1 << 2 << tab << none << 2 << 1 << 2 << false;
    QTest::newRow("Tab in the last cell adds a row") << 2 << 2 << tab << none << 3 << 1 << 3 << false;
    QTest::newRow("Shift+Tab: the previous cell") << 2 << 2 << back << shift << 2 << 1 << 2 << false;
    QTest::newRow("Shift+Tab at a row's start: the row above")
        << 2 << 1 << back << shift << 1 << 2 << 2 << false;
    QTest::newRow("Shift+Tab in the first cell stays") << 1 << 1 << back << shift << 1 << 1 << 2 << false;
    QTest::newRow("Ctrl+Tab types a tab in the cell")
        << 1 << 2 << tab << int(Qt::ControlModifier) << 1 << 2 << 2 << true;
    // Row 0 puts the caret inside "Antes", outside the table, where Tab is ordinary text.
    QTest::newRow("Tab outside tables types a tab") << 0 << 0 << tab << none << 0 << 0 << 2 << true;
}

// Tab and Shift+Tab walk the cells of a table as in every word processor; Tab in the last cell
// adds a row below and goes to its first cell. Outside tables Tab types a tab.
void TstTxControl::tabKeyInAndOutOfTables()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, rowAfter);
    QFETCH(int, columnAfter);
    QFETCH(int, rows);
    QFETCH(bool, tabTyped);
    Window w;
    TxDocument *d = w.doc();
    d->setSelText("Antes");
    // A paragraph break after "Antes" so that the table is inserted after a paragraph of its own.
    d->setSelText("\r\n");
    const int id = d->tables().insert(2, 2, -1);
    const QStringList cells {"a1", "b1", "a2", "b2"};
    for (int i = 0; i < 4; ++i)
        d->tables().setCellText(id, i / 2 + 1, i % 2 + 1, cells[i]);
    // With row 0 the caret is left at position 2, inside "Antes".
    if (row)
        d->setSelStart(d->tables().cellStart(id, row, column) - 1);
    else
        d->setSelStart(2);
    QApplication::processEvents();

    QTest::keyClick(w.tx->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d->tables().rows(id), rows);
    // 0 means the caret is in no table; otherwise it is the table's id, and the row and column
    // tell where the caret went.
    QCOMPARE(d->tables().atInputPos(), rowAfter ? id : 0);
    if (rowAfter) {
        QCOMPARE(d->tables().rowAtInputPos(), rowAfter);
        QCOMPARE(d->tables().colAtInputPos(), columnAfter);
    }
    // Only Ctrl+Tab in a cell and Tab outside tables may leave a tab character in the body.
    QCOMPARE(d->part(TxDocument::Body)->toPlainText().contains(QLatin1Char('\t')), tabTyped);
    // Tabs are removed before comparing, so every row also checks that no cell lost or gained
    // other text.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d->tables().cellText(id, i / 2 + 1, i % 2 + 1).remove(QLatin1Char('\t')), cells[i]);
    // The next key goes where the caret went.
    QTest::keyClicks(w.tx->view(), "x");
    // The "x" typed next must land in the cell the key moved to.
    if (rowAfter)
        QVERIFY(d->tables().cellText(id, rowAfter, columnAfter).contains(QLatin1Char('x')));
}

void TstTxControl::formatKeysToggleLikeTheBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Ctrl+B bold") << int(Qt::Key_B) << "btnNegrita";
    QTest::newRow("Ctrl+I italic") << int(Qt::Key_I) << "btnCursiva";
    QTest::newRow("Ctrl+U underline") << int(Qt::Key_U) << "btnSubrayado";
}

// Ctrl+B, Ctrl+I and Ctrl+U do what the button bar's keys do: on the selection, and on what is
// typed next when nothing is selected; pressed again they undo it.
void TstTxControl::formatKeysToggleLikeTheBar()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    Window w;
    TxDocument *d = w.doc();
    // Reads the format of the character before a position and tells whether the key's attribute is
    // on; for bold any weight from Bold upward counts.
    auto on = [&](int position) {
        QTextCursor c(d->activeDocument()->firstBlock());
        c.setPosition(position);
        const QTextCharFormat f = c.charFormat();
        // The key being tested picks which attribute is checked.
        return key == Qt::Key_B ? f.fontWeight() >= QFont::Bold
            : key == Qt::Key_I  ? f.fontItalic()
                                : f.fontUnderline();
    };
    auto *toolButton = w.bar->findChild<QToolButton *>(button);
    QTest::keyClicks(w.tx->view(), "abc");
    d->setSelStart(0);
    d->setSelLength(3);
    QApplication::processEvents();
    // The key acts on the selection "abc"; position 2 reads its "b".
    QTest::keyClick(w.tx->view(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(on(2));
    // The shortcut typed no character into the text.
    QCOMPARE(d->text(), QString("abc")); // the key typed nothing
    QApplication::processEvents();
    QVERIFY(toolButton->isChecked());
    QTest::keyClick(w.tx->view(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(!on(2));
    QApplication::processEvents();
    QVERIFY(!toolButton->isChecked());

    // With nothing selected the key sets the format for typing, so "de" comes out with it:
    // position 5 reads "e" and position 3 reads "c", typed before.
    d->setSelStart(3);
    QApplication::processEvents();
    QTest::keyClick(w.tx->view(), Qt::Key(key), Qt::ControlModifier);
    QTest::keyClicks(w.tx->view(), "de");
    QCOMPARE(d->text(), QString("abcde"));
    QVERIFY(on(5));
    QVERIFY(!on(3));
}

void TstTxControl::rulerDragsTheLeftIndent()
{
    Window w;
    w.doc()->setSelText("uno\ndos");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(-1);
    QApplication::processEvents();
    // Six pixels up from the ruler's bottom edge, the height at which the press and the drag
    // happen.
    const int y = w.ruler->height() - 6;
    const QPoint from(int(std::lround(w.ruler->xForTwips(0))), y);
    const QPoint to(int(std::lround(w.ruler->xForTwips(1134))), y);
    QTest::mousePress(w.ruler, Qt::LeftButton, {}, from);
    // The move is sent by hand with the left button held, as a drag carries it.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w.ruler->mapToGlobal(QPointF(to)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.ruler, &move);
    QTest::mouseRelease(w.ruler, Qt::LeftButton, {}, to);
    // Both paragraphs of the selection moved to 2 cm (snapped to an eighth of a centimetre).
    for (QTextBlock b = w.doc()->activeDocument()->begin(); b.isValid(); b = b.next())
        QVERIFY(qAbs(qRound(b.blockFormat().leftMargin()) - 1134) <= 40);

    // A click on the bare ruler sets a tab stop there.
    const QPoint tabAt(int(std::lround(w.ruler->xForTwips(5670))), y);
    // 5670 is ten times 567, the twips in a centimetre, so the stop is expected at 10 cm, within
    // 40 twips.
    QTest::mouseClick(w.ruler, Qt::LeftButton, {}, tabAt);
    const auto tabs = w.doc()->activeDocument()->begin().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 1);
    QVERIFY(qAbs(TxUnits::formatToTwips(tabs.first().position) - 5670) <= 40);
}

void TstTxControl::statusBarShowsTheCaret()
{
    Window w;
    w.doc()->setSelText("primera\nsegunda línea");
    // "primera\n" takes positions 0 to 7, so position 12 is four characters into the second line,
    // which the status bar calls column 5: columns count from 1.
    w.doc()->setSelStart(12);
    w.status->updateNow();
    QCOMPARE(w.status->pageText(), QString("Página 1 de 1"));
    QCOMPARE(w.status->lineText(), QString("Línea 2"));
    // Lines and columns follow the caret's line in the text.
    QCOMPARE(w.status->columnText(), QString("Columna 5"));

    w.doc()->setSelStart(w.doc()->textLength());
    // 200 more lines make 202 and at least three pages; the caret ends on the last line of the
    // last page.
    for (int i = 0; i < 200; ++i)
        w.doc()->setSelText("\nlínea");
    w.status->updateNow();
    const int pages = w.doc()->pageCount();
    QVERIFY(pages >= 3);
    QCOMPARE(w.status->pageText(), QString("Página %1 de %1").arg(pages));
    // The page text repeats the total: the caret is on page pages of pages.
    QCOMPARE(w.status->lineText(), QString("Línea 202"));
    w.doc()->setSelStart(0);
    w.status->updateNow();
    QCOMPARE(w.status->pageText(), QString("Página 1 de %1").arg(pages));

    // A page break moves what follows to a page of its own.
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(-1);
    // QChar(12), the form-feed character, is the page break, so "después" opens page 2; the caret
    // after the insert is at its end.
    w.doc()->setSelText(QString("antes") + QChar(12) + "después");
    w.status->updateNow();
    QCOMPARE(w.doc()->pageCount(), 2);
    // The caret at the end of "después" is on page 2; moving it to position 2 puts it back on page
    // 1.
    QCOMPARE(w.status->pageText(), QString("Página 2 de 2"));
    w.doc()->setSelStart(2);
    w.status->updateNow();
    QCOMPARE(w.status->pageText(), QString("Página 1 de 2"));
}

// A long document's page count is laid out on another thread: the editor does not wait for it,
// the status bar shows it when it comes, and a count that a change made late is let go.
void TstTxControl::statusBarCountsLongDocumentsInTheBackground()
{
    // A count made on the test's own thread with TxPager over the document's content, against
    // which the background count is checked.
    const auto expected = [](const TxDocument &doc) { return TxPager(doc.content()).pageCount(); };
    // 2500 lines of about fifty characters make the text pass 100000 characters, as the next check
    // requires.
    QString text;
    for (int i = 1; i <= 2500; ++i)
        text += QStringLiteral("Línea %1 del documento largo de la obra, con su texto\n").arg(i);
    {
        Window w;
        w.doc()->setSelText(text);
        QVERIFY(w.doc()->textLength() > 100000);
        const int pages = expected(*w.doc());
        QVERIFY(pages > 20);
        // -1 means the count is not known yet; the text has changed and its pages are being
        // counted elsewhere.
        QCOMPARE(w.doc()->pageCountSoon(), -1);
        w.status->updateNow();
        // QTRY_COMPARE_WITH_TIMEOUT keeps running the event loop until the text matches or 30
        // seconds pass, which lets the count's result reach the status bar.
        QTRY_COMPARE_WITH_TIMEOUT(w.status->pageText(), QString("Página %1 de %1").arg(pages), 30000);
        QCOMPARE(w.doc()->pageCountSoon(), pages); // kept until the document changes

        // Two pages more, the second added while the first count is being laid out.
        const QString page = QString(QChar(12)) + QStringLiteral("Una página más");
        // Each insert changes the document, so the count known before is dropped at once.
        w.doc()->setSelText(page);
        QCOMPARE(w.doc()->pageCountSoon(), -1);
        w.doc()->setSelText(page);
        QCOMPARE(w.doc()->pageCountSoon(), -1);
        // Two form feeds add exactly two pages, so the count the status bar shows must be the one
        // started after the second edit.
        const int more = expected(*w.doc());
        QCOMPARE(more, pages + 2);
        QTRY_COMPARE_WITH_TIMEOUT(w.status->pageText(), QString("Página %1 de %1").arg(more), 30000);

        // The copies the page view makes to draw each page's header change nothing: the count
        // stays, and the document is not marked as changed by them.
        w.doc()->setHeaderFooterKinds(TxDocument::Header);
        // Turning a header on changes the layout, so the count is dropped and then recomputed.
        QCOMPARE(w.doc()->pageCountSoon(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(w.doc()->pageCountSoon(), more, 30000);
        // The spy starts after the count has settled, so only the copies below could add to it.
        QSignalSpy changed(w.doc(), &TxDocument::stateChanged);
        const bool modified = w.doc()->part(TxDocument::Header)->isModified();
        // Three numbered copies of the header, one for each page number 1 to 3, as the page view
        // draws them.
        for (int k = 1; k <= 3; ++k)
            TxPager::numberedCopy(w.doc()->part(TxDocument::Header), k, more);
        // A full copy of the content as well; neither kind of copy may signal a change, touch the
        // modified flag or drop the count.
        const auto copy = TxPager::copyContent(w.doc()->content());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(w.doc()->part(TxDocument::Header)->isModified(), modified);
        QCOMPARE(w.doc()->pageCountSoon(), more);

        // Closed while its pages are laid out: the document waits for the worker.
        w.doc()->setSelText(page);
        // The count for this last edit is still under way when the block ends and the Window and
        // its document are destroyed.
        QCOMPARE(w.doc()->pageCountSoon(), -1);
    }
}

void TstTxControl::paragraphDialogThroughTheControl()
{
    Window w;
    w.doc()->setSelText("uno");
    // The runner gets the dialog before it would show, sets its fields by object name, accepts it
    // and returns its result, which the control takes as the user's answer.
    TxControl::setDialogRunner([](QDialog *d) {
        d->findChild<QComboBox *>("cboAlineacion")->setCurrentIndex(3);
        d->findChild<QDoubleSpinBox *>("txtSangriaIzquierda")->setValue(1.0);
        d->accept();
        return int(d->result());
    });
    // paragraphDialog returns true when the dialog was accepted and its settings applied.
    QVERIFY(w.tx->paragraphDialog());
    const TxParagraphSettings s
        = TxParagraphDialog::fromFormat(w.doc()->activeDocument()->begin().blockFormat());
    QCOMPARE(s.alignment, 3);
    // 1.0 in the indent field is one centimetre, stored as 567 twips.
    QCOMPARE(s.leftIndent, 567);
    QCOMPARE(w.doc()->alignment(), Tx::AlignJustify);

    TxControl::setDialogRunner([](QDialog *d) {
        d->findChild<QComboBox *>("cboAlineacion")->setCurrentIndex(1);
        d->reject();
        return int(d->result());
    });
    // A rejected dialog applies nothing, not even the alignment changed before reject.
    QVERIFY(!w.tx->paragraphDialog());
    QCOMPARE(w.doc()->alignment(), Tx::AlignJustify);
}

void TstTxControl::fontDialogWritesOnlyWhatChanged()
{
    Window w;
    w.doc()->setSelText("abc");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(3);
    QCOMPARE(w.doc()->fontName(), QString("Arial"));
    // Accepted untouched: the family stays the document's, whatever the dialog found installed.
    TxControl::setDialogRunner([](QDialog *d) {
        d->accept();
        return int(d->result());
    });
    // Accepted untouched, the dialog still counts as accepted.
    QVERIFY(w.tx->fontDialog());
    QCOMPARE(w.doc()->fontName(), QString("Arial"));

    TxControl::setDialogRunner([](QDialog *d) {
        auto *dialog = qobject_cast<QFontDialog *>(d);
        // The change starts from the dialog's current font, so only the size and italics differ
        // from what it was given.
        QFont f = dialog->currentFont();
        f.setPointSize(14);
        f.setItalic(true);
        dialog->setCurrentFont(f);
        d->accept();
        return int(d->result());
    });
    QVERIFY(w.tx->fontDialog());
    QTextCursor c(w.doc()->activeDocument()->firstBlock());
    c.setPosition(2);
    // Only the changed attributes reach the text: size and italics are new, and the family is
    // still Arial.
    QCOMPARE(c.charFormat().fontPointSize(), 14.0);
    QVERIFY(c.charFormat().fontItalic());
    QCOMPARE(c.charFormat().font().family(), QString("Arial"));
}

void TstTxControl::listAndTableDialogsThroughTheControl()
{
    Window w;
    w.doc()->setSelText("a\nb");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(-1);
    TxControl::setDialogRunner([](QDialog *d) {
        // The combo indexes are not the stored values: as the checks below show, index 2 of the
        // format combo is stored as numbering format 5 and drawn as upper-case letters.
        d->findChild<QComboBox *>("cboTipoLista")->setCurrentIndex(2);
        d->findChild<QComboBox *>("cboFormatoNumero")->setCurrentIndex(2);
        d->accept();
        return int(d->result());
    });
    w.tx->listDialog();
    QCOMPARE(w.doc()->paragraphs().listType(), Tx::ListNumbers);
    QCOMPARE(w.doc()->paragraphs().numberingSetting(Tx::NumberingFormatIndex), 5);
    QCOMPARE(
        w.doc()->activeDocument()->lastBlock().textList()->format().style(), QTextListFormat::ListUpperAlpha);

    // The table is inserted at a new paragraph at the end of the text.
    w.doc()->setSelStart(w.doc()->textLength());
    w.doc()->setSelText("\n");
    TxControl::setDialogRunner([](QDialog *d) {
        d->findChild<QSpinBox *>("txtFilas")->setValue(3);
        d->findChild<QSpinBox *>("txtColumnas")->setValue(4);
        d->accept();
        return int(d->result());
    });
    QVERIFY(w.tx->insertTableDialog());
    // After the insert the caret is inside the new table, which is how the table dialog below
    // finds the table it edits.
    const int id = w.doc()->tables().atInputPos();
    QVERIFY(id != 0);
    QCOMPARE(w.doc()->tables().rows(id), 3);
    QCOMPARE(w.doc()->tables().columns(id), 4);

    TxControl::setDialogRunner([](QDialog *d) {
        // 2.0 in the width field is 2 cm, stored as 1134 twips in a fixed width.
        d->findChild<QDoubleSpinBox *>("txtAnchoColumna")->setValue(2.0);
        d->accept();
        return int(d->result());
    });
    w.tx->tableDialog();
    const QTextTable *table = w.doc()->tables().find(id);
    QCOMPARE(table->format().columnWidthConstraints().at(0).type(), QTextLength::FixedLength);
    QCOMPARE(TxUnits::formatToTwips(table->format().columnWidthConstraints().at(0).rawValue()), 1134);
}

void TstTxControl::findThroughTheControl()
{
    // Made before the Window so that it collects the messages the dialog shows; texts() gives them
    // back in order.
    ScriptedPrompter prompter;
    Window w;
    w.doc()->setSelText("obra nueva, obra vieja");
    w.doc()->setSelStart(0);
    w.doc()->setSelLength(4);
    w.tx->showFindReplace(Tx::ReplaceDialog);
    // The same dialog object serves both Replace and Find, as showFindReplace switches its mode.
    TxFindReplaceDialog *find = w.tx->findReplaceDialog();
    QVERIFY(find->isVisible());
    QCOMPARE(find->windowTitle(), QString("Reemplazar"));
    // The dialog starts with the selected "obra" as its search text.
    QCOMPARE(find->findChild<QLineEdit *>("txtBuscar")->text(), QString("obra"));
    find->findChild<QLineEdit *>("txtReemplazar")->setText("casa");
    QTest::mouseClick(find->findChild<QPushButton *>("btnReemplazarTodo"), Qt::LeftButton);
    QCOMPARE(w.doc()->text(), QString("casa nueva, casa vieja"));
    // The replace-all count is reported through the prompter instead of a message box that would
    // wait.
    QCOMPARE(prompter.texts(), QStringList {"Se han realizado 2 reemplazos."});

    w.doc()->setSelStart(0);
    w.tx->showFindReplace(Tx::FindDialog);
    find->findChild<QLineEdit *>("txtBuscar")->setText("vieja");
    QTest::mouseClick(find->findChild<QPushButton *>("btnBuscarSiguiente"), Qt::LeftButton);
    // In "casa nueva, casa vieja" the search from 0 finds "vieja" at 17, five characters long.
    QCOMPARE(w.doc()->selStart(), 17);
    QCOMPARE(w.doc()->selLength(), 5);
    // The view shows the selection the dialog made.
    QCOMPARE(w.tx->bodyItem()->textCursor().selectionStart(), 17);
}

void TstTxControl::mousePointer()
{
    Window w;
    QCOMPARE(w.tx->mousePointer(), Tx::PointerDefault);
    // The pointer applies to both the viewport and the body item, since the item sets its own
    // cursor.
    w.tx->setMousePointer(Tx::PointerWait);
    QCOMPARE(w.viewport()->cursor().shape(), Qt::WaitCursor);
    QCOMPARE(w.tx->bodyItem()->cursor().shape(), Qt::WaitCursor);
    w.tx->setMousePointer(Tx::PointerDefault);
    // Back to the default, the text item shows the I-beam again rather than a plain arrow.
    QCOMPARE(w.tx->bodyItem()->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(w.tx->mousePointer(), Tx::PointerDefault);
}

void TstTxControl::printsThePagesAsked()
{
    Window w;
    // 130 lines give at least three pages, so pages 2 and 3 exist.
    for (int i = 0; i < 130; ++i)
        w.doc()->setSelText("Línea de prueba\n");
    const int pages = w.tx->pageCount();
    QVERIFY(pages >= 3);
    QTemporaryDir dir;
    // A PDF file in a temporary directory lets the printed pages be counted without a printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("salida.pdf"));
    // Pages 2 to 3 in 2 copies, under the job name "Informe".
    QVERIFY(w.tx->printDoc("Informe", 2, 3, 2, &printer));
    QCOMPARE(printer.docName(), QString("Informe"));
    QFile pdf(dir.filePath("salida.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    // Page objects are counted below as "/Type /Page" followed by a newline, carriage return or
    // space, which leaves out the "/Type /Pages" node that lists them.
    QVERIFY(data.startsWith("%PDF"));
    // Two pages, twice.
    QCOMPARE(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page "), 4);
}

// QTEST_MAIN makes the QApplication that the widgets and the clipboard need and runs each slot in
// turn; the .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstTxControl)
#include "tst_txcontrol.moc"
