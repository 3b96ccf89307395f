// The body laid out in pieces: see TxPager.h.
#include "TxPager.h"

#include "TxContentCopier.h"
#include "TxTextDocument.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <cmath>
#include <limits>

namespace {

// 26.6 fixed point in an int reaches 2^31 / 64 units; a piece stays well below.
constexpr double SafeLayoutHeight = 25.0e6;
constexpr double MaxBorderOvershoot = 100; // twips: more than the thickest border, less than a line

// The table among the root frame's children that holds a position, if any.
const QTextTable *tableAt(const QTextDocument *doc, int position)
{
    QTextFrame *frame = doc->frameAt(position);
    while (frame && frame->parentFrame() && frame->parentFrame() != doc->rootFrame())
        frame = frame->parentFrame();
    return qobject_cast<const QTextTable *>(frame);
}

// Qt lays an empty paragraph right after a table, and one right before a table unless it has a
// background of its own, over the table's border, where it takes no room: it is out of the order
// of what goes down the page, and a piece beginning there would show it.
bool hiddenBesideTable(const QTextBlock &block)
{
    if (block.length() != 1)
        return false;
    const QTextDocument *doc = block.document();
    const int at = block.position();
    const QTextTable *above = at > 0 ? tableAt(doc, at - 1) : nullptr;
    if (above && above->lastPosition() == at - 1)
        return true;
    const QTextTable *below = tableAt(doc, at + 1);
    const QTextBlockFormat f = block.blockFormat();
    return below && below->firstPosition() == at + 1 && !f.hasProperty(QTextFormat::BackgroundBrush)
        && !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// Past the fixed-point limit positions wrap round: a layout too tall shows as one whose paragraphs
// and tables do not go down the page in order.
// A table that ends the body may reach past the height Qt gives the document (the hidden
// paragraph after it lies over its bottom border; with letters taller than their fixed lines, by
// more): by less than a page it is whole, and `reach` is how far down it goes.
bool laidOutWhole(const QTextDocument *doc, double pageHeight, double *reach)
{
    const double laid = doc->documentLayout()->documentSize().height();
    *reach = laid;
    if (!(laid > 0 && laid < SafeLayoutHeight))
        return false;
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    double previous = 0;
    double tableBottom = -1; // of a table past the end, while nothing but hidden paragraphs follows
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (!it.currentFrame() && hiddenBesideTable(it.currentBlock()))
            continue;
        if (tableBottom >= 0)
            return false;
        const QRectF r = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame())
                                           : layout->blockBoundingRect(it.currentBlock());
        // A paragraph's letters may stand higher than its lines when these have a fixed height,
        // so only where it starts counts. A layout past the limit is off by far more than that.
        if (r.top() < previous - 1 || (!it.currentFrame() && r.top() > laid + 1))
            return false;
        if (it.currentFrame() && r.bottom() > laid + MaxBorderOvershoot) {
            if (r.bottom() > laid + pageHeight)
                return false;
            tableBottom = r.bottom();
        }
        previous = r.top();
    }
    *reach = std::max(laid, tableBottom);
    return true;
}

// The lines a paragraph of a piece adds to the body's, as the status bar counts them (one for a
// paragraph not laid out); the blank paragraph that puts a piece's first line down its page is
// none of the body's.
int linesOf(const QTextBlock &block, const QTextBlock &first)
{
    if (block == first && block.userState() < 0)
        return 0;
    const QTextLayout *layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

// A piece may begin at a paragraph outside any list: a list carried into a piece of its own
// would count its items from 1 again there.
bool canStartPiece(const QTextDocument *doc, bool paragraph, int start)
{
    if (!paragraph)
        return false;
    const QTextBlock block = doc->findBlock(start);
    // Nor next to a form feed, whose page break the pager makes in its own copy.
    return !block.textList() && !block.text().contains(QChar(12))
        && !block.previous().text().contains(QChar(12)) && !hiddenBesideTable(block);
}

}

