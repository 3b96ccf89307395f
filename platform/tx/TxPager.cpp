#include "TxPager.h"

#include "TxFormat.h"
#include "TxTabLeaders.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {



constexpr int MinBodyHeight = 720; // half an inch of body is left whatever header and footer take
constexpr int MinTextWidth = 720;

enum Slot { HeaderSlot, FirstHeaderSlot, FooterSlot, FirstFooterSlot };
constexpr int SlotKinds[]
    = {TxContent::Header, TxContent::FirstHeader, TxContent::Footer, TxContent::FirstFooter};

enum FrameBits { Left = 1, Right = 2, Top = 4, Bottom = 8, Double = 64, Connected = 128 };

}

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

bool inTable(const QTextBlock &block) { return QTextCursor(block).currentTable() != nullptr; }

bool isPageField(const QTextCharFormat &f)
{
    const int kind = f.intProperty(TxProp::FieldKind);
    return f.intProperty(TxProp::FieldId) && (kind == Tx::FieldPageNumber || kind == Tx::FieldPageCount);
}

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
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        const bool count = it->format.intProperty(TxProp::FieldKind) == Tx::FieldPageCount;
        c.insertText(QString::number(count ? pages : page), it->format);
    }
}

}

TxPager::TxPager(const TxContent &content, int pieceCharacters)
    : m_page(content.page)
    , m_kinds(content.headerFooterKinds)
{
    const double width = m_page.pageWidth;
    const double height = m_page.pageHeight;
    m_textWidth = std::max<double>(MinTextWidth, width - m_page.marginL - m_page.marginR);

    double headerHeight = 0;
    double footerHeight = 0;
    for (int slot = HeaderSlot; slot <= FirstFooterSlot; ++slot) {
        const QTextDocument *source = content.part(TxContent::Kind(SlotKinds[slot]));
        if (!(m_kinds & SlotKinds[slot]) || !source)
            continue;
        m_parts[slot] = preparePart(source, 0);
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
    const double excess = m_bodyTop + m_bodyBottom - (height - MinBodyHeight);
    if (excess > 0) {
        const double share = m_bodyTop / std::max(1.0, m_bodyTop + m_bodyBottom);
        m_bodyTop = std::max(0.0, m_bodyTop - excess * share);
        m_bodyBottom = std::max(0.0, m_bodyBottom - excess * (1 - share));
    }

    paginate(content.body.get(), pieceCharacters);
}

TxPager::~TxPager() = default;

int TxPager::pageCount() const { return m_pageCount; }

QSizeF TxPager::pageSize() const { return QSizeF(m_page.pageWidth, m_page.pageHeight); }

QRectF TxPager::bodyRect() const
{
    return QRectF(m_page.marginL, m_bodyTop, m_textWidth, m_page.pageHeight - m_bodyTop - m_bodyBottom);
}

std::unique_ptr<QTextDocument> TxPager::preparePart(const QTextDocument *source, int page) const
{
    std::unique_ptr<QTextDocument> doc(copyOf(source));
    TxTwips::attach(doc.get());
    doc->setUndoRedoEnabled(false);
    if (page > 0)
        fillPageFields(doc.get(), page, m_pageCount);
    setRootMargins(doc.get(), 0, 0, 0, 0);
    doc->setTextWidth(m_textWidth);
    return doc;
}

std::unique_ptr<QTextDocument> TxPager::numberedCopy(const QTextDocument *part, int page, int pages)
{
    if (!part || !hasPageField(part))
        return nullptr;
    std::unique_ptr<QTextDocument> doc(copyOf(part));
    TxTwips::attach(doc.get());
    doc->setUndoRedoEnabled(false);
    fillPageFields(doc.get(), page, pages);
    return doc;
}

const QTextDocument *TxPager::partForPage(int kindHeader, int kindFirst, int page) const
{
    // A first-page variant nobody wrote into stands back for the regular part: the editor's
    // default header asks for all four kinds and writes only the regular header.
    const int slot = kindHeader == TxContent::Header ? HeaderSlot : FooterSlot;
    const QTextDocument *first = m_parts[slot + 1].get();
    if (page == 1 && (m_kinds & kindFirst) && first && !first->isEmpty())
        return first;
    return m_parts[slot].get();
}

// A form feed breaks the page after it. The copy drops the feed and starts a new paragraph there.
void TxPager::splitAtFormFeeds(QTextDocument *doc)
{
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
    for (auto it = feeds.crbegin(); it != feeds.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(*it);
        const QTextBlock block = c.block();
        const bool atEnd = *it == block.position() + block.length() - 2;
        c.setPosition(*it + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (atEnd) {
            if (block.next().isValid())
                QTextCursor(block.next()).mergeBlockFormat(breakBefore);
        } else {
            c.insertBlock();
            c.mergeBlockFormat(breakBefore);
        }
    }
}

// Framed paragraphs make room for their lines and the distance to the text.
void TxPager::prepareFrames(QTextDocument *doc)
{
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
        if ((style & Connected) && previous && previousStyle == style) {
            previous->joinBelow = true;
            box.joinAbove = true;
        }
        frames.push_back(box);
        previous = &frames.back();
        previousStyle = style;
    }
}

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

void TxPager::drawPage(QPainter &painter, int page) const
{
    if (page < 1 || page > m_pageCount)
        return;
    const double width = m_page.pageWidth;
    const double height = m_page.pageHeight;
    painter.save();
    painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);

    // At most two pieces share a page: the one ending on it above its cut and the next one.
    auto next = std::upper_bound(m_pieces.cbegin(), m_pieces.cend(), page,
        [](int p, const Piece &piece) { return p < piece.firstPage; });
    auto it = next;
    for (int back = 0; back < 2 && it != m_pieces.cbegin(); ++back)
        it = std::prev(it);
    for (; it != m_pieces.cend() && it->firstPage <= page; ++it) {
        const int local = page - it->firstPage + 1;
        if (local > it->pages)
            continue;
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = QRectF(0, (local - 1) * height, width, height);
        if (local == it->pages && it->cutY >= 0) {
            context.clip.setTop(context.clip.top() + m_bodyTop);
            context.clip.setBottom(std::min(context.clip.bottom(), it->cutY));
        }
        painter.save();
        painter.translate(0, -(local - 1) * height);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        it->doc->documentLayout()->draw(&painter, context);
        TxTabLeaders::draw(painter, *it->doc, context.clip);
        drawFrames(painter, it->frames, context.clip);
        painter.restore();
    }

    auto drawPart = [&](const QTextDocument *part, bool footer) {
        if (!part)
            return;
        std::unique_ptr<QTextDocument> numbered;
        if (hasPageField(part)) {
            numbered = preparePart(part, page);
            part = numbered.get();
        }
        const double h = part->documentLayout()->documentSize().height();
        const double y = footer ? height - m_page.footerPosition - h : m_page.headerPosition;
        painter.save();
        painter.translate(m_page.marginL, y);
        QAbstractTextDocumentLayout::PaintContext partContext;
        partContext.palette.setColor(QPalette::Text, Qt::black);
        partContext.clip = QRectF(0, 0, m_textWidth, h);
        part->documentLayout()->draw(&painter, partContext);
        painter.restore();
    };
    drawPart(partForPage(TxContent::Header, TxContent::FirstHeader, page), false);
    drawPart(partForPage(TxContent::Footer, TxContent::FirstFooter, page), true);
    painter.restore();
}

