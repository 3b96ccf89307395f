/*
 * Lays a document's body out as printed pages and draws, prints or renders them. The constructor
 * copies the header and footer parts, takes the room they need off the page to find the body's
 * rectangle, and starts the body's layout in pieces; the first constructor finishes it at once,
 * while growing() leaves it to be laid out further. Each piece knows its first page, how many
 * pages it spans and where it is cut. drawPageWith() draws the pieces a page falls in, then that
 * page's header and footer with their page fields filled. The static helpers rework a copied body
 * (form feeds, table breaks, frames, tall lines), and printing scales twips to the device and
 * reports each sheet to a Progress.
 */
#include "TxPager.h"

#include "TxFormat.h"
#include "TxTabLeaders.h"
#include "TxTextDocument.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MinBodyHeight = 720; // half an inch of body is left whatever header and footer take
// The body text is never narrower than this, even when the margins take the whole page: a
// 12240-wide page with 6000 on each side still gets 720.
constexpr int MinTextWidth = 720;

// The order matters: header slots come before footer slots (the constructor tests slot <=
// FirstHeaderSlot), and each first-page slot follows its ordinary one (partForPage reads slot +
// 1).
enum Slot { HeaderSlot, FirstHeaderSlot, FooterSlot, FirstFooterSlot };
constexpr int SlotKinds[]
    = {TxContent::Header, TxContent::FirstHeader, TxContent::Footer, TxContent::FirstFooter};

// Bits of TxProp::FrameStyle: any of Left, Right, Top or Bottom makes a framed paragraph; Double
// draws two thinner lines; Connected joins a box to the one above when both have the same style.
enum FrameBits { Left = 1, Right = 2, Top = 4, Bottom = 8, Double = 64, Connected = 128 };

}

// Margins are given in twips and stored in format units; padding and border go to zero so the
// margins alone place the content.
void TxPager::setRootMargins(QTextDocument *doc, double left, double top, double right, double bottom)
{
    QTextFrameFormat f = doc->rootFrame()->frameFormat();
    f.setLeftMargin(TxTwips::toFormat(left));
    f.setTopMargin(TxTwips::toFormat(top));
    f.setRightMargin(TxTwips::toFormat(right));
    f.setBottomMargin(TxTwips::toFormat(bottom));
    f.setPadding(0);
    f.setBorder(0);
    doc->rootFrame()->setFrameFormat(f);
}

namespace {

// A cursor at the paragraph reports its innermost table, so paragraphs in nested tables count as
// well.
bool inTable(const QTextBlock &block) { return QTextCursor(block).currentTable() != nullptr; }

bool isPageField(const QTextCharFormat &f)
{
    const int kind = f.intProperty(TxProp::FieldKind);
    // A field counts only with a non-zero id.
    return f.intProperty(TxProp::FieldId) && (kind == Tx::FieldPageNumber || kind == Tx::FieldPageCount);
}

// Stops at the first page field; callers use this to skip copying a part that has none.
bool hasPageField(const QTextDocument *doc)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (isPageField(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

// Page-number fields show the number of the page they are drawn on, page-count fields the
// number of pages.
void fillPageFields(QTextDocument *doc, int page, int pages)
{
    // Adjacent fragments with the same field id form one run, so a field spread over several
    // fragments gets a single number, written in its first fragment's format.
    struct Run
    {
        int start;
        int end;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const int id = cf.intProperty(TxProp::FieldId);
            if (!isPageField(cf))
                continue;
            if (!runs.isEmpty() && runs.last().end == f.position()
                && runs.last().format.intProperty(TxProp::FieldId) == id)
                runs.last().end = f.position() + f.length();
            else
                runs.append({f.position(), f.position() + f.length(), cf});
        }
    }
    // Runs are replaced from the last one back, because the number's length differs from the
    // field's text and would shift the positions of any later run.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        const bool count = it->format.intProperty(TxProp::FieldKind) == Tx::FieldPageCount;
        c.insertText(QString::number(count ? pages : page), it->format);
    }
}

}

TxPager::TxPager(const TxContent &content, int pieceCharacters, Progress &progress)
    : TxPager(content, pieceCharacters, 0)
{
    while (layOutMore(progress)) { }
}

std::unique_ptr<TxPager> TxPager::growing(const TxContent &content, int expectedPages, int pieceCharacters)
{
    return std::unique_ptr<TxPager>(new TxPager(content, pieceCharacters, expectedPages));
}

