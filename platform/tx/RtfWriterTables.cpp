// Tables and pictures of the RTF writer.
#include "RtfWriter.h"

#include "TxContent.h"
#include "TxFormat.h"
#include "TxTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

// A format length times 15 gives twips, so 10 becomes 150. Images below also scale pixel sizes by
// 15.
int twips(qreal formatLength) { return qRound(formatLength * 15.0); }

QByteArray num(qint64 value) { return QByteArray::number(value); }

// The row's height as read from \trrh, kept by the cells that begin in that row.
int rowHeight(const QTextTable *table, int r)
{
    // A cell that spans down from an earlier row reports that row, so only cells that begin in row
    // r are asked. The result is 0 when no cell begins there or the height was never set, and 0
    // writes no \trrh.
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() == r)
            return cell.format().intProperty(TxProp::RowHeight);
    }
    return 0;
}

} // namespace

// Each row is written in three steps: the row definition (\trowd), one cell definition per cell
// that ends at its right edge (\cellx), and then the cells' contents followed by \row. Column
// widths are worked out once and serve every row.
void RtfWriter::writeTable(const QTextTable *table)
{
    const QTextTableFormat tf = table->format();
    const QList<QTextLength> constraints = tf.columnWidthConstraints();
    const TxPageSettings &page = m_content->page;
    // The width between the page margins, never less than 1440 twips. It is the base for
    // percentage columns and equal shares.
    const int textWidth = qMax(1440, page.pageWidth - page.marginL - page.marginR);
    const int columns = table->columns();
    QList<int> widths;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        // Fixed widths become twips, at least 1. Percentage widths take a share of the text width:
        // 25% of 9360 is 2340. Columns without a constraint, including those past the end of the
        // list, get an equal share: 9360/4 is 2340.
        if (length.type() == QTextLength::FixedLength)
            widths.append(qMax(1, twips(length.rawValue())));
        else if (length.type() == QTextLength::PercentageLength)
            widths.append(qMax(1, qRound(textWidth * length.rawValue() / 100.0)));
        else
            widths.append(textWidth / qMax(1, columns));
    }
    // The table's left margin moves the row (\trleft) and is also where the running right edge
    // below starts.
    const int left = twips(tf.leftMargin());
    for (int r = 0; r < table->rows(); ++r) {
        // A side the first cell does not pad is padded as the table pads all its cells.
        const QTextTableCellFormat first = table->cellAt(r, 0).format().toTableCellFormat();
        const int padding[4] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
            QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
        int pad[4];
        for (int side = 0; side < 4; ++side)
            pad[side] = twips(
                first.hasProperty(padding[side]) ? first.doubleProperty(padding[side]) : tf.cellPadding());
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        // This flag is set by writeRunText when a form feed ended the paragraph before. It is
        // checked for every row but cleared at the first, so only the first row is preceded by the
        // \page.
        if (m_breakFirst) {
            // Other word processors break the page before a table at a \page before its first
            // row, not at one in its first cell.
            m_out += "\\page ";
            m_breakFirst = false;
        }
        m_out += "\\trowd";
        if (align & Qt::AlignHCenter)
            m_out += "\\trqc";
        else if (align & Qt::AlignRight)
            m_out += "\\trqr";
        // The gap is the left padding. The padd*f3 words state that the padding values are in
        // twips. pad is ordered left, top, right, bottom.
        m_out += "\\trgaph" + num(pad[0]) + "\\trleft" + num(left) + "\\trpaddl" + num(pad[0]) + "\\trpaddt"
            + num(pad[1]) + "\\trpaddr" + num(pad[2]) + "\\trpaddb" + num(pad[3])
            + "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3";
        if (const int height = rowHeight(table, r))
            m_out += "\\trrh" + num(height);
        if (m_ext) {
            m_out += "{\\*\\astreviatable";
            if (const int id = tf.intProperty(TxProp::TableId))
                m_out += "\\astid" + num(id);
            // Each cell attribute is rounded to a whole number to fit an RTF number word.
            for (const QVariant &a : tf.property(TxProp::CellAttributes).toList())
                m_out += "\\astattr" + num(qRound(a.toDouble()));
            for (int c = 0; c < columns; ++c) {
                const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
                if (l.type() == QTextLength::FixedLength)
                    m_out += "\\astcolf" + num(twips(l.rawValue()));
                else if (l.type() == QTextLength::PercentageLength)
                    m_out += "\\astcolp" + num(qRound(l.rawValue() * 100));
                else
                    m_out += "\\astcolv";
            }
            if (tf.width().type() == QTextLength::PercentageLength)
                m_out += "\\asttblp" + num(qRound(tf.width().rawValue() * 100));
            else if (tf.width().type() == QTextLength::FixedLength)
                m_out += "\\asttblf" + num(twips(tf.width().rawValue()));
            m_out += "}";
        }
        m_out += "\r\n";
        int right = left;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCellFormat f = table->cellAt(r, c).format().toTableCellFormat();
            // A cell merged across is one cell as wide as the columns it covers, as word
            // processors write it; a cell merged down goes on in the rows below as \clvmrg.
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the spanning cell for a covered position. A cell that starts in an
            // earlier column gets no definition; its column's width is added at the cell's own
            // \cellx below.
            if (cell.column() < c)
                continue; // its width went to the cell it is part of
            // The row where a vertical merge begins gets \clvmgf, and every row below that it
            // covers gets \clvmrg.
            if (cell.row() < r)
                m_out += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                m_out += "\\clvmgf";
            // A side the cell pads otherwise than its row; top and left swap their letters as
            // Word writes them (\clpadl is the top).
            for (int side = 0; side < 4; ++side) {
                // Only padding set on the cell and different from the row's is written. "tlrb"
                // indexed by side (left, top, right, bottom) gives t for the left side and l for
                // the top.
                if (!f.hasProperty(padding[side]))
                    continue;
                const int own = twips(f.doubleProperty(padding[side]));
                if (own != pad[side])
                    m_out += "\\clpad" + QByteArray(1, "tlrb"[side]) + num(own) + "\\clpadf"
                        + QByteArray(1, "tlrb"[side]) + "3";
            }
            if (f.verticalAlignment() == QTextCharFormat::AlignMiddle)
                m_out += "\\clvertalc";
            else if (f.verticalAlignment() == QTextCharFormat::AlignBottom)
                m_out += "\\clvertalb";
            // The cell's background colour becomes its shading, as an index into the colour table.
            if (f.background().style() != Qt::NoBrush)
                m_out += "\\clcbpat" + num(colorIndex(f.background().color()));
            const char *sides[] = {"l", "t", "r", "b"};
            for (int side = 0; side < 4; ++side) {
                const int props[][3]
                    = {{QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                           QTextFormat::TableCellLeftBorderBrush},
                        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                            QTextFormat::TableCellTopBorderBrush},
                        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                            QTextFormat::TableCellRightBorderBrush},
                        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                            QTextFormat::TableCellBottomBorderBrush}};
                // A side the cell does not set is drawn with the table's own border.
                const bool own = f.hasProperty(props[side][0]);
                // A border side the cell sets takes its style and brush from the cell when present
                // and from the table otherwise.
                const qreal width = own ? f.doubleProperty(props[side][0]) : tf.border();
                const int style = own && f.hasProperty(props[side][1]) ? f.intProperty(props[side][1])
                                                                       : int(tf.borderStyle());
                const QBrush brush = own && f.hasProperty(props[side][2]) ? f.brushProperty(props[side][2])
                                                                          : tf.borderBrush();
                // A side with no width, or with style None, writes no border words at all.
                if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
                    continue;
                // A double line is written as the width of each of its strokes (see the reader).
                const int strokes = style == QTextFrameFormat::BorderStyle_Double ? 3 : 1;
                m_out += "\\clbrdr" + QByteArray(sides[side]) + "\\brdrw"
                    + num(qMax(1, qRound(twips(width) / double(strokes))));
                switch (style) {
                case QTextFrameFormat::BorderStyle_Double:
                    m_out += "\\brdrdb";
                    break;
                case QTextFrameFormat::BorderStyle_Dotted:
                    m_out += "\\brdrdot";
                    break;
                case QTextFrameFormat::BorderStyle_Dashed:
                    m_out += "\\brdrdash";
                    break;
                case QTextFrameFormat::BorderStyle_DotDash:
                    m_out += "\\brdrdashd";
                    break;
                case QTextFrameFormat::BorderStyle_DotDotDash:
                    m_out += "\\brdrdashdd";
                    break;
                default:
                    m_out += "\\brdrs";
                    break;
                }
                // Black is left unwritten and stays the border's default colour.
                if (brush.style() != Qt::NoBrush && brush.color() != Qt::black)
                    m_out += "\\brdrcf" + num(colorIndex(brush.color()));
            }
            // The right edge accumulates across the row, and a spanning cell adds every column it
            // covers, clamped to the table. With columns of 2340, a left of 0 and a first cell
            // spanning two columns, the edge is \cellx4680.
            for (int covered = c; covered < qMin(columns, c + cell.columnSpan()); ++covered)
                right += widths[covered];
            m_out += "\\cellx" + num(right);
        }
        m_out += "\r\n";
        // This pass skips exactly as the definition pass does, so contents and definitions pair
        // up. A cell merged down still needs an empty \cell to keep the count.
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.column() < c)
                continue; // part of the cell before it
            if (cell.row() < r) {
                m_out += "\\pard\\intbl\\cell\r\n"; // merged into the cell above
                continue;
            }
            bool any = false;
            // The child that comes last in the cell ends it, so it is written with the flag that
            // closes the cell.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                QTextFrame::iterator next = it;
                ++next;
                if (QTextFrame *child = it.currentFrame())
                    writeFrame(child, true, next.atEnd());
                else
                    writeBlock(it.currentBlock(), true, next.atEnd());
                any = true;
            }
            // A cell without children still needs its \cell, or the cells that follow would shift
            // one place.
            if (!any)
                m_out += "\\pard\\intbl\\cell\r\n";
        }
        m_out += "\\row\r\n";
    }
}

