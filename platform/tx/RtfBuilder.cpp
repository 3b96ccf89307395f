/*
 * Turns a stream of reading events into a QTextDocument, appending after what the document already
 * holds. Text and images collect as runs of the paragraph in progress. A paragraph end writes the
 * paragraph through m_cursor, or, inside a table, keeps it among the current cell's paragraphs,
 * which endCell gathers into the row. A paragraph outside a table first closes any open row and
 * the pending table, as finish does at the end before fitting each table's spacing.
 */
#include "RtfBuilder.h"

#include "TxFormat.h"
#include "TxTableSpacing.h"

#include "TxCodes.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace {

// Lengths arrive in twips: spaceBefore 240 becomes a top margin of 16, while leftIndent 240 stays
// 240.
QTextBlockFormat blockFormat(const RtfParaState &p)
{
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    // On the twips layout device Qt scales vertical block lengths, tabs and line heights by
    // dpi/96 (so they are given as twips/15) but not the left/right margins and the first-line
    // indent, which are twips as they are.
    if (p.leftIndent)
        f.setLeftMargin(p.leftIndent);
    if (p.rightIndent)
        f.setRightMargin(p.rightIndent);
    if (p.firstIndent)
        f.setTextIndent(p.firstIndent);
    if (p.spaceBefore)
        f.setTopMargin(p.spaceBefore / 15.0);
    if (p.spaceAfter)
        f.setBottomMargin(p.spaceAfter / 15.0);
    // With lineMultiple, 240 counts as 100 percent, so 360 gives 150; otherwise a positive value
    // is an at-least height and a negative one exact, -300 giving a fixed 20.
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(p.lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(-p.lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
    if (!p.tabs.isEmpty()) {
        // RTF measures tab stops from the page's left margin, Qt from where the first line
        // starts (indent included); a stop at or before that start cannot be reached.
        const int lineStart = p.leftIndent + p.firstIndent;
        QList<QTextOption::Tab> tabs;
        for (QTextOption::Tab t : p.tabs) {
            if (t.position <= lineStart)
                continue;
            // With leftIndent 360 and firstIndent 360 the line starts at 720: a stop at 1440
            // becomes (1440 - 720) / 15 = 48, and a stop at 720 is dropped.
            t.position = (t.position - lineStart) / 15.0;
            tabs.append(t);
        }
        if (!tabs.isEmpty())
            f.setTabPositions(tabs);
        // Leaders pair with every stop in its original twips, dropped stops included; a stop
        // beyond tabLeaders gets leader 0.
        if (std::any_of(p.tabLeaders.begin(), p.tabLeaders.end(), [](int l) { return l != 0; })) {
            QVariantList leaders;
            for (int i = 0; i < p.tabs.size(); ++i)
                leaders << p.tabs[i].position << p.tabLeaders.value(i);
            f.setProperty(TxProp::TabLeaders, leaders);
        }
    }
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.frameStyle >= 0)
        f.setProperty(TxProp::FrameStyle, p.frameStyle);
    if (p.frameLineWidth >= 0)
        f.setProperty(TxProp::FrameLineWidth, p.frameLineWidth);
    if (p.frameDistance >= 0)
        f.setProperty(TxProp::FrameDistance, p.frameDistance);
    // Own properties go last, so they win over any property set above under the same key.
    for (auto it = p.own.cbegin(); it != p.own.cend(); ++it)
        f.setProperty(it.key(), it.value());
    return f;
}

// Whether blockFormat makes the same format of both states: what it reads, and only that, is
// the same.
bool sameBlockFormat(const RtfParaState &a, const RtfParaState &b)
{
    // Any field blockFormat reads must be compared here too, or writeParagraph would reuse a
    // cached format that no longer fits the paragraph.
    return a.alignment == b.alignment && a.leftIndent == b.leftIndent && a.rightIndent == b.rightIndent
        && a.firstIndent == b.firstIndent && a.spaceBefore == b.spaceBefore && a.spaceAfter == b.spaceAfter
        && a.lineSpacing == b.lineSpacing && a.lineMultiple == b.lineMultiple && a.tabs == b.tabs
        && a.tabLeaders == b.tabLeaders && a.pageBreakBefore == b.pageBreakBefore
        && a.frameStyle == b.frameStyle && a.frameLineWidth == b.frameLineWidth
        && a.frameDistance == b.frameDistance && a.own == b.own;
}

bool sameList(const RtfParaState &a, const RtfParaState &b)
{
    // listStart is not compared: a paragraph differing only in its start number goes on in the
    // list before it.
    return a.listKind == b.listKind && a.listStyle == b.listStyle && a.listIndent == b.listIndent
        && a.listId == b.listId;
}

} // namespace

RtfBuilder::RtfBuilder(QTextDocument *doc)
    : m_doc(doc)
    , m_cursor(doc)
{
    // m_fresh marks an empty document, whose one empty block the first paragraph fills instead of
    // leaving a blank paragraph ahead of it.
    m_cursor.movePosition(QTextCursor::End);
    m_fresh = doc->isEmpty();
}

void RtfBuilder::addText(const QString &text, const QTextCharFormat &format, bool raw)
{
    QString t = text;
    if (raw && m_runs.isEmpty()) {
        qsizetype lead = 0;
        while (lead < t.size() && t.at(lead) == QLatin1Char(' '))
            ++lead;
        t.remove(0, lead);
    }
    if (t.isEmpty())
        return;
    int tail = 0;
    if (raw) {
        while (tail < t.size() && t.at(t.size() - 1 - tail) == QLatin1Char(' '))
            ++tail;
    }
    if (!m_runs.isEmpty() && !m_runs.last().image && m_runs.last().format == format) {
        m_runs.last().text += t;
        // m_rawTail counts blanks at the end of the last run only, the run takeParagraph chops:
        // "ab  " then "  " merged gives 4, while text with anything else resets it.
        m_rawTail = tail == t.size() ? m_rawTail + tail : tail;
    } else {
        m_runs.append(Run {t, format, false});
        m_rawTail = tail;
    }
}

void RtfBuilder::addImage(const QTextImageFormat &format)
{
    m_runs.append(Run {QString(), format, true});
    m_rawTail = 0;
}

bool RtfBuilder::paragraphHasContent() const { return !m_runs.isEmpty(); }

void RtfBuilder::keepFormatsForTable(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    // Only while nothing has been written and no table is pending, so the formats land on the
    // document's first, still empty block.
    if (!m_fresh || !m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty() || !m_rows.isEmpty())
        return;
    m_cursor.setBlockFormat(blockFormat(para));
    m_cursor.setBlockCharFormat(markFormat);
}

bool RtfBuilder::appendToLastParagraph(const QString &text)
{
    // Refused unless the last thing written is a paragraph with its mark, outside a table, with
    // nothing pending.
    if (m_fresh || !m_endsWithMark || !m_runs.isEmpty() || !m_cellParagraphs.isEmpty()
        || !m_rowCells.isEmpty() || !m_rows.isEmpty())
        return false;
    m_cursor.insertText(text); // the cursor stays at the end of the paragraph written last
    return true;
}

bool RtfBuilder::endsWith(QChar c) const
{
    // Pending text answers first; the written paragraph is checked only under the same conditions
    // as appendToLastParagraph.
    if (!m_runs.isEmpty())
        return !m_runs.last().image && m_runs.last().text.endsWith(c);
    if (m_fresh || !m_endsWithMark || !m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty()
        || !m_rows.isEmpty())
        return false;
    return m_cursor.block().text().endsWith(c);
}

RtfBuilder::Paragraph RtfBuilder::takeParagraph(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    ++m_paragraphCount;
    // A cell run "12  " with m_rawTail 2 becomes "12"; a run left empty is removed.
    if (para.inTable && m_rawTail > 0 && !m_runs.isEmpty()) {
        // Trailing raw blanks of a cell are the source's layout.
        QString &last = m_runs.last().text;
        last.chop(qMin<qsizetype>(m_rawTail, last.size()));
        if (last.isEmpty() && !m_runs.last().image)
            m_runs.removeLast();
    }
    m_rawTail = 0;
    Paragraph p {para, markFormat, m_runs};
    m_runs.clear();
    return p;
}

void RtfBuilder::writeParagraph(QTextCursor &cursor, const Paragraph &p, bool reuseBlock,
    QTextList *&lastList, RtfParaState &lastListPara, const QTextCharFormat *cellFormat)
{
    // Paragraphs mostly repeat the formats of those just before (a table's cells, row after row):
    // the same formats are taken again, which Qt also files quicker.
    if (!m_madeBlockValid || !sameBlockFormat(p.para, m_madeBlockState)) {
        m_madeBlock = blockFormat(p.para);
        m_madeBlockState = p.para;
        m_madeBlockValid = true;
    }
    const QTextBlockFormat bf = m_madeBlock;
    // reuseBlock writes into the block under the cursor rather than inserting one; endParagraph
    // asks for it on the first paragraph of an empty document.
    if (reuseBlock) {
        cursor.setBlockFormat(bf);
        if (cellFormat) {
            // Qt keeps a cell's format where its first paragraph keeps the mark's format.
            if (!m_madeCellMark.valid
                || !(m_madeCellMark.mark == p.markFormat && m_madeCellMark.cell == *cellFormat)) {
                m_madeCellMark.valid = true;
                m_madeCellMark.mark = p.markFormat;
                m_madeCellMark.cell = *cellFormat;
                m_madeCellMark.both = p.markFormat;
                m_madeCellMark.both.merge(*cellFormat);
                m_madeCellMark.both.setObjectType(QTextFormat::TableCellObject);
            }
            cursor.setBlockCharFormat(m_madeCellMark.both);
        } else {
            cursor.setBlockCharFormat(p.markFormat);
        }
    } else {
        cursor.insertBlock(bf, p.markFormat);
    }
    if (p.para.listKind > 0) {
        // A list the file names goes on after other paragraphs, and a deeper level starts again
        // after an item of a higher one, as word processors number them.
        const auto key = qMakePair(p.para.listId, p.para.listIndent);
        // Lists are looked up by (listId, listIndent) only outside tables, and a named list is
        // reused only while its style matches.
        QTextList *named = p.para.listId && !m_writingTable ? m_namedLists.value(key) : nullptr;
        if (named && named->format().style() == p.para.listStyle) {
            named->add(cursor.block());
            lastList = named;
        } else if (lastList && sameList(lastListPara, p.para)) {
            lastList->add(cursor.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(p.para.listStyle));
            lf.setIndent(p.para.listIndent);
            lf.setProperty(TxProp::ListKind, p.para.listKind);
            if (p.para.listStart != 1)
                lf.setProperty(TxProp::ListStart, p.para.listStart);
            lastList = cursor.createList(lf);
        }
        if (p.para.listId && !m_writingTable) {
            m_namedLists.insert(key, lastList);
            // Using a level forgets deeper levels of the same list, so items at indents 1, 2, 1, 2
            // give the second level-2 item a new list.
            for (auto it = m_namedLists.begin(); it != m_namedLists.end();) {
                if (it.key().first == p.para.listId && it.key().second > p.para.listIndent)
                    it = m_namedLists.erase(it);
                else
                    ++it;
            }
        }
        lastListPara = p.para;
    } else {
        // A paragraph outside any list ends lastList's run, but named lists stay, so a list with
        // an id can go on later.
        lastList = nullptr;
    }
    for (const Run &run : p.runs) {
        if (run.image)
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
}

void RtfBuilder::endParagraph(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    Paragraph p = takeParagraph(para, markFormat);
    if (para.inTable) {
        m_cellParagraphs.append(p);
        return;
    }
    if (!m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty())
        endRow(RtfRowDef(), {}); // cells never closed by \row
    flushTable();
    // The paragraph goes in only after any table before it, into the empty block when the document
    // is fresh.
    writeParagraph(m_cursor, p, m_fresh, m_lastList, m_lastListPara);
    m_fresh = false;
    m_endsWithMark = true;
    if (m_first == First::Nothing)
        m_first = First::Paragraph;
}

void RtfBuilder::endCell(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    RtfParaState inCell = para;
    inCell.inTable = true;
    m_cellParagraphs.append(takeParagraph(inCell, markFormat));
    // Past MaxColumns, a cell's paragraphs join the last cell instead of making another column.
    if (m_rowCells.size() >= MaxColumns)
        m_rowCells.last() += m_cellParagraphs;
    else
        m_rowCells.append(m_cellParagraphs);
    m_cellParagraphs.clear();
}

void RtfBuilder::finish(const RtfParaState &para, const QTextCharFormat &markFormat)
{
    if (!m_runs.isEmpty()) {
        endParagraph(para, markFormat);
        // Text left without a paragraph mark is written, but m_endsWithMark is cleared so
        // appendToLastParagraph never adds to it.
        m_endsWithMark = false;
    }
    if (!m_cellParagraphs.isEmpty() || !m_rowCells.isEmpty())
        endRow(RtfRowDef(), {});
    flushTable();
    for (const QPointer<QTextTable> &table : std::as_const(m_tables))
        TxTableSpacing::fit(table);
    m_tables.clear();
}
