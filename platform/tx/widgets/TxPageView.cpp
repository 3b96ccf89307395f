#include "TxPageView.h"

#include "TxPagedTextItem.h"
#include "platform/tx/TxTabLeaders.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

TxPageView::TxPageView(QWidget *parent)
    : QGraphicsView(parent)
{
    setObjectName("TxPageView");
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The text asks for repaints in its layout coordinates, which on a later page are not where
    // it shows: the whole viewport is repainted instead.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void TxPageView::setPages(const QList<QRectF> &pages)
{
    if (m_pages == pages)
        return;
    m_pages = pages;
    resetCachedContent();
    viewport()->update();
}

QGraphicsTextItem *TxPageView::createBodyItem() { return new TxPagedTextItem; }

void TxPageView::setBodyPaging(QGraphicsTextItem *body, qreal pageHeight, qreal gap, const QMarginsF &margins)
{
    m_body = body;
    m_bodyPage = pageHeight;
    m_bodyGap = gap;
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(body))
        paged->setPaging(pageHeight, gap, margins);
    viewport()->update();
}

QPointF TxPageView::bodyToScene(const QPointF &layout) const
{
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(m_body))
        return paged->mapToScene(paged->toItem(layout));
    return m_body ? m_body->mapToScene(layout) : layout;
}

QPointF TxPageView::sceneToBody(const QPointF &scene) const
{
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(m_body))
        return paged->toLayout(paged->mapFromScene(scene));
    return m_body ? m_body->mapFromScene(scene) : scene;
}

int TxPageView::bodyPageAt(qreal layoutY) const
{
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(m_body))
        return paged->pageOf(layoutY) + 1;
    return 1;
}

int TxPageView::bodyPageCount() const
{
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(m_body))
        return paged->pageCount();
    return 1;
}

void TxPageView::layOutShownBody(qreal minimum)
{
    if (!dynamic_cast<TxPagedTextItem *>(m_body))
        return;
    // Qt lays the text out down to the point asked about; the sheets follow when it tells the
    // item its new size, at its next turn of the event loop.
    const qreal shown = std::max(minimum, sceneToBody(mapToScene(viewport()->rect().bottomLeft())).y());
    m_body->document()->documentLayout()->hitTest(QPointF(0, shown), Qt::FuzzyHit);
}

bool TxPageView::bodyLaidOutAt(const QTextBlock &block) const
{
    auto *paged = dynamic_cast<TxPagedTextItem *>(m_body);
    if (!paged || !block.isValid())
        return true;
    // A paragraph in a table stands where its table does: the paragraph after the table tells.
    QTextBlock outer = block;
    const QTextDocument *doc = block.document();
    for (QTextFrame *f = doc->frameAt(block.position()); f && f != doc->rootFrame(); f = f->parentFrame())
        outer = doc->findBlock(f->lastPosition() + 1);
    if (!outer.isValid())
        outer = doc->lastBlock();
    // Qt keeps the lines of a paragraph it has not laid out again since the text or the width
    // changed: those lie past the height it has told so far.
    const QTextLayout *layout = outer.layout();
    return layout && layout->lineCount() > 0
        && layout->position().y() < paged->QGraphicsTextItem::boundingRect().height();
}

void TxPageView::setPartItems(const QList<QGraphicsTextItem *> &items)
{
    if (m_partItems == items)
        return;
    m_partItems = items;
    viewport()->update();
}

void TxPageView::setGridLines(bool on)
{
    if (m_grid == on)
        return;
    m_grid = on;
    viewport()->update();
}

void TxPageView::setMarkedItem(QGraphicsTextItem *item)
{
    if (m_marked == item)
        return;
    m_marked = item;
    viewport()->update();
}

void TxPageView::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (m_pages.isEmpty()) {
        painter->fillRect(rect, Qt::white);
        return;
    }
    painter->fillRect(rect, QColor(0x80, 0x80, 0x80));
    const qreal shadow = 45; // twips
    QPen edge(QColor(0x60, 0x60, 0x60), 0);
    edge.setCosmetic(true);
    for (const QRectF &page : std::as_const(m_pages)) {
        if (!page.adjusted(0, 0, shadow, shadow).intersects(rect))
            continue;
        painter->fillRect(page.translated(shadow, shadow), QColor(0x50, 0x50, 0x50));
        painter->fillRect(page, Qt::white);
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(page);
    }
}

// Marks over the body are drawn page by page, each page's part of the layout moved onto its sheet.
template <class F>
void TxPageView::forEachSlice(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed, F draw)
{
    if (item != m_body || m_bodyPage <= 0 || m_bodyGap == 0) {
        draw(exposed);
        return;
    }
    const auto *paged = dynamic_cast<TxPagedTextItem *>(item);
    const int pages = paged ? paged->pageCount() : 1;
    const QRectF r = item->QGraphicsTextItem::boundingRect();
    for (int k = 0; k < pages; ++k) {
        const QRectF slice = item->mapRectToScene(QRectF(r.left(), k * m_bodyPage, r.width(), m_bodyPage));
        const QRectF shown = exposed.translated(0, -k * m_bodyGap) & slice;
        if (shown.isEmpty())
            continue;
        painter->save();
        painter->translate(0, k * m_bodyGap);
        painter->setClipRect(slice, Qt::IntersectClip);
        draw(shown);
        painter->restore();
    }
}

