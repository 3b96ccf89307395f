// The control's view properties and where the caret is on the screen's pages.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

// --- View properties --------------------------------------------------------------------------

int TxControl::viewMode() const { return m_doc->viewMode(); }

void TxControl::setViewMode(int mode)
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

bool TxControl::tableGridLines() const { return m_doc->tableGridLines(); }

void TxControl::setTableGridLines(bool on)
{
    m_doc->setTableGridLines(on);
    applyView();
}

void TxControl::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyPointer();
}

void TxControl::applyPointer()
{
    const bool wait = m_mousePointer == 11;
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

void TxControl::activateHeaderFooter(int kind) { m_doc->activateHeaderFooter(kind); }

void TxControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleView();
}

// --- Where the caret is -------------------------------------------------------------------------

int TxControl::currentLine() const
{
    const QTextCursor c = m_doc->textCursor();
    int line = 0;
    for (QTextBlock b = c.document()->begin(); b.isValid() && b != c.block(); b = b.next())
        line += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    if (QTextLayout *layout = c.block().layout()) {
        const int at = layout->lineForTextPosition(c.positionInBlock()).lineNumber();
        line += std::max(0, at);
    }
    return line + 1;
}

int TxControl::currentColumn() const
{
    const QTextCursor c = m_doc->textCursor();
    if (QTextLayout *layout = c.block().layout()) {
        const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
        if (line.isValid())
            return c.positionInBlock() - line.textStart() + 1;
    }
    return c.positionInBlock() + 1;
}

// Where the body's pages start: a page ends when the text reaches the page's text height, the
// line that would cross it starting the next page; a page break before a paragraph starts a page
// there and a form feed starts one after it, as the pager lays them out. The pager decides the
// real pages; this is what the screen and the status bar show meanwhile.
QList<TxControl::PageStart> TxControl::pageStarts() const
{
    QTextDocument *doc = m_doc->part(TxDocument::Body);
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
        const QString text = b.text();
        if (lines && text.contains(QChar(12)) && !QTextCursor(b).currentTable()) {
            for (int i = text.indexOf(QChar(12)); i >= 0; i = text.indexOf(QChar(12), i + 1)) {
                const QTextLine line = lines->lineForTextPosition(i);
                if (line.isValid())
                    starts.append(
                        {std::max(starts.last().y, origin + line.y() + line.height()), b.position() + i + 1});
            }
        }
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
        return 1;
    const int position = m_doc->textCursor().position();
    const QList<PageStart> starts = pageStarts();
    int page = 0;
    while (page < starts.size() && starts[page].position <= position)
        ++page;
    return std::max(1, page);
}

int TxControl::pageCount() const { return m_doc->pageCount(); }
