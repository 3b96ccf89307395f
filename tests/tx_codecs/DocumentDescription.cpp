/*
 * Turns a document into a plain-text listing, one line for the page settings and for each
 * paragraph, run, image, table and cell, so tests can compare documents as strings.
 * describeDocument writes the page line, then each header or footer enabled in the kinds mask and
 * the body, each through describePart. describeFrame walks a frame's blocks and child frames,
 * handing tables to describeTable, which sends each cell's contents back to describeFrame and
 * describeBlock. describeDocument sets the shared textWidth before any part is described;
 * describePart called alone uses the last page described or the starting value. With ownProperties
 * the listing adds the program's own format properties.
 */
#include "DocumentDescription.h"

#include "platform/tx/TxContent.h"
#include "platform/tx/TxFormat.h"

#include <algorithm>

#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Read by describeTable to turn percentage columns into twips; for example, a 50% column on this
// width is written as 4819.
int textWidth = 9638; // of the page being described, in twips

// The layer's own properties other than those named: " own{offset=value,...}".
QString otherOwn(const QTextFormat &f, std::initializer_list<int> named)
{
    QStringList parts;
    const QMap<int, QVariant> properties = f.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // Only keys above QTextFormat::UserProperty up to LastTxProperty count, minus those named.
        // Each is written as its offset from UserProperty with its value as a double: UserProperty
        // + 3 holding 2 gives "3=2".
        if (it.key() <= QTextFormat::UserProperty || it.key() > TxProp::LastTxProperty
            || std::find(named.begin(), named.end(), it.key()) != named.end())
            continue;
        parts << QStringLiteral("%1=%2").arg(it.key() - QTextFormat::UserProperty).arg(it.value().toDouble());
    }
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" own{") + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Multiplies by 15 and rounds: 12 gives 180, and 0.5 gives 8.
int tw(qreal v) { return qRound(v * 15); }