// The image is taken from the document's resource registered under the format's name. Raw PNG or
// JPEG bytes are passed on unchanged. Anything else is decoded and saved again as JPEG or PNG, and
// pixels receives the image's size.
QByteArray RtfWriter::encodedImage(
    const QTextDocument *doc, const QTextImageFormat &format, bool *jpeg, QSize *pixels)
{
    const QUrl name(format.name());
    const QVariant resource = doc->resource(QTextDocument::ImageResource, name);
    // A picture marked as missing gives empty bytes, so writeImage writes nothing for it.
    if (TxTextDocument::isMissingPicture(resource))
        return QByteArray(); // no picture to write; HTML keeps the name
    QImage image;
    QByteArray bytes;
    if (resource.userType() == QMetaType::QByteArray)
        bytes = resource.toByteArray();
    else if (resource.userType() == QMetaType::QPixmap)
        image = qvariant_cast<QPixmap>(resource).toImage();
    else if (resource.canConvert<QImage>())
        image = resource.value<QImage>();
    // Photographs stay JPEG; everything else is written as PNG.
    const QString file = format.stringProperty(TxProp::ImageFile);
    // For a resource with no bytes of its own, only the name or the file decides JPEG. A resource
    // whose bytes start another way, such as a GIF, is saved as PNG.
    auto isJpegName = [](const QString &name) {
        return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)
            || name.startsWith(QLatin1String("data:image/jpeg"));
    };
    *jpeg = bytes.startsWith("\xFF\xD8")
        || (bytes.isEmpty() && (isJpegName(format.name()) || isJpegName(file)));
    // The resource's bytes are kept only when they already begin with a JPEG or PNG signature.
    // Otherwise the image is saved again: JPEG at quality 90, or PNG at the default quality (-1).
    if (bytes.isEmpty() || !(bytes.startsWith("\xFF\xD8") || bytes.startsWith("\x89PNG"))) {
        if (image.isNull() && !bytes.isEmpty())
            image = QImage::fromData(bytes);
        // Undecodable data gives empty bytes and leaves pixels unset.
        if (image.isNull())
            return QByteArray();
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, *jpeg ? "JPEG" : "PNG", *jpeg ? 90 : -1);
    } else if (image.isNull()) {
        // Bytes that were passed through are still decoded, here only to learn their pixel size.
        image = QImage::fromData(bytes);
    }
    *pixels = image.size();
    return bytes;
}

