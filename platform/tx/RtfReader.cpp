#include "RtfReader.h"

#include "RtfBuilder.h"
#include "TxCodecs.h"
#include "TxContent.h"
#include "platform/MemoriaDisponible.h"

#include <algorithm>

#include <QRegularExpression>
#include <QTextDocument>

namespace {

constexpr int RtfMarginLeftRight = 1800;
constexpr int RtfMarginTopBottom = 1440;

bool isSpecial(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n'; }

} // namespace

RtfReader::RtfReader(bool fragment)
    : m_fragment(fragment)
{
}

RtfReader::~RtfReader() = default;

bool RtfReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool RtfReader::read(const QByteArray &data, TxContent &out)
{
    m_out = &out;
    m_data = data;
    if (!TxCodecs::fitsInMemory(data.size()))
        return fail(TxCodecs::errorTooLarge());
    const qint64 free = data.size() <= TxCodecs::SmallDocumentBytes ? -1 : MemoriaDisponible::bytes();
    m_maxParagraphs = free < 0
        ? MaxParagraphs
        : int(std::clamp<qint64>(
            (free - TxCodecs::MemoryMargin) / TxCodecs::MemoryPerParagraph, 0, MaxParagraphs));
    if (data.startsWith("\xD0\xCF\x11\xE0"))
        return fail(TxCodecs::errorBinaryWord());
    qsizetype start = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < data.size() && QChar::isSpace(uchar(data.at(start))))
        ++start;
    if (data.mid(start, 5) != "{\\rtf")
        return fail(TxCodecs::errorNotRtf());
    m_pos = start;
    // What the file does not state is what RTF means by default: Letter paper, margins of an inch
    // and a quarter left and right and an inch top and bottom, header and footer half an inch
    // from the edge.
    out.page.pageWidth = Tx::RtfPaperWidth;
    out.page.pageHeight = Tx::RtfPaperHeight;
    out.page.marginL = out.page.marginR = RtfMarginLeftRight;
    out.page.marginT = out.page.marginB = RtfMarginTopBottom;
    out.page.headerPosition = out.page.footerPosition = Tx::RtfHeaderDistance;
    m_groups.clear();
    m_groups.push_back(Group());
    if (!parse())
        return false;
    // First-page parts written as a copy of the regular part (for other readers' page 1) are ours
    // empty, standing back for the regular part.
    for (TxContent::Kind first : {TxContent::FirstHeader, TxContent::FirstFooter}) {
        if (m_ownKinds >= 0 && (m_ownSame & first))
            out.part(first)->clear();
    }
    out.page.pageWidth = qBound(1440, out.page.pageWidth, 31680 * 2);
    out.page.pageHeight = qBound(1440, out.page.pageHeight, 31680 * 2);
    if (m_landscape && out.page.pageWidth < out.page.pageHeight)
        std::swap(out.page.pageWidth, out.page.pageHeight);
    // Tabs without stops of their own go to multiples of the file's default tab distance (Qt scales
    // it with the layout's resolution, so it is given in 1/96 inch).
    for (QTextDocument *doc :
        {out.body.get(), out.header.get(), out.footer.get(), out.firstHeader.get(), out.firstFooter.get()}) {
        QTextOption option = doc->defaultTextOption();
        option.setTabStopDistance(m_defaultTab / 15.0);
        doc->setDefaultTextOption(option);
    }
    if (m_ownKinds >= 0)
        out.headerFooterKinds = m_ownKinds & 15;
    else // without \titlepg the word processor that wrote the file shows its first-page parts nowhere
        out.headerFooterKinds
            = m_titlePage ? m_kinds : m_kinds & ~(TxContent::FirstHeader | TxContent::FirstFooter);
    return true;
}