std::shared_ptr<TxContent> TxPager::copyContent(const TxContent &content)
{
    TxContentCopier copier(content, std::numeric_limits<int>::max());
    while (copier.copyMore()) { }
    return copier.take();
}

// Characters from..to of the body laid out on pages. startY > 0 is where, on the first page, the
// piece's first paragraph stands: an empty paragraph of that height goes before it. The body's
// paragraphs keep the index of their element from firstElement on as their user state.
std::unique_ptr<QTextDocument> TxPager::layPiece(
    const QTextDocument *body, int from, int to, bool whole, double startY, int firstElement) const
{
    std::unique_ptr<QTextDocument> doc
        = whole ? TxTextDocument::copyOf(body) : TxTextDocument::copyOf(body, from, to);
    // No layout until the piece is whole and at its page: a layout made at the body's page size
    // (as the copy has it) would lay out the piece's beginning, at the screen's resolution, only
    // to lay it out again at the page's.
    doc->setPageSize(QSizeF(0, 0));
    if (!whole && doc->begin().isValid()) {
        // Qt copies a paragraph's format with the paragraph mark before it, which a stretch that
        // begins with the paragraph leaves out. A piece begins outside lists: no list to carry.
        const QTextBlock first = body->findBlock(from);
        QTextCursor(doc->begin()).setBlockFormat(first.blockFormat());
        QTextCursor(doc->begin()).setBlockCharFormat(first.charFormat());
    }
    int index = firstElement;
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it, ++index) {
        if (!it.currentFrame() && it.currentBlock().isValid())
            it.currentBlock().setUserState(index);
    }
    prepareFrames(doc.get());
    fitTallLines(doc.get(), m_page.pageHeight - m_bodyTop - m_bodyBottom);
    QTextBlock first = doc->begin();
    if (!whole && first.isValid()) {
        QTextBlockFormat own = first.blockFormat();
        // The page it starts on is already the previous piece's; a break there is behind it.
        own.setPageBreakPolicy(own.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(own);
        const double space = startY - m_bodyTop - TxTwips::fromFormat(std::max(0.0, own.topMargin()));
        if (space > 1) {
            QTextCursor c(first);
            c.insertBlock(own, first.charFormat());
            QTextBlockFormat spacer;
            spacer.setLineHeight(TxTwips::toFormat(space), QTextBlockFormat::FixedHeight);
            spacer.setTopMargin(0);
            spacer.setBottomMargin(0);
            QTextCursor(doc->begin()).setBlockFormat(spacer);
            doc->begin().setUserState(-1);
        }
    }
    splitAtFormFeeds(doc.get());
    keepBreaksOutOfTables(doc.get());
    setRootMargins(
        doc.get(), m_page.marginL, m_bodyTop, m_page.pageWidth - m_page.marginL - m_textWidth, m_bodyBottom);
    TxTwips::attach(doc.get());
    doc->setPageSize(QSizeF(m_page.pageWidth, m_page.pageHeight));
    return doc;
}

void TxPager::setPieceCharacters(int characters)
{
    characters = std::max(1, characters);
    // A piece grown or cut down to fit keeps its own size.
    if (m_next.mayGrow && m_next.target == m_pieceCharacters)
        m_next.target = characters;
    m_pieceCharacters = characters;
}

bool TxPager::layOutByQuarters(const QTextDocument &piece, const std::function<bool(int)> &between)
{
    QAbstractTextDocumentLayout *layout = piece.documentLayout();
    const int length = piece.characterCount();
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Qt lays out up to the end of the paragraph asked for (of its whole table, in a cell).
        if (quarter > 0)
            layout->blockBoundingRect(piece.findBlock(int(qint64(length) * quarter / 4)));
        if (!between(quarter))
            return false;
    }
    return true;
}

void TxPager::startLayout(const QTextDocument *body, int pieceCharacters)
{
    m_body = body;
    m_pieceCharacters = std::max(1, pieceCharacters);
    m_elements.clear();
    m_walk = std::make_unique<ElementWalk>(body);
    m_next = {};
    m_next.target = m_pieceCharacters;
    m_laidOut = false;
}

