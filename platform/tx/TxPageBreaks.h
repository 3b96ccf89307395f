#pragma once

#include <QString>

class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// The page breaks of a body being edited. Qt breaks a page only between paragraphs, so a break
// ("Salto de página", or a form feed read from a file) ends its paragraph: the text after it is
// a paragraph of its own that starts a page (Qt's page break before it) and is marked as coming
// after a form feed. The screen's layout, which is Qt's, then has the pages the pager prints,
// and the character between the two paragraphs reads as the one form feed it stands for, so the
// document's text and positions are those of a form feed inside the paragraph.
//
// A paragraph that a file or the clipboard brings with a page break before it (RTF's \pagebb,
// HTML's page-break-before) is taken as such a break. Inside a table a form feed stays a
// character: Qt cannot break a page within a cell, and the pager lets such feeds go.
namespace TxPageBreaks {

// Whether the paragraph starts a page after a form feed (not the first paragraph, not in a table).
bool afterFeed(const QTextBlock &block);
// The paragraph format of the text after a form feed, or, with `on` false, of a paragraph that
// merely follows another: a break belongs to the one paragraph it was made before.
void setAfterFeed(QTextBlockFormat &format, bool on);

// The document's text with a form feed at the end of each paragraph a break follows.
QString plainText(const QTextDocument *doc);
// The selected text as selectedText() has it (paragraph ends as U+2029), with those form feeds.
QString selectedText(const QTextCursor &cursor);

// Breaks the page at the cursor (replacing nothing): the paragraph is split there.
void insert(QTextCursor &cursor, const QTextCharFormat &format);

// Whether text between the positions came with page breaks of a file's (or the clipboard's)
// kind: form feeds outside tables, or paragraphs with a page break before them not read as one.
bool hasFileBreaks(const QTextDocument *doc, int from, int to);
// Makes them this document's breaks, the pages they print staying the same: a paragraph with a
// page break before it reads as one, a feed that ends a paragraph is the break before the next
// one, a feed inside a paragraph (or before a table) ends it there, and the feed ending the
// document breaks nothing and stays a character.
void adoptFileBreaks(QTextDocument *doc, int from, int to);

} // namespace TxPageBreaks