void TxPageView::setControlChars(bool on)
{
    if (m_controlChars == on)
        return;
    m_controlChars = on;
    viewport()->update();
}

void TxPageView::drawForeground(QPainter *painter, const QRectF &exposed)
{
    m_marksLookedAt = 0;
    for (QGraphicsTextItem *item : m_partItems)
        forEachSlice(painter, item, exposed, [&](const QRectF &r) {
            if (item->isVisible())
                TxTabLeaders::draw(*painter, *item->document(), r, item->sceneTransform());
        });
    if (m_controlChars)
        for (QGraphicsTextItem *item : m_partItems)
            if (item->isVisible())
                forEachSlice(
                    painter, item, exposed, [&](const QRectF &r) { drawControlChars(painter, item, r); });
    if (m_grid)
        for (QGraphicsTextItem *item : m_partItems)
            if (item->isVisible())
                forEachSlice(painter, item, exposed, [&](const QRectF &r) { drawGrid(painter, item, r); });
    if (m_marked && m_marked->isVisible()) {
        QPen pen(QColor(0x30, 0x60, 0xc0), 0, Qt::DashLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_marked->sceneBoundingRect().adjusted(-30, -30, 30, 30));
    }
}

template <class E, class F> void TxPageView::route(E *event, F base)
{
    bool consumed = false;
    emit aboutToHandle(event, &consumed);
    if (consumed) {
        event->accept();
        return;
    }
    base(event);
    emit handled(event);
}

// The graphics view hands Tab and Shift+Tab to the scene before its own key handler sees them;
// here they take the road of every other key, so that the control can use them in tables.
bool TxPageView::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            bool taken = false;
            route(key, [this, &taken](QKeyEvent *e) { taken = QGraphicsView::event(e); });
            return taken || key->isAccepted();
        }
    }
    return QGraphicsView::event(event);
}

void TxPageView::keyPressEvent(QKeyEvent *event)
{
    route(event, [this](QKeyEvent *e) { QGraphicsView::keyPressEvent(e); });
}

void TxPageView::keyReleaseEvent(QKeyEvent *event)
{
    route(event, [this](QKeyEvent *e) { QGraphicsView::keyReleaseEvent(e); });
}

void TxPageView::inputMethodEvent(QInputMethodEvent *event)
{
    route(event, [this](QInputMethodEvent *e) { QGraphicsView::inputMethodEvent(e); });
}

void TxPageView::mousePressEvent(QMouseEvent *event)
{
    m_dragScroll.stop();
    route(event, [this](QMouseEvent *e) { QGraphicsView::mousePressEvent(e); });
}

void TxPageView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragScroll.stop();
    route(event, [this](QMouseEvent *e) { QGraphicsView::mouseReleaseEvent(e); });
}

void TxPageView::mouseMoveEvent(QMouseEvent *event)
{
    followDrag(event);
    route(event, [this](QMouseEvent *e) { QGraphicsView::mouseMoveEvent(e); });
}

// A selection dragged past the viewport's top or bottom goes on growing while the button is held
// there: the view scrolls, and the text is told the pointer moved, as word processors do.
void TxPageView::followDrag(const QMouseEvent *event)
{
    const qreal y = event->position().y();
    if (!(event->buttons() & Qt::LeftButton) || (y >= 0 && y < viewport()->height())) {
        m_dragScroll.stop();
        return;
    }
    m_dragAt = event->position();
    m_dragModifiers = event->modifiers();
    if (!m_dragScroll.isActive())
        m_dragScroll.start(40, this);
}

void TxPageView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_dragScroll.timerId()) {
        QGraphicsView::timerEvent(event);
        return;
    }
    // Faster the farther past the edge the pointer stands.
    const qreal y = m_dragAt.y();
    const qreal past = y < 0 ? y : y - viewport()->height() + 1;
    QScrollBar *bar = verticalScrollBar();
    const int step = int(std::clamp(std::abs(past), 10.0, 200.0)) * (past < 0 ? -1 : 1);
    const int before = bar->value();
    bar->setValue(before + step);
    if (bar->value() == before)
        return;
    QMouseEvent moved(
        QEvent::MouseMove, m_dragAt, mapToGlobal(m_dragAt), Qt::NoButton, Qt::LeftButton, m_dragModifiers);
    mouseMoveEvent(&moved);
}

void TxPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    route(event, [this](QMouseEvent *e) { QGraphicsView::mouseDoubleClickEvent(e); });
}

void TxPageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            emit zoomStep(steps);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void TxPageView::dragEnterEvent(QDragEnterEvent *event)
{
    route(event, [this](QDragEnterEvent *e) { QGraphicsView::dragEnterEvent(e); });
}

void TxPageView::dragMoveEvent(QDragMoveEvent *event)
{
    route(event, [this](QDragMoveEvent *e) { QGraphicsView::dragMoveEvent(e); });
}

// A drop the control takes is not the text item's: the item, told the drag left, stops showing
// where it would have gone.
void TxPageView::dropEvent(QDropEvent *event)
{
    bool consumed = false;
    emit aboutToHandle(event, &consumed);
    if (!consumed) {
        QGraphicsView::dropEvent(event);
        emit handled(event);
        return;
    }
    QDragLeaveEvent leave;
    QGraphicsView::dragLeaveEvent(&leave);
}

// The window that embeds the control shows its own menu on the right button (mouseDown); the
// text's built-in one would come up on top of it, in English.
void TxPageView::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }
