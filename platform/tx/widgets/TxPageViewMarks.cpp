// The screen's own marks over the text: the dotted lines of the tables and the control
// characters. A paint looks only at the text it shows, so that a page of a long document costs
// what a page of a short one does, and a document still being laid out is laid out no further
// than the screen shows.
#include "TxPageView.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The first and last character a rectangle of the layout shows. A table row shows all its
// cells, so a row cut by the rectangle counts whole.
struct Shown
{
    int first;
    int last;
};

QTextTable *outermostTable(const QTextDocument *doc, int position)
{
    QTextTable *outer = nullptr;
    for (QTextFrame *f = doc->frameAt(position); f; f = f->parentFrame())
        if (auto *t = qobject_cast<QTextTable *>(f))
            outer = t;
    return outer;
}

Shown shownPositions(const QTextDocument *doc, const QRectF &local)
{
    // Qt lays the text out only as far down as the point asked about.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    Shown s {std::max(0, layout->hitTest(local.topLeft(), Qt::FuzzyHit)),
        std::max(0, layout->hitTest(local.bottomRight(), Qt::FuzzyHit))};
    if (QTextTable *t = outermostTable(doc, s.first))
        s.first = t->cellAt(t->cellAt(s.first).row(), 0).firstPosition();
    if (QTextTable *t = outermostTable(doc, s.last)) {
        const QTextTableCell cell = t->cellAt(s.last);
        s.last = t->cellAt(cell.row() + cell.rowSpan() - 1, t->columns() - 1).lastPosition();
    }
    s.first = doc->findBlock(s.first).position();
    return s;
}

// The frames among `frames` (in the document's order) that hold some of the characters shown.
QList<QTextFrame *> framesShown(const QList<QTextFrame *> &frames, const Shown &shown)
{
    auto it = std::lower_bound(frames.begin(), frames.end(), shown.first,
        [](const QTextFrame *f, int position) { return f->lastPosition() < position; });
    QList<QTextFrame *> result;
    for (; it != frames.end() && (*it)->firstPosition() <= shown.last; ++it)
        result.append(*it);
    return result;
}

constexpr qreal None = std::numeric_limits<qreal>::max();

// Cells have no rectangle of their own in the layout: a cell is as tall as the tallest cell of
// its row and as wide as the widest text of its column, which is what the lines follow. Only the
// rows shown are measured; answers how many.
int drawTableGrid(QPainter *painter, const QTextTable *table, const Shown &shown, const QTransform &toScene)
{
    const QTextDocument *doc = table->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const qreal padding = table->format().cellPadding();
    const int rows = table->rows();
    const int columns = table->columns();
    const int r0 = shown.first > table->firstPosition() ? table->cellAt(shown.first).row() : 0;
    int r1 = rows - 1;
    if (shown.last < table->lastPosition()) {
        const QTextTableCell cell = table->cellAt(shown.last);
        r1 = std::min(rows - 1, cell.row() + cell.rowSpan() - 1);
    }
    if (r0 < 0 || r1 < r0)
        return 0;
    QList<qreal> rowTops(r1 - r0 + 2, None);
    QList<qreal> colLefts(columns + 1, None);
    qreal bottom = -None;
    qreal right = -None;
    for (int r = r0; r <= r1; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QRectF first = layout->blockBoundingRect(doc->findBlock(cell.firstPosition()));
            rowTops[r - r0] = std::min(rowTops[r - r0], first.top() - padding);
            colLefts[c] = std::min(colLefts[c], first.left() - padding);
            const QRectF last = layout->blockBoundingRect(doc->findBlock(cell.lastPosition()));
            if (r + cell.rowSpan() - 1 >= r1)
                bottom = std::max(bottom, last.bottom() + padding);
            if (c + cell.columnSpan() >= columns)
                right = std::max(right, last.right() + padding);
        }
    }
    if (r1 + 1 < rows) {
        // The row below starts where the last one shown ends.
        const QRectF next
            = layout->blockBoundingRect(doc->findBlock(table->cellAt(r1 + 1, 0).firstPosition()));
        bottom = std::max(bottom, next.top() - padding);
    }
    rowTops.last() = bottom;
    colLefts.last() = right;
    const qreal top = rowTops.first();
    const qreal left = colLefts.first();
    if (top == None || left == None || bottom == -None || right == -None)
        return r1 - r0 + 1;
    for (qreal y : std::as_const(rowTops))
        if (y != None)
            painter->drawLine(toScene.map(QLineF(left, y, right, y)));
    for (qreal x : std::as_const(colLefts))
        if (x != None)
            painter->drawLine(toScene.map(QLineF(x, top, x, bottom)));
    return r1 - r0 + 1;
}

} // namespace

void TxPageView::drawGrid(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed)
{
    QTextDocument *doc = item->document();
    const QTransform toScene = item->sceneTransform();
    const Shown shown = shownPositions(doc, toScene.inverted().mapRect(exposed));
    QPen pen(QColor(0x70, 0x70, 0x70), 0, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    QList<QTextFrame *> pending = framesShown(doc->rootFrame()->childFrames(), shown);
    while (!pending.isEmpty()) {
        QTextFrame *frame = pending.takeFirst();
        ++m_marksLookedAt;
        pending.append(framesShown(frame->childFrames(), shown));
        if (const auto *table = qobject_cast<QTextTable *>(frame))
            m_marksLookedAt += drawTableGrid(painter, table, shown, toScene);
    }
}

// The marks are drawn over the text rather than asked of Qt's layout, because the layout's
// option would travel with the document into every copy, the printed ones included.
void TxPageView::drawControlChars(QPainter *painter, QGraphicsTextItem *item, const QRectF &exposed)
{
    QTextDocument *doc = item->document();
    const QRectF local = item->sceneTransform().inverted().mapRect(exposed);
    const Shown shown = shownPositions(doc, local);
    painter->save();
    painter->setTransform(item->sceneTransform(), true);
    painter->setPen(QColor(0x40, 0x70, 0xb0));
    QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
    for (QTextBlock block = doc->findBlock(shown.first); block.isValid() && block.position() <= shown.last;
         block = block.next()) {
        ++m_marksLookedAt;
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