bool RtfReader::parse()
{
    const qsizetype n = m_data.size();
    const char *d = m_data.constData();
    int steps = 0;
    while (m_pos < n && !m_done) {
        if (++steps == 4096) {
            steps = 0;
            if (TxCodecs::ReadStop::asked())
                return fail(QString()); // the read is no longer wanted: nothing to tell
        }
        const char c = d[m_pos];
        const Dest dest = top().dest;
        if (c == '{' || c == '}')
            m_lastWasText = false; // a line end after a brace is the source's layout
        if (c == '{') {
            flushText();
            ++m_pos;
            openGroup();
            if (!m_error.isEmpty())
                return false;
            continue;
        }
        if (c == '}') {
            flushText();
            ++m_pos;
            if (!closeGroup())
                return false;
            continue;
        }
        if (c == '\\') {
            ++m_pos;
            if (m_pos >= n)
                break;
            const char s = d[m_pos];
            if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
                const qsizetype begin = m_pos;
                while (m_pos < n
                    && ((d[m_pos] >= 'a' && d[m_pos] <= 'z') || (d[m_pos] >= 'A' && d[m_pos] <= 'Z')))
                    ++m_pos;
                const RtfWord word(d + begin, qMin<qsizetype>(m_pos - begin, 32));
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                if (m_pos < n && d[m_pos] == '-' && m_pos + 1 < n && d[m_pos + 1] >= '0'
                    && d[m_pos + 1] <= '9') {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < n && d[m_pos] >= '0' && d[m_pos] <= '9') {
                    hasParam = true;
                    if (value < 100000000000LL)
                        value = value * 10 + (d[m_pos] - '0');
                    ++m_pos;
                }
                if (m_pos < n && d[m_pos] == ' ')
                    ++m_pos;
                value = qBound<qint64>(-2147483647LL, negative ? -value : value, 2147483647LL);
                flushText();
                const bool star = m_star;
                m_star = false;
                m_lastWasText = false;
                if (m_skip > 0 && word != "bin") {
                    --m_skip; // the fallback that stands for the character just read
                    continue;
                }
                if (!controlWord(word, hasParam, int(value)))
                    return false;
                if (star && !top().startsDestination && word != "pict")
                    top().dest = Dest::Skip;
                continue;
            }
            ++m_pos;
            if (s == '\'') {
                if (m_pos + 1 < n && Rtf::isHexDigit(d[m_pos]) && Rtf::isHexDigit(d[m_pos + 1])) {
                    const char byte = char(Rtf::hexValue(d[m_pos]) * 16 + Rtf::hexValue(d[m_pos + 1]));
                    m_pos += 2;
                    m_lastWasText = true;
                    if (m_skip > 0) {
                        --m_skip;
                    } else if (dest != Dest::Skip) {
                        if (!m_pendingHex)
                            flushText();
                        m_pendingHex = true;
                        m_pending.append(byte);
                    }
                }
                continue;
            }
            flushText();
            m_lastWasText = s == '\\' || s == '{' || s == '}';
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            controlSymbol(s);
            if (!m_error.isEmpty())
                return false;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            if (c == '\r' && m_pos < n && d[m_pos] == '\n')
                ++m_pos;
            if (m_fragment && dest == Dest::Normal && top().para.inTable && m_lastWasText) {
                // The reports carry multi-line values as raw line ends inside a cell.
                flushText();
                emitText(QString(QChar::LineSeparator), false);
                m_lastWasText = true;
            }
            continue;
        }
        // A run of plain bytes up to the next special character.
        qsizetype end = m_pos;
        while (end < n && !isSpecial(d[end]))
            ++end;
        if (dest == Dest::Pict) {
            if (!pictHex(QByteArray::fromRawData(d + m_pos, end - m_pos)))
                return false;
            m_pos = end;
            continue;
        }
        if (dest == Dest::Skip) {
            m_pos = end;
            m_skip = 0;
            continue;
        }
        m_lastWasText = true;
        while (m_pos < end && m_skip > 0) {
            ++m_pos;
            --m_skip;
        }
        if (m_pos < end) {
            if (m_pendingHex)
                flushText();
            m_pending.append(d + m_pos, end - m_pos);
        }
        m_pos = end;
    }
    flushText();
    if (m_done)
        return true;
    // A file cut short is refused, except for the missing last brace that many writers forget.
    if (m_groups.size() > 2)
        return fail(TxCodecs::errorNotRtf());
    if (m_groups.size() == 2) {
        m_pos = n;
        return closeGroup();
    }
    return true;
}