TxPager::TxPager(const TxContent &content, int pieceCharacters, int expectedPages)
    : m_page(content.page)
    , m_kinds(content.headerFooterKinds)
{
    // Sizes here are in twips.
    const double width = m_page.pageWidth;
    const double height = m_page.pageHeight;
    m_textWidth = std::max<double>(MinTextWidth, width - m_page.marginL - m_page.marginR);

    double headerHeight = 0;
    double footerHeight = 0;
    // A slot is prepared only when its kind is among the content's kinds and the part exists; the
    // taller of header and first header sets the header room, so the body has the same top on
    // every page.
    for (int slot = HeaderSlot; slot <= FirstFooterSlot; ++slot) {
        const QTextDocument *source = content.part(TxContent::Kind(SlotKinds[slot]));
        if (!(m_kinds & SlotKinds[slot]) || !source)
            continue;
        m_parts[slot] = preparePart(source, 0, 0);
        const double h = m_parts[slot]->documentLayout()->documentSize().height();
        double &target = slot <= FirstHeaderSlot ? headerHeight : footerHeight;
        target = std::max(target, h);
    }
    // Header and footer keep their space free: the body starts below the header and ends above
    // the footer when they reach into the margins.
    m_bodyTop = m_page.marginT;
    if (m_parts[HeaderSlot] || m_parts[FirstHeaderSlot])
        m_bodyTop = std::max(m_bodyTop, m_page.headerPosition + headerHeight);
    m_bodyBottom = m_page.marginB;
    if (m_parts[FooterSlot] || m_parts[FirstFooterSlot])
        m_bodyBottom = std::max(m_bodyBottom, m_page.footerPosition + footerHeight);
    // When the header and footer room leaves less than MinBodyHeight, both are cut back in
    // proportion to their size: with a height of 15840 and 9000 on each side, the excess is 2880,
    // each side loses 1440, and 720 of body remains.
    const double excess = m_bodyTop + m_bodyBottom - (height - MinBodyHeight);
    if (excess > 0) {
        // The max keeps the share defined when both top and bottom are zero.
        const double share = m_bodyTop / std::max(1.0, m_bodyTop + m_bodyBottom);
        m_bodyTop = std::max(0.0, m_bodyTop - excess * share);
        m_bodyBottom = std::max(0.0, m_bodyBottom - excess * (1 - share));
    }

    m_expectedPages = expectedPages;
    startLayout(content.body.get(), pieceCharacters);
}

TxPager::~TxPager() = default;

int TxPager::pageCount() const { return m_pageCount; }

// A growing pager still laying out gives page-count fields the expected count rather than the
// pages counted so far.
int TxPager::pagesForFields() const
{
    return !m_laidOut && m_expectedPages > 0 ? m_expectedPages : m_pageCount;
}

QSizeF TxPager::pageSize() const { return QSizeF(m_page.pageWidth, m_page.pageHeight); }

QRectF TxPager::bodyRect() const
{
    return QRectF(m_page.marginL, m_bodyTop, m_textWidth, m_page.pageHeight - m_bodyTop - m_bodyBottom);
}

// A page of 0 leaves the fields as they are; root margins go to zero because the part is placed by
// translating the painter, and its width is the body text's.
std::unique_ptr<QTextDocument> TxPager::preparePart(const QTextDocument *source, int page, int pages) const
{
    std::unique_ptr<QTextDocument> doc(TxTextDocument::copyOf(source));
    if (page > 0)
        fillPageFields(doc.get(), page, pages);
    setRootMargins(doc.get(), 0, 0, 0, 0);
    TxTwips::attach(doc.get());
    doc->setTextWidth(m_textWidth);
    return doc;
}

// Returns null when the part has no page field, so the caller draws the part itself; unlike
// preparePart it keeps the part's own margins and width.
std::unique_ptr<QTextDocument> TxPager::numberedCopy(const QTextDocument *part, int page, int pages)
{
    if (!part || !hasPageField(part))
        return nullptr;
    std::unique_ptr<QTextDocument> doc(TxTextDocument::copyOf(part));
    fillPageFields(doc.get(), page, pages);
    TxTwips::attach(doc.get());
    return doc;
}