void RtfWriter::writeImage(const QTextImageFormat &format)
{
    bool jpeg = false;
    QSize pixels;
    const QByteArray bytes = encodedImage(m_doc, format, &jpeg, &pixels);
    if (bytes.isEmpty())
        return; // nothing that can be shown
    // The goal size comes from the format's size in twips when it is set, and from the pixels
    // otherwise: a 200-pixel-wide picture gets \picwgoal3000.
    const int goalW = format.width() > 0 ? twips(format.width()) : pixels.width() * 15;
    const int goalH = format.height() > 0 ? twips(format.height()) : pixels.height() * 15;
    m_out += "{\\pict";
    m_out += jpeg ? "\\jpegblip" : "\\pngblip";
    m_out += "\\picw" + num(pixels.width()) + "\\pich" + num(pixels.height()) + "\\picwgoal" + num(goalW)
        + "\\pichgoal" + num(goalH);
    const QString file = format.stringProperty(TxProp::ImageFile);
    if (m_ext && !file.isEmpty())
        m_out += "{\\*\\astreviaimg " + encodeText(file) + "}";
    // The image file is left out here because it has a group of its own above. Field id and kind
    // are also excluded.
    const QByteArray own = ownWords(format, {TxProp::ImageFile, TxProp::FieldId, TxProp::FieldKind});
    if (m_ext && !own.isEmpty())
        m_out += "{\\*\\astreviaip" + own + "}";
    m_out += "\r\n";
    // The bytes are written as hex in lines of 128 characters, which is 64 bytes per line.
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        m_out += hex.mid(i, 128) + "\r\n";
    m_out += "}";
}