void RtfReader::openGroup()
{
    if (int(m_groups.size()) > TxCodecs::MaxNesting) {
        fail(TxCodecs::errorTooDeep());
        return;
    }
    Group g = top();
    g.startsDestination = false;
    g.field = false;
    switch (g.dest) {
    case Dest::FontTable:
        g.dest = Dest::FontEntry;
        break;
    case Dest::FontEntry:
    case Dest::ColorTable:
    case Dest::Pict:
    case Dest::ListProps:
        g.dest = Dest::Skip;
        break;
    default:
        break;
    }
    m_groups.push_back(g);
    m_skip = 0;
}

bool RtfReader::closeGroup()
{
    m_skip = 0;
    if (m_groups.size() <= 1) {
        m_done = true; // a stray brace after the end of the document
        return true;
    }
    if (m_groups.size() == 2) {
        // The end of the document ends its last paragraph, if it has anything in it.
        const Dest dest = top().dest;
        top().dest = Dest::Normal;
        top().part = 0;
        placePageBreak();
        if (builder()->paragraphHasContent()) {
            if (!endParagraph())
                return false;
            builder()->markOpenEnd();
        }
        for (auto &entry : m_builders)
            entry.second->finish(top().para, charFormat(top().chars));
        top().dest = dest;
        m_groups.pop_back();
        m_done = true;
        return true;
    }
    const Group closed = m_groups.back();
    m_groups.pop_back();
    if (closed.startsDestination)
        endDestination(closed);
    if (closed.field)
        endField(closed);
    return m_error.isEmpty();
}

