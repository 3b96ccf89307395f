#include "TxTabLeaders.h"

#include "TxCodes.h"
#include "TxFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTransform>
#include <QVariant>

namespace {

// The blocks that have leaders, found once per state of the document: pages are drawn one by
// one, and looking at every block for every page would cost the square of the document.
QList<int> leaderBlocks(const QTextDocument &document)
{
    const char *cacheName = "txTabLeaderBlocks";
    const char *revisionName = "txTabLeaderRevision";
    const QVariant revision = document.property(revisionName);
    if (revision.isValid() && revision.toInt() == document.revision())
        return document.property(cacheName).value<QList<int>>();
    QList<int> blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().hasProperty(TxProp::TabLeaders))
            blocks.append(b.position());
    }
    auto &writable = const_cast<QTextDocument &>(document);
    writable.setProperty(cacheName, QVariant::fromValue(blocks));
    writable.setProperty(revisionName, document.revision());
    return blocks;
}

// The leader of the first stop past x (stops in block coordinates, twips).
int leaderAfter(const QVariantList &stops, qreal x)
{
    int leader = Tx::LeaderNone;
    qreal nearest = -1;
    for (int i = 0; i + 1 < stops.size(); i += 2) {
        const qreal position = stops[i].toDouble();
        if (position > x + 1 && (nearest < 0 || position < nearest)) {
            nearest = position;
            leader = stops[i + 1].toInt();
        }
    }
    return leader;
}

void drawLeader(QPainter &painter, int leader, const QLineF &line, qreal unit)
{
    QPen pen(Qt::black);
    pen.setWidthF(leader == Tx::LeaderThickLine ? unit * 2 : unit);
    pen.setCapStyle(Qt::FlatCap);
    switch (leader) {
    case Tx::LeaderDots:
        pen.setStyle(Qt::CustomDashLine);
        pen.setDashPattern({1, 3});
        break;
    case Tx::LeaderHyphens:
        pen.setStyle(Qt::CustomDashLine);
        pen.setDashPattern({3, 2});
        break;
    default:
        break;
    }
    painter.setPen(pen);
    if (leader == Tx::LeaderEquals) {
        painter.drawLine(line.translated(0, -unit * 1.5));
        painter.drawLine(line.translated(0, unit * 1.5));
    } else {
        painter.drawLine(line);
    }
}

} // namespace

void TxTabLeaders::draw(QPainter &painter, const QTextDocument &document, const QRectF &clip)
{
    const QList<int> blocks = leaderBlocks(document);
    if (blocks.isEmpty())
        return;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // Nothing past the clip is looked at, so that Qt lays the text out no further than it goes; a
    // table cut by the clip's bottom counts whole, its cells ending lower down than they start.
    int lastShown = layout->hitTest(clip.bottomRight(), Qt::FuzzyHit);
    for (QTextFrame *f = document.frameAt(lastShown); f && f != document.rootFrame(); f = f->parentFrame())
        lastShown = std::max(lastShown, f->lastPosition());
    painter.save();
    for (int position : blocks) {
        if (position > lastShown)
            break;
        const QTextBlock block = document.findBlock(position);
        const QRectF rect = layout->blockBoundingRect(block);
        if (!block.isValid() || !rect.intersects(clip) || !block.layout())
            continue;
        const QVariantList stops = block.blockFormat().property(TxProp::TabLeaders).toList();
        const QString text = block.text();
        const QTextLayout *lines = block.layout();
        for (int l = 0; l < lines->lineCount(); ++l) {
            const QTextLine line = lines->lineAt(l);
            const qreal y = rect.top() + line.y() + line.ascent();
            if (y < clip.top() || y > clip.bottom())
                continue; // the part of a long paragraph on another page
            // A gap too narrow for a leader stays empty, as word processors leave it.
            const qreal unit = qMax<qreal>(1, line.ascent() / 12);
            const int end = qMin(int(text.size()), line.textStart() + line.textLength());
            for (int i = line.textStart(); i < end; ++i) {
                if (text.at(i) != QLatin1Char('\t'))
                    continue;
                const qreal from = line.cursorToX(i);
                const qreal to = line.cursorToX(i + 1);
                const int leader = leaderAfter(stops, from);
                if (leader == Tx::LeaderNone || to - from < unit * 8)
                    continue;
                drawLeader(painter, leader,
                    QLineF(rect.left() + from + unit * 2, y, rect.left() + to - unit * 2, y), unit);
            }
        }
    }
    painter.restore();
}

void TxTabLeaders::draw(
    QPainter &painter, const QTextDocument &document, const QRectF &clip, const QTransform &toPainter)
{
    painter.save();
    painter.setTransform(toPainter, true);
    draw(painter, document, toPainter.inverted().mapRect(clip));
    painter.restore();
}

void TxTabLeaders::prepare(const QTextDocument &document) { leaderBlocks(document); }
