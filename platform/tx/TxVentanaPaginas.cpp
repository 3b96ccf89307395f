#include "TxVentanaPaginas.h"

#include "TxAreaCuerpo.h"
#include "TxDocument.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
int s_threshold = 100000;
// Characters a window for the pages shown reaches where no piece of the pages is known yet (past
// three times that, the caret is far from any), and the fewest a window holds before the caret
// (about two pages).
constexpr int UnknownReach = 24000;
constexpr int NearStart = 6000;
// Pages a window placed at the caret holds before it at least, and past it: the caret's page and
// the next stay whole, and the caret stays off the window's first and last two pages, where the
// window would move. A key lays out again every table after it in the window, so no more.
constexpr double PagesBeforeCaret = 2;
constexpr double PagesPastCaret = 2.7;
constexpr double CharactersPerPage = 3000; // until pieces tell

// How far down its document the line of a position is, in twips.
qreal lineMiddle(const QTextDocument *doc, const QTextCursor &c)
{
    const QTextBlock block = c.block();
    qreal y = doc->documentLayout()->blockBoundingRect(block).top();
    if (QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
        if (line.isValid())
            y += line.y() + line.height() / 2;
    }
    return y;
}
} // namespace

TxVentanaPaginas::TxVentanaPaginas(TxDocument *doc, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
{
}

TxVentanaPaginas::~TxVentanaPaginas() = default;

void TxVentanaPaginas::setThreshold(int characters) { s_threshold = characters; }

int TxVentanaPaginas::threshold() { return s_threshold; }

bool TxVentanaPaginas::wanted() const
{
    return m_doc->viewMode() != 0 && m_doc->part(TxDocument::Body)->characterCount() >= s_threshold;
}

void TxVentanaPaginas::begin()
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    m_doc->keepBodyUnlaid(true);
    m_pagesAfter = -1;
    m_knownStarts.clear();
    m_bodyBlocks = body->blockCount();
    connect(body, &QTextDocument::contentsChange, this, &TxVentanaPaginas::shiftKnownStarts,
        Qt::UniqueConnection);
    // A layout Qt has begun goes on laying the body out on its timer whatever its page size: a
    // fresh one at a null page size lays out nothing. (Done before the window is made: a new
    // layout is told to the document's listeners as a change of the whole text.)
    // (A body just loaded is unlaid already: a new layout is a pass over the whole text.)
    if (!body->pageSize().isNull()) {
        body->setPageSize(QSizeF(0, 0));
        body->setDocumentLayout(nullptr);
        TxTwips::attach(body);
    }
}

std::unique_ptr<TxVentana> TxVentanaPaginas::release()
{
    m_doc->keepBodyUnlaid(false);
    return std::move(m_window);
}

// From a start of a page a couple of pages before the caret (or the first page's) to a few pages
// past it (or past the last page).
void TxVentanaPaginas::place(int bodyPosition, int page, int untilPage)
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    const int length = body->characterCount();
    std::vector<TxInicioTramo> starts = m_doc->pieceStartsSoon();
    const bool complete = m_doc->knownPageCount() > 0 && !starts.empty();
    // The starts known to be where the pages begin now: all of them with a current count;
    // otherwise those before the window (the edits since the last count were made in it) and the
    // window's own, the later ones of the last count standing in as a guess, moved with the edits
    // since (shiftKnownStarts), until the count comes.
    const bool exactWindow = m_window && m_exact;
    const int exactTo = complete ? INT_MAX : exactWindow ? m_window->from() : 0;
    if (complete) {
        m_knownStarts = starts;
    } else {
        m_doc->pageCountSoon(); // the pieces come with the count
        starts.assign(1, TxInicioTramo {0, 1, 0, 0});
        for (const TxInicioTramo &known : m_knownStarts) {
            const bool inside
                = exactWindow && known.position >= m_window->from() && known.position < m_window->end();
            if (known.position > 0 && !inside)
                starts.push_back(known);
        }
        if (exactWindow && m_window->from() > 0)
            starts.push_back({m_window->from(), m_firstPage, m_startY,
                m_windowLines.position == m_window->from() ? m_windowLines.lines : -1});
        std::sort(starts.begin(), starts.end(),
            [](const TxInicioTramo &a, const TxInicioTramo &b) { return a.position < b.position; });
    }
    // A window for pages begins where the first of them begins, its top included (a start in the
    // middle of a page leaves what stands above it to the window before).
    size_t i = 0;
    auto before = [&](const TxInicioTramo &s) {
        return page > 0 ? s.page < page || (s.page == page && startsAtPageTop(s))
                        : s.position <= bodyPosition;
    };
    while (i + 1 < starts.size() && before(starts[i + 1]))
        ++i;
    // What a page holds about the caret, as the starts around it tell: windows reach by pages.
    double perPage = CharactersPerPage;
    const size_t low = i >= 4 ? i - 4 : 0;
    const size_t high = std::min(starts.size() - 1, i + 4);
    if (starts[high].page > starts[low].page)
        perPage
            = double(starts[high].position - starts[low].position) / (starts[high].page - starts[low].page);
    else if (starts[i].page > 1 && starts[i].position > 0)
        perPage = double(starts[i].position) / (starts[i].page - 1);
    else if (m_window && pages() > 2) // before any count: what the window's pages held
        perPage = double(m_window->end() - m_window->from()) / (pages() - 1);
    const int nearStart = std::max(NearStart, int(PagesBeforeCaret * perPage));
    const int reach = int(PagesPastCaret * std::max(1.0, perPage));
    while (page <= 0 && i > 0 && bodyPosition - starts[i].position < nearStart)
        --i;
    TxInicioTramo from = starts[i];
    m_exact = from.position <= exactTo;
    if (!m_exact)
        from.position = TxVentana::elementStart(body, from.position);
    // Far past any piece known, a window's first page is guessed from the characters a page held
    // so far, until the count tells where it really begins: from a window guessed past the same
    // piece, where the screen numbered its pages, so that the pages shown keep their numbers.
    const TxInicioTramo guessed {m_window ? m_window->from() : 0, m_firstPage, 0};
    const bool fromGuessed = !complete && m_window && !exactWindow && guessed.position > from.position
        && (page <= 0 || guessed.page <= page);
    const TxInicioTramo base = fromGuessed ? guessed : from;
    // (At as many characters a page as the guess it goes on from: one line through both.)
    const double guessedPerPage = fromGuessed && guessed.page > from.page
        ? double(guessed.position - from.position) / (guessed.page - from.page)
        : perPage;
    const auto guessAt = [&](int position) {
        const int at = TxVentana::elementStart(body, std::clamp(position, 0, length - 1));
        from = {at, base.page + int(std::floor((at - base.position) / std::max(1.0, guessedPerPage))), 0};
        m_exact = false;
    };
    if (!complete && page <= 0 && bodyPosition - from.position > 3 * UnknownReach)
        guessAt(bodyPosition - nearStart); // where the caret is
    else if (!complete && page > 0 && (page - base.page) * guessedPerPage > UnknownReach)
        guessAt(std::min(base.position + int((page - base.page) * guessedPerPage),
            length - int((PagesPastCaret + 1) * guessedPerPage))); // where the pages shown are
    // The window ends at the first piece that begins a couple of pages past the pages shown, or,
    // placed at the caret, a few pages past it: a key lays out again what follows it in the
    // window, no more.
    size_t j = i + 1;
    while (j < starts.size()
        && (page > 0 ? starts[j].page <= std::max(page, untilPage) + 1
                     : starts[j].position <= bodyPosition + reach))
        ++j;
    int end = length;
    m_guessedEnd = false;
    if (j < starts.size()) {
        end = complete ? starts[j].position : TxVentana::elementStart(body, starts[j].position);
        if (page <= 0 && bodyPosition + reach < end)
            end = TxVentana::elementEnd(body, bodyPosition + reach);
    } else if (!complete) {
        // Past the pieces known so far, a window for the pages shown reaches far enough for the
        // scroll to go a good way down before the count comes; one at the caret, a few pages
        // past it, at the characters a page holds as far as is known (a key lays out again every
        // table after it in the window).
        const int until = page > 0 ? from.position + UnknownReach
                                   : std::max(from.position, bodyPosition)
                + std::max(NearStart, int((PagesPastCaret + 1) * perPage));
        end = until >= length - 1 ? length : TxVentana::elementEnd(body, until);
        m_guessedEnd = page > 0;
    }
    if (end <= from.position)
        end = TxVentana::elementEnd(body, from.position);
    // Without a count, the pages after the window are what the window before left after it: the
    // document keeps as many pages wherever the window goes.
    // (A window before the count that does not reach the end knows nothing of the pages after it.)
    const int pagesBefore = m_window && (m_pagesAfter >= 0 || m_window->end() >= length) ? totalPages() : -1;
    std::unique_ptr<TxVentana> old = std::move(m_window);
    m_window = std::make_unique<TxVentana>(body, from.position, end, layoutAt(from.startY));
    m_firstPage = from.page;
    // A guessed window that reaches the end ends on the last page the screen had.
    if (!m_exact && end >= length && pagesBefore > 0)
        m_firstPage = std::max(1, pagesBefore - pages() + 1);
    m_startY = from.startY;
    noteWindowLines(m_exact ? from.lines : -1);
    connect(m_window.get(), &TxVentana::remade, this, &TxVentanaPaginas::onRemade);
    onRemade();
    // The pages after the window, as far as the count of the body as it is tells them.
    const int known = m_doc->knownPageCount();
    if (known > 0)
        m_pagesAfter = std::max(0, known - lastPage());
    else if (pagesBefore > 0)
        m_pagesAfter = std::max(0, pagesBefore - lastPage());
    else if (!old)
        m_pagesAfter = -1;
    // old's document goes here, after whatever showed it has let go of it
}

void TxVentanaPaginas::onRemade()
{
    m_window->document()->setUndoRedoEnabled(false); // the body keeps the history
    m_shownAnchor = m_shownPosition = -1;
    emit windowChanged();
}

void TxVentanaPaginas::retakeFromBody()
{
    if (m_window && !m_window->followsBody())
        m_window->remake();
}

// Whether a window from a start holds the top of the start's page: the start's first line
// stands where a paragraph at the top of a page would.
bool TxVentanaPaginas::startsAtPageTop(const TxInicioTramo &start) const
{
    const QTextBlock block = m_doc->part(TxDocument::Body)->findBlock(start.position);
    const double margin
        = block.isValid() ? TxTwips::fromFormat(std::max(0.0, block.blockFormat().topMargin())) : 0;
    return start.position == 0 || start.startY - TxAreaCuerpo::of(*m_doc).top - margin <= 1;
}

bool TxVentanaPaginas::countCame()
{
    if (m_doc->knownPageCount() > 0)
        m_knownStarts = m_doc->pieceStartsSoon();
    // (A window made before any piece was known may hold far more than a few pieces; one for the
    // pages shown reached a guess of characters down, which may be tens of pages of a dense
    // table: a key on its first page, where the user types first, would lay all of them out.)
    const bool wide = m_window && m_window->end() - m_window->from() > 10 * UnknownReach;
    const bool again = m_window && m_doc->knownPageCount() > 0 && (!m_exact || wide || m_guessedEnd);
    if (!again && m_window && m_doc->knownPageCount() > 0)
        noteWindowLines(exactLinesBefore(m_window->from()));
    return again;
}

// A window's pages are laid out as the pager lays out its pieces.
TxVentanaLayout TxVentanaPaginas::layoutAt(double startY) const
{
    const TxAreaCuerpo area = TxAreaCuerpo::of(*m_doc);
    return {QSizeF(m_doc->pageWidth(), m_doc->pageHeight()), qreal(m_doc->pageMarginL()), area.top,
        qreal(m_doc->pageMarginR()), area.bottom, startY};
}