void RtfReader::endDestination(const Group &closed)
{
    switch (closed.dest) {
    case Dest::FontEntry:
    case Dest::FontTable:
        if (!m_fontName.trimmed().isEmpty() && !m_fontNames.contains(m_fontEntry))
            m_fontNames.insert(m_fontEntry, m_fontName.trimmed());
        m_fontName.clear();
        break;
    case Dest::Pict:
        finishPict();
        break;
    case Dest::Field:
        top().chars.fieldId = closed.chars.fieldId;
        top().chars.fieldKind = closed.chars.fieldKind;
        break;
    case Dest::FieldInst: {
        // The page number and the page count stay live fields: their result is only what the
        // writer saw on one page. Other fields keep their result as text.
        const QString name = m_fieldInst.simplified().section(QLatin1Char(' '), 0, 0).toUpper();
        const int kind = name == QLatin1String("PAGE")
            ? int(Tx::FieldPageNumber)
            : (name == QLatin1String("NUMPAGES") || name == QLatin1String("SECTIONPAGES")
                    ? int(Tx::FieldPageCount)
                    : 0);
        if (kind && top().field && top().chars.fieldId == 0) {
            top().chars.fieldId = ReadFieldIds + ++m_readFields;
            top().chars.fieldKind = kind;
        }
        // A template's placeholder: word processors show the text after the macro's name.
        static const QRegularExpression macroButton(QStringLiteral("^\\s*MACROBUTTON\\s+\\S+\\s?(.*)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch prompt = macroButton.match(m_fieldInst);
        if (prompt.hasMatch() && top().field) {
            top().macroButton = true;
            top().prompt = prompt.captured(1);
        }
        break;
    }
    case Dest::ListTable:
        listTableWord(RtfWord("list"), 0); // the last list of the table
        break;
    case Dest::Paragraph:
    case Dest::ListProps:
        top().para.listStart = closed.para.listStart;
        top().para.frameStyle = closed.para.frameStyle;
        top().para.frameLineWidth = closed.para.frameLineWidth;
        top().para.frameDistance = closed.para.frameDistance;
        top().para.listKind = closed.para.listKind;
        top().para.listStyle = closed.para.listStyle;
        top().para.listIndent = closed.para.listIndent;
        top().para.listId = closed.para.listId;
        break;
    case Dest::CharOwn:
        for (auto it = closed.chars.own.cbegin(); it != closed.chars.own.cend(); ++it)
            top().chars.own.insert(it.key(), it.value());
        break;
    case Dest::ParaOwn:
        for (auto it = closed.chars.own.cbegin(); it != closed.chars.own.cend(); ++it)
            top().para.own.insert(it.key(), it.value());
        break;
    case Dest::ImageOwn:
        for (auto it = closed.chars.own.cbegin(); it != closed.chars.own.cend(); ++it)
            m_pict.own.insert(it.key(), it.value());
        break;
    case Dest::Normal:
        if (closed.part != top().part) {
            auto it = m_builders.find(closed.part);
            if (it != m_builders.end())
                it->second->finish(closed.para, charFormat(closed.chars));
        }
        break;
    default:
        break;
    }
}

bool RtfReader::bodyEndsWithMark() const
{
    const auto it = m_builders.find(0);
    return it != m_builders.end() && it->second->endsWithMark();
}

void RtfReader::endField(const Group &closed)
{
    if (top().dest != Dest::Normal || top().part != closed.part)
        return;
    if (closed.macroButton) {
        if (!closed.prompt.isEmpty())
            addFieldText(closed.prompt, closed.chars);
        return;
    }
    // A page field whose result was left empty still needs a character to be drawn in.
    const int id = closed.chars.fieldId;
    if (!id || m_textRead != closed.textBefore)
        return;
    if (closed.chars.fieldKind != Tx::FieldPageNumber && closed.chars.fieldKind != Tx::FieldPageCount)
        return;
    addFieldText(QStringLiteral("1"), closed.chars);
}

bool RtfReader::bodyStartsWithParagraph() const
{
    const auto it = m_builders.find(0);
    return it != m_builders.end() && it->second->startsWithParagraph();
}

RtfBuilder *RtfReader::builder()
{
    const int part = top().part;
    auto it = m_builders.find(part);
    if (it == m_builders.end()) {
        QTextDocument *doc = part ? m_out->part(TxContent::Kind(part)) : m_out->body.get();
        it = m_builders.emplace(part, std::make_unique<RtfBuilder>(doc)).first;
    }
    return it->second.get();
}

bool RtfReader::endParagraph()
{
    if (top().dest != Dest::Normal)
        return true;
    placePageBreak();
    RtfParaState para = top().para;
    if (para.wordList > 0)
        applyWordList(para);
    if (para.listKind == Tx::ListNone && para.wordList > 0) {
        // Lists of the word processors' list table: the kind shows in the number they wrote.
        const QString shown = m_listText.trimmed();
        para.listId = -para.wordList;
        if (std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); })) {
            para.listKind = Tx::ListNumbers;
            para.listStyle = QTextListFormat::ListDecimal;
        } else if (!shown.isEmpty() && shown.at(0).isLetter()) {
            para.listKind = Tx::ListNumbers;
            para.listStyle
                = shown.at(0).isUpper() ? QTextListFormat::ListUpperAlpha : QTextListFormat::ListLowerAlpha;
        } else {
            para.listKind = Tx::ListBullets;
            para.listStyle = QTextListFormat::ListDisc;
        }
    }
    m_listText.clear();
    if (m_pageBreakPending) {
        para.pageBreakBefore = true;
        m_pageBreakPending = false;
    }
    RtfBuilder *b = builder();
    if (top().chars.hidden && !b->paragraphHasContent() && !para.inTable) {
        // An empty paragraph with a hidden mark is no paragraph for word processors: the one we
        // write for the paragraph Qt keeps in front of a table that begins a part.
        b->keepFormatsForTable(para, charFormat(top().chars));
        return true;
    }
    b->endParagraph(para, charFormat(top().chars));
    if (b->paragraphCount() > m_maxParagraphs)
        return fail(TxCodecs::errorTooLarge());
    return true;
}
