// The keys a word processor gives meaning to beyond typing: Tab and Shift+Tab walk the cells of
// a table, Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic and underline as the button bar does,
// and Enter leaves a page break on the paragraph it was made before.
#include "TxControl.h"

#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPageBreaks.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextTable>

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
