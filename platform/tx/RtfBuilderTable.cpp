// Tables of the RTF builder: rows are gathered and each table is written to Qt in one go.
#include "RtfBuilder.h"

#include "TxFormat.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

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
            const qreal width = b.width / 15.0;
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
    const int left = row.padding[0] >= 0 ? row.padding[0] : row.gap;
    const int right = row.padding[2] >= 0 ? row.padding[2] : row.gap;
    f.setLeftPadding(qMax(0, left) / 15.0);
    f.setRightPadding(qMax(0, right) / 15.0);
    f.setTopPadding(qMax(0, row.padding[1]) / 15.0);
    f.setBottomPadding(qMax(0, row.padding[3]) / 15.0);
    if (row.height)
        f.setProperty(TxProp::RowHeight, row.height);
    return f;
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
    for (int c = 0; c < r.cells.size(); ++c)
        r.formats.append(cellFormat(row, c, colors));
    m_rows.append(r);
    m_rowCells.clear();
}

QTextTableFormat RtfBuilder::tableFormat(const RtfRowDef &row, int columns) const
{
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setAlignment(row.alignment);
    if (row.left > 0)
        tf.setLeftMargin(row.left / 15.0);
    if (!row.cells.isEmpty()) {
        QList<QTextLength> widths;
        int previous = row.left;
        for (const RtfCellDef &cell : row.cells) {
            widths.append(QTextLength(QTextLength::FixedLength, qMax(0, cell.right - previous) / 15.0));
            previous = cell.right;
        }
        while (widths.size() < columns)
            widths.append(QTextLength());
        widths.resize(columns);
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
    int columns = 1;
    for (const Row &row : rows)
        columns = qMax(columns, int(row.cells.size()));
    if (!m_fresh && m_cursor.block().length() == 1)
        keepSpaceBeforeTable(m_cursor);
    QTextTable *table
        = m_cursor.insertTable(int(rows.size()), columns, tableFormat(rows.first().def, columns));
    // Formats and positions while nothing has moved; then the cells from the last to the first.
    QList<int> positions;
    positions.reserve(rows.size() * columns);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (c < rows[r].formats.size())
                cell.setFormat(rows[r].formats[c]);
            positions.append(cell.firstPosition());
        }
    }
    QTextCursor cursor(m_doc);
    for (int r = int(rows.size()) - 1; r >= 0; --r) {
        for (int c = int(rows[r].cells.size()) - 1; c >= 0; --c) {
            cursor.setPosition(positions[r * columns + c]);
            QTextList *list = nullptr;
            RtfParaState listPara;
            bool first = true;
            for (const Paragraph &p : rows[r].cells[c]) {
                writeParagraph(cursor, p, first, list, listPara, first ? &rows[r].formats[c] : nullptr);
                first = false;
            }
        }
    }
    QList<VerticalMerge> down(columns);
    for (int r = 0; r < rows.size(); ++r)
        mergeRow(table, rows[r].def, r, down);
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

void RtfBuilder::mergeRow(QTextTable *table, const RtfRowDef &row, int r, QList<VerticalMerge> &down)
{
    const int columns = table->columns();
    auto def = [&row](int c) { return c < row.cells.size() ? row.cells[c] : RtfCellDef(); };
    for (int c = 0; c < columns;) {
        if (def(c).verticalMerged && down[c].top >= 0) {
            // Merged once it ends: merging row by row would cost the square of its height.
            down[c].bottom = r;
            c += down[c].span;
            continue;
        }
        endVerticalMerge(table, down[c], c);
        int span = 1;
        while (c + span < columns && def(c + span).merged && !def(c + span).verticalMerged)
            ++span;
        if (span > 1)
            table->mergeCells(r, c, 1, span);
        if (def(c).verticalFirst)
            down[c] = VerticalMerge {r, r, span};
        c += span;
    }
}

void RtfBuilder::endVerticalMerge(QTextTable *table, VerticalMerge &down, int column)
{
    if (down.top >= 0 && down.bottom > down.top)
        table->mergeCells(down.top, column, down.bottom - down.top + 1, down.span);
    down = VerticalMerge();
}