TxPager::ElementWalk::ElementWalk(const QTextDocument *doc)
    : doc(doc)
    , frames(doc->rootFrame()->childFrames())
    , nextStart(frames.isEmpty() ? -1 : frames.first()->firstPosition())
    , b(doc->begin())
{
}

// Paragraph by paragraph, with each place counted on from the last, and over each table at a
// jump: Qt's own walk of a frame finds every paragraph's place and the fragment before it anew,
// which on a long body costs a fifth of a second.
bool TxPager::ElementWalk::next(PieceElement &element)
{
    if (!b.isValid())
        return false;
    if (nextStart >= 0 && at >= nextStart) {
        // The paragraph begins right after the frame's first mark: it is the frame's.
        const QTextFrame *frame = frames.at(nextFrame);
        const int end = frame->lastPosition() + 1;
        element = {nextStart - 1, end, false};
        b = doc->findBlock(end);
        at = b.isValid() ? b.position() : at;
        ++nextFrame;
        nextStart = nextFrame < frames.size() ? frames.at(nextFrame)->firstPosition() : -1;
        return true;
    }
    element = {at, at + b.length(), true};
    at += b.length();
    b = b.next();
    return true;
}

bool TxPager::hasElement(int index)
{
    while (m_walk && index >= int(m_elements.size())) {
        PieceElement element;
        if (m_walk->next(element))
            m_elements.push_back(element);
        else
            m_walk.reset();
    }
    return index < int(m_elements.size());
}

