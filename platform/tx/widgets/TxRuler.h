#pragma once

#include "TxParagraphDialog.h"
#include "TxTabsDialog.h"

#include <QPointer>
#include <QWidget>

class TxControl;

// The control's ruler: centimetres over the text area of the page, the indents of the caret's
// paragraph (first line above, left and right below) and its tab stops. Dragging a marker
// changes the paragraphs of the selection; a click on the ruler sets a left tab stop and
// dragging a stop off the ruler removes it.
class TxRuler : public QWidget
{
    Q_OBJECT
public:
    enum Marker { None, FirstIndent, LeftIndent, RightIndent, Tab };

    explicit TxRuler(TxControl *control = nullptr, QWidget *parent = nullptr);

    void setControl(TxControl *control);
    TxControl *control() const { return m_control; }

    QSize sizeHint() const override;

    // The ruler's mapping, in its own pixels: where twips 0 of the text area is and how many
    // pixels one twip takes.
    double originX() const;
    double scale() const;
    double xForTwips(int twips) const { return originX() + twips * scale(); }
    int twipsForX(double x) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void readParagraph();
    void apply();
    Marker markerAt(const QPointF &pos, int *tabIndex) const;

    QPointer<TxControl> m_control;
    TxParagraphSettings m_paragraph;
    TxParagraphSettings m_before;
    QList<TxTabStop> m_tabs;
    int m_textWidth = 0;
    Marker m_dragging = None;
    int m_dragTab = -1;
    bool m_moved = false;
    bool m_tabGone = false;
    QList<QMetaObject::Connection> m_connections;
};
