// Tables of the RTF builder: rows are gathered and each table is written to Qt in one go.
#include "RtfBuilder.h"

#include "TxFormat.h"
#include "TxTableSpacing.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace {

QTextTableCellFormat cellFormat(const RtfRowDef &row, int column, const QList<QColor> &colors)
{
    QTextTableCellFormat f;
    auto color = [&colors](int index, const QColor &fallback) {
        return index > 0 && index < colors.size() && colors[index].isValid() ? colors[index] : fallback;
    };
    if (column < row.cells.size()) {
        const RtfCellDef &d = row.cells[column];
        if (d.background > 0) {
            f.setBackground(color(d.background, Qt::white));
        } else if (d.shading > 0) {
            const int level = 255 - 255 * d.shading / 10000;
            f.setBackground(QColor(level, level, level));
        }
        if (d.vertical == Qt::AlignVCenter)
            f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (d.vertical == Qt::AlignBottom)
            f.setVerticalAlignment(QTextCharFormat::AlignBottom);
        for (int side = 0; side < 4; ++side) {
            const RtfCellDef::Border &b = d.borders[side];
            if (!b.present)
                continue;
            // Other word processors take the width of a double line as that of each of its two
            // strokes, with a gap as wide between them; Qt's is the whole band.
            const int strokes = b.style == QTextFrameFormat::BorderStyle_Double ? 3 : 1;
            const qreal width = strokes * b.width / 15.0;
            const QBrush brush(color(b.color, Qt::black));
            switch (side) {
            case 0:
                f.setLeftBorder(width), f.setLeftBorderStyle(b.style), f.setLeftBorderBrush(brush);
                break;
            case 1:
                f.setTopBorder(width), f.setTopBorderStyle(b.style), f.setTopBorderBrush(brush);
                break;
            case 2:
                f.setRightBorder(width), f.setRightBorderStyle(b.style), f.setRightBorderBrush(brush);
                break;
            default:
                f.setBottomBorder(width), f.setBottomBorderStyle(b.style), f.setBottomBorderBrush(brush);
            }
        }
    }
    // The cell's own padding, else the row's, else the row's gap on the left and right.
    int pad[4];
    for (int side = 0; side < 4; ++side) {
        const int own = column < row.cells.size() ? row.cells[column].padding[side] : -1;
        pad[side] = own >= 0 ? own : row.padding[side];
    }
    if (pad[0] < 0)
        pad[0] = row.gap;
    if (pad[2] < 0)
        pad[2] = row.gap;
    f.setLeftPadding(qMax(0, pad[0]) / 15.0);
    f.setTopPadding(qMax(0, pad[1]) / 15.0);
    f.setRightPadding(qMax(0, pad[2]) / 15.0);
    f.setBottomPadding(qMax(0, pad[3]) / 15.0);
    if (row.height)
        f.setProperty(TxProp::RowHeight, row.height);
    return f;
}

// Whether cellFormat makes the same format for column `ca` of row `a` as for column `cb` of row
// `b`: what it reads, and only that, is the same.
bool sameCellFormat(const RtfRowDef &a, int ca, const RtfRowDef &b, int cb)
{
    if (a.gap != b.gap || a.height != b.height || !std::equal(a.padding, a.padding + 4, b.padding))
        return false;
    const bool hasA = ca < a.cells.size();
    if (hasA != (cb < b.cells.size()))
        return false;
    if (!hasA)
        return true;
    const RtfCellDef &x = a.cells[ca];
    const RtfCellDef &y = b.cells[cb];
    if (x.background != y.background || x.shading != y.shading || x.vertical != y.vertical
        || !std::equal(x.padding, x.padding + 4, y.padding))
        return false;
    for (int side = 0; side < 4; ++side) {
        const RtfCellDef::Border &u = x.borders[side];
        const RtfCellDef::Border &v = y.borders[side];
        if (u.present != v.present || u.width != v.width || u.color != v.color || u.style != v.style)
            return false;
    }
    return true;
}

// Qt's tables know no row height: the first paragraph of each cell of the row gets a minimum
// line height that fills the row between the cell's top and bottom padding. An exact height is
// honoured as a minimum too, so that text taller than the row still shows. Paragraphs with a
// proportional or exact line spacing of their own keep it.
void stretchRow(QTextTable *table, int r, int height)
{
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() != r || cell.column() != c || cell.rowSpan() > 1)
            continue;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const qreal line = qAbs(height) / 15.0 - f.topPadding() - f.bottomPadding();
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat bf = cursor.blockFormat();
        qreal own = 0;
        if (bf.lineHeightType() == QTextBlockFormat::MinimumHeight)
            own = bf.lineHeight();
        else if (bf.lineHeightType() != QTextBlockFormat::SingleHeight)
            continue;
        if (line <= own)
            continue;
        bf.setProperty(TxProp::RowHeightLine, qRound(own * 15.0));
        bf.setLineHeight(line, QTextBlockFormat::MinimumHeight);
        cursor.setBlockFormat(bf);
    }
}

} // namespace