QString charDescription(const QTextDocument &doc, const QTextCharFormat &f, bool own)
{
    // A missing family or size falls back to the document's default font, so a run that only
    // inherits and one naming the default describe alike.
    QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? doc.defaultFont().family() : families.first();
    const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    QString s = QStringLiteral("%1 %2").arg(family).arg(size);
    // Any weight from DemiBold up is written as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        s += QStringLiteral(" b");
    if (f.fontItalic())
        s += QStringLiteral(" i");
    if (f.fontUnderline())
        s += QStringLiteral(" u");
    if (f.fontStrikeOut())
        s += QStringLiteral(" s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += QStringLiteral(" sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += QStringLiteral(" sub");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        s += QStringLiteral(" fg=") + f.foreground().color().name();
    // A background brush with no style counts as no background.
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        s += QStringLiteral(" bg=") + f.background().color().name();
    // A field id of 0 means the run is no field.
    if (own && f.intProperty(TxProp::FieldId))
        s += QStringLiteral(" field=%1/%2")
                 .arg(f.intProperty(TxProp::FieldId))
                 .arg(f.intProperty(TxProp::FieldKind));
    // Cell and image formats skip the generic list; an image's own properties are listed in
    // describeBlock.
    if (own && f.objectType() != QTextFormat::TableCellObject && !f.isImageFormat())
        s += otherOwn(f, {TxProp::FieldId, TxProp::FieldKind});
    return s;
}

void describeBlock(const QTextDocument &doc, const QTextBlock &block, bool own, QString &out)
{
    const QTextBlockFormat f = block.blockFormat();
    // Only the horizontal part counts, and none is written as left, so an unset alignment equals
    // an explicit left.
    Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a == 0)
        a = Qt::AlignLeft;
    // Side margins and the first-line indent are rounded as they stand, while space before and
    // after go through tw.
    out += QStringLiteral("P align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6")
               .arg(int(a))
               .arg(qRound(f.leftMargin()))
               .arg(qRound(f.rightMargin()))
               .arg(qRound(f.textIndent()))
               .arg(tw(f.topMargin()))
               .arg(tw(f.bottomMargin()));
    // A proportional height is a percentage and is written as it is; the other kinds are lengths
    // and go through tw.
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        out += QStringLiteral(" lh=%1:%2")
                   .arg(f.lineHeightType())
                   .arg(f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? qRound(f.lineHeight())
                                                                                   : tw(f.lineHeight()));
    for (const QTextOption::Tab &t : f.tabPositions())
        out += QStringLiteral(" tab=%1:%2").arg(t.type).arg(tw(t.position));
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out += QStringLiteral(" pagebreak");
    if (QTextList *list = block.textList()) {
        out += QStringLiteral(" list=%1").arg(list->format().style());
        // With own properties a list item also shows the list's kind, its indent level and its
        // number within the list.
        if (own)
            out += QStringLiteral("/%1/%2/item%3")
                       .arg(list->format().intProperty(TxProp::ListKind))
                       .arg(list->format().indent())
                       .arg(list->itemNumber(block));
    }
    if (own) {
        // The frame properties are kept out of the generic list and written instead as integers,
        // keyed by their offset from FrameStyle.
        out += otherOwn(f, {TxProp::FrameStyle, TxProp::FrameLineWidth, TxProp::FrameDistance});
        for (int p : {int(TxProp::FrameStyle), int(TxProp::FrameLineWidth), int(TxProp::FrameDistance)})
            if (f.hasProperty(p))
                out += QStringLiteral(" frame%1=%2").arg(p - TxProp::FrameStyle).arg(f.intProperty(p));
    }
    // An empty paragraph has no runs, so the format of its mark is listed to keep its font
    // visible.
    if (block.text().isEmpty())
        out += QStringLiteral(" mark=") + charDescription(doc, block.charFormat(), own);
    out += QLatin1Char('\n');
    // Runs that look the same are one run: a file need not keep where Qt split them.
    QString runFormat, runText;
    auto flush = [&]() {
        // Writes the pending run only when it holds text, then starts the next one empty.
        if (!runText.isEmpty())
            out += QStringLiteral("  [") + runFormat + QStringLiteral("] ") + runText + QLatin1Char('\n');
        runText.clear();
    };
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QTextCharFormat cf = fr.charFormat();
        // An image ends the current run and gets its own line: its size in twips, then the pixel
        // size of the resource it names, 0x0 when there is no such resource.
        if (cf.isImageFormat()) {
            flush();
            const QTextImageFormat img = cf.toImageFormat();
            const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
            out += QStringLiteral("  image %1x%2 px %3x%4")
                       .arg(tw(img.width()))
                       .arg(tw(img.height()))
                       .arg(image.width())
                       .arg(image.height());
            if (own)
                out += QStringLiteral(" file=") + img.stringProperty(TxProp::ImageFile)
                    + otherOwn(img, {TxProp::ImageFile, TxProp::FieldId, TxProp::FieldKind});
            out += QLatin1Char('\n');
            continue;
        }
        const QString format = charDescription(doc, cf, own);
        // Adjacent fragments with the same description merge: "Cam" and "po", both "Arial 10 b",
        // print as one run "Campo".
        if (format != runFormat)
            flush();
        runFormat = format;
        runText += fr.text();
    }
    flush();
}

void describeFrame(const QTextDocument &doc, QTextFrame *frame, bool own, QString &out);

