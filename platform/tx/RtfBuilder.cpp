#include "RtfBuilder.h"

#include "TxFormat.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// A row wider than any word processor makes is hostile input: the rest joins the last cell.
constexpr int MaxColumns = 63;

QTextBlockFormat blockFormat(const RtfParaState &p)
{
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    // On the twips layout device Qt scales vertical block lengths, tabs and line heights by
    // dpi/96 (so they are given as twips/15) but not the left/right margins and the first-line
    // indent, which are twips as they are.
    if (p.leftIndent)
        f.setLeftMargin(p.leftIndent);
    if (p.rightIndent)
        f.setRightMargin(p.rightIndent);
    if (p.firstIndent)
        f.setTextIndent(p.firstIndent);
    if (p.spaceBefore)
        f.setTopMargin(p.spaceBefore / 15.0);
    if (p.spaceAfter)
        f.setBottomMargin(p.spaceAfter / 15.0);
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(p.lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(-p.lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
    if (!p.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs = p.tabs;
        for (QTextOption::Tab &t : tabs)
            t.position /= 15.0;
        f.setTabPositions(tabs);
    }
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.frameStyle >= 0)
        f.setProperty(TxProp::FrameStyle, p.frameStyle);
    if (p.frameLineWidth >= 0)
        f.setProperty(TxProp::FrameLineWidth, p.frameLineWidth);
    if (p.frameDistance >= 0)
        f.setProperty(TxProp::FrameDistance, p.frameDistance);
    for (auto it = p.own.cbegin(); it != p.own.cend(); ++it)
        f.setProperty(it.key(), it.value());
    return f;
}

bool sameList(const RtfParaState &a, const RtfParaState &b)
{
    return a.listKind == b.listKind && a.listStyle == b.listStyle && a.listIndent == b.listIndent
        && a.listId == b.listId;
}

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
    return f;
}

} // namespace

RtfBuilder::RtfBuilder(QTextDocument *doc)
    : m_doc(doc)
    , m_cursor(doc)
{
    m_cursor.movePosition(QTextCursor::End);
    m_fresh = doc->isEmpty();
}

void RtfBuilder::addText(const QString &text, const QTextCharFormat &format, bool raw)
{
    QString t = text;
    if (raw && m_runs.isEmpty()) {
        qsizetype lead = 0;
        while (lead < t.size() && t.at(lead) == QLatin1Char(' '))
            ++lead;
        t.remove(0, lead);
    }
    if (t.isEmpty())
        return;
    int tail = 0;
    if (raw) {
        while (tail < t.size() && t.at(t.size() - 1 - tail) == QLatin1Char(' '))
            ++tail;
    }
    if (!m_runs.isEmpty() && !m_runs.last().image && m_runs.last().format == format) {
        m_runs.last().text += t;
        m_rawTail = tail == t.size() ? m_rawTail + tail : tail;
    } else {
        m_runs.append(Run {t, format, false});
        m_rawTail = tail;
    }
}

void RtfBuilder::addImage(const QTextImageFormat &format)
{
    m_runs.append(Run {QString(), format, true});
    m_rawTail = 0;
}

bool RtfBuilder::paragraphHasContent() const { return !m_runs.isEmpty(); }

RtfBuilder::Paragraph RtfBuilder::takeParagraph(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    if (para.inTable && m_rawTail > 0 && !m_runs.isEmpty()) {
        // Trailing raw blanks of a cell are the source's layout.
        QString &last = m_runs.last().text;
        last.chop(qMin<qsizetype>(m_rawTail, last.size()));
        if (last.isEmpty() && !m_runs.last().image)
            m_runs.removeLast();
    }
    m_rawTail = 0;
    Paragraph p {para, markFormat, m_runs};
    m_runs.clear();
    return p;
}

void RtfBuilder::writeParagraph(QTextCursor &cursor, const Paragraph &p, bool reuseBlock,
    QTextList *&lastList, RtfParaState &lastListPara)
{
    const QTextBlockFormat bf = blockFormat(p.para);
    if (reuseBlock) {
        cursor.setBlockFormat(bf);
        cursor.setBlockCharFormat(p.markFormat);
    } else {
        cursor.insertBlock(bf, p.markFormat);
    }
    if (p.para.listKind > 0) {
        if (lastList && sameList(lastListPara, p.para)) {
            lastList->add(cursor.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(p.para.listStyle));
            lf.setIndent(p.para.listIndent);
            lf.setProperty(TxProp::ListKind, p.para.listKind);
            lastList = cursor.createList(lf);
        }
        lastListPara = p.para;
    } else {
        lastList = nullptr;
    }
    for (const Run &run : p.runs) {
        if (run.image)
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
    ++m_paragraphCount;
}

void RtfBuilder::endParagraph(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    Paragraph p = takeParagraph(para, markFormat);
    if (para.inTable) {
        m_cellParagraphs.append(p);
        return;
    }
    if (!m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty())
        endRow(RtfRowDef(), {}); // cells never closed by \row
    endTable();
    writeParagraph(m_cursor, p, m_fresh, m_lastList, m_lastListPara);
    m_fresh = false;
}

void RtfBuilder::endCell(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    RtfParaState inCell = para;
    inCell.inTable = true;
    m_cellParagraphs.append(takeParagraph(inCell, markFormat));
    if (m_rowCells.size() >= MaxColumns)
        m_rowCells.last() += m_cellParagraphs;
    else
        m_rowCells.append(m_cellParagraphs);
    m_cellParagraphs.clear();
}

QTextTable *RtfBuilder::startTable(const RtfRowDef &row, int columns)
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
    return m_cursor.insertTable(1, columns, tf);
}

void RtfBuilder::endRow(const RtfRowDef &row, const QList<QColor> &colors)
{
    if (!m_cellParagraphs.isEmpty()) {
        m_rowCells.append(m_cellParagraphs);
        m_cellParagraphs.clear();
    }
    if (m_rowCells.isEmpty())
        return;
    const int columns = int(m_rowCells.size());
    if (!m_table || row.tableId != m_tableId) {
        endTable();
        m_table = startTable(row, columns);
        m_tableId = row.tableId;
    } else {
        m_table->appendRows(1);
        if (columns > m_table->columns())
            m_table->appendColumns(columns - m_table->columns());
    }
    const int r = m_table->rows() - 1;
    for (int c = 0; c < columns; ++c) {
        QTextTableCell cell = m_table->cellAt(r, c);
        QTextCursor cursor = cell.firstCursorPosition();
        QTextList *list = nullptr;
        RtfParaState listPara;
        bool first = true;
        for (const Paragraph &p : m_rowCells[c]) {
            writeParagraph(cursor, p, first, list, listPara);
            first = false;
        }
        // Qt keeps a cell's format where its first paragraph keeps the mark's format: one
        // format carries both.
        QTextCharFormat format
            = m_rowCells[c].isEmpty() ? QTextCharFormat() : m_rowCells[c].first().markFormat;
        format.merge(cellFormat(row, c, colors));
        cell.setFormat(format);
    }
    mergeRow(row, r);
    m_rowCells.clear();
    m_cursor.movePosition(QTextCursor::End);
    m_fresh = true;
    m_lastList = nullptr;
}

void RtfBuilder::finish(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    if (!m_runs.isEmpty())
        endParagraph(para, markFormat);
    if (!m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty())
        endRow(RtfRowDef(), {});
    endTable();
}

void RtfBuilder::mergeRow(const RtfRowDef &row, int r)
{
    const int columns = m_table->columns();
    while (m_mergeTop.size() < columns)
        m_mergeTop.append(VerticalMerge());
    auto def = [&row](int c) { return c < row.cells.size() ? row.cells[c] : RtfCellDef(); };
    for (int c = 0; c < columns;) {
        VerticalMerge &down = m_mergeTop[c];
        if (def(c).verticalMerged && down.top >= 0) {
            // Merged once it ends: merging row by row would cost the square of its height.
            down.bottom = r;
            c += down.span;
            continue;
        }
        endVerticalMerge(c);
        int span = 1;
        while (c + span < columns && def(c + span).merged && !def(c + span).verticalMerged)
            ++span;
        if (span > 1)
            m_table->mergeCells(r, c, 1, span);
        if (def(c).verticalFirst)
            m_mergeTop[c] = VerticalMerge{r, r, span};
        c += span;
    }
}

void RtfBuilder::endVerticalMerge(int column)
{
    VerticalMerge &down = m_mergeTop[column];
    if (m_table && down.top >= 0 && down.bottom > down.top)
        m_table->mergeCells(down.top, column, down.bottom - down.top + 1, down.span);
    down = VerticalMerge();
}

void RtfBuilder::endTable()
{
    for (int c = 0; c < m_mergeTop.size(); ++c)
        endVerticalMerge(c);
    m_mergeTop.clear();
    m_table = nullptr;
}