bool TxVentanaPaginas::laidOutAsPages() const
{
    const QTextDocument *shown = m_window->document();
    const QTextFrameFormat f = shown->rootFrame()->frameFormat();
    const TxVentanaLayout now = layoutAt(m_startY);
    const auto differs
        = [](qreal format, qreal twips) { return std::abs(TxTwips::fromFormat(format) - twips) > 0.5; };
    return shown->pageSize() == now.pageSize && !differs(f.leftMargin(), now.left)
        && !differs(f.rightMargin(), now.right) && !differs(f.topMargin(), now.top)
        && !differs(f.bottomMargin(), now.bottom);
}

// The pieces of the last count follow the edits made since, as a guess of where they begin now
// until the next count.
void TxVentanaPaginas::shiftKnownStarts(int position, int removed, int added)
{
    if (position == 0 && removed == 0 && added == m_doc->part(TxDocument::Body)->characterCount())
        return; // a new layout, told as the whole text added (see TxVentana)
    const int blocks = m_doc->part(TxDocument::Body)->blockCount();
    const int paragraphs = blocks - std::exchange(m_bodyBlocks, blocks);
    for (TxInicioTramo &start : m_knownStarts)
        shiftStart(start, position, removed, added, paragraphs);
    shiftStart(m_windowLines, position, removed, added, paragraphs);
}

// --- Pages ------------------------------------------------------------------------------------------

int TxVentanaPaginas::pages() const { return m_window ? std::max(1, m_window->document()->pageCount()) : 1; }

bool TxVentanaPaginas::reachesEnd() const
{
    return m_window->end() >= m_doc->part(TxDocument::Body)->characterCount();
}

int TxVentanaPaginas::lastPage() const
{
    return m_firstPage + pages() - (reachesEnd() || pages() == 1 ? 1 : 2);
}

int TxVentanaPaginas::totalPages()
{
    const int last = lastPage();
    if (reachesEnd())
        return last;
    const int known = m_doc->knownPageCount();
    if (known > 0) {
        m_pagesAfter = std::max(0, known - last);
        return std::max(known, last);
    }
    m_doc->pageCountSoon();
    return last + std::max(0, m_pagesAfter);
}

bool TxVentanaPaginas::holdsPages(int top, int bottom) const
{
    const bool topWhole = startsAtPageTop({m_window->from(), m_firstPage, m_startY});
    return top >= m_firstPage + (topWhole ? 0 : 1) && bottom <= lastPage();
}

int TxVentanaPaginas::pageOf(int bodyPosition) const
{
    if (m_window->holds(bodyPosition))
        return m_firstPage - 1 + pageInWindow(bodyPosition);
    return pageOutside(bodyPosition);
}

// The page of the window (from 1) the line of a body position it holds is on.
int TxVentanaPaginas::pageInWindow(int bodyPosition) const
{
    QTextDocument *shown = m_window->document();
    QTextCursor c(shown);
    c.setPosition(
        std::clamp(m_window->toWindow(bodyPosition), m_window->lead(), shown->characterCount() - 1));
    const qreal y = lineMiddle(shown, c);
    const qreal page = shown->pageSize().height();
    return page > 0 ? int(std::floor(y / page)) + 1 : 1;
}

