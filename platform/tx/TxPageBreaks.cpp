#include "TxPageBreaks.h"

#include "TxFormat.h"

#include <QList>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace {

constexpr QChar Feed(12);

bool inTable(const QTextBlock &block) { return QTextCursor(block).currentTable() != nullptr; }

bool breaksBefore(const QTextBlockFormat &f)
{
    return f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// A paragraph that breaks the page before it (RTF's \pagebb, HTML's page-break-before) without
// standing after a form feed yet.
bool unmarkedBreak(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    return breaksBefore(f) && !f.boolProperty(TxProp::PageBreakFeed) && block.position() > 0
        && !inTable(block);
}

bool holdsFeed(const QTextBlock &block) { return block.text().contains(Feed) && !inTable(block); }

// The blocks that hold a position from `from` to `to`.
template <class F> void forBlocks(const QTextDocument *doc, int from, int to, F take)
{
    for (QTextBlock b = doc->findBlock(std::max(0, from)); b.isValid() && b.position() <= to; b = b.next())
        take(b);
}

// Over this many characters, a range is first looked at whole: whether any paragraph format of
// the document breaks a page unmarked, and whether the text holds a form feed at all. A long
// document with neither is then gone over once for its text alone, not for every paragraph's
// format and place as well.
constexpr int WholeLook = 4096;

bool mayHoldFileBreaks(const QTextDocument *doc, int from, int to)
{
    if (to - from < WholeLook)
        return true;
    const QList<QTextFormat> formats = doc->allFormats();
    for (const QTextFormat &f : formats) {
        if (f.isBlockFormat() && breaksBefore(f.toBlockFormat()) && !f.boolProperty(TxProp::PageBreakFeed))
            return true;
    }
    // A paragraph at a time: the whole text of a long document at once is a large allocation,
    // which costs more than the look itself (and a cursor moved through a laid-out document has
    // Qt lay it out as far as the cursor goes).
    for (QTextBlock b = doc->findBlock(std::max(0, from)); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.text().contains(Feed))
            return true;
    }
    return false;
}

} // namespace

namespace TxPageBreaks {

bool afterFeed(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    return f.boolProperty(TxProp::PageBreakFeed)
        && (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && block.position() > 0
        && !inTable(block);
}

void setAfterFeed(QTextBlockFormat &format, bool on)
{
    if (on) {
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        format.setProperty(TxProp::PageBreakFeed, true);
    } else {
        format.clearProperty(QTextFormat::PageBreakPolicy);
        format.clearProperty(TxProp::PageBreakFeed);
    }
}

QString plainText(const QTextDocument *doc)
{
    QString text = doc->toPlainText();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (afterFeed(b) && b.position() - 1 < text.size())
            text[b.position() - 1] = Feed;
    }
    return text;
}

QString selectedText(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (text.size() != end - start) // Qt gives one character for each position
        return text;
    for (QTextBlock b = cursor.document()->findBlock(start + 1); b.isValid() && b.position() <= end;
         b = b.next()) {
        const int separator = b.position() - 1;
        if (separator >= start && separator < end && afterFeed(b))
            text[separator - start] = Feed;
    }
    return text;
}

void insert(QTextCursor &cursor, const QTextCharFormat &format)
{
    QTextBlockFormat next = cursor.blockFormat();
    setAfterFeed(next, true);
    cursor.insertBlock(next, format);
}

bool hasFileBreaks(const QTextDocument *doc, int from, int to)
{
    if (!mayHoldFileBreaks(doc, from, to))
        return false;
    bool found = false;
    forBlocks(doc, from, to, [&](const QTextBlock &b) { found = found || unmarkedBreak(b) || holdsFeed(b); });
    return found;
}

void adoptFileBreaks(QTextDocument *doc, int from, int to)
{
    if (!mayHoldFileBreaks(doc, from, to))
        return;
    // One edit: at the end of each, Qt goes over every table of the document.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    const auto close = qScopeGuard([&edit] { edit.endEditBlock(); });
    QList<int> feeds;
    // A file's paragraph that breaks the page before it is marked once the feeds are in: a feed
    // that ends the paragraph before it is that same break, where a feed before an already
    // marked paragraph is a break of its own.
    QList<QTextBlock> unmarked;
    forBlocks(doc, from, to, [&](const QTextBlock &b) {
        if (unmarkedBreak(b))
            unmarked << b;
        if (!holdsFeed(b))
            return;
        const QString text = b.text();
        for (int i = 0; i < text.size(); ++i) {
            const int at = b.position() + i;
            if (text.at(i) == Feed && at >= from && at < to)
                feeds << at;
        }
    });
    for (auto it = feeds.crbegin(); it != feeds.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(*it + 1);
        const QTextCharFormat format = c.charFormat();
        const QTextBlock block = c.block();
        const QTextBlock next = block.next();
        const bool endsParagraph = *it == block.position() + block.length() - 2;
        if (endsParagraph && !next.isValid())
            continue;
        c.setPosition(*it, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        const QTextTable *table = next.isValid() ? QTextCursor(next).currentTable() : nullptr;
        if (endsParagraph && !table && !afterFeed(next)) {
            QTextBlockFormat f = next.blockFormat();
            setAfterFeed(f, true);
            QTextCursor(next).setBlockFormat(f);
        } else {
            // Inside a paragraph the feed splits it. Before a table it becomes an empty paragraph
            // that starts the table's page: a table has no paragraph of its own to break before.
            // Before a paragraph that starts a page already (the next feed of a row of them) it
            // is an empty page of its own.
            QTextBlockFormat f = block.blockFormat();
            setAfterFeed(f, true);
            c.insertBlock(f, format);
        }
    }
    for (const QTextBlock &b : std::as_const(unmarked)) {
        QTextBlockFormat f = b.blockFormat();
        setAfterFeed(f, true);
        QTextCursor(b).setBlockFormat(f);
    }
}

} // namespace TxPageBreaks