TxPager::Parts TxPager::ownParts() const
{
    return {m_parts[0].get(), m_parts[1].get(), m_parts[2].get(), m_parts[3].get()};
}

// Page 1 takes the first-page part when firstPageShows allows it; every other page, and page 1
// otherwise, takes the ordinary one.
const QTextDocument *TxPager::partForPage(const Parts &parts, int kindHeader, int kindFirst, int page) const
{
    const int slot = kindHeader == TxContent::Header ? HeaderSlot : FooterSlot;
    const QTextDocument *first = parts[size_t(slot) + 1];
    if (page == 1 && TxContent::firstPageShows(m_kinds, TxContent::Kind(kindFirst), first))
        return first;
    return parts[size_t(slot)];
}

// A form feed breaks the page after it. The copy drops the feed and starts a new paragraph there.
void TxPager::splitAtFormFeeds(QTextDocument *doc)
{
    // Positions are gathered first and edited from the last back, so removing a feed or splitting
    // a paragraph never moves a feed still to be handled.
    QList<int> feeds;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (!text.contains(QChar(12)) || inTable(b))
            continue;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QChar(12))
                feeds << b.position() + i;
        }
    }
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // As feeds are handled back to front, this is the paragraph the previously handled (later)
    // feed made start a page.
    QTextBlock broken; // the paragraph the feed after this one broke the page before
    for (auto it = feeds.crbegin(); it != feeds.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(*it);
        const QTextBlock block = c.block();
        const QTextBlock next = block.next();
        // A feed right before the next one's page is an empty page of its own.
        const bool atEnd
            = *it == block.position() + block.length() - 2 && !(broken.isValid() && next == broken);
        // The feed itself is removed in every case; the feed ending the document then breaks
        // nothing, as next is invalid.
        c.setPosition(*it + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (atEnd) {
            QTextTable *table = next.isValid() ? QTextCursor(next).currentTable() : nullptr;
            if (table && table->firstPosition() == next.position()) {
                // Qt breaks the page before a table by the table's format, not its first cell's.
                QTextTableFormat tf = table->format();
                tf.setPageBreakPolicy(tf.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(tf);
            } else if (next.isValid()) {
                QTextCursor(next).mergeBlockFormat(breakBefore);
            }
            broken = next;
        } else {
            // The text after the feed becomes a paragraph of its own that starts a page.
            c.insertBlock();
            c.mergeBlockFormat(breakBefore);
            broken = c.block();
        }
    }
}

// Qt cannot break the page at a paragraph inside a table: it pushes the row pages down, past the
// end of the document it reports, and the layout is no longer whole. A break before the paragraph
// a table begins with (where a page break just before the table lands) goes to the table itself;
// any other break inside a table is let go, as form feeds there are.
void TxPager::keepBreaksOutOfTables(QTextDocument *doc)
{
    constexpr QTextFormat::PageBreakFlags Breaks
        = QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter;
    // Both kinds of break are taken off every paragraph inside a table; only a break before a
    // table's first paragraph moves to a table.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextFormat::PageBreakFlags policy = b.blockFormat().pageBreakPolicy();
        QTextTable *table = (policy & Breaks) ? QTextCursor(b).currentTable() : nullptr;
        if (!table)
            continue;
        QTextBlockFormat own = b.blockFormat();
        own.setPageBreakPolicy(policy & ~Breaks);
        QTextCursor(b).setBlockFormat(own);
        if (!(policy & QTextFormat::PageBreak_AlwaysBefore) || b.position() != table->firstPosition())
            continue;
        // A table that begins another table's first cell hands the break on to it.
        while (auto *outer = qobject_cast<QTextTable *>(table->parentFrame())) {
            if (outer->firstPosition() != table->firstPosition() - 1)
                break;
            table = outer;
        }
        // Only a table directly in the root frame takes the break; one further in loses it.
        if (table->parentFrame() != doc->rootFrame())
            continue;
        QTextTableFormat f = table->format();
        f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(f);
    }
}