void describeTable(const QTextDocument &doc, QTextTable *table, bool own, QString &out)
{
    const QTextTableFormat f = table->format();
    // A table with no horizontal alignment is written as left, as paragraphs are.
    out += QStringLiteral("TABLE %1x%2 align=%3 widths")
               .arg(table->rows())
               .arg(table->columns())
               .arg(int(f.alignment() & Qt::AlignHorizontal_Mask)
                       ? int(f.alignment() & Qt::AlignHorizontal_Mask)
                       : int(Qt::AlignLeft));
    // RTF keeps shares of the page as the twips they come to; only our own format keeps shares.
    for (const QTextLength &l : f.columnWidthConstraints()) {
        // Fixed widths go through tw. Percentages are kept as percentages only with own
        // properties; otherwise they become twips of textWidth: 25% of 9638 is 2409.5, rounded to
        // 2410.
        if (l.type() != QTextLength::PercentageLength)
            out += QStringLiteral(" %1").arg(tw(l.rawValue()));
        else if (own)
            out += QStringLiteral(" %1%").arg(l.rawValue());
        else
            out += QStringLiteral(" %1").arg(qRound(textWidth * l.rawValue() / 100));
    }
    if (own) {
        if (f.width().type() == QTextLength::PercentageLength)
            out += QStringLiteral(" width=%1%").arg(f.width().rawValue());
        out += QStringLiteral(" id=%1").arg(f.intProperty(TxProp::TableId));
        for (const QVariant &v : f.property(TxProp::CellAttributes).toList())
            out += QStringLiteral(" attr=%1").arg(v.toInt());
    }
    out += QLatin1Char('\n');
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A position whose cell starts elsewhere lies under a span, so it is marked covered
            // rather than described twice.
            if (cell.row() != r || cell.column() != c) {
                out += QStringLiteral(" CELL %1,%2 covered\n").arg(r).arg(c);
                continue;
            }
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                out += QStringLiteral(" SPAN %1x%2").arg(cell.rowSpan()).arg(cell.columnSpan());
            // The padding the cell gets: its own, else the table's.
            auto pad = [&cf, &f](int property) {
                // For example, a cell with no left padding of its own in a table padded 4 gives
                // 60.
                return tw(cf.hasProperty(property) ? cf.doubleProperty(property) : f.cellPadding());
            };
            out += QStringLiteral(" CELL %1,%2 pad=%3/%4/%5/%6 borders=%7/%8/%9/%10")
                       .arg(r)
                       .arg(c)
                       .arg(pad(QTextFormat::TableCellLeftPadding))
                       .arg(pad(QTextFormat::TableCellTopPadding))
                       .arg(pad(QTextFormat::TableCellRightPadding))
                       .arg(pad(QTextFormat::TableCellBottomPadding))
                       .arg(tw(cf.leftBorder()))
                       .arg(tw(cf.topBorder()))
                       .arg(tw(cf.rightBorder()))
                       .arg(tw(cf.bottomBorder()));
            // The cell's colour is written only when its brush has a style.
            if (cf.background().style() != Qt::NoBrush)
                out += QStringLiteral(" bg=") + cf.background().color().name();
            if (cf.verticalAlignment() != QTextCharFormat::AlignNormal)
                out += QStringLiteral(" valign=%1").arg(cf.verticalAlignment());
            out += QLatin1Char('\n');
            // Frames inside a cell go to describeFrame and blocks to describeBlock, in document
            // order.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame())
                    describeFrame(doc, it.currentFrame(), own, out);
                else
                    describeBlock(doc, it.currentBlock(), own, out);
            }
        }
    }
}

void describeFrame(const QTextDocument &doc, QTextFrame *frame, bool own, QString &out)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                describeTable(doc, table, own, out);
            else
                describeFrame(doc, child, own, out);
        } else {
            describeBlock(doc, it.currentBlock(), own, out);
        }
    }
}

} // namespace

QString describePart(const QTextDocument &doc, bool ownProperties)
{
    QString out;
    // Starting at the root frame covers all of the part's content.
    describeFrame(doc, doc.rootFrame(), ownProperties, out);
    return out;
}

QString describeDocument(const TxContent &content, bool ownProperties)
{
    const TxPageSettings &p = content.page;
    // Must come before any describePart so percentage columns use this page's text width: 11906
    // wide with margins of 1134 on each side gives 9638.
    textWidth = p.pageWidth - p.marginL - p.marginR;
    QString out = QStringLiteral("PAGE %1x%2 margins %3/%4/%5/%6 header %7 footer %8 kinds %9\n")
                      .arg(p.pageWidth)
                      .arg(p.pageHeight)
                      .arg(p.marginL)
                      .arg(p.marginT)
                      .arg(p.marginR)
                      .arg(p.marginB)
                      .arg(p.headerPosition)
                      .arg(p.footerPosition)
                      .arg(content.headerFooterKinds);
    // A fixed order, so two documents list their parts alike. A part is read only when its bit is
    // set in headerFooterKinds.
    const std::pair<TxContent::Kind, const char *> parts[]
        = {{TxContent::Header, "HEADER"}, {TxContent::FirstHeader, "FIRST HEADER"},
            {TxContent::Footer, "FOOTER"}, {TxContent::FirstFooter, "FIRST FOOTER"}};
    for (const auto &part : parts) {
        if (content.headerFooterKinds & part.first)
            out += QLatin1String(part.second) + QLatin1Char('\n')
                + describePart(*content.part(part.first), ownProperties);
    }
    // The body is always listed, and always last.
    out += QStringLiteral("BODY\n") + describePart(*content.body, ownProperties);
    return out;
}
