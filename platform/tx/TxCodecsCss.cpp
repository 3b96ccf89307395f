// The CSS save format: the document's own style sheet when it has one, else a style sheet made
// of the styles its text uses (the page's font, one class per paragraph and character format).
#include "TxCodecs.h"

#include "TxTwips.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// One decimal and a "pt" suffix, so 12 gives "12.0pt" and 10.25 gives "10.2pt" or "10.3pt" by Qt's
// rounding.
QString points(double value) { return QString::number(value, 'f', 1) + QStringLiteral("pt"); }

QString quotedFamily(const QString &family)
{
    // Quotes and backslashes are removed so the name cannot end the CSS string early: a family
    // My"Font is written as "MyFont".
    QString name = family;
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString blockRule(const QTextBlockFormat &f)
{
    QString rule;
    // Justify is tested before centre and right, and anything else, including no horizontal bit,
    // becomes left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        rule += QStringLiteral(" text-align: justify;");
    else if (a & Qt::AlignHCenter)
        rule += QStringLiteral(" text-align: center;");
    else if (a & Qt::AlignRight)
        rule += QStringLiteral(" text-align: right;");
    else
        rule += QStringLiteral(" text-align: left;");
    // Left and right margins and the indent are twips as they are; top and bottom format units.
    rule += QStringLiteral(" margin: %1 %2 %3 %4;")
                .arg(points(TxTwips::fromFormat(f.topMargin()) / 20), points(f.rightMargin() / 20),
                    points(TxTwips::fromFormat(f.bottomMargin()) / 20), points(f.leftMargin() / 20));
    // Twips are divided by 20 for points: an indent of 720 twips is written as 36.0pt, and a zero
    // indent is left out.
    if (f.textIndent() != 0)
        rule += QStringLiteral(" text-indent: %1;").arg(points(f.textIndent() / 20));
    return rule;
}

QString charRule(const QTextCharFormat &f)
{
    QString rule;
    // Only the first family of the list is written.
    const QString family = f.fontFamilies().toStringList().value(0);
    if (!family.isEmpty())
        rule += QStringLiteral(" font-family: %1;").arg(quotedFamily(family));
    if (f.fontPointSize() > 0)
        rule += QStringLiteral(" font-size: %1;").arg(points(f.fontPointSize()));
    // Weights from DemiBold upwards count as bold, and the weight is written even when normal.
    rule += f.fontWeight() >= QFont::DemiBold ? QStringLiteral(" font-weight: bold;")
                                              : QStringLiteral(" font-weight: normal;");
    if (f.fontItalic())
        rule += QStringLiteral(" font-style: italic;");
    // Both decorations go in one property when both are set, as " text-decoration: underline
    // line-through;".
    if (f.fontUnderline() || f.fontStrikeOut())
        rule += QStringLiteral(" text-decoration:%1%2;")
                    .arg(f.fontUnderline() ? QStringLiteral(" underline") : QString(),
                        f.fontStrikeOut() ? QStringLiteral(" line-through") : QString());
    // A colour is written only when the format sets a brush that paints; name() gives the #rrggbb
    // form.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        rule += QStringLiteral(" color: %1;").arg(f.foreground().color().name());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        rule += QStringLiteral(" background-color: %1;").arg(f.background().color().name());
    return rule;
}

void addRule(QStringList &rules, const QString &rule)
{
    // Duplicates are dropped and first-seen order is kept, so a class number is the place where
    // its rule first appeared.
    if (!rule.isEmpty() && !rules.contains(rule))
        rules.append(rule);
}

} // namespace

QByteArray TxCodecs::styleSheetOf(const QTextDocument &doc)
{
    // A style sheet that is not blank is returned unchanged, and nothing is built from the text.
    if (!doc.defaultStyleSheet().trimmed().isEmpty())
        return doc.defaultStyleSheet().toUtf8();
    const QFont font = doc.defaultFont();
    QString css
        = QStringLiteral("body { font-family: %1; font-size: %2; }\n")
              .arg(quotedFamily(font.family()), points(font.pointSizeF() > 0 ? font.pointSizeF() : 12));
    QStringList paragraphs;
    QStringList characters;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        addRule(paragraphs, blockRule(b.blockFormat()));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Image fragments carry a char format too, but they give no span class.
            if (!it.fragment().charFormat().isImageFormat())
                addRule(characters, charRule(it.fragment().charFormat()));
        }
    }
    // Class numbers start at 1, so the third distinct paragraph rule becomes p.p3.
    for (int i = 0; i < paragraphs.size(); ++i)
        css += QStringLiteral("p.p%1 {%2 }\n").arg(i + 1).arg(paragraphs[i]);
    for (int i = 0; i < characters.size(); ++i)
        css += QStringLiteral("span.c%1 {%2 }\n").arg(i + 1).arg(characters[i]);
    return css.toUtf8();
}