// Framed paragraphs make room for their lines and the distance to the text.
void TxPager::prepareFrames(QTextDocument *doc)
{
    // Framed paragraphs outside tables widen their margins by the line width (20 when unset) plus
    // the distance, so the lines drawn later sit outside the text.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const int style = f.intProperty(TxProp::FrameStyle);
        if (!(style & (Left | Right | Top | Bottom)) || inTable(b))
            continue;
        const int lw = f.hasProperty(TxProp::FrameLineWidth) ? f.intProperty(TxProp::FrameLineWidth) : 20;
        // Left and right block margins are twips as they are; top and bottom ones are scaled.
        const double extra = std::max(0, lw) + std::max(0, f.intProperty(TxProp::FrameDistance));
        QTextBlockFormat m;
        if (style & Left)
            m.setLeftMargin(f.leftMargin() + extra);
        if (style & Right)
            m.setRightMargin(f.rightMargin() + extra);
        if (style & Top)
            m.setTopMargin(f.topMargin() + TxTwips::toFormat(extra));
        if (style & Bottom)
            m.setBottomMargin(f.bottomMargin() + TxTwips::toFormat(extra));
        QTextCursor(b).mergeBlockFormat(m);
    }
}

// A line of fixed or minimum height taller than a page, in a table, makes Qt move the table down
// page after page and leave it over what follows. In the pager's copy it is as tall as the body
// less what its cell puts above and below it: no page could show more of it.
void TxPager::fitTallLines(QTextDocument *doc, double bodyHeight)
{
    // The limit is the body height in format units less the cell's padding and borders and twice
    // the table's border and spacing, less one more unit and never below 1; only lines in a table
    // above it are cut down.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const int type = f.lineHeightType();
        if (type != QTextBlockFormat::FixedHeight && type != QTextBlockFormat::MinimumHeight)
            continue;
        const QTextTable *table = QTextCursor(b).currentTable();
        if (!table)
            continue;
        const QTextTableFormat tf = table->format();
        const QTextTableCellFormat cf = table->cellAt(b.position()).format().toTableCellFormat();
        const double around = cf.topPadding() + cf.bottomPadding() + cf.topBorder() + cf.bottomBorder()
            + 2 * (std::max(0.0, tf.border()) + std::max(0.0, tf.cellSpacing()));
        const double most = std::max(1.0, TxTwips::toFormat(bodyHeight) - std::max(0.0, around) - 1);
        if (f.lineHeight() <= most)
            continue;
        QTextBlockFormat fit;
        fit.setLineHeight(most, type);
        QTextCursor(b).mergeBlockFormat(fit);
    }
}

// Builds one box per framed paragraph laid out in the piece, outside tables, in the piece's
// coordinates. Left and right lines sit half a line width inside the widened margin: with a left
// margin of 400, a line of 20 and a distance of 80, the line falls at marginL + 400 - 100 + 10.
void TxPager::collectFrames(Piece &piece) const
{
    QAbstractTextDocumentLayout *layout = piece.doc->documentLayout();
    std::vector<FrameBox> &frames = piece.frames;
    FrameBox *previous = nullptr;
    int previousStyle = 0;
    for (QTextBlock b = piece.doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const int style = f.intProperty(TxProp::FrameStyle);
        QTextLayout *tl = b.layout();
        if (!(style & (Left | Right | Top | Bottom)) || inTable(b) || !tl || tl->lineCount() == 0) {
            previous = nullptr;
            continue;
        }
        const int lw = f.hasProperty(TxProp::FrameLineWidth) ? f.intProperty(TxProp::FrameLineWidth) : 20;
        const double dist = std::max(0, f.intProperty(TxProp::FrameDistance));
        const double extra = std::max(0, lw) + dist;
        const QRectF r = layout->blockBoundingRect(b);
        // Side lines reach past the text only where a top or bottom line closes the frame.
        const double top = r.top() + tl->lineAt(0).y() - ((style & Top) ? dist + lw / 2.0 : 0);
        const QTextLine last = tl->lineAt(tl->lineCount() - 1);
        const double bottom = r.top() + last.y() + last.height() + ((style & Bottom) ? dist + lw / 2.0 : 0);
        const double left = m_page.marginL + f.leftMargin() - extra + lw / 2.0;
        const double right = m_page.marginL + m_textWidth - f.rightMargin() + extra - lw / 2.0;
        FrameBox box;
        box.rect = QRectF(QPointF((style & Left) ? left : m_page.marginL, top),
            QPointF((style & Right) ? right : m_page.marginL + m_textWidth, bottom));
        box.style = style;
        box.lineWidth = std::max(1, lw);
        // Only the paragraph just above can join: an unframed or unlaid paragraph in between
        // clears previous, and the styles must match exactly.
        if ((style & Connected) && previous && previousStyle == style) {
            previous->joinBelow = true;
            box.joinAbove = true;
        }
        frames.push_back(box);
        previous = &frames.back();
        previousStyle = style;
    }
}

