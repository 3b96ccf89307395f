#pragma once

#include <QGraphicsTextItem>

// A header or footer's own text item. It stands on the page where the part is edited; while the
// part is not being edited the page strips draw it there as on every other page (with its page
// fields numbered), and the item only takes the pointer.
class TxPartItem : public QGraphicsTextItem
{
public:
    void setDrawn(bool on)
    {
        if (m_drawn == on)
            return;
        m_drawn = on;
        update();
    }
    bool drawn() const { return m_drawn; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        if (m_drawn)
            QGraphicsTextItem::paint(painter, option, widget);
    }

private:
    bool m_drawn = true;
};
