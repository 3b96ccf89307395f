// The keys a word processor gives meaning to beyond typing: Tab and Shift+Tab walk the cells of
// a table, Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic and underline as the button bar does,
// Page Down and Page Up move by a screen, and Enter leaves a page break on the paragraph it was
// made before.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPageBreaks.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>
#include <cmath>

namespace {

// The cell after `from` in reading order (left to right, then the next row); an invalid cell
// after the last one. Cells covered by a span are passed over.
QTextTableCell cellAfter(QTextTable *table, const QTextTableCell &from)
{
    int row = from.row();
    int column = from.column() + from.columnSpan();
    while (row < table->rows()) {
        if (column >= table->columns()) {
            ++row;
            column = 0;
            continue;
        }
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() == row && cell.column() == column)
            return cell;
        column = cell.column() + cell.columnSpan();
    }
    return QTextTableCell();
}

// The cell before `from` in reading order; an invalid cell before the first one.
QTextTableCell cellBefore(QTextTable *table, const QTextTableCell &from)
{
    int row = from.row();
    int column = from.column() - 1;
    while (row >= 0) {
        if (column < 0) {
            --row;
            column = table->columns() - 1;
            continue;
        }
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() == row)
            return cell;
        column = cell.column() - 1; // a cell spanning down from a row above
    }
    return QTextTableCell();
}

} // namespace

// In a table Tab goes to the next cell and Shift+Tab to the previous one; Tab in the last cell
// adds a row below and goes to its first cell, as word processors do, and Ctrl+Tab types the
// tab itself. Outside tables the keys type a tab as before.
bool TxControl::onTableKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool back
        = event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier);
    const bool forward = event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool typed = event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier;
    if (!back && !forward && !typed)
        return false;
    QTextCursor cursor = m_doc->textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    if (typed) {
        m_doc->setSelText(QStringLiteral("\t"));
        return true;
    }
    const QTextTableCell here = table->cellAt(cursor);
    QTextTableCell next = back ? cellBefore(table, here) : cellAfter(table, here);
    if (!next.isValid() && forward) {
        const int rows = table->rows();
        m_doc->tables().insertLines(Tx::InsertAfter, 1);
        if (table->rows() > rows)
            next = table->cellAt(here.row() + here.rowSpan(), 0);
    }
    if (next.isValid()) {
        cursor.setPosition(next.firstPosition());
        m_doc->setTextCursor(cursor, true);
        pushCursorToView();
        ensureCaretVisible();
    }
    return true;
}

bool TxControl::onFormatKey(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_B:
        m_doc->setFontBold(m_doc->fontBold() ? 0 : 1);
        break;
    case Qt::Key_I:
        m_doc->setFontItalic(!m_doc->fontItalic());
        break;
    case Qt::Key_U:
        m_doc->setFontUnderline(!m_doc->fontUnderline());
        break;
    default:
        return false;
    }
    // A formatted selection reports its format from its text, so that the next press switches
    // it back and the button bar shows what the selection now has.
    if (m_doc->textCursor().hasSelection())
        m_doc->setTextCursor(m_doc->textCursor(), true);
    return true;
}

// Qt's text item leaves Page Down and Page Up to whoever shows it: the caret goes a screen down
// or up, line by line as the arrows take it (its column kept), and the view scrolls by a screen
// with it; with Shift the selection follows. Over a long body the lines are the window's, which
// reaches a few pages past the caret.
bool TxControl::onPageKey(QKeyEvent *event)
{
    const bool select = event == QKeySequence::SelectNextPage || event == QKeySequence::SelectPreviousPage;
    const bool down = event == QKeySequence::MoveToNextPage || event == QKeySequence::SelectNextPage;
    if (!select && !down && !(event == QKeySequence::MoveToPreviousPage))
        return false;
    QGraphicsTextItem *it = activeItem();
    const bool body = it == item(TxDocument::Body);
    const bool windowed = bodyWindow() && body;
    if (windowed && !bodyWindow()->holds(m_doc->textCursor().position()))
        return true; // (the caret is brought into the window before the key: not here yet)
    QTextCursor c = windowed ? m_pages->toShown(m_doc->textCursor()) : m_doc->textCursor();
    if (c.document() != it->document())
        return false;
    const QTextDocument *doc = c.document();
    auto sceneY = [&](const QTextCursor &at) {
        const QTextBlock block = at.block();
        qreal y = doc->documentLayout()->blockBoundingRect(block).top();
        if (const QTextLayout *layout = block.layout()) {
            const QTextLine line = layout->lineForTextPosition(at.positionInBlock());
            if (line.isValid())
                y += line.y();
        }
        return body ? m_view->bodyToScene(QPointF(0, y)).y() : it->mapToScene(QPointF(0, y)).y();
    };
    const qreal screen = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().height();
    const QTextCursor::MoveOperation op = down ? QTextCursor::Down : QTextCursor::Up;
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const qreal start = sceneY(c);
    QTextCursor moved = c;
    for (QTextCursor next = c; next.movePosition(op, mode);) {
        if (std::abs(sceneY(next) - start) > screen)
            break;
        moved = next;
    }
    QTextCursor result = moved;
    if (windowed) {
        result = m_pages->fromShown(moved);
        if (select) {
            // The selection keeps its anchor, which the window may not hold.
            const int position = result.position();
            result.setPosition(m_doc->textCursor().anchor());
            result.setPosition(position, QTextCursor::KeepAnchor);
        }
    }
    QScrollBar *bar = m_view->verticalScrollBar();
    const int scroll = bar->value() + (down ? bar->pageStep() : -bar->pageStep());
    m_doc->setTextCursor(result, true);
    pushCursorToView(true);
    bar->setValue(scroll);
    ensureCaretVisible();
    return true;
}

// Qt gives the paragraph Enter makes the format of the one it splits, page break before it
// included: that would break the page again at every Enter typed on a page's first paragraph.
void TxControl::afterParagraphKey(QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        || (event->modifiers() & Qt::ShiftModifier) || m_doc->activePart() != TxDocument::Body)
        return;
    const QTextCursor caret = m_doc->textCursor();
    const QTextBlock made = caret.block();
    const auto breaks = [](const QTextBlock &b) {
        return b.isValid() && (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    };
    if (caret.positionInBlock() != 0 || !breaks(made) || !breaks(made.previous()) || caret.currentTable())
        return;
    QTextBlockFormat format = made.blockFormat();
    TxPageBreaks::setAfterFeed(format, false);
    QTextCursor edit(made);
    edit.joinPreviousEditBlock(); // one undo takes the Enter back whole
    edit.setBlockFormat(format);
    edit.endEditBlock();
}
