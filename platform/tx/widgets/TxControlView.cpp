// The control's view properties and where the caret is on the screen's pages.
#include "TxControl.h"

#include "TxPageView.h"
#include "TxPartItem.h"
#include "platform/tx/TxAreaCuerpo.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace {
constexpr qreal MinBodyHeight = 720; // as the pager keeps whatever header and footer take
} // namespace

// --- View properties --------------------------------------------------------------------------

Tx::ViewMode TxControl::viewMode() const { return m_doc->viewMode(); }

void TxControl::setViewMode(Tx::ViewMode mode)
{
    m_doc->setViewMode(mode);
    applyView();
}

int TxControl::zoomFactor() const { return m_doc->zoomFactor(); }

void TxControl::setZoomFactor(double percent)
{
    m_doc->setZoomFactor(percent);
    applyView();
}

bool TxControl::controlChars() const { return m_doc->controlChars(); }

void TxControl::setControlChars(bool on)
{
    m_doc->setControlChars(on);
    applyView();
}

bool TxControl::tableGridLines() const { return m_doc->tables().gridLines(); }

void TxControl::setTableGridLines(bool on)
{
    m_doc->tables().setGridLines(on);
    applyView();
}

void TxControl::setMousePointer(Tx::MousePointer pointer)
{
    m_mousePointer = pointer;
    applyPointer();
}

void TxControl::applyPointer()
{
    const bool wait = m_mousePointer == Tx::PointerWait;
    // Items show their own pointer over the text, so the hourglass goes on them too.
    for (QGraphicsTextItem *it : std::as_const(m_items)) {
        if (wait)
            it->setCursor(Qt::WaitCursor);
        else if (it->textInteractionFlags() & Qt::TextEditable)
            it->setCursor(Qt::IBeamCursor);
        else
            it->unsetCursor();
    }
    if (wait)
        m_view->viewport()->setCursor(Qt::WaitCursor);
    else
        m_view->viewport()->unsetCursor();
}

double TxControl::pixelsPerTwip() const
{
    return m_doc->zoomFactor() / 100.0 * m_view->logicalDpiX() / 1440.0;
}

double TxControl::textLeftInView() const
{
    const QPointF left(m_doc->pageMarginL(), 0);
    const QPointF inView
        = m_view->mapFromScene(m_doc->viewMode() == 0 ? item(TxDocument::Body)->pos() : left);
    return inView.x();
}

void TxControl::activateHeaderFooter(TxDocument::Part kind) { m_doc->activateHeaderFooter(kind); }

// --- Pages on the screen --------------------------------------------------------------------------

// The body is laid out by Qt in pages of the text area's height; each layout page is shown on a
// sheet of its own, the header above and the footer below it at the distances the pager prints.
void TxControl::layoutPages(QSet<QGraphicsTextItem *> &placed)
{
    const qreal pw = m_doc->pageWidth();
    const qreal ph = m_doc->pageHeight();
    const qreal mL = m_doc->pageMarginL();
    const qreal textWidth = std::max<qreal>(720, pw - mL - m_doc->pageMarginR());
    const int kinds = m_doc->headerFooterKinds();
    const bool showHeader = kinds & (TxDocument::Header | TxDocument::FirstHeader);
    const bool showFooter = kinds & (TxDocument::Footer | TxDocument::FirstFooter);
    const TxAreaCuerpo area = TxAreaCuerpo::of(*m_doc);
    const qreal bodyTop = area.top;
    const qreal bodyBottom = area.bottom;

    QGraphicsTextItem *body = item(TxDocument::Body);
    const qreal pitch = ph + SheetGap;
    int pages = 1;
    if (bodyWindow()) {
        // The window lays its pages out as the pager does: a change of the page or of what the
        // header and footer take lays it out again.
        if (!m_pages->laidOutAsPages())
            m_pages->place(m_doc->textCursor().position());
        body->setPos(0, (m_pages->firstPage() - 1) * pitch);
        m_view->setBodyPaging(body, ph, SheetGap, QMarginsF(mL, bodyTop, m_doc->pageMarginR(), bodyBottom));
        m_view->layOutShownBody(ph);
        pages = m_pages->totalPages();
    } else {
        QTextDocument *doc = body->document();
        const QMarginsF m = TxAreaCuerpo::rootMargins(doc);
        const qreal slice = std::max<qreal>(MinBodyHeight, ph - bodyTop - bodyBottom) + m.top() + m.bottom();
        const QSizeF layoutPage(textWidth + m.left() + m.right(), slice);
        if (doc->pageSize() != layoutPage)
            doc->setPageSize(layoutPage);
        body->setPos(mL - m.left(), bodyTop - m.top());
        m_view->setBodyPaging(body, slice, pitch - slice);
        m_view->layOutShownBody(slice);
        // As far as Qt has laid the body out: a long one is laid out a piece at a time after the
        // first page is shown, and each piece that grows it brings its sheets (documentSizeChanged).
        pages = m_view->bodyPageCount();
    }
    QList<QRectF> sheets;
    sheets.reserve(pages);
    for (int k = 0; k < pages; ++k)
        sheets.append(QRectF(0, k * pitch, pw, ph));
    m_view->setPages(sheets);

    const int active = m_doc->activePart();
    if (active == TxDocument::FirstHeader || active == TxDocument::FirstFooter)
        m_headerFooterPage = 1;
    m_headerFooterPage = std::clamp(m_headerFooterPage, 1, pages);
    QList<TxStripsItem::Strip> strips;
    if (showHeader)
        placeStrip(headerItem(), pages, false, placed, strips);
    if (showFooter)
        placeStrip(footerItem(), pages, true, placed, strips);
    m_strips->setStrips(strips, pages);
    // The screen's marks go on the parts drawn by their items; the strips draw their own leaders.
    QList<QGraphicsTextItem *> marked;
    for (QGraphicsTextItem *it : std::as_const(m_items)) {
        const auto *part = dynamic_cast<TxPartItem *>(it);
        if (!part || part->drawn())
            marked.append(it);
    }
    m_view->setPartItems(marked);
    m_scene->setSceneRect(QRectF(0, 0, pw, pages * pitch - SheetGap).adjusted(-300, -300, 300, 300));
}

