/*
 * Turns a TxContent of body, headers and footers into RTF bytes. write() first puts the page
 * settings, headers, footers and body into m_out, while fontIndex and colorIndex grow the font and
 * colour tables as runs need them. Only then does it build the file's head with \fonttbl,
 * \colortbl and the list tables, which are complete only after all text is written. Documents are
 * walked frame by frame: each paragraph becomes \pard properties, one group per character run and
 * a closing mark group. When m_ext is set, own extension groups carry properties that plain RTF
 * cannot express.
 */
#include "RtfWriter.h"

#include "TxCodes.h"
#include "TxContent.h"
#include "TxFormat.h"
#include "TxPageBreaks.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

// Format lengths are pixels at 96 dpi, which is 15 twips each; e.g. 10.0 gives 150.
int twips(qreal formatLength) { return qRound(formatLength * 15.0); }

QByteArray num(qint64 value) { return QByteArray::number(value); }

QString familyOf(const QTextCharFormat &f)
{
    // fontFamily() of Qt 6.4 fails on a format without families: read the list.
    return f.fontFamilies().toStringList().value(0);
}

// The Windows-1252 byte of a character, or -1; the files declare that code page.
int cp1252Byte(char16_t u)
{
    // The table covers bytes 0x80–0x9F: entry i is byte 0x80+i, and 0 marks a byte with no
    // character. A zero entry never matches, because u below 0x80 returns earlier.
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    // ASCII and 0xA0–0xFF are the same byte in this code page.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (high[i] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

RtfWriter::RtfWriter(bool ownExtensions)
    : m_ext(ownExtensions)
{
}

QByteArray RtfWriter::write(const TxContent &content)
{
    m_content = &content;
    collectLists(content);
    // Font 0 is the document's default font, which \deff0 in the head refers to.
    m_fonts = {content.body->defaultFont().family()};
    // The colour table starts empty because its leading ';' is entry 0, automatic; colorIndex
    // returns indexes from 1.
    m_colors.clear();
    m_out.clear();
    const TxPageSettings &page = content.page;
    m_out += "\\paperw" + num(page.pageWidth) + "\\paperh" + num(page.pageHeight) + "\\margl"
        + num(page.marginL) + "\\margr" + num(page.marginR) + "\\margt" + num(page.marginT) + "\\margb"
        + num(page.marginB) + "\\headery" + num(page.headerPosition) + "\\footery" + num(page.footerPosition);
    if (page.pageWidth > page.pageHeight)
        m_out += "\\landscape";
    writeHeadersAndFooters(content);
    // A break deferred while writing headers or footers does not carry into the body.
    m_breakFirst = false;
    writePart(content.body.get());

    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    const qreal tab = content.body->defaultTextOption().tabStopDistance();
    // The default tab stop distance is in pixels, so 80 becomes 1200 twips; 1200 is also the value
    // when none is set.
    head += "\\deftab" + num(tab > 0 ? qRound(tab * 15) : 1200) + "{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        head += "{\\f" + num(i) + "\\fnil\\fcharset0 " + encodeText(m_fonts[i]) + ";}";
    head += "}\r\n{\\colortbl ;";
    for (const QColor &c : std::as_const(m_colors))
        head += "\\red" + num(c.red()) + "\\green" + num(c.green()) + "\\blue" + num(c.blue()) + ";";
    head += "}\r\n" + listTables() + "{\\*\\generator Astrevia;}";
    // The head is built last but put first, since the tables are complete only after the text.
    return head + m_out + "}\r\n";
}

// List ids are numbered afresh in each part. m_openBlock holds the position of the body's last
// block when writing a fragment (-1 otherwise); that paragraph is then closed without \par.
void RtfWriter::writePart(const QTextDocument *doc)
{
    m_doc = doc;
    m_listIds.clear();
    m_openBlock = m_fragment && doc == m_content->body.get() ? doc->lastBlock().position() : -1;
    writeFrame(doc->rootFrame(), false, false);
}

// Tables are written as tables only outside a table; a frame or table inside a table is flattened
// to its paragraphs. lastEndsCell reaches only the last item, so only the final paragraph of a
// cell ends with \cell.
void RtfWriter::writeFrame(const QTextFrame *frame, bool inTable, bool lastEndsCell)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        QTextFrame *child = it.currentFrame();
        QTextFrame::iterator next = it;
        ++next;
        const bool last = next.atEnd();
        if (child) {
            const QTextTable *table = qobject_cast<const QTextTable *>(child);
            if (table && !inTable)
                writeTable(table);
            else
                writeFrame(child, inTable, lastEndsCell && last); // nested: its paragraphs only
        } else {
            writeBlock(it.currentBlock(), inTable, lastEndsCell && last);
        }
    }
}

