/*
 * Keeps every table of a document's parts reachable by an integer id stored in its format, and
 * runs the control's table calls (cell text, widths, padding, rows and columns) against the table
 * found by id or under the caret. Ids come from nextId(), which walks all parts once and then
 * keeps the next free id in m_nextKnown; noteId raises it as ids are given, and noteChange drops
 * it when text goes. Fragments are named by giveFragmentIds before they go in, and
 * fragmentInserted afterwards keeps m_unfiledId past them while their tables are not yet visible
 * to the walk. Each edit ends with m_editing.notify(), and those that change widths or padding
 * also call m_editing.dropPager().
 */
#include "TxTables.h"

#include "TxDocument.h"
#include "TxEditing.h"

#include "TxFormat.h"
#include "TxTwips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace {

// insert, insertColumn and canInsertColumn all refuse a table wider than this.
constexpr int MaxColumns = 63; // the most cells a row definition of RTF holds
// insert refuses more rows, and insertLines refuses when the current rows plus the new ones would
// pass it.
constexpr int MaxRows = 32767;
// nextId starts from FirstAutoId - 1, so with no named tables the first id is 1000; with a table
// of id 1500 present it is 1501.
constexpr int FirstAutoId = 1000; // callers hand out their own ids from 10 upwards

// Depth first: each table reaches fn before the tables nested in it, and frames that are not
// tables are still searched for tables inside them.
template <typename Fn> void forEachTable(QTextFrame *frame, Fn fn)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            fn(table);
        forEachTable(child, fn);
    }
}

// A null table gives 0, so noteChange can pass the cast of any frame; noteId(0) raises no known id
// above 0.
int tableId(const QTextTable *table) { return table ? table->format().intProperty(TxProp::TableId) : 0; }

// The highest id among a part's tables, or `highest` when none is higher.
int highestId(const QTextDocument *part, int highest)
{
    forEachTable(part->rootFrame(), [&](QTextTable *t) { highest = std::max(highest, tableId(t)); });
    return highest;
}

// A part's tables that have no id, outer tables before those they hold. The ids go in after the
// walk: a format set changes the frames walked.
QList<QTextTable *> unnamedIn(const QTextDocument *part)
{
    QList<QTextTable *> missing;
    forEachTable(part->rootFrame(), [&](QTextTable *t) {
        if (tableId(t) <= 0)
            missing << t;
    });
    return missing;
}

void setId(QTextTable *table, int id)
{
    // format() hands back a value, so the property is set on a copy and written back with
    // setFormat.
    QTextTableFormat f = table->format();
    f.setProperty(TxProp::TableId, id);
    table->setFormat(f);
}

// The table holding the caret (the innermost one), or, when the caret has left it at the end of
// a selection, the table where the selection starts.
QTextTable *tableAt(const QTextCursor &cursor, int selectionStart)
{
    // currentTable gives the innermost table at the cursor's position.
    if (QTextTable *t = cursor.currentTable())
        return t;
    if (!cursor.hasSelection())
        return nullptr;
    QTextCursor start(cursor.document());
    start.setPosition(selectionStart);
    return start.currentTable();
}

// The cell holding the caret, or the selection's first cell when the caret has left the table.
// An invalid cell must never be asked its row or column: Qt does not check.
QTextTableCell caretCell(QTextTable *t, const QTextCursor &cursor, int selectionStart)
{
    if (!t)
        return QTextTableCell();
    // cellAt with a cursor outside the table gives an invalid cell; the selection's start is tried
    // next.
    QTextTableCell cell = t->cellAt(cursor);
    if (!cell.isValid())
        cell = t->cellAt(selectionStart);
    return cell;
}

// Cells addressed from 1; 0 means every row or every column.
template <typename Fn> void forEachCell(QTextTable *table, int row, int column, Fn fn)
{
    // A merged cell answers cellAt for every grid position it covers, so only the position equal
    // to its own row and column calls fn: each merged cell is visited once. With row 2 and column
    // 0, every cell of the second row (r == 1) is visited.
    for (int r = 0; r < table->rows(); ++r) {
        if (row != 0 && r != row - 1)
            continue;
        for (int c = 0; c < table->columns(); ++c) {
            if (column != 0 && c != column - 1)
                continue;
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.isValid() && cell.row() == r && cell.column() == c)
                fn(cell);
        }
    }
}

void removeTable(QTextTable *table)
{
    QTextCursor c(table->document());
    // The range runs from the table's start mark to past its end mark, so the frame itself is
    // removed, not just the text of its cells.
    c.setPosition(table->firstPosition() - 1);
    c.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

}