void RtfBuilder::endRow(const RtfRowDef &row, const QList<QColor> &colors)
{
    if (!m_cellParagraphs.isEmpty()) {
        m_rowCells.append(m_cellParagraphs);
        m_cellParagraphs.clear();
    }
    if (m_rowCells.isEmpty())
        return;
    if (!m_rows.isEmpty() && m_rows.first().def.tableId != row.tableId)
        flushTable(); // another table of the program's own begins
    Row r {row, m_rowCells, {}};
    // A table's rows mostly repeat the cells of the row before: its formats are taken again (the
    // same format, shared, is also quicker for Qt to file).
    const bool sameColors = colors == m_madeColors; // at once while the table is the same list
    r.formats.reserve(r.cells.size());
    for (int c = 0; c < r.cells.size(); ++c) {
        if (sameColors && c < m_madeFormats.size() && sameCellFormat(row, c, m_madeRow, c))
            r.formats.append(m_madeFormats[c]);
        else
            r.formats.append(cellFormat(row, c, colors));
    }
    m_madeRow = row;
    m_madeFormats = r.formats;
    m_madeColors = colors;
    m_rows.append(std::move(r));
    m_rowCells.clear();
}

QTextTableFormat RtfBuilder::tableFormat(const RtfRowDef &row, const QList<int> &grid, int columns) const
{
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setAlignment(row.alignment);
    if (!grid.isEmpty()) {
        if (grid.first() > 0)
            tf.setLeftMargin(grid.first() / 15.0);
        QList<QTextLength> widths;
        for (int c = 1; c < grid.size(); ++c)
            widths.append(QTextLength(QTextLength::FixedLength, (grid[c] - grid[c - 1]) / 15.0));
        tf.setColumnWidthConstraints(widths);
    }
    if (row.ownWidths.size() == columns)
        tf.setColumnWidthConstraints(row.ownWidths);
    if (row.ownTableWidth.type() != QTextLength::VariableLength)
        tf.setWidth(row.ownTableWidth);
    if (row.tableId)
        tf.setProperty(TxProp::TableId, row.tableId);
    if (!row.cellAttributes.isEmpty()) {
        QVariantList attributes;
        for (int a : row.cellAttributes)
            attributes.append(double(a));
        tf.setProperty(TxProp::CellAttributes, attributes);
    }
    return tf;
}

QList<int> RtfBuilder::placeCells(const QList<Row> &rows, QList<PlacedRow> &placed)
{
    // Each row's cells with their edges; a cell merged into the one before it (\clmrg) widens it.
    const RtfRowDef *lastDefined = nullptr;
    bool defined = true;
    for (const Row &row : rows) {
        if (!row.def.cells.isEmpty())
            lastDefined = &row.def;
        const RtfRowDef *def = row.def.cells.isEmpty() ? lastDefined : &row.def;
        PlacedRow cells;
        int left = def ? def->left : 0;
        for (int i = 0; i < row.cells.size(); ++i) {
            if (!def || i >= def->cells.size()) {
                if (def && !cells.isEmpty())
                    cells.last().content += row.cells[i]; // more cells than the row defines
                else
                    cells.append(Placed {0, 0, -1, row.cells[i]});
                continue;
            }
            const RtfCellDef &d = def->cells[i];
            const int right = qMax(d.right, left + 1);
            if (d.merged && !cells.isEmpty()) {
                cells.last().right = right;
                if (row.cells[i].size() > 1 || !row.cells[i].value(0).runs.isEmpty())
                    cells.last().content += row.cells[i];
            } else {
                cells.append(Placed {left, right, i, row.cells[i]});
            }
            left = right;
        }
        defined = defined && def;
        placed.append(cells);
    }
    QList<int> grid;
    if (defined) {
        for (const PlacedRow &cells : std::as_const(placed)) {
            for (const Placed &p : cells) {
                if (p.def >= 0)
                    grid << p.left << p.right;
            }
        }
        std::sort(grid.begin(), grid.end());
        grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    }
    if (grid.size() < 2 || grid.size() - 1 > MaxColumns) {
        // Nothing to place them by: one column per cell, in order.
        for (PlacedRow &cells : placed) {
            for (int i = 0; i < cells.size(); ++i)
                cells[i].column = i, cells[i].span = 1;
        }
        return {};
    }
    for (PlacedRow &cells : placed) {
        int next = 0;
        for (Placed &p : cells) {
            if (p.def < 0) {
                p.column = qMin(next, int(grid.size()) - 2);
                p.span = 1;
            } else {
                p.column = int(std::lower_bound(grid.begin(), grid.end(), p.left) - grid.begin());
                const int end = int(std::lower_bound(grid.begin(), grid.end(), p.right) - grid.begin());
                p.span = qMax(1, end - p.column);
            }
            next = p.column + p.span;
        }
    }
    return grid;
}

