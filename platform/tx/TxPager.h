#pragma once

#include "TxContent.h"
#include "TxCutRows.h"
#include "TxInicioTramo.h"
#include "platform/Progress.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextBlock>
#include <QThreadPool>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;
class QTextFrame;

// The document laid out on pages: a copy of the body paginated at the page size, with the header
// and footer drawn on every page at their distances from the edges, paragraph frames drawn around
// their paragraphs and a page-number field (kind 3) showing each page's number.
// The pager works on copies: later edits of the document do not reach it. Lengths are twips;
// pages count from 1.
//
// Qt lays text out in 26.6 fixed point: one layout of a body in twips overflows near 1,990 A4
// pages, and its cost grows faster than the document. The body is therefore laid out in pieces
// of a bounded size, each a document of its own, one taking over from the next at a paragraph
// on the previous piece's last page, at the height where that paragraph stood there.
class TxPager
{
public:
    // Characters of the body a piece starts with; a piece grows when it does not fill two pages.
    static constexpr int DefaultPieceCharacters = 30000;
    // Those of the pieces laid out between the window's events (a preview's pages): about a third
    // of a default piece's time each.
    static constexpr int ShownPieceCharacters = 12000;

    // The layout reports how far it is through the body, piece by piece; a cancel leaves the
    // pager unfinished (canceled()), fit only to be thrown away.
    explicit TxPager(const TxContent &content, int pieceCharacters = DefaultPieceCharacters,
        Progress &progress = Progress::none());
    // A pager whose pages are laid out a piece at a time, by layOutMore(), so that the first ones
    // can be shown before the whole body is laid out. It reads the body until laidOut(): whoever
    // made it keeps that body alive and unchanged meanwhile, or lets the pager go.
    // `expectedPages`, when known, is what page-count fields show meanwhile.
    static std::unique_ptr<TxPager> growing(
        const TxContent &content, int expectedPages = 0, int pieceCharacters = DefaultPieceCharacters);
    // Lays out the next piece; false once the body is laid out whole (or no further: tooLong(),
    // canceled()).
    bool layOutMore(Progress &progress = Progress::none());
    // The characters the pieces laid out from here on start with. The pages are the same whatever
    // the size; a smaller piece is a shorter stop of the window's thread, and costs a little more
    // in all (each piece lays out again the part of a page the one before left).
    void setPieceCharacters(int characters);
    // Lays a piece out with Qt's layout a quarter of its text at a time, `between(k)` called after
    // the copy (k = 0) and after each of the first three quarters: false from it stops there.
    // Qt's layout goes on from where it stopped, so the pages are those of one layout in a go;
    // on the window's thread each quarter is a fraction of the stop one piece would be.
    static bool layOutByQuarters(const QTextDocument &piece, const std::function<bool(int)> &between);
    bool laidOut() const { return m_laidOut; }
    // The pages that may be drawn as they will stay: all of them once laid out.
    int readyPages() const;
    ~TxPager();
    TxPager(const TxPager &) = delete;
    TxPager &operator=(const TxPager &) = delete;

    // The pages laid out so far (the whole count once laidOut()).
    int pageCount() const;
    // Where each piece laid out so far begins, and where on each of its pages a piece could begin
    // (see TxInicioTramo), in the order of the text.
    using PieceStart = TxInicioTramo;
    std::vector<PieceStart> pieceStarts() const;
    // The page count and where each piece begins, as a pager of the content would have them, laid
    // out without keeping the pages: each piece is let go of once the next one's start is known,
    // so that counting a long body holds one piece at a time rather than all its pages.
    struct Count
    {
        int pages = 1;
        std::vector<PieceStart> starts;
    };
    static Count count(const TxContent &content, int pieceCharacters = DefaultPieceCharacters,
        Progress &progress = Progress::none());
    // A part of the body too long to lay out even on its own (one table or paragraph of some
    // thousands of pages): the pages before it are laid out, and printing or a PDF is refused.
    bool tooLong() const { return m_tooLong; }
    bool canceled() const { return m_canceled; }
    QSizeF pageSize() const; // twips
    QRectF bodyRect() const; // the area of a page the body fills, twips

    // Draws a page with the painter's unit being one twip and the page's corner at the origin.
    void drawPage(QPainter &painter, int page) const;
    // Draws a page at zoomPercent onto a painter whose device has its own resolution.
    void printPage(QPainter &painter, int page, double zoomPercent = 100) const;
    // Pages from..to, copies times, each on a sheet of its own at zoomPercent; the device gets the
    // page size. Each sheet is a step of `progress`; a cancel stops before the next sheet and
    // answers false (what the device has by then is the caller's to throw away).
    bool print(QPagedPaintDevice &device, int from, int to, int copies = 1,
        Progress &progress = Progress::none(), double zoomPercent = 100) const;
    // Writes the pages to a PDF file; the file appears whole or not at all, and not at all after
    // a cancel. A long document is drawn on several threads at once (see pdfInParallel) unless
    // `threads` is 1; 0 lets the pager choose.
    bool printToPdf(const QString &path, int from = 1, int to = -1, QString *error = nullptr, int threads = 0,
        Progress &progress = Progress::none()) const;
    // Lays out what is left of the body and writes the whole document to a PDF file, as
    // printToPdf does, drawing the pages of each piece on other threads while the next pieces are
    // laid out. A cancel or a body too long to lay out writes nothing; canceled() and tooLong()
    // tell which.
    bool layOutToPdf(const QString &path, QString *error = nullptr, int threads = 0,
        Progress &progress = Progress::none());
    // Whether the last of those two failed on a thread that drew pages (see WorkAside): their
    // error is then what that failure tells the user.
    bool failedAside() const { return m_failedAside; }
    // The pages the threads of the last of those two drew once told to stop: each ends the page
    // it is drawing, and draws no other.
    int pagesDrawnAfterStop() const { return m_drawnAfterStop; }
    // A page as an image, zoom 1.0 being its real size on a 96-dpi screen.
    QImage renderPage(int page, double zoom) const;

    // A copy of a document's body, parts and page that another thread may lay out: made on the
    // thread the original lives in, read only by the pager built from it. That pager must not
    // outlive the thread that built it: the font faces Qt opens for a layout belong to the
    // thread and are closed when it ends, and drawing the pages afterwards would read them.
    static std::shared_ptr<TxContent> copyContent(const TxContent &content);

    // A copy of a header or footer whose page-number and page-count fields read `page` and
    // `pages`, laid out in twips; none when the part holds no such field.
    static std::unique_ptr<QTextDocument> numberedCopy(const QTextDocument *part, int page, int pages);

private:
    struct FrameBox
    {
        QRectF rect; // around the text, in body coordinates (twips)
        int style = 0;
        int lineWidth = 0;
        bool joinAbove = false;
        bool joinBelow = false;
    };

    // A piece of the body laid out on its own: its layout page 1 is the document's firstPage.
    // Below cutY on its last page the next piece takes over.
    struct Piece
    {
        std::unique_ptr<QTextDocument> doc;
        int firstPage = 1;
        int pages = 1;
        double cutY = -1;
        int firstPosition = 0; // in the body
        double startY = 0;
        int firstLines = 0; // the body's lines before it
        std::vector<TxInicioTramo> pageStarts; // of its pages after the first, as pieces would begin
        std::vector<FrameBox> frames;
        TxCutRows cutRows;
    };

    // Header, first header, footer, first footer as drawn: the pager's own or a thread's copies.
    using Parts = std::array<const QTextDocument *, 4>;

