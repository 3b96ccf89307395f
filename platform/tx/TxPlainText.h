#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// Text for programs that take plain text: the clipboard's text form and the ".txt" export. Qt's
// own text of a document holds its layout marks (where a table or a frame begins and ends, the
// paragraph and line separators), which other programs show as boxes or lose; here a table's
// cells are separated by tabs and its rows by line ends, as a paste into a mail or a spreadsheet
// shows them, every paragraph and line ends in a line end, a page break is its form feed, and a
// picture, which has no text, leaves nothing.
namespace TxPlainText {

QString ofDocument(const QTextDocument *doc);
// The selected text; a block of table cells selected as such gives those cells alone.
QString ofSelection(const QTextCursor &selection);

} // namespace TxPlainText