// A double frame draws two lines, each a third of the width but at least 1: the first grown
// outward by that width, the second shrunk inward by it; a single frame draws on the box itself.
// Joined boxes leave out the shared top or bottom line.
void TxPager::drawFrames(QPainter &painter, const std::vector<FrameBox> &frames, const QRectF &clip)
{
    for (const FrameBox &box : frames) {
        if (!box.rect.intersects(clip))
            continue;
        const bool twin = box.style & Double;
        const double w = twin ? std::max(1.0, box.lineWidth / 3.0) : box.lineWidth;
        painter.setPen(QPen(Qt::black, w, Qt::SolidLine, Qt::FlatCap));
        const double insets[] = {twin ? -w : 0.0, w};
        for (int i = 0; i < (twin ? 2 : 1); ++i) {
            const double inset = insets[i];
            const QRectF r = box.rect.adjusted(-inset, -inset, inset, inset);
            if (box.style & Left)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (box.style & Right)
                painter.drawLine(r.topRight(), r.bottomRight());
            if ((box.style & Top) && !box.joinAbove)
                painter.drawLine(r.topLeft(), r.topRight());
            if ((box.style & Bottom) && !box.joinBelow)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
}

void TxPager::drawPage(QPainter &painter, int page) const { drawPageWith(painter, page, ownParts()); }

// With given pieces the page is not checked against m_pageCount, since those pieces may lie past
// what this pager has counted.
void TxPager::drawPageWith(QPainter &painter, int page, const Parts &parts, const PieceList *only) const
{
    if (page < 1 || (!only && page > m_pageCount))
        return;
    const double width = m_page.pageWidth;
    const double height = m_page.pageHeight;
    painter.save();
    painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);

    // At most two pieces share a page: the one ending on it above its cut and the next one.
    PieceList pieces;
    if (only) {
        pieces = *only;
    } else {
        // upper_bound finds the first piece starting after the page; stepping back at most two and
        // keeping those starting on or before it covers the piece ending on the page and the one
        // beginning there.
        auto it = std::upper_bound(m_pieces.cbegin(), m_pieces.cend(), page,
            [](int p, const Piece &piece) { return p < piece.firstPage; });
        for (int back = 0; back < 2 && it != m_pieces.cbegin(); ++back)
            it = std::prev(it);
        for (; it != m_pieces.cend() && it->firstPage <= page; ++it)
            pieces.push_back(&*it);
    }
    for (const Piece *it : pieces) {
        // A piece's document holds its pages stacked one page height apart, so its local page is
        // drawn from that band.
        const int local = page - it->firstPage + 1;
        if (local < 1 || local > it->pages)
            continue;
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = QRectF(0, (local - 1) * height, width, height);
        // On a piece's last page with a cut, only the band from the body top down to the cut is
        // drawn; the next piece fills the page below it.
        if (local == it->pages && it->cutY >= 0) {
            context.clip.setTop(context.clip.top() + m_bodyTop);
            context.clip.setBottom(std::min(context.clip.bottom(), it->cutY));
        }
        painter.save();
        painter.translate(0, -(local - 1) * height);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        it->cutRows.clip(painter, local - 1);
        it->doc->documentLayout()->draw(&painter, context);
        TxTabLeaders::draw(painter, *it->doc, context.clip);
        drawFrames(painter, it->frames, context.clip);
        it->cutRows.draw(painter, local - 1);
        painter.restore();
    }

    auto drawPart = [&](const QTextDocument *part, bool footer) {
        if (!part)
            return;
        std::unique_ptr<QTextDocument> numbered;
        if (hasPageField(part)) {
            // A page drawn from given pieces is drawn on another thread while this pager is still
            // laid out further: the count known beforehand is all it may read.
            numbered = preparePart(part, page, only ? m_expectedPages : pagesForFields());
            part = numbered.get();
        }
        const double h = part->documentLayout()->documentSize().height();
        // A header's top lies headerPosition below the page's top edge; a footer's bottom lies
        // footerPosition above the bottom edge.
        const double y = footer ? height - m_page.footerPosition - h : m_page.headerPosition;
        painter.save();
        painter.translate(m_page.marginL, y);
        QAbstractTextDocumentLayout::PaintContext partContext;
        partContext.palette.setColor(QPalette::Text, Qt::black);
        partContext.clip = QRectF(0, 0, m_textWidth, h);
        part->documentLayout()->draw(&painter, partContext);
        painter.restore();
    };
    drawPart(partForPage(parts, TxContent::Header, TxContent::FirstHeader, page), false);
    drawPart(partForPage(parts, TxContent::Footer, TxContent::FirstFooter, page), true);
    painter.restore();
}

void TxPager::printPage(QPainter &painter, int page, double zoomPercent) const
{
    printPageWith(painter, page, zoomPercent, ownParts());
}

void TxPager::printPageWith(
    QPainter &painter, int page, double zoomPercent, const Parts &parts, const PieceList *only) const
{
    const QPaintDevice *device = painter.device();
    // With no device the scale is 1 at 100%, one unit per twip.
    const double dpi = device ? device->logicalDpiX() : 1440.0;
    // At 600 dpi and 100% this is 600 / 1440, about 0.417 device units per twip.
    const double scale = dpi / 1440.0 * zoomPercent / 100.0;
    painter.save();
    painter.scale(scale, scale);
    drawPageWith(painter, page, parts, only);
    painter.restore();
}

namespace {

const QString &printingPattern()
{
    static const QString pattern = QStringLiteral("Imprimiendo: página %1 de %2");
    return pattern;
}

}

// The text of each sheet's step: "página n de N" of the sheets being drawn.
QString TxPager::sheetOf(const QString &pattern, int sheet, int sheets)
{
    return pattern.arg(sheet).arg(sheets);
}

TxPager::NextSheet TxPager::stepsOf(Progress &progress, int sheets, const QString &pattern)
{
    return [&progress, sheets, pattern](int drawn) {
        // The label names the sheet about to be drawn, capped at the total, so the last call
        // (drawn equal to sheets) still reads the last sheet.
        return progress.advance(drawn, sheets, sheetOf(pattern, std::min(drawn + 1, sheets), sheets));
    };
}

bool TxPager::print(
    QPagedPaintDevice &device, int from, int to, int copies, Progress &progress, double zoomPercent) const
{
    if (m_tooLong)
        return false;
    from = std::max(1, from);
    // A `to` below 1 or past the last page means through the last page.
    to = (to < 1 || to > m_pageCount) ? m_pageCount : to;
    if (from > to)
        return false;
    std::vector<int> pages;
    // Copies come collated, the whole range for each, and fewer than one counts as one: pages 2 to
    // 3 twice gives 2, 3, 2, 3.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = from; page <= to; ++page)
            pages.push_back(page);
    }
    return printPages(
        device, pages, ownParts(), stepsOf(progress, int(pages.size()), printingPattern()), zoomPercent);
}