bool TxPager::layOutMore(Progress &progress)
{
    if (m_laidOut)
        return false; // the body may be gone by now
    const QTextDocument *body = m_body;
    const double height = m_page.pageHeight;
    const std::vector<PieceElement> &elements = m_elements; // made as far as needed
    const int bodyEnd = std::max(0, body->characterCount() - 1);
    int &e = m_next.element; // the first element of the next piece
    int &target = m_next.target;
    bool &mayGrow = m_next.mayGrow;
    m_canceled = false; // a layout cancelled goes on from where it stopped
    while (!m_laidOut && (hasElement(e) || m_pieces.empty())) {
        // Whole paragraphs and tables up to about `target` characters, ending before a paragraph.
        int f = e + 1;
        while (hasElement(f) && (elements[f].start - elements[e].start < target || !elements[f].paragraph))
            ++f;
        int smallest = e + 1;
        while (hasElement(smallest) && !elements[smallest].paragraph)
            ++smallest;
        const bool last = !hasElement(f);
        const bool whole = e == 0 && last;
        const int from = hasElement(e) ? elements[e].start : 0;
        const int to = last ? bodyEnd : elements[f].start - 1;
        if (!progress.advance(from, bodyEnd)) {
            m_canceled = true;
            return false;
        }
        Piece piece;
        piece.doc = layPiece(body, from, to, whole, m_next.startY, e);
        if (!layOutByQuarters(*piece.doc, [&progress](int) { return progress.breathe(); })) {
            m_canceled = true; // this piece is laid out again from its start
            return false;
        }
        piece.firstPage = m_next.page;
        piece.firstPosition = from;
        piece.startY = m_next.startY;
        piece.firstLines = m_next.lines;
        double reach = 0;
        if (!laidOutWhole(piece.doc.get(), height, &reach)) {
            if (f > smallest) {
                target = std::max(1, (elements[f - 1].start - elements[e].start) / 2);
                mayGrow = false;
                continue;
            }
            m_tooLong = true; // one paragraph or table beyond what a layout can hold
            break;
        }
        // The first paragraph a piece could begin at on each page of this one from its second on
        // (the element, the page in the piece and the height in the piece): a layout from any of
        // them lays out the pages this one does.
        struct PageStart
        {
            int element;
            int page;
            double y;
            int lines; // in the piece before it
        };
        std::vector<PageStart> pageStarts;
        QAbstractTextDocumentLayout *layout = piece.doc->documentLayout();
        int lines = 0;
        for (QTextBlock b = piece.doc->begin(); b.isValid(); b = b.next()) {
            const int k = b.userState();
            const int linesBefore = lines;
            lines += linesOf(b, piece.doc->begin());
            if (k <= e || k >= f || !canStartPiece(body, elements[k].paragraph, elements[k].start))
                continue;
            // A paragraph that did not fit keeps its place and has its lines moved to the next page.
            QTextLayout *lines = b.layout();
            const double top = layout->blockBoundingRect(b).top()
                + (lines && lines->lineCount() > 0 ? lines->lineAt(0).y() : 0);
            const int onPage = int(std::floor(top / height)) + 1;
            if (onPage > (pageStarts.empty() ? 1 : pageStarts.back().page))
                pageStarts.push_back({k, onPage, top, linesBefore});
        }
        const auto keepStarts = [&](size_t count) {
            for (size_t i = 0; i < count; ++i) {
                const PageStart &s = pageStarts[i];
                piece.pageStarts.push_back({elements[s.element].start, piece.firstPage + s.page - 1,
                    s.y - (s.page - 1) * height, piece.firstLines + s.lines});
            }
        };
        if (last) {
            piece.pages = std::max({1, piece.doc->pageCount(), int(std::ceil(reach / height))});
            keepStarts(pageStarts.size());
            keepPiece(std::move(piece));
            break;
        }
        // The next piece starts at the first paragraph on the latest page that has one starting
        // on it, from the second page on; what stands above it there stays this piece's.
        const int cutElement = pageStarts.empty() ? -1 : pageStarts.back().element;
        const int cutPage = pageStarts.empty() ? 1 : pageStarts.back().page;
        const double cutY = pageStarts.empty() ? 0 : pageStarts.back().y;
        if (cutElement < 0) {
            if (!mayGrow) {
                m_tooLong = true;
                break;
            }
            target *= 2; // not two pages yet: a longer piece
            continue;
        }
        piece.pages = cutPage;
        piece.cutY = cutY;
        keepStarts(pageStarts.size() - 1);
        keepPiece(std::move(piece));
        e = cutElement;
        m_next.page += cutPage - 1;
        m_next.startY = cutY - (cutPage - 1) * height;
        m_next.lines += pageStarts.back().lines;
        target = m_pieceCharacters;
        mayGrow = true;
        m_pageCount = m_pieces.back().firstPage + m_pieces.back().pages - 1;
        return true;
    }
    m_laidOut = true;
    m_body = nullptr;
    m_walk.reset();
    m_pageCount = m_pieces.empty() ? 1 : m_pieces.back().firstPage + m_pieces.back().pages - 1;
    return false;
}

void TxPager::keepPiece(Piece piece)
{
    if (m_keepPages) {
        collectFrames(piece);
        piece.cutRows = TxCutRows(*piece.doc, m_bodyTop, m_bodyBottom);
    } else {
        piece.doc.reset();
    }
    m_pieces.push_back(std::move(piece));
}

TxPager::Count TxPager::count(const TxContent &content, int pieceCharacters, Progress &progress)
{
    TxPager pager(content, pieceCharacters, 0);
    pager.m_keepPages = false;
    while (pager.layOutMore(progress)) { }
    return {pager.pageCount(), pager.pieceStarts()};
}

int TxPager::readyPages() const
{
    if (m_laidOut || m_pieces.empty())
        return m_laidOut ? m_pageCount : 0;
    // The last page of a piece is not whole until the next piece has laid out its lower part.
    return m_pieces.back().firstPage + m_pieces.back().pages - 2;
}

std::vector<TxPager::PieceStart> TxPager::pieceStarts() const
{
    std::vector<PieceStart> starts;
    for (const Piece &piece : m_pieces) {
        starts.push_back({piece.firstPosition, piece.firstPage, piece.startY, piece.firstLines});
        starts.insert(starts.end(), piece.pageStarts.begin(), piece.pageStarts.end());
    }
    return starts;
}