// The part a page shows in the header (or footer) strip when it is not being edited there: the
// first-page variant on the first page when it has text, the regular part elsewhere.
TxDocument::Part TxControl::stripKind(bool footer, int page) const
{
    const TxDocument::Part regular = footer ? TxDocument::Footer : TxDocument::Header;
    const TxDocument::Part first = footer ? TxDocument::FirstFooter : TxDocument::FirstHeader;
    const int kinds = m_doc->headerFooterKinds();
    if (page == 1 && (kinds & first) && (!m_doc->part(first)->isEmpty() || !(kinds & regular)))
        return first;
    return (kinds & regular) ? regular : Tx::HfNone;
}

// The header (or footer) of every page: the item being edited on its page, the strips on the
// others, drawn only when shown.
void TxControl::placeStrip(QGraphicsTextItem *editable, int pages, bool footer,
    QSet<QGraphicsTextItem *> &placed, QList<TxStripsItem::Strip> &strips)
{
    const qreal pitch = m_doc->pageHeight() + SheetGap;
    const auto editedKind = TxDocument::Part(editable->data(0).toInt());
    const bool editing = m_doc->activePart() == editedKind;
    if (auto *part = dynamic_cast<TxPartItem *>(editable))
        part->setDrawn(editing);
    for (int page = 1; page <= pages; ++page) {
        const TxDocument::Part kind
            = page == m_headerFooterPage && editing ? editedKind : stripKind(footer, page);
        if (!kind)
            continue;
        const QTextDocument *doc = m_doc->part(kind);
        const QMarginsF m = TxAreaCuerpo::rootMargins(doc);
        const qreal h = TxAreaCuerpo::textHeight(doc);
        const qreal top = (page - 1) * pitch;
        const qreal y = footer
            ? top + m_doc->pageHeight() - m_doc->headerFooterPosition(TxDocument::Footer) - h
            : top + m_doc->headerFooterPosition(TxDocument::Header);
        const QPointF pos(m_doc->pageMarginL() - m.left(), y - m.top());
        if (page == m_headerFooterPage && kind == editedKind) {
            editable->setData(1, page);
            editable->setPos(pos);
            editable->setVisible(true);
            placed.insert(editable);
            if (editing)
                continue;
        }
        strips.append({page, kind, pos, item(kind)->opacity()});
    }
}

// The hidden item standing for a strip: the part's own document, the page the strip is on.
QGraphicsTextItem *TxControl::copyItem(Tx::HeaderFooterKind kind)
{
    if (!m_copy) {
        m_copy = new QGraphicsTextItem;
        m_copy->setTextInteractionFlags(Qt::NoTextInteraction);
        m_copy->setVisible(false);
        m_scene->addItem(m_copy);
    }
    m_copy->setData(0, kind);
    QTextDocument *doc = m_doc->partForView(kind);
    if (m_copy->document() != doc) {
        m_copy->setDocument(doc);
        // A text item that lets go of a document resets its layout device: every part is put
        // back on twips.
        for (TxDocument::Part k : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
                 TxDocument::Footer, TxDocument::FirstFooter})
            TxTwips::attach(m_doc->partForView(k));
    }
    return m_copy;
}

