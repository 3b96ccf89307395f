// The page view of a long body: the window of a few of its pages (TxVentanaPaginas) shown in the
// body's place, on the sheets of the pages it holds. The keys that change the text are made on the
// body, as Qt's own text control would make them, and the window follows; the caret's moves are
// the window's item's own. The window moves when the caret or the scroll leaves it.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace {
// Qt's text control deletes with a copy of its cursor, which the deletion moves: over cells of a
// table, whose ends stay apart, the selection stays, shorter.
void deleteOnCopy(QTextCursor &cursor, bool forward)
{
    QTextCursor copy = cursor;
    if (forward)
        copy.deleteChar();
    else
        copy.deletePreviousChar();
}

// Qt's text control types what a key brings when it is text (QInputControl's rule for an editor).
bool typedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) || c == u'\t';
}
} // namespace

void TxControl::setWindowThreshold(int characters) { TxVentanaPaginas::setThreshold(characters); }

int TxControl::windowThreshold() { return TxVentanaPaginas::threshold(); }

const TxVentana *TxControl::bodyWindow() const { return m_pages->window(); }

int TxControl::windowFirstPage() const { return m_pages->firstPage(); }

void TxControl::updateWindowing()
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    const bool want = m_pages->wanted();
    if (want == (bodyWindow() != nullptr))
        return;
    QGraphicsTextItem *it = item(TxDocument::Body);
    if (!want) {
        it->setDocument(body);
        m_pages->release();
        for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
                 TxDocument::Footer, TxDocument::FirstFooter})
            TxTwips::attach(m_doc->partForView(kind));
        connect(body->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TxControl::scheduleView, Qt::UniqueConnection);
        return;
    }
    m_pages->begin();
    // The window starts where the screen is: the caret comes into it when the user acts.
    m_pages->place(-1, shownPage());
}

// The count of the pages came: the sheets follow it, and a window placed before it knew where
// the pages begin is placed again where it shows.
void TxControl::onPagesReady()
{
    if (m_pages->countCame())
        placeKeepingScroll(shownPage());
    scheduleView();
    emit pagesReady();
}

// The item shows the window's document as it is now (made anew, or remade from the body).
void TxControl::showWindow()
{
    QGraphicsTextItem *it = item(TxDocument::Body);
    QTextDocument *shown = bodyWindow()->document();
    // The item scrolls to its caret when given a document: the window does not follow that
    // scroll (it would let go of the document being shown, under the item).
    const bool placing = std::exchange(m_placing, true);
    it->setDocument(shown);
    m_placing = placing;
    for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
             TxDocument::Footer, TxDocument::FirstFooter})
        TxTwips::attach(m_doc->partForView(kind));
    TxTwips::attach(shown);
    connect(shown->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &TxControl::scheduleView, Qt::UniqueConnection);
    scheduleView();
}

// The first page the screen shows, from 1.
int TxControl::shownPage() const
{
    const qreal pitch = m_doc->pageHeight() + SheetGap;
    const qreal top = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().top();
    return std::max(1, int(std::floor(top / pitch)) + 1);
}

// The scroll went to pages the window does not hold: the window goes there.
void TxControl::followViewport()
{
    // (While the item handles an event, the window's document stays under it: the scroll it made
    // is followed once it is done.)
    if (!bodyWindow() || m_placing || m_inEvent || m_doc->viewMode() == 0)
        return;
    const qreal pitch = m_doc->pageHeight() + SheetGap;
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    const int total = m_pages->totalPages();
    const int top = std::clamp(int(std::floor(shown.top() / pitch)) + 1, 1, total);
    const int bottom = std::clamp(int(std::floor(shown.bottom() / pitch)) + 1, 1, total);
    if (m_pages->holdsPages(top, bottom))
        return;
    // A caret on the screen stays in the window that follows the scroll: the page the window
    // shows it on may be the one before the pager's (a table's rows split otherwise), so the
    // next page comes too.
    int last = bottom;
    const int position = m_doc->textCursor().position();
    if (m_doc->activePart() == TxDocument::Body && bodyWindow()->holds(position)) {
        const int caret = m_pages->pageOf(position);
        if (caret >= top - 1 && caret <= bottom + 1)
            last = std::clamp(caret + 1, bottom, total);
    }
    placeKeepingScroll(top, last);
}

// The window placed at a page while the screen stays where the user put it: the item scrolls to
// its caret when it is given a new document or caret.
void TxControl::placeKeepingScroll(int page, int lastPage)
{
    const int vertical = m_view->verticalScrollBar()->value();
    const int horizontal = m_view->horizontalScrollBar()->value();
    // (The caret the item scrolled to, by a key that moves it up or down, goes on at its column.)
    keepColumnThroughEdit();
    m_placing = true;
    m_pages->place(-1, page, lastPage);
    relayout();
    pushCursorToView();
    m_view->verticalScrollBar()->setValue(vertical);
    m_view->horizontalScrollBar()->setValue(horizontal);
    m_placing = false;
    scheduleView();
}

