#pragma once

class QTextDocument;
class QTextTable;

// Qt files every frame and table of a document anew, by a walk over every piece of its text, at
// the end of any edit that added one: 0.15 s on a document of ten thousand pages, for one new
// table. A table just made in an edit that had left the frames filed has one place in the tree,
// found by a search: these file it there, and Qt skips its walk.
namespace TxFrameTree {

// Whether every frame of the document is filed: nothing waits for Qt's walk.
bool filed(const QTextDocument &doc);

// Files a table made since `filed()` last said so, with nothing else that moved or removed a
// frame in between, and marks the frames filed.
void fileNewTable(QTextDocument &doc, QTextTable *table);

// After an undo or a redo made in an edit the caller keeps open, begun with the frames filed:
// files the tables it brought back, which stand in the text it changed, and marks the frames
// filed. (A table it took away Qt has taken out of the tree already, with the table's marks.)
void fileAfterUndo(QTextDocument &doc);

} // namespace TxFrameTree