void RtfWriter::writeBlock(const QTextBlock &block, bool inTable, bool endsCell)
{
    // breakBefore decides how a page break before this paragraph is written: as \pagebb for
    // Property and FeedProperty, as a \page word for Word, or, for BeforeTable, in place of the
    // paragraph itself.
    const BreakBefore before = breakBefore(block, inTable);
    if (before == BreakBefore::BeforeTable) {
        m_breakFirst = true; // the paragraph is the break alone: it goes before the table's first row
        return;
    }
    m_feedInProperties = before == BreakBefore::FeedProperty;
    m_out += "\\pard";
    writeParagraphProperties(
        block, inTable, before == BreakBefore::Property || before == BreakBefore::FeedProperty);
    if (m_breakFirst || before == BreakBefore::Word) {
        // The break before the paragraph (made of a form feed, or the feed that ended the one
        // before) at its start: a paragraph that ends in \page has other word processors start
        // the next page with an empty paragraph.
        m_out += "\\page ";
        m_breakFirst = false;
    }
    // Positions within the block where page breaks fall, passed to writeRunText for each run.
    const QList<int> breaks = pageBreaks(block, inTable);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat f = fragment.charFormat();
        if (f.isImageFormat()) {
            // One picture per object character.
            for (int i = 0; i < fragment.length(); ++i)
                writeImage(f.toImageFormat());
            continue;
        }
        // Page fields go out as the word processors' fields, so that every reader numbers the
        // pages itself; the text is the result as last shown.
        const int kind = f.intProperty(TxProp::FieldId) ? f.intProperty(TxProp::FieldKind) : 0;
        const bool pageField = kind == Tx::FieldPageNumber || kind == Tx::FieldPageCount;
        if (pageField)
            m_out += kind == Tx::FieldPageNumber ? "{\\field{\\*\\fldinst PAGE }{\\fldrslt "
                                                 : "{\\field{\\*\\fldinst NUMPAGES }{\\fldrslt ";
        // Each run is its own group, so its properties end with it and never reach the next run.
        m_out += "{";
        writeCharProperties(f);
        m_out += " ";
        writeRunText(fragment, block, breaks);
        m_out += "}";
        if (pageField)
            m_out += "}}";
    }
    // The mark group gives the paragraph mark its own character format, which matters for empty
    // paragraphs.
    m_out += "{";
    QTextCharFormat mark = block.charFormat();
    if (mark.objectType() == QTextFormat::TableCellObject)
        mark.clearBackground(); // the first paragraph of a cell carries the cell's shading
    writeCharProperties(mark);
    if (!inTable && hiddenBeforeTable(block))
        m_out += "\\v"; // Qt lays no line out for it: nor do word processors for a hidden mark
    // The last paragraph of a cell ends with \cell instead of \par; the fragment's open last block
    // ends with neither.
    if (endsCell)
        m_out += "\\cell}\r\n";
    else if (!inTable && block.position() == m_openBlock)
        m_out += "}\r\n";
    else
        m_out += "\\par}\r\n";
}