bool TxPager::printPages(QPagedPaintDevice &device, const std::vector<int> &pages, const Parts &parts,
    const NextSheet &next, double zoomPercent, const PieceList *only) const
{
    const double w = m_page.pageWidth / 1440.0;
    const double h = m_page.pageHeight / 1440.0;
    // The paper is given short side first, with the orientation set by the longer side, and no
    // margins, since pages are drawn from the sheet's origin.
    const QPageLayout layout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch),
        w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    int drawn = 0;
    for (int page : pages) {
        // Progress is asked before every sheet, and a new page is started only between sheets; a
        // refusal of either ends the painter and fails the print.
        if (!next(drawn) || (!first && !device.newPage())) {
            painter.end();
            return false;
        }
        first = false;
        printPageWith(painter, page, zoomPercent, parts, only);
        ++drawn;
    }
    // The last call reports every sheet as drawn; the print succeeds only if that is accepted and
    // the painter ends well.
    const bool whole = next(drawn);
    return painter.end() && whole;
}

QImage TxPager::renderPage(int page, double zoom) const
{
    // The zoom is kept between 0.05 and 8.
    zoom = std::clamp(zoom, 0.05, 8.0);
    // The scale turns twips into image pixels through format units; the image size is rounded up
    // so the whole page fits.
    const double scale = zoom / TxTwips::PerFormatUnit;
    QImage image(QSize(qCeil(m_page.pageWidth * scale), qCeil(m_page.pageHeight * scale)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawPage(painter, page);
    return image;
}
