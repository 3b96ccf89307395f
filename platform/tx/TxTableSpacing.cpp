#include "TxTableSpacing.h"

#include "TxTwips.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>

namespace {

constexpr double Same = 1e-6;

// The line of a font on the layout device, in twips; a communication asks for a few fonts
// thousands of times.
double fontLine(const QFont &font)
{
    static QMutex guard;
    static QHash<QString, double> lines;
    const QString key = font.key();
    {
        QMutexLocker lock(&guard);
        const auto known = lines.constFind(key);
        if (known != lines.constEnd())
            return *known;
    }
    QTextLayout layout(QStringLiteral(" "), font, TxTwips::device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true); // as the document's layout lays its lines
    layout.endLayout();
    const double height = line.isValid() ? line.height() : 0;
    QMutexLocker lock(&guard);
    lines.insert(key, height);
    return height;
}

// The paragraph that directly follows `table` in its frame.
QTextBlock blockAfter(const QTextTable *table)
{
    const QTextBlock after = table->document()->findBlock(table->lastPosition() + 1);
    return after.isValid() && after.position() == table->lastPosition() + 1 ? after : QTextBlock();
}

// The paragraph that directly precedes `table` in its frame: the one its start mark ends.
QTextBlock blockBefore(const QTextTable *table)
{
    const QTextBlock before = table->document()->findBlock(table->firstPosition() - 1);
    return before.isValid() && before.position() + before.length() == table->firstPosition() ? before
                                                                                             : QTextBlock();
}

bool hiddenBeforeTable(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    return block.length() == 1 && !f.hasProperty(QTextFormat::BackgroundBrush)
        && !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

}

namespace TxTableSpacing {

double emptyLineHeight(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    const QFont font = block.charFormat().font().resolve(block.document()->defaultFont());
    const double natural = TxTwips::toFormat(fontLine(font));
    switch (f.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        return f.lineHeight();
    case QTextBlockFormat::MinimumHeight:
        return std::max(natural, f.lineHeight());
    case QTextBlockFormat::ProportionalHeight:
        return natural * f.lineHeight() / 100.0;
    default:
        return natural;
    }
}

void fit(QTextTable *table)
{
    if (!table)
        return;
    double top = 0;
    const QTextBlock before = blockBefore(table);
    // Qt keeps the space after the paragraph before a hidden one (the larger of the two spaces).
    if (before.isValid() && !hiddenBeforeTable(before))
        top = std::max(0.0, before.blockFormat().bottomMargin());
    double bottom = 0;
    const QTextBlock after = blockAfter(table);
    if (after.isValid()) {
        const QTextBlockFormat f = after.blockFormat();
        bottom = std::max(0.0, f.topMargin());
        // The paragraph a document ends with after its last table is a line there too.
        if (after.length() == 1)
            bottom += emptyLineHeight(after);
    }
    QTextTableFormat tf = table->format();
    if (std::abs(tf.topMargin() - top) < Same && std::abs(tf.bottomMargin() - bottom) < Same)
        return;
    tf.setTopMargin(top);
    tf.setBottomMargin(bottom);
    table->setFormat(tf);
}

}