void TxPager::printPage(QPainter &painter, int page, double zoomPercent) const
{
    const QPaintDevice *device = painter.device();
    const double dpi = device ? device->logicalDpiX() : 1440.0;
    const double scale = dpi / 1440.0 * zoomPercent / 100.0;
    painter.save();
    painter.scale(scale, scale);
    drawPage(painter, page);
    painter.restore();
}

bool TxPager::print(QPagedPaintDevice &device, int from, int to, int copies) const
{
    if (m_tooLong)
        return false;
    from = std::max(1, from);
    to = (to < 1 || to > m_pageCount) ? m_pageCount : to;
    if (from > to)
        return false;
    const double w = m_page.pageWidth / 1440.0;
    const double h = m_page.pageHeight / 1440.0;
    const QPageLayout layout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch),
        w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!first && !device.newPage())
                return false;
            first = false;
            printPage(painter, page, 100);
        }
    }
    return painter.end();
}

bool TxPager::printToPdf(const QString &path, int from, int to, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path);
        return false;
    }
    bool ok;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("Astrevia"));
        ok = print(writer, from, to, 1);
    }
    if (!ok || !file.commit()) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path);
        return false;
    }
    return true;
}

QImage TxPager::renderPage(int page, double zoom) const
{
    zoom = std::clamp(zoom, 0.05, 8.0);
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