const QTextTable *TxTables::find(int id) const { return lookUp(id); }

bool TxTables::change(int id, const std::function<void(QTextTable &)> &edit)
{
    return changed(lookUp(id), edit);
}

bool TxTables::changeAtInput(const std::function<void(QTextTable &)> &edit)
{
    return changed(m_editing.cursorRef().currentTable(), edit);
}

// Null means no such table: nothing is called and false is returned.
bool TxTables::changed(QTextTable *t, const std::function<void(QTextTable &)> &edit)
{
    if (!t)
        return false;
    edit(*t);
    m_editing.dropPager();
    m_editing.notify();
    return true;
}

QTextTable *TxTables::lookUp(int id) const
{
    // A table with no id reads 0, so looking up 0 would otherwise return an unnamed table.
    if (id == 0)
        return nullptr;
    QTextTable *found = nullptr;
    auto search = [&](const QTextDocument *doc) {
        forEachTable(doc->rootFrame(), [&](QTextTable *t) {
            if (!found && tableId(t) == id)
                found = t;
        });
    };
    // The first match wins, so an id found in the active part hides the same id in other parts;
    // the rest are searched in Parts order, skipping the active part already searched.
    search(m_doc.activeDocument());
    for (TxDocument::Part kind : TxDocument::Parts) {
        if (!found && kind != m_doc.activePart())
            search(m_doc.part(kind));
    }
    return found;
}

int TxTables::nextId() const
{
    if (m_nextKnown > 0)
        return m_nextKnown;
    int highest = FirstAutoId - 1;
    for (TxDocument::Part kind : TxDocument::Parts)
        highest = highestId(m_doc.part(kind), highest);
    // m_nextKnown is mutable so this const lookup can keep the result of the walk.
    m_nextKnown = highest + 1;
    return m_nextKnown;
}

void TxTables::noteId(int id)
{
    // With nothing known yet, nothing is noted: the next nextId() walks the parts instead.
    if (m_nextKnown > 0)
        m_nextKnown = std::max(m_nextKnown, id + 1);
}

// The next id stays known for as long as no text goes: what comes in brings its tables' ids along.
void TxTables::noteChange(const QTextDocument &part, int from, int removed, int added)
{
    if (m_nextKnown <= 0)
        return;
    // Text went with a different amount coming in; a table holding the highest id may be gone, so
    // the next id is walked again. A change that removes 5 and adds 5 keeps it.
    if (removed > 0 && removed != added) {
        m_nextKnown = 0;
        return;
    }
    // (Qt tells a new layout as the whole text added: nothing came in.)
    if (removed > 0 || added <= 0 || (from == 0 && added == part.characterCount()))
        return;
    // For each paragraph in the added range, every frame enclosing it is checked from inside out;
    // a paragraph in table 1200 nested in table 1100 makes the next id at least 1201.
    for (QTextBlock b = part.findBlock(from); b.isValid() && b.position() < from + added; b = b.next()) {
        for (QTextFrame *f = QTextCursor(b).currentFrame(); f; f = f->parentFrame())
            noteId(tableId(qobject_cast<QTextTable *>(f)));
    }
}

// A table's format is among the document's formats, which are far fewer than its runs.
bool TxTables::allNamed(const QTextDocument &doc)
{
    // allFormats holds a format per table, so an unnamed table shows as a table format with no
    // positive id.
    const QList<QTextFormat> formats = doc.allFormats();
    return std::all_of(formats.cbegin(), formats.cend(),
        [](const QTextFormat &f) { return !f.isTableFormat() || f.intProperty(TxProp::TableId) > 0; });
}

void TxTables::giveIds(QTextDocument *doc)
{
    const QList<QTextTable *> missing = unnamedIn(doc);
    // nextId() is asked only when something needs a name, sparing the walk of every part.
    int next = missing.isEmpty() ? 0 : nextId();
    for (QTextTable *t : missing) {
        // Each id is noted before the next is given, so a known next id moves past the tables
        // named here.
        noteId(next);
        setId(t, next++);
    }
}

void TxTables::giveIds(const TxContent &content)
{
    // Static and so without the cache: the highest id of every present part is found first, then
    // the unnamed tables of all parts are numbered on from it in Parts order, parts where allNamed
    // holds being skipped.
    int highest = FirstAutoId - 1;
    for (TxDocument::Part kind : TxDocument::Parts) {
        if (const QTextDocument *part = content.part(TxContent::Kind(kind)))
            highest = highestId(part, highest);
    }
    int next = highest + 1;
    for (TxDocument::Part kind : TxDocument::Parts) {
        const QTextDocument *part = content.part(TxContent::Kind(kind));
        if (!part || allNamed(*part))
            continue;
        for (QTextTable *t : unnamedIn(part))
            setId(t, next++);
    }
}

