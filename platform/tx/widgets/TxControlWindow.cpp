// The page view of a long body: a window of a few pages of it.
//
// Qt lays a paginated document out again from a change to its very end, every table after the
// change included, and one layout of a whole long body overflows its fixed point near 1,990
// pages. The page view of a long body therefore shows a window (TxVentana): a copy of the body's
// paragraphs and tables over a few of its pages, laid out on pages of its own exactly as the
// pager lays them out, and placed on the sheets of the pages it holds. The body
// itself is never laid out. The keys that change the text are made on the body, as Qt's own text
// control would make them, and the window follows; the caret's moves are the window's item's
// own. The window moves when the caret or the scroll leaves it.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
int s_windowThreshold = 100000;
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

// Qt's text control deletes with a copy of its cursor, which the deletion moves: over cells of a
// table, whose ends stay apart, the selection stays, shorter.
void deleteOnCopy(QTextCursor &cursor, bool forward)
{
    QTextCursor copy = cursor;
    if (forward)
        copy.deleteChar();
    else
        copy.deletePreviousChar();
}

// Qt's text control types what a key brings when it is text (QInputControl's rule for an editor).
bool typedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) || c == u'\t';
}
} // namespace

void TxControl::setWindowThreshold(int characters) { s_windowThreshold = characters; }

int TxControl::windowThreshold() { return s_windowThreshold; }

// A long body on pages goes through a window; a short one, or the normal layout, is shown itself.
bool TxControl::wantsWindow() const
{
    return m_doc->viewMode() != 0 && m_doc->part(TxDocument::Body)->characterCount() >= s_windowThreshold;
}

void TxControl::updateWindowing()
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    const bool want = wantsWindow();
    if (want == (m_window != nullptr))
        return;
    QGraphicsTextItem *it = item(TxDocument::Body);
    if (!want) {
        it->setDocument(body);
        m_window.reset();
        m_doc->keepBodyUnlaid(false);
        for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
                 TxDocument::Footer, TxDocument::FirstFooter})
            TxTwips::attach(m_doc->partForView(kind));
        connect(body->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TxControl::scheduleView, Qt::UniqueConnection);
        return;
    }
    m_doc->keepBodyUnlaid(true);
    m_pagesAfterWindow = -1;
    m_knownStarts.clear();
    m_bodyBlocks = body->blockCount();
    connect(body, &QTextDocument::contentsChange, this, &TxControl::shiftKnownStarts, Qt::UniqueConnection);
    // A layout Qt has begun goes on laying the body out on its timer whatever its page size: a
    // fresh one at a null page size lays out nothing. (Done before the window is made: a new
    // layout is told to the document's listeners as a change of the whole text.)
    // (A body just loaded is unlaid already: a new layout is a pass over the whole text.)
    if (!body->pageSize().isNull()) {
        body->setPageSize(QSizeF(0, 0));
        body->setDocumentLayout(nullptr);
        TxTwips::attach(body);
    }
    // The window starts where the screen is: the caret comes into it when the user acts.
    placeWindow(-1, shownPage());
}

// A window holding the body position (or, when `page` is given, the pages from `page` to
// `lastPage`) with room around it: from a start of a page a couple of pages before the caret (or
// the first page's) to a few pages past it (or past the last page).
void TxControl::placeWindow(int bodyPosition, int page, int lastPage)
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    const int length = body->characterCount();
    std::vector<TxInicioTramo> starts = m_doc->pieceStartsSoon();
    const bool complete = m_doc->knownPageCount() > 0 && !starts.empty();
    // The starts known to be where the pages begin now: all of them with a current count;
    // otherwise those before the window (the edits since the last count were made in it) and the
    // window's own, the later ones of the last count standing in as a guess, moved with the edits
    // since (shiftKnownStarts), until the count comes.
    const bool exactWindow = m_window && m_windowExact;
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
            starts.push_back({m_window->from(), m_windowPage, m_windowStartY,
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
    else if (m_window && windowPages() > 2) // before any count: what the window's pages held
        perPage = double(m_window->end() - m_window->from()) / (windowPages() - 1);
    const int nearStart = std::max(NearStart, int(PagesBeforeCaret * perPage));
    const int reach = int(PagesPastCaret * std::max(1.0, perPage));
    while (page <= 0 && i > 0 && bodyPosition - starts[i].position < nearStart)
        --i;
    TxInicioTramo from = starts[i];
    m_windowExact = from.position <= exactTo;
    if (!m_windowExact)
        from.position = TxVentana::elementStart(body, from.position);
    // Far past any piece known, a window's first page is guessed from the characters a page held
    // so far, until the count tells where it really begins: from a window guessed past the same
    // piece, where the screen numbered its pages, so that the pages shown keep their numbers.
    const TxInicioTramo guessed {m_window ? m_window->from() : 0, m_windowPage, 0};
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
        m_windowExact = false;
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
        && (page > 0 ? starts[j].page <= std::max(page, lastPage) + 1
                     : starts[j].position <= bodyPosition + reach))
        ++j;
    int end = length;
    m_windowGuessedEnd = false;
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
        m_windowGuessedEnd = page > 0;
    }
    if (end <= from.position)
        end = TxVentana::elementEnd(body, from.position);
    // Without a count, the pages after the window are what the window before left after it: the
    // document keeps as many pages wherever the window goes.
    // (A window before the count that does not reach the end knows nothing of the pages after it.)
    const int pagesBefore
        = m_window && (m_pagesAfterWindow >= 0 || m_window->end() >= length) ? totalPages() : -1;
    std::unique_ptr<TxVentana> old = std::move(m_window);
    m_window = std::make_unique<TxVentana>(body, from.position, end, windowLayout(from.startY));
    m_windowPage = from.page;
    // A guessed window that reaches the end ends on the last page the screen had.
    if (!m_windowExact && end >= length && pagesBefore > 0)
        m_windowPage = std::max(1, pagesBefore - windowPages() + 1);
    m_windowStartY = from.startY;
    noteWindowLines(m_windowExact ? from.lines : -1);
    connect(m_window.get(), &TxVentana::remade, this, &TxControl::showWindow);
    showWindow();
    // The pages after the window, as far as the count of the body as it is tells them.
    const int known = m_doc->knownPageCount();
    if (known > 0)
        m_pagesAfterWindow = std::max(0, known - windowLastPage());
    else if (pagesBefore > 0)
        m_pagesAfterWindow = std::max(0, pagesBefore - windowLastPage());
    else if (!old)
        m_pagesAfterWindow = -1;
    // old's document goes here, after the item has let go of it
}

// Whether a window from a start holds the top of the start's page: the start's first line
// stands where a paragraph at the top of a page would.
bool TxControl::startsAtPageTop(const TxInicioTramo &start) const
{
    const QTextBlock block = m_doc->part(TxDocument::Body)->findBlock(start.position);
    const double margin
        = block.isValid() ? TxTwips::fromFormat(std::max(0.0, block.blockFormat().topMargin())) : 0;
    return start.position == 0 || start.startY - bodyArea().top - margin <= 1;
}

// The count of the pages came: the sheets follow it, and a window placed before it knew where
// the pages begin is placed again where it shows.
void TxControl::onPagesReady()
{
    if (m_doc->knownPageCount() > 0)
        m_knownStarts = m_doc->pieceStartsSoon();
    // (A window made before any piece was known may hold far more than a few pieces; one for the
    // pages shown reached a guess of characters down, which may be tens of pages of a dense
    // table: a key on its first page, where the user types first, would lay all of them out.)
    const bool wide = m_window && m_window->end() - m_window->from() > 10 * UnknownReach;
    if (m_window && m_doc->knownPageCount() > 0 && (!m_windowExact || wide || m_windowGuessedEnd))
        placeKeepingScroll(shownPage());
    else if (m_window && m_doc->knownPageCount() > 0)
        noteWindowLines(exactLinesBefore(m_window->from()));
    scheduleView();
    emit pagesReady();
}

// A window's pages are laid out as the pager lays out its pieces.
TxVentana::Layout TxControl::windowLayout(double startY) const
{
    const BodyArea area = bodyArea();
    return {QSizeF(m_doc->pageWidth(), m_doc->pageHeight()), qreal(m_doc->pageMarginL()), area.top,
        qreal(m_doc->pageMarginR()), area.bottom, startY};
}