void RtfBuilder::keepSpaceBeforeTable(QTextCursor &cursor)
{
    QTextBlockFormat bf = cursor.blockFormat();
    if (!bf.hasProperty(QTextFormat::BackgroundBrush)) {
        bf.setBackground(QBrush(Qt::NoBrush));
        cursor.setBlockFormat(bf);
    }
}

void RtfBuilder::flushTable()
{
    if (m_rows.isEmpty())
        return;
    const QList<Row> rows = std::move(m_rows);
    m_rows.clear();
    QList<PlacedRow> placed;
    const QList<int> grid = placeCells(rows, placed);
    int columns = qMax(1, int(grid.size()) - 1);
    for (const PlacedRow &cells : std::as_const(placed)) {
        if (!cells.isEmpty())
            columns = qMax(columns, cells.last().column + cells.last().span);
    }
    if (!m_fresh && m_cursor.block().length() == 1)
        keepSpaceBeforeTable(m_cursor);
    if (m_first == First::Nothing)
        m_first = First::Table;
    QTextTable *table
        = m_cursor.insertTable(int(rows.size()), columns, tableFormat(rows.first().def, grid, columns));
    m_tables.append(table);
    // Formats and positions while nothing has moved; then the cells from the last to the first.
    // A cell's first paragraph writes the cell's format with its own mark's (see writeParagraph),
    // which replaces whatever the cell had: only a cell with no paragraph, and those its span
    // covers, are given the format here.
    QList<QList<int>> positions(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (const Placed &p : std::as_const(placed[r])) {
            for (int c = p.column; c < p.column + p.span; ++c) {
                if (c == p.column && !p.content.isEmpty())
                    continue;
                if (p.def >= 0 && p.def < rows[r].formats.size())
                    table->cellAt(r, c).setFormat(rows[r].formats[p.def]);
            }
            positions[r].append(table->cellAt(r, p.column).firstPosition());
        }
    }
    QTextCursor cursor(m_doc);
    m_writingTable = true;
    for (int r = int(rows.size()) - 1; r >= 0; --r) {
        for (int i = int(placed[r].size()) - 1; i >= 0; --i) {
            const Placed &p = placed[r][i];
            cursor.setPosition(positions[r][i]);
            QTextList *list = nullptr;
            RtfParaState listPara;
            const QTextTableCellFormat cellFormat = p.def >= 0 && p.def < rows[r].formats.size()
                ? rows[r].formats[p.def]
                : QTextTableCellFormat();
            bool first = true;
            for (const Paragraph &paragraph : p.content) {
                writeParagraph(cursor, paragraph, first, list, listPara, first ? &cellFormat : nullptr);
                first = false;
            }
        }
    }
    m_writingTable = false;
    QList<VerticalMerge> down(columns);
    for (int r = 0; r < rows.size(); ++r)
        mergeRow(table, placed[r], rows[r].def, r, down);
    for (int c = 0; c < columns; ++c)
        endVerticalMerge(table, down[c], c);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].def.height)
            stretchRow(table, r, rows[r].def.height);
    }
    m_cursor.movePosition(QTextCursor::End);
    m_fresh = true;
    m_endsWithMark = false;
    m_lastList = nullptr;
}

void RtfBuilder::mergeRow(
    QTextTable *table, const PlacedRow &cells, const RtfRowDef &row, int r, QList<VerticalMerge> &down)
{
    QList<bool> open(table->columns(), false); // a merge down goes on through this row
    for (const Placed &p : cells) {
        const RtfCellDef d = p.def >= 0 && p.def < row.cells.size() ? row.cells[p.def] : RtfCellDef();
        if (d.verticalMerged && down[p.column].top >= 0 && down[p.column].span == p.span) {
            // Merged once it ends: merging row by row would cost the square of its height.
            down[p.column].bottom = r;
            open[p.column] = true;
            continue;
        }
        endVerticalMerge(table, down[p.column], p.column);
        if (p.span > 1)
            table->mergeCells(r, p.column, 1, p.span);
        if (d.verticalFirst) {
            down[p.column] = VerticalMerge {r, r, p.span};
            open[p.column] = true;
        }
    }
    for (int c = 0; c < open.size(); ++c) {
        if (!open[c])
            endVerticalMerge(table, down[c], c);
    }
}

void RtfBuilder::endVerticalMerge(QTextTable *table, VerticalMerge &down, int column)
{
    if (down.top >= 0 && down.bottom > down.top)
        table->mergeCells(down.top, column, down.bottom - down.top + 1, down.span);
    down = VerticalMerge();
}