void RtfWriter::writeParagraphProperties(const QTextBlock &block, bool inTable, bool pageBreakBefore)
{
    const QTextBlockFormat f = block.blockFormat();
    if (inTable)
        m_out += "\\intbl";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        m_out += "\\qj";
    else if (a & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing) && !(a & Qt::AlignLeft))
        m_out += "\\qr";
    else
        m_out += "\\ql";
    // Horizontal block lengths are twips as they are; vertical ones twips/15 (see RtfBuilder).
    const std::pair<const char *, int> lengths[] = {{"\\li", qRound(f.leftMargin())},
        {"\\ri", qRound(f.rightMargin())}, {"\\fi", qRound(f.textIndent())}, {"\\sb", twips(f.topMargin())},
        {"\\sa", twips(f.bottomMargin())}};
    for (const auto &l : lengths) {
        // Zero lengths are left out, since \pard has already reset them.
        if (l.second != 0)
            m_out += l.first + num(l.second);
    }
    // A line height that only stretches a cell to its row's height goes out as \trrh.
    const bool stretched = f.hasProperty(TxProp::RowHeightLine);
    const int ownLine = f.intProperty(TxProp::RowHeightLine);
    if (stretched && ownLine > 0)
        m_out += "\\sl" + num(ownLine) + "\\slmult0";
    // A stretched line uses only the \sl written above; Qt's line height type is ignored for it.
    switch (stretched ? QTextBlockFormat::SingleHeight : f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // In \slmult1 mode 240 is single spacing, so 150 percent becomes \sl360\slmult1; 100
        // percent writes nothing.
        if (qRound(f.lineHeight()) != 100)
            m_out += "\\sl" + num(qRound(f.lineHeight() * 240 / 100)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_out += "\\sl" + num(twips(f.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl means exactly this height.
        m_out += "\\sl-" + num(twips(f.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    const QVariantList leaders = f.property(TxProp::TabLeaders).toList();
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        // Back to the page's left margin, where RTF measures tab stops from.
        const int position = twips(tab.position) + qRound(f.leftMargin() + f.textIndent());
        // TabLeaders is a flat list of (position, leader) pairs. The pair whose position lies
        // within 1 twip of the stop gives its leader, clamped to 0..5, where 0 writes nothing.
        for (int i = 0; i + 1 < leaders.size(); i += 2) {
            if (qAbs(leaders[i].toInt() - position) > 1)
                continue;
            static const char *words[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
            m_out += words[qBound(0, leaders[i + 1].toInt(), 5)];
            break;
        }
        if (tab.type == QTextOption::RightTab)
            m_out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_out += "\\tqdec";
        m_out += "\\tx" + num(position);
    }
    if (pageBreakBefore)
        m_out += "\\pagebb";
    QByteArray own;
    if (QTextList *list = block.textList()) {
        const QTextListFormat lf = list->format();
        const int style = lf.style();
        const bool bullets = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
        const int kind = lf.hasProperty(TxProp::ListKind) ? lf.intProperty(TxProp::ListKind)
                                                          : (bullets ? Tx::ListBullets : Tx::ListNumbers);
        m_out += listWords(block, list);
        auto id = m_listIds.constFind(list);
        // Each list object of the part gets an id from 1 in the order first met, so its paragraphs
        // share one id.
        if (id == m_listIds.constEnd())
            id = m_listIds.insert(list, int(m_listIds.size()) + 1);
        own += "\\astlistkind" + num(kind) + "\\astliststyle" + num(style) + "\\astlistind" + num(lf.indent())
            + "\\astlistid" + num(*id);
    }
    const int frameProps[] = {TxProp::FrameStyle, TxProp::FrameLineWidth, TxProp::FrameDistance};
    const char *frameWords[] = {"\\astframe", "\\astframew", "\\astframed"};
    for (int i = 0; i < 3; ++i) {
        if (f.hasProperty(frameProps[i]))
            own += frameWords[i] + num(f.intProperty(frameProps[i]));
    }
    if (m_ext && !own.isEmpty())
        m_out += "{\\*\\astreviapara" + own + "}";
    // The remaining own properties, minus those already written as words above.
    const QByteArray other = ownWords(f,
        {TxProp::FrameStyle, TxProp::FrameLineWidth, TxProp::FrameDistance, TxProp::RowHeightLine,
            TxProp::TabLeaders});
    if (m_ext && !other.isEmpty())
        m_out += "{\\*\\astreviapp" + other + "}";
}

// Every run writes \f and \fs, so no run relies on the reader's defaults.
void RtfWriter::writeCharProperties(const QTextCharFormat &f)
{
    // Own groups go first: text after a closing brace would be read raw.
    if (m_ext && f.intProperty(TxProp::FieldId))
        m_out += "{\\*\\astreviafld\\astfid" + num(f.intProperty(TxProp::FieldId)) + "\\astfkind"
            + num(f.intProperty(TxProp::FieldKind)) + "}";
    if (m_ext && f.objectType() != QTextFormat::TableCellObject) {
        const QByteArray own = ownWords(f, {TxProp::FieldId, TxProp::FieldKind});
        if (!own.isEmpty())
            m_out += "{\\*\\astreviacp" + own + "}";
    }
    const QString family = familyOf(f);
    m_out += "\\f" + num(family.isEmpty() ? 0 : fontIndex(family));
    // Size falls back from the format to the document's default font, then to 12 pt; e.g. 10.5 pt
    // gives \fs21.
    qreal size = f.fontPointSize();
    if (size <= 0)
        size = m_doc->defaultFont().pointSizeF();
    if (size <= 0)
        size = 12;
    m_out += "\\fs" + num(qRound(size * 2));
    // Weights from DemiBold up are written as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        m_out += "\\b";
    if (f.fontItalic())
        m_out += "\\i";
    if (f.fontUnderline())
        m_out += "\\ul";
    if (f.fontStrikeOut())
        m_out += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_out += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_out += "\\sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        m_out += "\\cf" + num(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        m_out += "\\chcbpat" + num(colorIndex(f.background().color()));
}

// For example, "  a " becomes \'20\'20a\'20.
void RtfWriter::writeText(const QString &text)
{
    QString rest = text;
    // Blanks at the edges of a run are escaped: raw blanks at the edges of a cell are layout.
    QByteArray lead, tail;
    while (rest.startsWith(QLatin1Char(' '))) {
        lead += "\\'20";
        rest.remove(0, 1);
    }
    while (rest.endsWith(QLatin1Char(' '))) {
        tail += "\\'20";
        rest.chop(1);
    }
    m_out += lead + encodeText(rest) + tail;
}

QByteArray RtfWriter::encodeText(const QString &text) const
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u == QChar::SoftHyphen) {
            out += "\\-";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (cp1252Byte(u) >= 0) {
            out += "\\'" + QByteArray::number(cp1252Byte(u), 16).rightJustified(2, '0');
        } else {
            out += "\\u" + num(qint16(u)) + "?";
        }
    }
    return out;
}

// Writes custom properties with keys above UserProperty up to LastTxProperty, leaving out the keys
// in except. Each is \astpN, with N counted from UserProperty, followed by \astiV for integers and
// booleans, or \astdV for floating point times 1000 (e.g. 1.25 gives \astd1250). Values of other
// types are skipped.
QByteArray RtfWriter::ownWords(const QTextFormat &format, std::initializer_list<int> except)
{
    QByteArray out;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const int key = it.key();
        if (key <= QTextFormat::UserProperty || key > TxProp::LastTxProperty
            || std::find(except.begin(), except.end(), key) != except.end())
            continue;
        const int type = it.value().userType();
        if (type == QMetaType::Int || type == QMetaType::Bool || type == QMetaType::LongLong)
            out += "\\astp" + num(key - QTextFormat::UserProperty) + "\\asti" + num(it.value().toInt());
        else if (type == QMetaType::Double || type == QMetaType::Float)
            out += "\\astp" + num(key - QTextFormat::UserProperty) + "\\astd"
                + num(qRound64(it.value().toDouble() * 1000));
    }
    return out;
}

int RtfWriter::fontIndex(const QString &family)
{
    // A linear search: each family gets the index of its first use.
    qsizetype i = m_fonts.indexOf(family);
    if (i < 0) {
        m_fonts.append(family);
        i = m_fonts.size() - 1;
    }
    return int(i);
}

int RtfWriter::colorIndex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    for (int i = 0; i < m_colors.size(); ++i) {
        // rgb() carries no alpha, so colours that differ only in alpha share one entry; indexes
        // start at 1 after the automatic entry.
        if (m_colors[i].rgb() == rgb.rgb())
            return i + 1;
    }
    m_colors.append(rgb);
    return int(m_colors.size());
}