// The page of a body position the window does not hold: the pager's piece that holds it is laid
// out on its own to tell (once for a position and a text).
int TxControl::pageOutsideWindow(int position) const
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    if (m_outsidePage.revision == body->revision() && m_outsidePage.position == position)
        return m_outsidePage.page;
    const std::vector<TxInicioTramo> starts = m_doc->pieceStartsSoon();
    int page = 1;
    if (!starts.empty() && m_doc->knownPageCount() > 0) {
        size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1].position <= position)
            ++i;
        const int end = i + 1 < starts.size() ? starts[i + 1].position : body->characterCount();
        TxVentana piece(body, starts[i].position, end, windowLayout(starts[i].startY));
        const QTextDocument *laid = piece.document();
        QTextCursor c(const_cast<QTextDocument *>(laid));
        c.setPosition(std::clamp(piece.toWindow(position), piece.lead(), laid->characterCount() - 1));
        const QTextBlock block = c.block();
        qreal y = laid->documentLayout()->blockBoundingRect(block).top();
        int line = 0;
        if (QTextLayout *layout = block.layout()) {
            const QTextLine at = layout->lineForTextPosition(c.positionInBlock());
            if (at.isValid()) {
                y += at.y() + at.height() / 2;
                line = at.lineNumber();
            }
        }
        page = starts[i].page + int(std::floor(y / laid->pageSize().height()));
        // (The line comes with the page: the status bar asks for both.)
        m_outsidePage = {body->revision(), position, page,
            starts[i].lines < 0
                ? -1
                : starts[i].lines + linesFrom(laid->findBlock(piece.lead()), block) + line + 1};
        return page;
    } else {
        // Until the count comes: where the piece that held it began at the last count.
        for (const TxInicioTramo &start : m_knownStarts)
            if (start.position <= position)
                page = start.page;
        return page;
    }
    return page;
}

// The pieces of the last count follow the edits made since, as a guess of where they begin now
// until the next count.
void TxControl::shiftKnownStarts(int position, int removed, int added)
{
    if (position == 0 && removed == 0 && added == m_doc->part(TxDocument::Body)->characterCount())
        return; // a new layout, told as the whole text added (see TxVentana)
    const int blocks = m_doc->part(TxDocument::Body)->blockCount();
    const int paragraphs = blocks - std::exchange(m_bodyBlocks, blocks);
    for (TxInicioTramo &start : m_knownStarts)
        shiftStart(start, position, removed, added, paragraphs);
    shiftStart(m_windowLines, position, removed, added, paragraphs);
}

// The item shows the window's document as it is now (made anew, or remade by the window).
void TxControl::showWindow()
{
    QGraphicsTextItem *it = item(TxDocument::Body);
    QTextDocument *shown = m_window->document();
    shown->setUndoRedoEnabled(false); // the body keeps the history
    m_shownAnchor = m_shownPosition = -1;
    // The item scrolls to its caret when given a document: the window does not follow that
    // scroll (it would let go of the document being shown, under the item).
    const bool placing = std::exchange(m_placing, true);
    it->setDocument(shown);
    m_placing = placing;
    for (TxDocument::Part kind : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
             TxDocument::Footer, TxDocument::FirstFooter})
        TxTwips::attach(m_doc->partForView(kind));
    TxTwips::attach(shown);
    connect(shown->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &TxControl::scheduleView, Qt::UniqueConnection);
    scheduleView();
}

// The window's pages, laid out whole (a window is a few pages: Qt lays it out in a moment).
int TxControl::windowPages() const { return m_window ? std::max(1, m_window->document()->pageCount()) : 1; }

// The last page of the window that is whole: the next piece finishes the window's last page
// unless the window reaches the end of the body.
int TxControl::windowLastPage() const
{
    const bool toEnd = m_window->end() >= m_doc->part(TxDocument::Body)->characterCount();
    return m_windowPage + windowPages() - (toEnd || windowPages() == 1 ? 1 : 2);
}

// All the pages of the document: counted, or, after changes the count has not caught up with,
// the window's as they are now and those after it as they were counted.
int TxControl::totalPages()
{
    const int last = windowLastPage();
    const bool toEnd = m_window->end() >= m_doc->part(TxDocument::Body)->characterCount();
    if (toEnd)
        return last;
    const int known = m_doc->knownPageCount();
    if (known > 0) {
        m_pagesAfterWindow = std::max(0, known - last);
        return std::max(known, last);
    }
    m_doc->pageCountSoon();
    return last + std::max(0, m_pagesAfterWindow);
}

// The first page the screen shows, from 1.
int TxControl::shownPage() const
{
    const qreal pitch = m_doc->pageHeight() + SheetGap;
    const qreal top = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().top();
    return std::max(1, int(std::floor(top / pitch)) + 1);
}

