#pragma once

#include <QBrush>
#include <QLineF>
#include <QRectF>
#include <QTextFormat>
#include <vector>

class QPainter;
class QTextDocument;

// Table rows that a page break cuts, drawn as a word processor draws them. Qt leaves such a row
// open at the break: on the page where it stops it draws the row's sides down to the foot of the
// body and no bottom border, and it stretches a row down there in the same way when the next row
// went whole to the next page; where the row goes on, it draws no top border. Here each part of
// the row ends at its real height, closed by its cells' bottom borders, and a part that goes on
// from the page before opens with their top borders.
// Tables with collapsed borders only (those of RTF and of the control): Qt closes the cells of a
// table with separate borders on every page itself.
class TxCutRows
{
public:
    TxCutRows() = default;
    // The rows of the document's tables cut by its pages, the body filling each page from bodyTop
    // below its top to bodyBottom above its foot. The document is laid out on its pages.
    TxCutRows(const QTextDocument &document, double bodyTop, double bodyBottom);

    bool isEmpty() const { return m_edges.empty(); }
    // Before the layout draws page `page` (from 0; the painter in document coordinates): leaves
    // out what it would draw of cut rows below their real height.
    void clip(QPainter &painter, int page) const;
    // After it: the borders that close the cut rows on that page.
    void draw(QPainter &painter, int page) const;

private:
    struct Edge
    {
        int page = 0;
        QLineF line;
        double width = 0;
        QBrush brush;
        QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    };
    struct Hidden
    {
        int page = 0;
        QRectF rect;
    };

    std::vector<Edge> m_edges;
    std::vector<Hidden> m_hidden;
    double m_pageHeight = 0;
};
