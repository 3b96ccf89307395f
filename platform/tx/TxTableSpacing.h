#pragma once

class QTextBlock;
class QTextTable;

// What other word processors give an empty paragraph right after a table, and Qt's layout does
// not: a line of its own (Qt lays it over the table's bottom border). That room goes into the
// table's bottom margin, which only the layout reads and no file writes, so that the screen, the
// pager and a word processor reading the RTF we write show the same pages.
//
// Qt lays out no line either for an empty paragraph right before a table that has no background
// of its own. A paragraph read from a file before a table is given one, and takes its line; the
// one Qt keeps in front of a table that begins a part is written with a hidden mark (\v), which
// word processors lay out as nothing.
//
// Not made up for here: Qt takes the larger of the spaces after one paragraph and before the
// next where word processors add them, and drops the space before the first paragraph of the
// body or a cell, after the paragraph before a table and before the one after it. A table's own
// top margin would carry the last two, but Qt repeats it on each page the table goes on, and a
// bottom margin that reaches past a page's end puts what follows in the next page's top margin.
namespace TxTableSpacing {

// Sets the bottom margin of `table` from the paragraph after it as it is now.
void fit(QTextTable *table);
// How tall Qt lays out an empty paragraph, in format units (twips / 15), its own spacing apart.
double emptyLineHeight(const QTextBlock &block);

}
