#include "TxTableSpacing.h"

#include "TxTwips.h"

#include <QFont>
#include <QGuiApplication>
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
    // Without a GUI application there are no fonts, and no layout to lay the line out either.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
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
    double bottom = 0;
    const QTextBlock after = blockAfter(table);
    if (after.isValid() && after.length() == 1)
        bottom = std::max(0.0, after.blockFormat().topMargin()) + emptyLineHeight(after);
    QTextTableFormat tf = table->format();
    if (std::abs(tf.bottomMargin() - bottom) < Same)
        return;
    tf.setBottomMargin(bottom);
    table->setFormat(tf);
}

}
