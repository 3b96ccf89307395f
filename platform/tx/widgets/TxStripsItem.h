#pragma once

#include "platform/tx/TxCodes.h"

#include <QGraphicsItem>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

// The header and footer strips of every page where they are not being edited, drawn as the
// pages come into view. A long document shows thousands of pages: one item and no copy of a part
// per page keeps the memory the same however many pages are looked at. Page-number and
// page-count fields read the page each strip stands on, as printed.
class TxStripsItem : public QGraphicsItem
{
public:
    struct Strip
    {
        int page = 1; // from 1
        Tx::HeaderFooterKind kind = Tx::HfNone; // the part shown
        QPointF pos; // the part's corner in the scene, its root margins included
        qreal opacity = 1;
    };

    explicit TxStripsItem(std::function<const QTextDocument *(Tx::HeaderFooterKind kind)> part);
    ~TxStripsItem() override;

    // The strips to draw, and the number of pages their fields count. None also lets go of the
    // numbered copies.
    void setStrips(const QList<Strip> &strips, int pages);
    // The strip shown under a scene point, or nullptr.
    const Strip *stripAt(const QPointF &scene) const;
    // The copies held for the fields of the pages drawn lately; bounded whatever the pages.
    int heldCopies() const { return int(m_numbered.size()); }
    static constexpr int MaxHeldCopies = 24;

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Numbered
    {
        Tx::HeaderFooterKind kind;
        int page;
        int pages;
        int revision;
        qreal width;
        std::unique_ptr<QTextDocument> doc;
    };
    QRectF rectOf(const Strip &strip) const;
    const QTextDocument *shownDocument(const Strip &strip) const;

    std::function<const QTextDocument *(Tx::HeaderFooterKind)> m_part;
    QList<Strip> m_strips;
    int m_pages = 1;
    QRectF m_bounds;
    // Most recently drawn last.
    mutable std::vector<Numbered> m_numbered;
};