// The scroll went to pages the window does not hold: the window goes there.
void TxControl::followViewport()
{
    // (While the item handles an event, the window's document stays under it: the scroll it made
    // is followed once it is done.)
    if (!m_window || m_placing || m_inEvent || m_doc->viewMode() == 0)
        return;
    const qreal pitch = m_doc->pageHeight() + SheetGap;
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    const int total = totalPages();
    const int top = std::clamp(int(std::floor(shown.top() / pitch)) + 1, 1, total);
    const int bottom = std::clamp(int(std::floor(shown.bottom() / pitch)) + 1, 1, total);
    const bool topWhole = startsAtPageTop({m_window->from(), m_windowPage, m_windowStartY});
    if (top >= m_windowPage + (topWhole ? 0 : 1) && bottom <= windowLastPage())
        return;
    // A caret on the screen stays in the window that follows the scroll: the page the window
    // shows it on may be the one before the pager's (a table's rows split otherwise), so the
    // next page comes too.
    int last = bottom;
    if (m_doc->activePart() == TxDocument::Body && m_window->holds(m_doc->textCursor().position())) {
        const int caret = m_windowPage - 1 + caretPageInWindow();
        if (caret >= top - 1 && caret <= bottom + 1)
            last = std::clamp(caret + 1, bottom, total);
    }
    placeKeepingScroll(top, last);
}

// The window placed at a page while the screen stays where the user put it: the item scrolls to
// its caret when it is given a new document or caret.
void TxControl::placeKeepingScroll(int page, int lastPage)
{
    const int vertical = m_view->verticalScrollBar()->value();
    const int horizontal = m_view->horizontalScrollBar()->value();
    // (The caret the item scrolled to, by a key that moves it up or down, goes on at its column.)
    keepColumnThroughEdit();
    m_placing = true;
    placeWindow(-1, page, lastPage);
    relayout();
    pushCursorToView();
    m_view->verticalScrollBar()->setValue(vertical);
    m_view->horizontalScrollBar()->setValue(horizontal);
    m_placing = false;
    scheduleView();
}

// Whether the caret stands on the first or the last pages of the window, which the caret's
// moves could not leave: the window moves on before the key is handled.
bool TxControl::caretNearWindowEdge() const
{
    const QTextCursor c = m_doc->textCursor();
    if (!m_window->holds(c.position()))
        return true;
    const int page = caretPageInWindow();
    const bool toEnd = m_window->end() >= m_doc->part(TxDocument::Body)->characterCount();
    return (m_window->from() > 0 && page <= 1) || (!toEnd && page >= windowPages() - 1);
}

// The page of the window (from 1) the caret's line is on.
int TxControl::caretPageInWindow() const
{
    const QTextCursor c = toShown(m_doc->textCursor());
    const QTextBlock block = c.block();
    const QTextDocument *shown = m_window->document();
    qreal y = shown->documentLayout()->blockBoundingRect(block).top();
    if (QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
        if (line.isValid())
            y += line.y() + line.height() / 2;
    }
    const qreal page = shown->pageSize().height();
    return page > 0 ? int(std::floor(y / page)) + 1 : 1;
}

// The body's cursor in the window, its ends kept inside what the window holds.
QTextCursor TxControl::toShown(const QTextCursor &body) const
{
    QTextDocument *shown = m_window->document();
    const int first = m_window->lead();
    const int last = shown->characterCount() - 1;
    QTextCursor c(shown);
    c.setPosition(std::clamp(m_window->toWindow(body.anchor()), first, last));
    c.setPosition(std::clamp(m_window->toWindow(body.position()), first, last), QTextCursor::KeepAnchor);
    return c;
}

// The plain view's caret, moved by an edit the document makes rather than the item (a paste ends
// where the caret was taken along), keeps the column it goes up and down at: so does the
// window's, given anew to the item after the edit.
void TxControl::keepColumnThroughEdit()
{
    QGraphicsTextItem *it = item(TxDocument::Body);
    if (m_window && it->document() == m_window->document())
        m_keptColumn = it->textCursor().verticalMovementX();
}

QTextCursor TxControl::fromShown(const QTextCursor &shown) const
{
    QTextCursor c(m_doc->partForView(TxDocument::Body));
    const int first = m_window->lead();
    c.setPosition(m_window->toBody(std::max(first, shown.anchor())));
    c.setPosition(m_window->toBody(std::max(first, shown.position())), QTextCursor::KeepAnchor);
    return c;
}

