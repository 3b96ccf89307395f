#pragma once

#include <QGraphicsView>
#include <QList>

class QGraphicsTextItem;

// The scroll area of the text control. Scene units are twips, so the page, the parts laid out on
// the control's 1440-dpi device and the zoom agree without any conversion; the view's transform
// alone turns twips into screen pixels. It paints the grey desk, the page sheet and, on screen
// only, the table grid lines, and it reports every key and mouse event to the control before and
// after the text under it handles it.
class TxPageView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit TxPageView(QWidget *parent = nullptr);

    // The page sheet in scene twips (empty: no sheet, as in the normal layout) and the places
    // where the body goes on to a new page.
    void setSheet(const QRectF &sheet, const QList<qreal> &pageBreaks);
    QRectF sheet() const { return m_sheet; }

    // The items showing the document's parts, over which the screen-only marks are drawn.
    void setPartItems(const QList<QGraphicsTextItem *> &items);
    // Dotted lines round the cells of the tables.
    void setGridLines(bool on);
    // Spaces, tabs and paragraph ends marked in these parts, on screen only.
    void setControlChars(bool on);
    bool controlChars() const { return m_controlChars; }
    // A dashed frame round the header or footer the user has selected.
    void setMarkedItem(QGraphicsTextItem *item);

signals:
    // `consumed` set to true keeps the event from the text.
    void aboutToHandle(QEvent *event, bool *consumed);
    void handled(QEvent *event);
    // Ctrl with the wheel: steps of the zoom, positive to enlarge.
    void zoomStep(int steps);

protected:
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

private:
    template <class E, class F> void route(E *event, F base);
    void drawGrid(QPainter *painter, QGraphicsTextItem *item);
    void drawControlChars(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed);

    QRectF m_sheet;
    QList<qreal> m_breaks;
    QList<QGraphicsTextItem *> m_partItems;
    bool m_grid = false;
    bool m_controlChars = false;
    QGraphicsTextItem *m_marked = nullptr;
};
