// Pages of the RTF writer: the header and footer of page 1 and the page breaks, written as the
// pager draws them so that other word processors show the same pages.
#include "RtfWriter.h"

#include "TxContent.h"
#include "TxPageBreaks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

QByteArray num(qint64 value) { return QByteArray::number(value); }

} // namespace

void RtfWriter::writeHeadersAndFooters(const TxContent &content)
{
    const int kinds = content.headerFooterKinds;
    // Page 1 is set apart (\titlepg) only when the pager draws a first-page part there; its header
    // and footer are then both written as the pager draws them on page 1.
    const bool titlePage
        = content.firstPageShows(TxContent::FirstHeader) || content.firstPageShows(TxContent::FirstFooter);
    if (titlePage)
        m_out += "\\titlepg";
    const std::pair<TxContent::Kind, const char *> parts[]
        = {{TxContent::Header, "header"}, {TxContent::FirstHeader, "headerf"}, {TxContent::Footer, "footer"},
            {TxContent::FirstFooter, "footerf"}};
    const QTextDocument *written[4] = {};
    int copies = 0; // first-page parts written as the regular part they stand back for
    for (int i = 0; i < 4; ++i) {
        const TxContent::Kind kind = parts[i].first;
        const bool first = kind == TxContent::FirstHeader || kind == TxContent::FirstFooter;
        const TxContent::Kind regular
            = kind == TxContent::FirstHeader ? TxContent::Header : TxContent::Footer;
        if (first && titlePage && !content.firstPageShows(kind) && (kinds & regular)) {
            written[i] = content.part(regular);
            copies |= kind;
        } else if ((kinds & kind) && (!first || titlePage || m_ext)) {
            written[i] = content.part(kind);
        }
    }
    if (m_ext) {
        m_out += "{\\*\\astreviadoc\\astkinds" + num(kinds);
        if (copies)
            m_out += "\\astsame" + num(copies);
        m_out += "}";
    }
    m_out += "\r\n";
    for (int i = 0; i < 4; ++i) {
        if (!written[i])
            continue;
        m_out += "{\\" + QByteArray(parts[i].second) + " ";
        writePart(written[i]);
        m_out += "}\r\n";
    }
}

QList<int> RtfWriter::pageBreaks(const QTextBlock &block, bool inTable) const
{
    QList<int> breaks;
    if (inTable || m_doc != m_content->body.get())
        return breaks;
    const QString text = block.text();
    const bool lastBlock = block == m_doc->lastBlock();
    // Every feed is a break of its own (feeds in a row make empty pages), but the one that ends
    // the document, which breaks nothing.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar(12) && !(i + 1 == text.size() && lastBlock))
            breaks.append(i);
    }
    return breaks;
}

bool RtfWriter::followsTable(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    for (QTextFrame *f = previous.isValid() ? m_doc->frameAt(previous.position()) : nullptr;
         f && f != m_doc->rootFrame(); f = f->parentFrame()) {
        if (qobject_cast<QTextTable *>(f) && f->lastPosition() + 1 == block.position())
            return true;
    }
    return false;
}

bool RtfWriter::precedesTable(const QTextBlock &block) const
{
    const QTextBlock next = block.next();
    for (QTextFrame *f = next.isValid() ? m_doc->frameAt(next.position()) : nullptr;
         f && f != m_doc->rootFrame(); f = f->parentFrame()) {
        if (qobject_cast<QTextTable *>(f) && f->firstPosition() - 1 == block.position() + block.length())
            return true;
    }
    return false;
}

bool RtfWriter::hiddenBeforeTable(const QTextBlock &block) const
{
    const QTextBlockFormat f = block.blockFormat();
    // Only the part's first paragraph: a file that begins with a table gives it back when read.
    if (block.position() != 0 || block.length() != 1 || block.textList()
        || f.hasProperty(QTextFormat::BackgroundBrush)
        || f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return false;
    const int next = block.position() + block.length();
    const auto *table = qobject_cast<const QTextTable *>(m_doc->frameAt(next));
    return table && table->firstPosition() == next;
}

// Other word processors drop a page break written at the start of the paragraph right after a
// table, and one that starts an empty paragraph the document ends with or another break follows;
// they keep it as the paragraph's own (\pagebb). Elsewhere a break made of a form feed is their
// page-break character at the start of its paragraph, as our reader reads it back; an empty
// paragraph that is only the break before a table goes before the table's first row.
RtfWriter::BreakBefore RtfWriter::breakBefore(const QTextBlock &block, bool inTable) const
{
    const auto breaks = [](const QTextBlock &b) {
        return b.isValid() && (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    };
    if (inTable || m_doc != m_content->body.get())
        return breaks(block) ? BreakBefore::Property : BreakBefore::None;
    if (followsTable(block) && pageBreaks(block, inTable).contains(0))
        return BreakBefore::FeedProperty;
    if (followsTable(block) && breaks(block))
        return BreakBefore::Property;
    if (!TxPageBreaks::afterFeed(block))
        return breaks(block) ? BreakBefore::Property : BreakBefore::None;
    if (block.length() > 1)
        return BreakBefore::Word;
    if (precedesTable(block))
        return BreakBefore::BeforeTable;
    const QTextBlock next = block.next();
    return !next.isValid() || breaks(next) ? BreakBefore::Property : BreakBefore::Word;
}

void RtfWriter::writeRunText(const QTextFragment &fragment, const QTextBlock &block, const QList<int> &breaks)
{
    const QString text = fragment.text();
    const int offset = fragment.position() - block.position();
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!breaks.contains(offset + i))
            continue;
        writeText(text.mid(from, i - from));
        const bool inProperties = offset + i == 0 && m_feedInProperties; // as its \pagebb
        if (offset + i + 1 == block.length() - 1 && !inProperties)
            m_breakFirst = true; // written where the next paragraph starts
        else if (!inProperties)
            m_out += "\\page ";
        from = i + 1;
    }
    writeText(text.mid(from));
}