// What typing writes with: the control's insertion format, without what belongs to a field or an
// image next to the caret.
QTextCharFormat TxControl::typingFormat() const
{
    QTextCharFormat f = m_doc->insertionFormat();
    for (int property : {int(TxProp::FieldId), int(TxProp::FieldKind), int(TxProp::ImageFile),
             int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
             int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality)})
        f.clearProperty(property);
    return f;
}

// The keys that change the text, made on the body as Qt's text control makes them; the moves
// to the document's ends and the whole selection, which reach past the window.
bool TxControl::onWindowKey(QKeyEvent *event)
{
    if (!m_window || m_doc->activePart() != TxDocument::Body)
        return false;
    QTextCursor c = m_doc->textCursor();
    auto moveTo = [&](QTextCursor::MoveOperation op, QTextCursor::MoveMode mode) {
        c.movePosition(op, mode);
        m_doc->setTextCursor(c, true);
        pushCursorToView(true);
        ensureCaretVisible();
        return true;
    };
    if (event == QKeySequence::MoveToStartOfDocument)
        return moveTo(QTextCursor::Start, QTextCursor::MoveAnchor);
    if (event == QKeySequence::MoveToEndOfDocument)
        return moveTo(QTextCursor::End, QTextCursor::MoveAnchor);
    if (event == QKeySequence::SelectStartOfDocument)
        return moveTo(QTextCursor::Start, QTextCursor::KeepAnchor);
    if (event == QKeySequence::SelectEndOfDocument)
        return moveTo(QTextCursor::End, QTextCursor::KeepAnchor);
    if (event == QKeySequence::SelectAll) {
        c.select(QTextCursor::Document);
        m_doc->setTextCursor(c, true);
        pushCursorToView(true);
        return true;
    }
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        if (event == QKeySequence::Undo)
            m_doc->undo();
        else
            m_doc->redo();
        afterWindowEdit(event);
        return true;
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        QTextBlockFormat blockFmt = c.blockFormat();
        QTextList *list = c.currentList();
        if (list && c.atBlockStart() && !c.hasSelection()) {
            list->remove(c.block());
        } else if (c.atBlockStart() && blockFmt.indent() > 0) {
            blockFmt.setIndent(blockFmt.indent() - 1);
            c.setBlockFormat(blockFmt);
        } else {
            deleteOnCopy(c, false);
        }
    } else if (event == QKeySequence::InsertParagraphSeparator) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertBlock();
    } else if (event == QKeySequence::InsertLineSeparator) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertText(QString(QChar::LineSeparator));
    } else if (event == QKeySequence::Delete) {
        deleteOnCopy(c, true);
    } else if (event == QKeySequence::Backspace) {
        deleteOnCopy(c, false);
    } else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        if (!c.hasSelection()) {
            // Where a word ends is the layout's to say: the window has it.
            QTextCursor w = toShown(c);
            w.movePosition(
                event == QKeySequence::DeleteEndOfWord ? QTextCursor::NextWord : QTextCursor::PreviousWord,
                QTextCursor::KeepAnchor);
            c = fromShown(w);
        }
        c.removeSelectedText();
    } else if (event == QKeySequence::DeleteEndOfLine) {
        const QTextBlock block = c.block();
        if (c.position() == block.position() + block.length() - 2)
            c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        else
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else if (typedText(event)) {
        if (!c.hasSelection())
            c.setCharFormat(typingFormat());
        c.insertText(event->text());
    } else {
        return false;
    }
    m_doc->setTextCursor(c, true);
    afterWindowEdit(event);
    return true;
}

void TxControl::afterWindowEdit(QKeyEvent *event)
{
    afterParagraphKey(event);
    pushCursorToView(true);
    ensureCaretVisible();
}

// Text an input method commits goes to the body; what it is still composing shows in the window.
void TxControl::onWindowInputMethod(QInputMethodEvent *event)
{
    if (!m_window || m_doc->activePart() != TxDocument::Body)
        return;
    if (event->commitString().isEmpty() && event->replacementLength() == 0)
        return;
    QTextCursor c = m_doc->textCursor();
    if (event->replacementLength() > 0) {
        const int at = c.position() + event->replacementStart();
        c.setPosition(at);
        c.setPosition(at + event->replacementLength(), QTextCursor::KeepAnchor);
    } else if (!c.hasSelection()) {
        c.setCharFormat(typingFormat());
    }
    c.insertText(event->commitString());
    m_doc->setTextCursor(c, true);
    pushCursorToView(true);
    event->setCommitString(QString());
}