// Naming a fragment's tables before they go in spares a second change (and layout) of every new
// table once a long edit closes.
void TxTables::giveFragmentIds(QTextDocument &fragment, bool again)
{
    QList<QTextTable *> missing;
    forEachTable(fragment.rootFrame(), [&](QTextTable *t) {
        // With again, tables that already have ids are renamed too, since those ids are already in
        // the document.
        if (again || tableId(t) <= 0)
            missing << t;
    });
    // Cleared first so that fragmentInserted sees 0 when this call named nothing.
    m_lastFragmentId = 0;
    if (missing.isEmpty())
        return;
    // m_unfiledId covers tables put in earlier in the open edit that the walk cannot see: with
    // nextId 1005 and 1005 to 1007 already given, naming starts at 1008.
    int next = std::max(nextId(), m_unfiledId);
    for (QTextTable *t : std::as_const(missing)) {
        QTextTableFormat f = t->format();
        f.setProperty(TxProp::TableId, next);
        t->setFormat(f);
        noteId(next);
        m_lastFragmentId = next++;
    }
}

int TxTables::insert(int rows, int columns, int position, int tableId)
{
    // 0 is returned for a refused size; 0 is never a table's id.
    if (rows < 1 || columns < 1 || rows > MaxRows || columns > MaxColumns)
        return 0;
    // A caller's positive id is used as given, without checking it against the ids in use.
    const int id = tableId > 0 ? tableId : nextId();
    QTextCursor &c = m_editing.cursorRef();
    if (position >= 0)
        c.setPosition(std::min(position, m_doc.textLength()));
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(TxTwips::toFormat(30));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    // Equal shares of the full width: three columns get 33.33 percent each.
    for (int i = 0; i < columns; ++i)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / columns);
    format.setColumnWidthConstraints(widths);
    format.setProperty(TxProp::TableId, id);
    noteId(id);
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    // The cells take the insertion format without its field properties.
    QTextCharFormat chars = m_doc.insertionFormat();
    chars.clearProperty(TxProp::FieldId);
    chars.clearProperty(TxProp::FieldKind);
    c.setCharFormat(chars);
    QTextTable *table = c.insertTable(rows, columns, format);
    // Each cell's first paragraph mark gets the same character format as the caret.
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < columns; ++col) {
            QTextCursor cc = table->cellAt(r, col).firstCursorPosition();
            cc.setBlockCharFormat(chars);
        }
    }
    c.endEditBlock();
    m_editing.notify();
    return id;
}

double TxTables::cellAttribute(int id, int row, int column, Tx::CellAttribute attribute) const
{
    Q_UNUSED(row)
    const QTextTable *t = find(id);
    if (!t)
        return 0;
    const QTextTableFormat f = t->format();
    if (attribute == Tx::CellWidth) {
        const QList<QTextLength> widths = f.columnWidthConstraints();
        // Column 0 reads the first column's width.
        const int c = std::max(1, column) - 1;
        if (c >= widths.size())
            return 0;
        const QTextLength w = widths.at(c);
        if (w.type() == QTextLength::FixedLength)
            return TxTwips::fromFormat(w.rawValue());
        // A percentage is a share of the page's text width: with 9000 twips between the margins,
        // 25 percent gives 2250; any other kind splits it evenly, 9000 over 3 columns giving 3000.
        const double text = m_doc.pageWidth() - m_doc.pageMarginL() - m_doc.pageMarginR();
        return w.type() == QTextLength::PercentageLength ? text * w.rawValue() / 100.0
                                                         : text / std::max(1, t->columns());
    }
    if (attribute >= Tx::CellBorderWidth && attribute <= Tx::CellBottomPadding) {
        // Border and padding values live as one list on the table's format, at attribute -
        // CellBorderWidth; an entry not yet there reads 0.
        const QVariantList list = f.property(TxProp::CellAttributes).toList();
        const int index = attribute - Tx::CellBorderWidth;
        return index < list.size() ? list.at(index).toDouble() : 0.0;
    }
    return 0;
}

