#pragma once

#include <QBasicTimer>
#include <QGraphicsView>
#include <QList>
#include <QMarginsF>
#include <QPointF>

class QGraphicsTextItem;
class QTextBlock;

// The scroll area of the text control. Scene units are twips, so the page, the parts laid out on
// the control's 1440-dpi device and the zoom agree without any conversion; the view's transform
// alone turns twips into screen pixels. It paints the grey desk, one white sheet per page and, on
// screen only, the table grid lines, and it reports every key and mouse event to the control
// before and after the text under it handles it.
//
// The body is one text item laid out by Qt in pages of the text area's height, stacked without
// gaps. The item made by createBodyItem() shows each of those layout pages moved down onto its
// own sheet (bodyGap() more for every page) and takes the mouse back the same way, so the caret,
// the selection and the editing stay Qt's own.
class TxPageView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit TxPageView(QWidget *parent = nullptr);

    // The page sheets in scene twips, one per page, top to bottom (none: the normal layout).
    void setPages(const QList<QRectF> &pages);
    QList<QRectF> pages() const { return m_pages; }
    QRectF sheet() const { return m_pages.value(0); } // the first page's sheet

    // The body's item: a text item showing its layout pages apart (see above).
    static QGraphicsTextItem *createBodyItem();
    // The height of a layout page of the body and the space added before each following page;
    // 0 and 0 show the body in one piece. `margins`: where a layout page holds no text (a window
    // over a long body is laid out on whole pages), which the pointer leaves to the header and
    // footer drawn there.
    void setBodyPaging(QGraphicsTextItem *body, qreal pageHeight, qreal gap, const QMarginsF &margins = {});
    qreal bodyPageHeight() const { return m_bodyPage; }
    qreal bodyGap() const { return m_bodyGap; }
    // Between the body's layout coordinates and the scene, page gaps included.
    QPointF bodyToScene(const QPointF &layout) const;
    QPointF sceneToBody(const QPointF &scene) const;
    // The page (from 1) a layout y of the body falls on.
    int bodyPageAt(qreal layoutY) const;
    // The pages of the body laid out so far (at least 1).
    int bodyPageCount() const;
    // Whether Qt has laid the body out as far as this paragraph of it.
    bool bodyLaidOutAt(const QTextBlock &block) const;
    // Lays the body out down to what the viewport shows (at least `minimum`, in layout
    // coordinates).
    void layOutShownBody(qreal minimum);

    // The items showing the document's parts, over which the screen-only marks are drawn.
    void setPartItems(const QList<QGraphicsTextItem *> &items);
    // Dotted lines round the cells of the tables.
    void setGridLines(bool on);
    // Spaces, tabs and paragraph ends marked in these parts, on screen only.
    void setControlChars(bool on);
    bool controlChars() const { return m_controlChars; }
    // A dashed frame round the header or footer the user has selected.
    void setMarkedItem(QGraphicsTextItem *item);
    // What the last paint's marks looked at: the paragraphs for the control characters, the
    // tables and their rows for the grid lines. A paint looks only at the text it shows.
    int marksLookedAt() const { return m_marksLookedAt; }

signals:
    // `consumed` set to true keeps the event from the text.
    void aboutToHandle(QEvent *event, bool *consumed);
    void handled(QEvent *event);
    // Ctrl with the wheel: steps of the zoom, positive to enlarge.
    void zoomStep(int steps);

protected:
    bool event(QEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void followDrag(const QMouseEvent *event);
    template <class E, class F> void route(E *event, F base);
    void drawGrid(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed);
    void drawControlChars(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed);
    template <class F>
    void forEachSlice(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed, F draw);

    QList<QRectF> m_pages;
    QGraphicsTextItem *m_body = nullptr;
    qreal m_bodyPage = 0;
    qreal m_bodyGap = 0;
    QList<QGraphicsTextItem *> m_partItems;
    bool m_grid = false;
    bool m_controlChars = false;
    QGraphicsTextItem *m_marked = nullptr;
    int m_marksLookedAt = 0;
    // A drag held past the top or the bottom of the viewport scrolls it on this timer.
    QBasicTimer m_dragScroll;
    QPointF m_dragAt; // where the pointer stands, in viewport pixels
    Qt::KeyboardModifiers m_dragModifiers;
};
