#pragma once

#include "TxContent.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

// The document laid out on pages: a copy of the body paginated at the page size, with the header
// and footer drawn on every page at their distances from the edges, paragraph frames drawn around
// their paragraphs and a page-number field (kind 3) showing each page's number.
// The pager works on copies: later edits of the document do not reach it. Lengths are twips;
// pages count from 1.
class TxPager
{
public:
    explicit TxPager(const TxContent &content);
    ~TxPager();
    TxPager(const TxPager &) = delete;
    TxPager &operator=(const TxPager &) = delete;

    int pageCount() const;
    QSizeF pageSize() const; // twips
    QRectF bodyRect() const; // the area of a page the body fills, twips

    // Draws a page with the painter's unit being one twip and the page's corner at the origin.
    void drawPage(QPainter &painter, int page) const;
    // Draws a page at zoomPercent onto a painter whose device has its own resolution.
    void printPage(QPainter &painter, int page, double zoomPercent = 100) const;
    // Pages from..to, copies times, each on a sheet of its own; the device gets the page size.
    bool print(QPagedPaintDevice &device, int from, int to, int copies = 1) const;
    // Writes the pages to a PDF file; the file appears whole or not at all.
    bool printToPdf(const QString &path, int from = 1, int to = -1, QString *error = nullptr) const;
    // A page as an image, zoom 1.0 being its real size on a 96-dpi screen.
    QImage renderPage(int page, double zoom) const;

private:
    struct FrameBox
    {
        QRectF rect; // around the text, in body coordinates (twips)
        int style = 0;
        int lineWidth = 0;
        bool joinAbove = false;
        bool joinBelow = false;
    };

    std::unique_ptr<QTextDocument> preparePart(const QTextDocument *source, int page) const;
    const QTextDocument *partForPage(int kindHeader, int kindFirst, int page) const;
    double partHeight(const QTextDocument *source) const;
    void splitAtFormFeeds();
    void prepareFrames();
    void collectFrames();
    void drawFrames(QPainter &painter, const QRectF &clip) const;

    TxPageSettings m_page;
    int m_kinds = 0;
    double m_textWidth = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    std::unique_ptr<QTextDocument> m_body;
    std::unique_ptr<QTextDocument> m_parts[4]; // header, first header, footer, first footer
    std::vector<FrameBox> m_frames;
    int m_pageCount = 1;
};
