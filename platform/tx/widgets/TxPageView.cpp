#include "TxPageView.h"

#include "TxPagedTextItem.h"
#include "platform/tx/TxTabLeaders.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>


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

void TxPageView::setBodyPaging(QGraphicsTextItem *body, qreal pageHeight, qreal gap)
{
    m_body = body;
    m_bodyPage = pageHeight;
    m_bodyGap = gap;
    if (auto *paged = dynamic_cast<TxPagedTextItem *>(body))
        paged->setPaging(pageHeight, gap);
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
                forEachSlice(painter, item, exposed, [&](const QRectF &) { drawGrid(painter, item); });
    if (m_marked && m_marked->isVisible()) {
        QPen pen(QColor(0x30, 0x60, 0xc0), 0, Qt::DashLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_marked->sceneBoundingRect().adjusted(-30, -30, 30, 30));
    }
}

// Cells have no rectangle of their own in the layout: a cell is as tall as the tallest cell of
// its row and as wide as the widest text of its column, which is what the lines follow.
void TxPageView::drawGrid(QPainter *painter, QGraphicsTextItem *item)
{
    QTextDocument *doc = item->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    QPen pen(QColor(0x70, 0x70, 0x70), 0, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QList<QTextFrame *> frames = doc->rootFrame()->childFrames();
    QList<QTextFrame *> pending(frames.begin(), frames.end());
    while (!pending.isEmpty()) {
        QTextFrame *frame = pending.takeFirst();
        for (QTextFrame *child : frame->childFrames())
            pending.append(child);
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QRectF box = layout->frameBoundingRect(table);
        QList<qreal> rowTops(table->rows() + 1, box.bottom());
        QList<qreal> colLefts(table->columns() + 1, box.right());
        rowTops[0] = box.top();
        colLefts[0] = box.left();
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                const QRectF first = layout->blockBoundingRect(doc->findBlock(cell.firstPosition()));
                if (r > 0)
                    rowTops[r] = std::min(rowTops[r], first.top() - table->format().cellPadding());
                if (c > 0)
                    colLefts[c] = std::min(colLefts[c], first.left() - table->format().cellPadding());
            }
        }
        const QTransform toScene = item->sceneTransform();
        for (qreal y : rowTops)
            painter->drawLine(toScene.map(QLineF(box.left(), y, box.right(), y)));
        for (qreal x : colLefts)
            painter->drawLine(toScene.map(QLineF(x, box.top(), x, box.bottom())));
    }
}

// The marks are drawn over the text rather than asked of Qt's layout, because the layout's
// option would travel with the document into every copy, the printed ones included.
void TxPageView::drawControlChars(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed)
{
    QTextDocument *doc = item->document();
    const QRectF local = item->sceneTransform().inverted().mapRect(exposed);
    painter->save();
    painter->setTransform(item->sceneTransform(), true);
    painter->setPen(QColor(0x40, 0x70, 0xb0));
    QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        // Inside table cells the layout's own position is relative to its cell. The lines of a
        // block that moved on to the next page keep their offset from the block's top.
        const QRectF box = docLayout->blockBoundingRect(block);
        if (box.top() + layout->boundingRect().bottom() < local.top() || box.top() > local.bottom())
            continue;
        const QPointF origin(box.left() - layout->boundingRect().left(), box.top());
        const QString text = block.text();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            QFont font("DejaVu Sans");
            font.setPixelSize(std::max(1, int(line.ascent() * 0.8)));
            painter->setFont(font);
            const qreal baseline = origin.y() + line.y() + line.ascent();
            const int end = line.textStart() + line.textLength();
            for (int i = line.textStart(); i < end && i < text.size(); ++i) {
                const QChar ch = text.at(i);
                QString mark;
                if (ch == QLatin1Char(' '))
                    mark = QStringLiteral("·");
                else if (ch == QLatin1Char('\t'))
                    mark = QStringLiteral("→");
                else if (ch == QChar::LineSeparator)
                    mark = QStringLiteral("↵");
                if (mark.isEmpty())
                    continue;
                const qreal x = origin.x() + line.cursorToX(i);
                painter->drawText(QPointF(x, baseline), mark);
            }
            if (l == layout->lineCount() - 1) {
                const qreal x = origin.x() + line.cursorToX(end) + 10;
                painter->drawText(QPointF(x, baseline), QStringLiteral("¶"));
            }
        }
    }
    painter->restore();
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
    route(event, [this](QMouseEvent *e) { QGraphicsView::mousePressEvent(e); });
}

void TxPageView::mouseReleaseEvent(QMouseEvent *event)
{
    route(event, [this](QMouseEvent *e) { QGraphicsView::mouseReleaseEvent(e); });
}

void TxPageView::mouseMoveEvent(QMouseEvent *event)
{
    route(event, [this](QMouseEvent *e) { QGraphicsView::mouseMoveEvent(e); });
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

// The window that embeds the control shows its own menu on the right button (mouseDown); the
// text's built-in one would come up on top of it, in English.
void TxPageView::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }
