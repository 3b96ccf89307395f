#include "TxCutRows.h"

#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// One side of a cell as Qt draws it in a table with collapsed borders. Widths are twips; a side
// without a style still takes its width from the cell's padding, as in Qt.
struct Side
{
    double width = 0;
    QBrush brush = Qt::black;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
};

Side sideOf(const QTextTable *table, const QTextTableCellFormat &cell, QTextFormat::Property width,
    QTextFormat::Property style, QTextFormat::Property brush)
{
    Side side;
    if (cell.hasProperty(style)) {
        side.style = QTextFrameFormat::BorderStyle(cell.intProperty(style));
        side.width = TxTwips::fromFormat(cell.hasProperty(width) ? cell.doubleProperty(width) : 3.0);
        if (cell.brushProperty(brush).style() != Qt::NoBrush)
            side.brush = cell.brushProperty(brush);
    } else if (table->format().border() >= 1) {
        // The grid Qt draws around cells without borders of their own in a table with a border.
        side.style = QTextFrameFormat::BorderStyle_Solid;
        side.width = TxTwips::fromFormat(1);
        if (table->format().borderBrush().style() != Qt::NoBrush)
            side.brush = table->format().borderBrush();
    }
    return side;
}

// Padding as Qt lays a cell out: the cell's own, else the table's, and half the border.
double padding(const QTextTable *table, const QTextTableCellFormat &cell, QTextFormat::Property property,
    const Side &side)
{
    const double own
        = cell.hasProperty(property) ? cell.doubleProperty(property) : table->format().cellPadding();
    return TxTwips::fromFormat(own) + side.width / 2;
}

// The space a line takes in the layout, from where it starts to where the next line goes on: Qt
// sets a line of minimum height at the foot of its space and a line of fixed height at four
// fifths of it.
std::pair<double, double> lineSpace(const QTextBlockFormat &format, const QTextLine &line)
{
    const double advance = format.lineHeight(line.height(), TxTwips::PerFormatUnit);
    double top = line.y();
    if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        top -= advance - line.height();
    else if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        top += line.ascent() + std::max(0.0, line.leading()) - advance * 4 / 5;
    return {top, top + advance};
}

// What one row shows on one page: from the top of its first line to the foot of its last.
struct Part
{
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
};

struct Cell
{
    double left = 0;
    double right = 0;
    Side top;
    Side bottom;
    Side leftSide;
    Side rightSide;
};

struct Row
{
    std::vector<Cell> cells;
    std::map<int, Part> parts; // by page
};

// A row's lines by page. Its cells' borders and paddings too where `withBorders`; without them
// only which pages it stands on is right, which is all most rows need: a cell's format is
// worked out anew at each call, and a long table has many.
Row rowOf(const QTextDocument &doc, QTextTable *table, int r, double pageHeight, bool withBorders)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    Row row;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        // A cell merged across rows belongs to none of them alone.
        if (cell.row() != r || cell.column() != c || cell.rowSpan() > 1)
            continue;
        const QTextTableCellFormat own
            = withBorders ? cell.format().toTableCellFormat() : QTextTableCellFormat();
        Cell box;
        double padTop = 0;
        double padBottom = 0;
        if (withBorders) {
            box.top = sideOf(table, own, QTextFormat::TableCellTopBorder,
                QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush);
            box.bottom = sideOf(table, own, QTextFormat::TableCellBottomBorder,
                QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush);
            box.leftSide = sideOf(table, own, QTextFormat::TableCellLeftBorder,
                QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush);
            box.rightSide = sideOf(table, own, QTextFormat::TableCellRightBorder,
                QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush);
            padTop = padding(table, own, QTextFormat::TableCellTopPadding, box.top);
            padBottom = padding(table, own, QTextFormat::TableCellBottomPadding, box.bottom);
        }
        bool first = true;
        for (QTextBlock b = doc.findBlock(cell.firstPosition());
             b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
            const QTextLayout *lines = b.layout();
            if (!lines || lines->lineCount() == 0)
                continue;
            const QRectF rect = layout->blockBoundingRect(b);
            const QTextBlockFormat paragraph = b.blockFormat();
            if (first && withBorders) {
                // The first paragraph stands at the cell's text edge, and its lines end at the
                // other less the paragraph's right margin.
                const QTextLine line = lines->lineAt(0);
                box.left = rect.left() - padding(table, own, QTextFormat::TableCellLeftPadding, box.leftSide);
                box.right = rect.left() + line.x() + line.width() + paragraph.rightMargin()
                    + padding(table, own, QTextFormat::TableCellRightPadding, box.rightSide);
            }
            first = false;
            for (int i = 0; i < lines->lineCount(); ++i) {
                const auto [top, bottom] = lineSpace(paragraph, lines->lineAt(i));
                const double lineTop = rect.top() + top;
                double lineBottom = rect.top() + bottom;
                if (i == lines->lineCount() - 1)
                    lineBottom += TxTwips::fromFormat(std::max(0.0, paragraph.bottomMargin()));
                Part &part = row.parts[int(std::floor(lineTop / pageHeight))];
                part.top = std::min(part.top, lineTop - padTop);
                part.bottom = std::max(part.bottom, lineBottom + padBottom);
            }
        }
        if (!first)
            row.cells.push_back(box);
    }
    return row;
}

int firstPage(const Row &row) { return row.parts.empty() ? -1 : row.parts.begin()->first; }

}

TxCutRows::TxCutRows(const QTextDocument &document, double bodyTop, double bodyBottom)
    : m_pageHeight(document.pageSize().height())
{
    if (!(m_pageHeight > 0))
        return;
    // A cell's border across the row at height y, over the ends of the cell's side borders.
    const auto addEdge = [this](int page, const Cell &cell, double y, const Side &side) {
        const QLineF line(cell.left - cell.leftSide.width / 2, y, cell.right + cell.rightSide.width / 2, y);
        m_edges.push_back({page, line, side.width, side.brush, side.style});
    };
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || !table->format().borderCollapse())
            continue;
        // The table's own margins (the room beside it, see TxTableSpacing) are not its rows'.
        const QTextTableFormat tf = table->format();
        const QRectF tableRect
            = layout->frameBoundingRect(table).adjusted(0, TxTwips::fromFormat(std::max(0.0, tf.topMargin())),
                0, -TxTwips::fromFormat(std::max(0.0, tf.bottomMargin())));
        const int tableEnd = int(std::floor((tableRect.bottom() - 1) / m_pageHeight));
        // A table on one page has no row cut and none pushed on: finding where each of its
        // paragraphs stands would tell nothing, and it is most of the work for a long document.
        if (int(std::floor(tableRect.top() / m_pageHeight)) >= tableEnd)
            continue;
        const bool headers = table->format().headerRowCount() > 0;
        std::vector<Row> rows;
        for (int r = 0; r < table->rows(); ++r)
            rows.push_back(rowOf(document, table, r, m_pageHeight, false));
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].parts.empty() || rows[r].cells.empty())
                continue;
            const int last = rows[r].parts.rbegin()->first;
            const int next = r + 1 < rows.size() ? firstPage(rows[r + 1]) : tableEnd;
            // A row on one page, with what follows it there too, is Qt's to draw.
            if (firstPage(rows[r]) == last && next <= last)
                continue;
            const Row row = rowOf(document, table, int(r), m_pageHeight, true);
            double left = std::numeric_limits<double>::max();
            double right = std::numeric_limits<double>::lowest();
            for (const Cell &cell : row.cells) {
                left = std::min(left, cell.left - cell.leftSide.width);
                right = std::max(right, cell.right + cell.rightSide.width);
            }
            for (const auto &[page, part] : row.parts) {
                const double pageTop = page * m_pageHeight;
                // Open below: the row goes on, or what follows it starts on a later page.
                if (page < last || next > page) {
                    const double y = std::min(part.bottom, pageTop + m_pageHeight - bodyBottom);
                    double widest = 0;
                    for (const Cell &cell : row.cells) {
                        widest = std::max(widest, cell.bottom.width);
                        addEdge(page, cell, y, cell.bottom);
                    }
                    m_hidden.push_back({page,
                        QRectF(QPointF(left, y + widest / 2), QPointF(right, pageTop + m_pageHeight))});
                }
                // Open above: the row went on from the page before (a repeated header closes it).
                if (page > row.parts.begin()->first && !headers) {
                    const double y = std::max(part.top, pageTop + bodyTop);
                    for (const Cell &cell : row.cells)
                        addEdge(page, cell, y, cell.top);
                }
            }
        }
    }
}

void TxCutRows::clip(QPainter &painter, int page) const
{
    QPainterPath hidden;
    for (const Hidden &h : m_hidden) {
        if (h.page == page)
            hidden.addRect(h.rect);
    }
    if (hidden.isEmpty())
        return;
    QPainterPath shown;
    shown.addRect(QRectF(-1e6, page * m_pageHeight, 2e6, m_pageHeight));
    painter.setClipPath(shown.subtracted(hidden), Qt::IntersectClip);
}

void TxCutRows::draw(QPainter &painter, int page) const
{
    for (const Edge &edge : m_edges) {
        if (edge.page != page || edge.style == QTextFrameFormat::BorderStyle_None || edge.width <= 0)
            continue;
        Qt::PenStyle style = Qt::SolidLine;
        switch (edge.style) {
        case QTextFrameFormat::BorderStyle_Dotted:
            style = Qt::DotLine;
            break;
        case QTextFrameFormat::BorderStyle_Dashed:
            style = Qt::DashLine;
            break;
        case QTextFrameFormat::BorderStyle_DotDash:
            style = Qt::DashDotLine;
            break;
        case QTextFrameFormat::BorderStyle_DotDotDash:
            style = Qt::DashDotDotLine;
            break;
        default:
            break;
        }
        if (edge.style == QTextFrameFormat::BorderStyle_Double) {
            // Two strokes of a third of the width each, with a third between them.
            const double stroke = edge.width / 3;
            painter.setPen(QPen(edge.brush, stroke, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(edge.line.translated(0, -stroke));
            painter.drawLine(edge.line.translated(0, stroke));
            continue;
        }
        painter.setPen(QPen(edge.brush, edge.width, style, Qt::FlatCap));
        painter.drawLine(edge.line);
    }
}