// A double click on another page's header or footer makes that page the one edited.
void TxControl::notePageOfClick(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return;
    QGraphicsTextItem *target = itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (target && target->data(0).toInt() != TxDocument::Body && target->data(1).toInt() > 0)
        m_headerFooterPage = target->data(1).toInt();
}

void TxControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleView();
}

// --- Where the caret is -------------------------------------------------------------------------

int TxControl::currentLine() const
{
    const QTextCursor c = m_doc->textCursor();
    if (bodyWindow() && m_doc->activePart() == TxDocument::Body)
        return m_pages->lineOf(c.position()); // the lines before the window are the count's
    int line = TxVentanaPaginas::linesFrom(c.document()->begin(), c.block());
    if (QTextLayout *layout = c.block().layout()) {
        const int at = layout->lineForTextPosition(c.positionInBlock()).lineNumber();
        line += std::max(0, at);
    }
    return line + 1;
}

int TxControl::currentColumn() const
{
    QTextCursor c = m_doc->textCursor();
    if (bodyWindow() && m_doc->activePart() == TxDocument::Body && bodyWindow()->holds(c.position()))
        c = m_pages->toShown(c);
    if (QTextLayout *layout = c.block().layout()) {
        const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
        if (line.isValid())
            return c.positionInBlock() - line.textStart() + 1;
    }
    return c.positionInBlock() + 1;
}

// Where the body's pages start: a page ends when the text reaches the page's text height, the
// line that would cross it starting the next page; a page break before a paragraph (a form feed
// included, see TxPageBreaks) starts a page there, as the pager lays them out. The pager decides
// the real pages; this is what the normal layout, which has no pages, tells the status bar.
QList<TxControl::PageStart> TxControl::pageStarts() const
{
    const QTextDocument *doc = m_doc->part(TxDocument::Body);
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const qreal pageText = std::max(720, m_doc->pageHeight() - m_doc->pageMarginT() - m_doc->pageMarginB());
    QList<PageStart> starts {{0, 0}};
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        QTextLayout *lines = b.layout();
        const qreal origin = r.top() - (lines ? lines->boundingRect().top() : 0);
        if ((b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            && r.top() > starts.last().y)
            starts.append({r.top(), b.position()});
        while (r.bottom() > starts.last().y + pageText) {
            // Lines move on to the next page one by one; the first that does not fit starts it.
            const qreal end = starts.last().y + pageText;
            PageStart next {end, b.position()};
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const qreal top = origin + line.y();
                if (top + line.height() > end) {
                    if (top > starts.last().y)
                        next = {top, b.position() + line.textStart()};
                    break;
                }
            }
            starts.append(next);
        }
    }
    return starts;
}

int TxControl::currentPage() const
{
    if (m_doc->activePart() != TxDocument::Body)
        return m_doc->viewMode() != 0 ? m_headerFooterPage : 1;
    const int position = m_doc->textCursor().position();
    if (bodyWindow())
        return m_pages->pageOf(position);
    if (m_view->bodyPageHeight() > 0) {
        // The page the caret's line shows on: the screen's pages are the printed ones.
        const QTextCursor c = m_doc->textCursor();
        const QTextBlock block = c.block();
        const QTextDocument *doc = block.document();
        // A caret past what Qt has laid out so far stands after the pages shown so far: asking
        // where it is would lay the whole text out first.
        const bool laidOut = m_view->bodyLaidOutAt(block);
        qreal y = laidOut ? doc->documentLayout()->blockBoundingRect(block).top() : 1e12;
        if (QTextLayout *layout = laidOut ? block.layout() : nullptr) {
            const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
            if (line.isValid())
                y += line.y() + line.height() / 2; // a line pushed to the next page keeps its offset here
        }
        return m_view->bodyPageAt(y);
    }
    const QList<PageStart> starts = pageStarts();
    int page = 0;
    while (page < starts.size() && starts[page].position <= position)
        ++page;
    return std::max(1, page);
}

int TxControl::pageCount() const { return m_doc->pageCount(); }

int TxControl::pageCountSoon() const { return m_doc->pageCountSoon(); }