    // A copy of a header or footer to draw; from page 1 on, its page fields show `page` and `pages`.
    std::unique_ptr<QTextDocument> preparePart(const QTextDocument *source, int page, int pages) const;
    Parts ownParts() const;
    const QTextDocument *partForPage(const Parts &parts, int kindHeader, int kindFirst, int page) const;
    // With `only`, the page is drawn from those pieces alone, and nothing else of the layout is
    // read: another thread may be laying out further pieces meanwhile.
    using PieceList = std::vector<const Piece *>;
    void drawPageWith(QPainter &painter, int page, const Parts &parts, const PieceList *only = nullptr) const;
    void printPageWith(QPainter &painter, int page, double zoomPercent, const Parts &parts,
        const PieceList *only = nullptr) const;
    // Before each sheet `next` hears how many are drawn; false stops the drawing.
    using NextSheet = std::function<bool(int drawn)>;
    bool printPages(QPagedPaintDevice &device, const std::vector<int> &pages, const Parts &parts,
        const NextSheet &next, double zoomPercent = 100, const PieceList *only = nullptr) const;
    // Sheet after sheet on one thread, each a step of `progress` saying "página n de N".
    static NextSheet stepsOf(Progress &progress, int sheets, const QString &pattern);
    static QString sheetOf(const QString &pattern, int sheet, int sheets);
    class PdfJobs;
    // False when the pages are not drawn in parallel, or a thread failed (`failure` says how).
    bool pdfInParallel(
        int from, int to, int threads, QByteArray *pdf, Progress &progress, QString *failure) const;
    bool picturesInside() const;
    // A failure of a drawing thread: false, with its message as the error.
    bool failAside(const QString &failure, QString *error) const;
    TxPager(const TxContent &content, int pieceCharacters, int expectedPages);
    void startLayout(const QTextDocument *body, int pieceCharacters);
    int pagesForFields() const;
    std::unique_ptr<QTextDocument> layPiece(
        const QTextDocument *body, int from, int to, bool whole, double startY, int firstElement) const;
    static void setRootMargins(QTextDocument *doc, double left, double top, double right, double bottom);
    static void splitAtFormFeeds(QTextDocument *doc);
    static void keepBreaksOutOfTables(QTextDocument *doc);
    static void prepareFrames(QTextDocument *doc);
    static void fitTallLines(QTextDocument *doc, double bodyHeight);
    void collectFrames(Piece &piece) const;
    // Adds a laid-out piece: with what drawing it needs, or, when only counting, without its pages.
    void keepPiece(Piece piece);
    static void drawFrames(QPainter &painter, const std::vector<FrameBox> &frames, const QRectF &clip);

    // The threads that draw the PDF's pages, kept between exports of the same pages.
    mutable std::unique_ptr<QThreadPool> m_drawers;
    mutable bool m_failedAside = false;
    mutable int m_drawnAfterStop = 0;
    TxPageSettings m_page;
    int m_kinds = 0;
    double m_textWidth = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    std::deque<Piece> m_pieces; // a piece stays where it is while the next are laid out
    std::unique_ptr<QTextDocument> m_parts[4]; // header, first header, footer, first footer
    int m_pageCount = 1;
    bool m_tooLong = false;
    bool m_canceled = false;
    bool m_keepPages = true; // false while only counting

    // One child of the body's root frame: a paragraph or a whole table, by its characters.
    struct PieceElement
    {
        int start = 0;
        int end = 0;
        bool paragraph = false;
    };
    // Where the layout goes on: the next piece's first element, page and height on it.
    struct NextPiece
    {
        int element = 0;
        int page = 1;
        double startY = 0;
        int lines = 0;
        int target = 1;
        bool mayGrow = true;
    };
    const QTextDocument *m_body = nullptr; // until laid out
    int m_pieceCharacters = DefaultPieceCharacters;
    // The body's elements as far as the layout has needed them: a long body's whole list takes a
    // while to make, which the first pages need not wait for.
    std::vector<PieceElement> m_elements;
    // The body's paragraphs and tables in order, from where the list stopped.
    struct ElementWalk
    {
        explicit ElementWalk(const QTextDocument *doc);
        bool next(PieceElement &element); // false once there are no more
        const QTextDocument *doc;
        const QList<QTextFrame *> frames;
        int nextFrame = 0; // the next child frame, in the order of the text
        int nextStart;
        QTextBlock b;
        int at = 0;
    };
    std::unique_ptr<ElementWalk> m_walk; // none once the list is whole
    // Whether element `index` exists, the list made as far as that.
    bool hasElement(int index);
    NextPiece m_next;
    bool m_laidOut = false;
    int m_expectedPages = 0;
};
