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

} // namespace TxFrameTree
