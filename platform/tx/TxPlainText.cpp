#include "TxPlainText.h"

#include "TxPageBreaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace {

constexpr QChar LineEnd(u'\n');
constexpr QChar Tab(u'\t');
constexpr QChar Feed(12);

// A paragraph's characters as plain text: its line breaks are line ends, a non-breaking space is
// a space, and the marks that stand for no character (a picture's place, a frame's ends) go.
void appendText(QString &out, const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            out += LineEnd;
            break;
        case QChar::Nbsp:
            out += QLatin1Char(' ');
            break;
        case QChar::ObjectReplacementCharacter:
        case 0xFDD0: // where a frame begins
        case 0xFDD1: // and where it ends
            break;
        default:
            out += c;
        }
    }
}

// What separates two paragraphs that follow each other: the next cell of a table's row is a tab
// away; anything else starts a new line, or a new page after a page break.
QChar separator(const QTextBlock &block, const QTextBlock &next)
{
    const QTextTable *table = QTextCursor(block).currentTable();
    if (table && table == QTextCursor(next).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        const QTextTableCell following = table->cellAt(next.position());
        if (cell != following && cell.row() == following.row())
            return Tab;
        return LineEnd;
    }
    return TxPageBreaks::afterFeed(next) ? Feed : LineEnd;
}

QString between(const QTextDocument *doc, int from, int to)
{
    QString out;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const int start = std::max(from, b.position());
        const int end = std::min(to, b.position() + b.length() - 1); // the paragraph's end mark left out
        if (end > start)
            appendText(out, b.text().mid(start - b.position(), end - start));
        const QTextBlock next = b.next();
        if (b.position() + b.length() - 1 >= to || !next.isValid())
            break;
        out += separator(b, next);
    }
    return out;
}

// Cells selected as a block of the table: its rows, one a line.
QString ofCells(const QTextCursor &selection)
{
    const QTextTable *table = selection.currentTable();
    int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
    selection.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    QString out;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        if (r > firstRow)
            out += LineEnd;
        bool first = true;
        for (int c = firstColumn; c < firstColumn + columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A cell spanning several columns or rows is written once, where it begins.
            if (cell.row() != r || cell.column() != c)
                continue;
            if (!first)
                out += Tab;
            first = false;
            out += between(selection.document(), cell.firstPosition(), cell.lastPosition());
        }
    }
    return out;
}

} // namespace

namespace TxPlainText {

QString ofDocument(const QTextDocument *doc) { return between(doc, 0, doc->characterCount() - 1); }

QString ofSelection(const QTextCursor &selection)
{
    if (!selection.hasSelection() || !selection.document())
        return QString();
    if (selection.hasComplexSelection() && selection.currentTable())
        return ofCells(selection);
    return between(selection.document(), selection.selectionStart(), selection.selectionEnd());
}

} // namespace TxPlainText
