/*
 * Draws header and footer strips from documents looked up by kind through the m_part callback; the
 * item holds no part itself. setStrips takes the strips and page count and sets the bounds to the
 * union of each strip's rect, which is its part's document size placed at the strip's position.
 * paint draws each exposed strip from shownDocument. That function returns either the part or a
 * copy with its page fields filled in for that page, cached in m_numbered in least-recently-drawn
 * order and capped at MaxHeldCopies.
 */
#include "TxStripsItem.h"

#include "platform/tx/TxPager.h"
#include "platform/tx/TxTabLeaders.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <algorithm>

TxStripsItem::TxStripsItem(std::function<const QTextDocument *(Tx::HeaderFooterKind)> part)
    : m_part(std::move(part))
{
    // This gives paint an exposedRect, which is used to skip strips out of view and to clip the
    // ones drawn.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

TxStripsItem::~TxStripsItem() = default;

QRectF TxStripsItem::rectOf(const Strip &strip) const
{
    const QTextDocument *doc = m_part(strip.kind);
    // A kind with no part gets an empty rect, so its strip is neither drawn nor found by stripAt.
    return doc ? QRectF(strip.pos, doc->size()) : QRectF();
}

void TxStripsItem::setStrips(const QList<Strip> &strips, int pages)
{
    QRectF bounds;
    for (const Strip &s : strips)
        bounds |= rectOf(s);
    // prepareGeometryChange must come before the bounds change so the scene updates its index; it
    // is skipped when the bounds stay the same.
    if (bounds != m_bounds)
        prepareGeometryChange();
    m_bounds = bounds;
    // No strips: the parts may be replaced, and a new one could come back with an old revision.
    if (strips.isEmpty())
        m_numbered.clear();
    m_strips = strips;
    m_pages = pages;
    update();
}

const TxStripsItem::Strip *TxStripsItem::stripAt(const QPointF &scene) const
{
    const QPointF at = mapFromScene(scene);
    for (const Strip &s : m_strips)
        if (rectOf(s).contains(at))
            return &s;
    return nullptr;
}

// The part itself when it holds no page field; else a copy numbered for the strip's page, kept
// while the part, its width and the page count stay as they were.
const QTextDocument *TxStripsItem::shownDocument(const Strip &strip) const
{
    const QTextDocument *part = m_part(strip.kind);
    if (!part)
        return nullptr;
    const qreal width = part->textWidth();
    // There is at most one entry per kind and page; a stale one is erased before its replacement
    // is made.
    for (auto it = m_numbered.begin(); it != m_numbered.end(); ++it) {
        if (it->kind != strip.kind || it->page != strip.page)
            continue;
        // Both widths are shifted by 1 because qFuzzyCompare fails when one value is 0.
        if (it->pages == m_pages && it->revision == part->revision()
            && qFuzzyCompare(it->width + 1, width + 1)) {
            // Moving the hit to the back marks it as drawn most recently.
            std::rotate(it, it + 1, m_numbered.end());
            // A null copy means numberedCopy made none, and the part is drawn as it is.
            return m_numbered.back().doc.get() ? m_numbered.back().doc.get() : part;
        }
        m_numbered.erase(it);
        break;
    }
    std::unique_ptr<QTextDocument> numbered = TxPager::numberedCopy(part, strip.page, m_pages);
    if (numbered)
        numbered->setTextWidth(width);
    // The front entry, drawn longest ago, goes first, so no more than MaxHeldCopies are held.
    if (m_numbered.size() >= MaxHeldCopies)
        m_numbered.erase(m_numbered.begin());
    m_numbered.push_back({strip.kind, strip.page, m_pages, part->revision(), width, std::move(numbered)});
    return m_numbered.back().doc ? m_numbered.back().doc.get() : part;
}

void TxStripsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    for (const Strip &s : std::as_const(m_strips)) {
        const QRectF rect = rectOf(s);
        if (!rect.intersects(option->exposedRect))
            continue;
        const QTextDocument *doc = shownDocument(s);
        if (!doc)
            continue;
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        // The clip is moved into the part's own coordinates by subtracting the strip's position.
        context.clip = option->exposedRect.intersected(rect).translated(-s.pos);
        painter->save();
        painter->setOpacity(painter->opacity() * s.opacity);
        painter->translate(s.pos);
        painter->setClipRect(context.clip, Qt::IntersectClip);
        doc->documentLayout()->draw(painter, context);
        TxTabLeaders::draw(*painter, *doc, context.clip);
        painter->restore();
    }
}