void TxTables::setCellAttribute(int id, int row, int column, Tx::CellAttribute attribute, double value)
{
    QTextTable *t = lookUp(id);
    if (!t)
        return;
    QTextTableFormat f = t->format();
    if (attribute == Tx::CellWidth) {
        if (value < 0)
            return;
        QList<QTextLength> widths = f.columnWidthConstraints();
        // The constraints list is padded to the column count so each column has an entry to set;
        // column 0 sets them all.
        while (widths.size() < t->columns())
            widths << QTextLength();
        for (int c = 0; c < t->columns(); ++c) {
            if (column == 0 || c == column - 1)
                widths[c] = QTextLength(QTextLength::FixedLength, TxTwips::toFormat(value));
        }
        // A table given column widths is as wide as its columns, not as the page.
        bool allFixed = true;
        for (const QTextLength &w : widths)
            allFixed = allFixed && w.type() == QTextLength::FixedLength;
        // While any column is still a percentage, the width of 100 percent is kept.
        if (allFixed)
            f.clearProperty(QTextFormat::FrameWidth);
        f.setColumnWidthConstraints(widths);
        t->setFormat(f);
        m_editing.dropPager();
        m_editing.notify();
        return;
    }
    if (attribute < Tx::CellBorderWidth || attribute > Tx::CellBottomPadding)
        return;
    QVariantList list = f.property(TxProp::CellAttributes).toList();
    // Missing entries are padded with zeros so the index written exists.
    while (list.size() < 5)
        list << 0.0;
    list[attribute - Tx::CellBorderWidth] = value;
    f.setProperty(TxProp::CellAttributes, list);
    t->setFormat(f);
    // 9 to 12 keep the text of a cell off its left, top, right and bottom edges.
    if (attribute >= Tx::CellLeftPadding) {
        // Padding is also set on the chosen cells themselves, negative values as 0, in format
        // units; row or column 0 means all of them.
        const double units = TxTwips::toFormat(std::max(0.0, value));
        forEachCell(t, row, column, [&](QTextTableCell cell) {
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            switch (attribute) {
            case Tx::CellLeftPadding:
                cf.setLeftPadding(units);
                break;
            case Tx::CellTopPadding:
                cf.setTopPadding(units);
                break;
            case Tx::CellRightPadding:
                cf.setRightPadding(units);
                break;
            case Tx::CellBottomPadding:
                cf.setBottomPadding(units);
                break;
            default:
                break;
            }
            cell.setFormat(cf);
        });
    }
    m_editing.dropPager();
    m_editing.notify();
}

QString TxTables::cellText(int id, int row, int column) const
{
    const QTextTable *t = find(id);
    // Rows and columns count from 1; anything outside the table gives an empty string.
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return QString();
    const QTextTableCell cell = t->cellAt(row - 1, column - 1);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString s = c.selectedText();
    // Paragraph breaks in the cell come back as CR LF: "a", break, "b" gives "a\r\nb".
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return s;
}

void TxTables::setCellText(int id, int row, int column, const QString &text)
{
    QTextTable *t = lookUp(id);
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return;
    const QTextTableCell cell = t->cellAt(row - 1, column - 1);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // Removal and insertion make a single edit block.
    c.beginEditBlock();
    c.removeSelectedText();
    m_editing.insertWithFormat(c, text);
    c.endEditBlock();
    m_editing.notify();
}

int TxTables::cellStart(int id, int row, int column) const
{
    const QTextTable *t = find(id);
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return 0;
    // firstPosition counts from 0; adding 1 gives the 1-based position cellStart returns.
    return t->cellAt(row - 1, column - 1).firstPosition() + 1;
}

int TxTables::cellLength(int id, int row, int column) const
{
    const QTextTable *t = find(id);
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return 0;
    const QTextTableCell cell = t->cellAt(row - 1, column - 1);
    return cell.lastPosition() - cell.firstPosition();
}

int TxTables::rows(int id) const
{
    const QTextTable *t = find(id);
    return t ? t->rows() : 0;
}

int TxTables::columns(int id) const
{
    const QTextTable *t = find(id);
    return t ? t->columns() : 0;
}

int TxTables::atInputPos() const { return tableId(tableAt(m_doc.textCursor(), m_doc.selStart())); }

int TxTables::rowAtInputPos() const
{
    const QTextCursor c = m_doc.textCursor();
    QTextTable *t = tableAt(c, m_doc.selStart());
    const QTextTableCell cell = caretCell(t, c, m_doc.selStart());
    return cell.isValid() ? cell.row() + 1 : 0;
}

int TxTables::colAtInputPos() const
{
    const QTextCursor c = m_doc.textCursor();
    QTextTable *t = tableAt(c, m_doc.selStart());
    const QTextTableCell cell = caretCell(t, c, m_doc.selStart());
    return cell.isValid() ? cell.column() + 1 : 0;
}

void TxTables::insertColumn(Tx::TableInsertWhere where)
{
    const QTextCursor c = m_doc.textCursor();
    QTextTable *t = tableAt(c, m_doc.selStart());
    // Only before and after are accepted as places.
    if (!t || t->columns() >= MaxColumns || (where != Tx::InsertBefore && where != Tx::InsertAfter))
        return;
    const QTextTableCell cell = caretCell(t, c, m_doc.selStart());
    if (!cell.isValid())
        return;
    const int column = cell.column();
    // Before puts the new column at the caret cell's index, after at the index past it.
    t->insertColumns(where == Tx::InsertBefore ? column : column + 1, 1);
    m_editing.notify();
}

void TxTables::insertLines(Tx::TableInsertWhere where, int count)
{
    const QTextCursor c = m_doc.textCursor();
    QTextTable *t = tableAt(c, m_doc.selStart());
    if (!t || count < 1 || (where != Tx::InsertBefore && where != Tx::InsertAfter)
        || t->rows() + count > MaxRows)
        return;
    const QTextTableCell cell = caretCell(t, c, m_doc.selStart());
    if (!cell.isValid())
        return;
    const int row = cell.row();
    t->insertRows(where == Tx::InsertBefore ? row : row + 1, count);
    m_editing.notify();
}

void TxTables::deleteColumn()
{
    const QTextCursor c = m_doc.textCursor();
    QTextTable *t = tableAt(c, m_doc.selStart());
    if (!t)
        return;
    const QTextTableCell cell = caretCell(t, c, m_doc.selStart());
    if (!cell.isValid())
        return;
    // Removing the only column removes the whole table.
    if (t->columns() == 1)
        removeTable(t);
    else
        t->removeColumns(cell.column(), 1);
    m_editing.notify();
}

void TxTables::deleteLines()
{
    QTextCursor &c = m_editing.cursorRef();
    QTextTable *t = tableAt(c, m_doc.selStart());
    if (!t)
        return;
    // The selection's last character counts, not the position after it: a selection that ends
    // right after a cell's end mark touches that cell's row only.
    const int from = m_doc.selStart();
    // With selection start 40 and length 5, to is 44; with no selection, max keeps to at 40
    // instead of 39.
    const int to = std::max(from, from + m_doc.selLength() - 1);
    // A selection starting before the table takes rows from the first; one ending at or past the
    // table's last position takes them through the last.
    const QTextTableCell first = from < t->firstPosition() ? QTextTableCell() : t->cellAt(from);
    const QTextTableCell last = to >= t->lastPosition() ? QTextTableCell() : t->cellAt(to);
    const int r0 = first.isValid() ? first.row() : 0;
    const int r1 = last.isValid() ? last.row() : t->rows() - 1;
    // Every row touched removes the whole table, the selection being cleared before.
    if (r0 == 0 && r1 == t->rows() - 1) {
        c.clearSelection();
        removeTable(t);
    } else if (r0 <= r1) {
        // The editing caret is put at the start of the first row that goes before the rows are
        // removed.
        c.setPosition(t->cellAt(r0, 0).firstPosition());
        t->removeRows(r0, r1 - r0 + 1);
    }
    m_editing.notify();
}

void TxTables::setGridLines(bool on)
{
    m_gridLines = on;
    m_editing.notify();
}

bool TxTables::canInsert() const
{
    const QTextCursor c = m_doc.textCursor();
    // Insertion is refused only while a selection touches a table.
    return !(c.hasSelection() && tableAt(c, m_doc.selStart()));
}

bool TxTables::canInsertColumn() const
{
    QTextTable *t = tableAt(m_doc.textCursor(), m_doc.selStart());
    return t && t->columns() < MaxColumns;
}

bool TxTables::canInsertLines() const { return tableAt(m_doc.textCursor(), m_doc.selStart()) != nullptr; }
bool TxTables::canDeleteColumn() const { return tableAt(m_doc.textCursor(), m_doc.selStart()) != nullptr; }
bool TxTables::canDeleteLines() const { return tableAt(m_doc.textCursor(), m_doc.selStart()) != nullptr; }

void TxTables::fragmentInserted(bool ok)
{
    if (ok && m_lastFragmentId > 0)
        m_unfiledId = nextId() > m_lastFragmentId ? 0 : m_lastFragmentId + 1;
    m_lastFragmentId = 0;
}