// The pager's piece that holds the position is laid out on its own to tell (once for a position
// and a text).
int TxVentanaPaginas::pageOutside(int bodyPosition) const
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    if (m_outsidePage.revision == body->revision() && m_outsidePage.position == bodyPosition)
        return m_outsidePage.page;
    const std::vector<TxInicioTramo> starts = m_doc->pieceStartsSoon();
    int page = 1;
    if (!starts.empty() && m_doc->knownPageCount() > 0) {
        size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1].position <= bodyPosition)
            ++i;
        const int end = i + 1 < starts.size() ? starts[i + 1].position : body->characterCount();
        TxVentana piece(body, starts[i].position, end, layoutAt(starts[i].startY));
        const QTextDocument *laid = piece.document();
        QTextCursor c(const_cast<QTextDocument *>(laid));
        c.setPosition(std::clamp(piece.toWindow(bodyPosition), piece.lead(), laid->characterCount() - 1));
        page = starts[i].page + int(std::floor(lineMiddle(laid, c) / laid->pageSize().height()));
        // (The line comes with the page: the status bar asks for both.)
        const QTextBlock block = c.block();
        int line = 0;
        if (QTextLayout *layout = block.layout()) {
            const QTextLine at = layout->lineForTextPosition(c.positionInBlock());
            if (at.isValid())
                line = at.lineNumber();
        }
        m_outsidePage = {body->revision(), bodyPosition, page,
            starts[i].lines < 0
                ? -1
                : starts[i].lines + linesFrom(laid->findBlock(piece.lead()), block) + line + 1};
        return page;
    } else {
        // Until the count comes: where the piece that held it began at the last count.
        for (const TxInicioTramo &start : m_knownStarts)
            if (start.position <= bodyPosition)
                page = start.page;
        return page;
    }
}

// --- The caret ------------------------------------------------------------------------------------

QTextCursor TxVentanaPaginas::toShown(const QTextCursor &body) const
{
    QTextDocument *shown = m_window->document();
    const int first = m_window->lead();
    const int last = shown->characterCount() - 1;
    QTextCursor c(shown);
    c.setPosition(std::clamp(m_window->toWindow(body.anchor()), first, last));
    c.setPosition(std::clamp(m_window->toWindow(body.position()), first, last), QTextCursor::KeepAnchor);
    return c;
}

QTextCursor TxVentanaPaginas::fromShown(const QTextCursor &shown) const
{
    QTextCursor c(m_doc->partForView(TxDocument::Body));
    const int first = m_window->lead();
    c.setPosition(m_window->toBody(std::max(first, shown.anchor())));
    c.setPosition(m_window->toBody(std::max(first, shown.position())), QTextCursor::KeepAnchor);
    return c;
}

bool TxVentanaPaginas::caretMoved(const QTextCursor &caret)
{
    const bool moved = caret.anchor() != m_caretAnchor || caret.position() != m_caretPosition;
    m_caretAnchor = caret.anchor();
    m_caretPosition = caret.position();
    return moved;
}

bool TxVentanaPaginas::wantsPlaceAt(int position, bool now, bool moved) const
{
    const bool held = m_window->holds(position);
    const bool known = m_doc->knownPageCount() > 0;
    return (now && (!held || nearEdge(position))) || (!held && moved && known);
}

// Whether the position stands on the first or the last pages of the window.
bool TxVentanaPaginas::nearEdge(int bodyPosition) const
{
    if (!m_window->holds(bodyPosition))
        return true;
    const int page = pageInWindow(bodyPosition);
    return (m_window->from() > 0 && page <= 1) || (!reachesEnd() && page >= pages() - 1);
}

void TxVentanaPaginas::noteShown(const QTextCursor &shown)
{
    m_shownAnchor = shown.anchor();
    m_shownPosition = shown.position();
}

std::optional<QTextCursor> TxVentanaPaginas::takeShown(
    QTextCursor shown, const QTextCursor &held, bool extending, bool waiting)
{
    // What the item shows of a selection reaching past the window is not the selection.
    if (shown.anchor() == m_shownAnchor && shown.position() == m_shownPosition)
        return std::nullopt;
    if (waiting && m_shownAnchor < 0)
        return std::nullopt; // a window just made, not shown the caret yet
    // A selection being extended keeps its anchor, which the item shows at the window's edge
    // when the window does not hold it.
    const bool keepAnchor = extending && shown.anchor() == m_shownAnchor;
    noteShown(shown);
    shown = fromShown(shown);
    if (keepAnchor) {
        const int position = shown.position();
        shown.setPosition(held.anchor());
        shown.setPosition(position, QTextCursor::KeepAnchor);
    }
    m_caretAnchor = shown.anchor();
    m_caretPosition = shown.position();
    return shown;
}