// The plain view's caret, moved by an edit the document makes rather than the item (a paste ends
// where the caret was taken along), keeps the column it goes up and down at: so does the
// window's, given anew to the item after the edit.
void TxControl::keepColumnThroughEdit()
{
    QGraphicsTextItem *it = item(TxDocument::Body);
    if (bodyWindow() && it->document() == bodyWindow()->document())
        m_keptColumn = it->textCursor().verticalMovementX();
}

// What typing writes with: the control's insertion format, without what belongs to a field or an
// image next to the caret.
QTextCharFormat TxControl::typingFormat() const
{
    QTextCharFormat f = m_doc->insertionFormat();
    for (int property : {int(TxProp::FieldId), int(TxProp::FieldKind), int(TxProp::ImageFile),
             int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
             int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality)})
        f.clearProperty(property);
    return f;
}

// The keys that change the text, made on the body as Qt's text control makes them; the moves
// to the document's ends and the whole selection, which reach past the window.
bool TxControl::onWindowKey(QKeyEvent *event)
{
    if (!bodyWindow() || m_doc->activePart() != TxDocument::Body)
        return false;
    QTextCursor c = m_doc->textCursor();
    auto moveTo = [&](QTextCursor::MoveOperation op, QTextCursor::MoveMode mode) {
        c.movePosition(op, mode);
        m_doc->setTextCursor(c, true);
        pushCursorToView(true);
        ensureCaretVisible();
        return true;
    };
    if (event == QKeySequence::MoveToStartOfDocument)
        return moveTo(QTextCursor::Start, QTextCursor::MoveAnchor);
    if (event == QKeySequence::MoveToEndOfDocument)
        return moveTo(QTextCursor::End, QTextCursor::MoveAnchor);
    if (event == QKeySequence::SelectStartOfDocument)
        return moveTo(QTextCursor::Start, QTextCursor::KeepAnchor);
    if (event == QKeySequence::SelectEndOfDocument)
        return moveTo(QTextCursor::End, QTextCursor::KeepAnchor);
    if (event == QKeySequence::SelectAll) {
        c.select(QTextCursor::Document);
        m_doc->setTextCursor(c, true);
        pushCursorToView(true);
        return true;
    }
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        if (event == QKeySequence::Undo)
            m_doc->undo();
        else
            m_doc->redo();
        afterWindowEdit(event);
        return true;
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        QTextBlockFormat blockFmt = c.blockFormat();
        QTextList *list = c.currentList();
        if (list && c.atBlockStart() && !c.hasSelection()) {
            list->remove(c.block());
        } else if (c.atBlockStart() && blockFmt.indent() > 0) {
            blockFmt.setIndent(blockFmt.indent() - 1);
            c.setBlockFormat(blockFmt);
        } else {
            deleteOnCopy(c, false);
        }
    } else if (event == QKeySequence::InsertParagraphSeparator) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertBlock();
    } else if (event == QKeySequence::InsertLineSeparator) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertText(QString(QChar::LineSeparator));
    } else if (event == QKeySequence::Delete) {
        deleteOnCopy(c, true);
    } else if (event == QKeySequence::Backspace) {
        deleteOnCopy(c, false);
    } else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        if (!c.hasSelection()) {
            // Where a word ends is the layout's to say: the window has it.
            QTextCursor w = m_pages->toShown(c);
            w.movePosition(
                event == QKeySequence::DeleteEndOfWord ? QTextCursor::NextWord : QTextCursor::PreviousWord,
                QTextCursor::KeepAnchor);
            c = m_pages->fromShown(w);
        }
        c.removeSelectedText();
    } else if (event == QKeySequence::DeleteEndOfLine) {
        const QTextBlock block = c.block();
        if (c.position() == block.position() + block.length() - 2)
            c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        else
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else if (typedText(event)) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertText(event->text());
    } else {
        return false;
    }
    m_doc->setTextCursor(c, true);
    afterWindowEdit(event);
    return true;
}

void TxControl::afterWindowEdit(QKeyEvent *event)
{
    afterParagraphKey(event);
    pushCursorToView(true);
    ensureCaretVisible();
}

// Text an input method commits goes to the body; what it is still composing shows in the window.
void TxControl::onWindowInputMethod(QInputMethodEvent *event)
{
    if (!bodyWindow() || m_doc->activePart() != TxDocument::Body)
        return;
    if (event->commitString().isEmpty() && event->replacementLength() == 0)
        return;
    QTextCursor c = m_doc->textCursor();
    if (event->replacementLength() > 0) {
        const int at = c.position() + event->replacementStart();
        c.setPosition(at);
        c.setPosition(at + event->replacementLength(), QTextCursor::KeepAnchor);
    } else if (!c.hasSelection()) {
        c.setCharFormat(typingFormat());
    }
    c.insertText(event->commitString());
    m_doc->setTextCursor(c, true);
    pushCursorToView(true);
    event->setCommitString(QString());
}
