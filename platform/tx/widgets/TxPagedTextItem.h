#pragma once

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

// The body's text item, its layout pages shown apart. Qt's text control works in layout
// coordinates throughout; only painting and the pointer go through the page offsets.
class TxPagedTextItem : public QGraphicsTextItem
{
public:
    void setPaging(qreal pageHeight, qreal gap, const QMarginsF &margins = {})
    {
        if (qFuzzyCompare(m_page + 1, pageHeight + 1) && qFuzzyCompare(m_gap + 1, gap + 1)
            && m_margins == margins)
            return;
        prepareGeometryChange();
        m_page = pageHeight;
        m_gap = gap;
        m_margins = margins;
        update();
    }
    bool paged() const { return m_page > 0 && m_gap != 0; }
    int pageCount() const
    {
        if (!paged())
            return 1;
        return std::max(1, int(std::ceil(QGraphicsTextItem::boundingRect().height() / m_page - 1e-6)));
    }
    int pageOf(qreal layoutY) const
    {
        if (!paged())
            return 0;
        return std::clamp(int(std::floor(layoutY / m_page)), 0, pageCount() - 1);
    }
    QPointF toItem(const QPointF &layout) const { return layout + QPointF(0, pageOf(layout.y()) * m_gap); }
    QPointF toLayout(const QPointF &shown) const
    {
        if (!paged())
            return shown;
        const qreal pitch = m_page + m_gap;
        const int page = std::clamp(int(std::floor(shown.y() / pitch)), 0, pageCount() - 1);
        // A point in the gap belongs to the end of the page above it.
        const qreal y = std::clamp(shown.y() - page * m_gap, page * m_page, (page + 1) * m_page - 1);
        return QPointF(shown.x(), y);
    }

    QRectF boundingRect() const override
    {
        QRectF r = QGraphicsTextItem::boundingRect();
        if (paged())
            r.setHeight(r.height() + (pageCount() - 1) * m_gap);
        return r;
    }
    QPainterPath shape() const override
    {
        QPainterPath path;
        const QRectF r = QGraphicsTextItem::boundingRect();
        if (!paged()) {
            path.addRect(r);
            return path;
        }
        for (int k = 0; k < pageCount(); ++k)
            path.addRect(QRectF(r.left(), k * (m_page + m_gap), r.width(), m_page).marginsRemoved(m_margins));
        return path;
    }
    bool contains(const QPointF &point) const override { return shape().contains(point); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // The item's focus frame would run round the whole body, across the pages.
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        if (!paged()) {
            QGraphicsTextItem::paint(painter, &plain, widget);
            return;
        }
        const QRectF r = QGraphicsTextItem::boundingRect();
        for (int k = 0; k < pageCount(); ++k) {
            const QRectF slice(r.left(), k * m_page, r.width(), m_page);
            const QRectF exposed = option->exposedRect.translated(0, -k * m_gap) & slice;
            if (exposed.isEmpty())
                continue;
            QStyleOptionGraphicsItem sliceOption(plain);
            sliceOption.exposedRect = exposed;
            painter->save();
            painter->translate(0, k * m_gap);
            painter->setClipRect(slice, Qt::IntersectClip);
            QGraphicsTextItem::paint(painter, &sliceOption, widget);
            painter->restore();
        }
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        QVariant v = QGraphicsTextItem::inputMethodQuery(query);
        if (paged() && query == Qt::ImCursorRectangle) {
            const QRectF r = v.toRectF();
            v = QRectF(toItem(r.topLeft()), r.size());
        }
        return v;
    }

protected:
    // Qt's text control brings the caret a pointer put into view by its layout coordinates, short
    // of the pages' gaps: pages above where the caret is drawn. The caret is where the pointer is,
    // on the screen already, so the views stay (a drag past the view's edge is scrolled by the
    // control itself).
    template <class E, class F> void remapped(E *event, F base)
    {
        const QPointF shown = event->pos();
        event->setPos(toLayout(shown));
        QList<std::pair<QScrollBar *, int>> scrolls;
        if (paged() && scene()) {
            for (QGraphicsView *view : scene()->views())
                for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
                    scrolls.append({bar, bar->value()});
        }
        base(event);
        for (const auto &[bar, value] : scrolls)
            bar->setValue(value);
        event->setPos(shown);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::mousePressEvent(ev); });
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::mouseMoveEvent(ev); });
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::mouseReleaseEvent(ev); });
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::mouseDoubleClickEvent(ev); });
    }
    void dragMoveEvent(QGraphicsSceneDragDropEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::dragMoveEvent(ev); });
    }
    void dropEvent(QGraphicsSceneDragDropEvent *e) override
    {
        remapped(e, [this](auto *ev) { QGraphicsTextItem::dropEvent(ev); });
    }

private:
    qreal m_page = 0;
    qreal m_gap = 0;
    QMarginsF m_margins; // of each page, where it holds no text
};
