#pragma once

class QTextBlock;
class QTextTable;

// What other word processors give the paragraphs next to a table, and Qt's layout does not: the
// empty paragraph right after a table takes a line of its own there (Qt lays it over the table's
// bottom border), the space after the paragraph before a table stands between them, and so does
// the space before the paragraph after it (Qt lays the table and that paragraph out against each
// other). That room goes into the table's top and bottom margins, which only the layout reads and
// no file writes: the screen, the pager and the RTF a word processor reads show the same pages.
//
// An empty paragraph right before a table without a background of its own is not laid out by Qt
// and not written by the RTF writer either (it is the paragraph Qt keeps in front of a table that
// begins a document or a cell); a paragraph read from a file before a table takes a line.
namespace TxTableSpacing {

// Sets the margins of `table` from the paragraphs next to it now.
void fit(QTextTable *table);
// How tall Qt lays out an empty paragraph, in format units (twips / 15), its own spacing apart.
double emptyLineHeight(const QTextBlock &block);

}
