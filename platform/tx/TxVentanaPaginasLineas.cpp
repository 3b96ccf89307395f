// The status bar's line in a long body on pages: the body is laid out only where the window is,
// so the lines before the window come from the page count, which lays out every piece of the
// body anyway and keeps the lines before each place a piece could begin (TxInicioTramo).
#include "TxVentanaPaginas.h"

#include "TxDocument.h"
#include "TxVentana.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The lines of a laid-out paragraph as the status bar numbers them: one for one not laid out.
int linesOf(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

// The last start at or before a position, or none.
const TxInicioTramo *startBefore(const std::vector<TxInicioTramo> &starts, int position)
{
    auto it = std::upper_bound(
        starts.begin(), starts.end(), position, [](int p, const TxInicioTramo &s) { return p < s.position; });
    while (it != starts.begin()) {
        --it;
        if (it->lines >= 0)
            return &*it;
    }
    return nullptr;
}

} // namespace

int TxVentanaPaginas::linesFrom(const QTextBlock &from, const QTextBlock &to)
{
    int lines = 0;
    for (QTextBlock b = from; b.isValid() && b != to; b = b.next())
        lines += linesOf(b);
    return lines;
}

// The lines before a body position that begins a paragraph, as the pieces of the last count tell
// them, moved with the edits since; between two pieces' starts at as many lines a paragraph as
// they hold (before any count, as the window holds). A guess until the count comes; a walk over
// the paragraphs would cost every key the whole body.
int TxVentanaPaginas::estimatedLinesBefore(int position) const
{
    const QTextDocument *body = m_doc->part(TxDocument::Body);
    const auto blockOf = [body](int at) {
        return body->findBlock(std::clamp(at, 0, body->characterCount() - 1)).blockNumber();
    };
    const TxInicioTramo *known = startBefore(m_knownStarts, position);
    const TxInicioTramo base = known ? *known : TxInicioTramo {0, 1, 0, 0};
    if (base.position == position)
        return base.lines;
    // Lines a paragraph: between the start before and the next after, or from the body's start.
    auto next = std::upper_bound(m_knownStarts.begin(), m_knownStarts.end(), base.position,
        [](int p, const TxInicioTramo &s) { return p < s.position; });
    while (next != m_knownStarts.end() && next->lines < 0)
        ++next;
    const bool between = next != m_knownStarts.end();
    const TxInicioTramo origin = between ? base : TxInicioTramo {0, 1, 0, 0};
    const TxInicioTramo other = between ? *next : base;
    double perBlock = m_windowLinesPerBlock;
    if (blockOf(other.position) > blockOf(origin.position))
        perBlock = double(other.lines - origin.lines) / (blockOf(other.position) - blockOf(origin.position));
    return base.lines + int(std::lround((blockOf(position) - blockOf(base.position)) * perBlock));
}

// The lines before a body position that begins a paragraph, exact once the pages are counted:
// what stands between the piece's start before it and the position is laid out as the pager
// lays the piece out.
int TxVentanaPaginas::exactLinesBefore(int position) const
{
    QTextDocument *body = m_doc->partForView(TxDocument::Body);
    if (m_doc->knownPageCount() <= 0)
        return estimatedLinesBefore(position);
    const std::vector<TxInicioTramo> starts = m_doc->pieceStartsSoon();
    const TxInicioTramo *start = startBefore(starts, position);
    if (!start)
        return estimatedLinesBefore(position);
    if (start->position == position)
        return start->lines;
    TxVentana piece(body, start->position, position, layoutAt(start->startY));
    const QTextDocument *laid = piece.document();
    laid->documentLayout()->blockBoundingRect(laid->lastBlock()); // laid out whole
    return start->lines + linesFrom(laid->findBlock(piece.lead()), laid->findBlock(piece.toWindow(position)));
}

// The window's first paragraph is where the status bar's lines before the window are counted:
// exact where the count knows it, a guess otherwise (see estimatedLinesBefore).
void TxVentanaPaginas::noteWindowLines(int lines)
{
    m_windowLines
        = {m_window->from(), m_firstPage, 0, lines >= 0 ? lines : estimatedLinesBefore(m_window->from())};
    // As many lines a paragraph as the window holds, for a guess before any count.
    const QTextDocument *shown = m_window->document();
    const QTextBlock first = shown->findBlock(m_window->lead());
    const int blocks = shown->blockCount() - first.blockNumber();
    if (m_knownStarts.empty() && blocks > 0) {
        shown->documentLayout()->blockBoundingRect(shown->lastBlock());
        m_windowLinesPerBlock = double(linesFrom(first, QTextBlock())) / blocks;
    }
}

// A known start follows an edit before it: its lines with the paragraphs the edit added or took
// away (a paragraph that wraps anew is caught up with by the next count); a start the edit took
// away goes to where the edit was, its lines unknown.
void TxVentanaPaginas::shiftStart(TxInicioTramo &start, int position, int removed, int added, int paragraphs)
{
    if (start.position > position + removed) {
        start.position += added - removed;
        if (start.lines >= 0)
            start.lines = std::max(0, start.lines + paragraphs);
    } else if (start.position > position) {
        start.position = position;
        start.lines = -1;
    }
}

// The line of a caret the window does not hold: from the piece that holds it, laid out on its own
// with its page (see pageOutside); before the count, a guess.
int TxVentanaPaginas::lineOutside(int position) const
{
    pageOutside(position);
    const QTextDocument *body = m_doc->part(TxDocument::Body);
    if (m_outsidePage.revision == body->revision() && m_outsidePage.position == position
        && m_outsidePage.line > 0)
        return m_outsidePage.line;
    return estimatedLinesBefore(body->findBlock(position).position()) + 1;
}

// The line of a caret in the window: the lines before the window, and those the window lays out
// before the caret's.
int TxVentanaPaginas::lineInWindow(int bodyPosition) const
{
    int before = m_windowLines.position == m_window->from() ? m_windowLines.lines : -1;
    if (before < 0)
        before = estimatedLinesBefore(m_window->from());
    QTextDocument *shown = m_window->document();
    QTextCursor c(shown);
    c.setPosition(
        std::clamp(m_window->toWindow(bodyPosition), m_window->lead(), shown->characterCount() - 1));
    int line = before + linesFrom(shown->findBlock(m_window->lead()), c.block());
    if (QTextLayout *layout = c.block().layout())
        line += std::max(0, layout->lineForTextPosition(c.positionInBlock()).lineNumber());
    return line + 1;
}

int TxVentanaPaginas::lineOf(int bodyPosition) const
{
    return m_window->holds(bodyPosition) ? lineInWindow(bodyPosition) : lineOutside(bodyPosition);
}
