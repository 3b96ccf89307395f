#include "TxFrameTree.h"

#include <QTextDocument>
#include <QTextTable>

#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextobject_p.h>

#include <algorithm>

namespace {

// Qt keeps whether its frames wait for the walk in a member of its own that nothing public sets:
// an explicit instantiation may name it, and hands its address to this function.
bool QTextDocumentPrivate::*framesDirtyMember();

template <bool QTextDocumentPrivate::*Member> struct FramesDirty
{
    friend bool QTextDocumentPrivate::*framesDirtyMember() { return Member; }
};

template struct FramesDirty<&QTextDocumentPrivate::framesDirty>;

QTextFramePrivate *frameData(QTextFrame *frame)
{
    return static_cast<QTextFramePrivate *>(QObjectPrivate::get(frame));
}

} // namespace

bool TxFrameTree::filed(const QTextDocument &doc)
{
    return !(QTextDocumentPrivate::get(&doc)->*framesDirtyMember());
}

void TxFrameTree::fileNewTable(QTextDocument &doc, QTextTable *table)
{
    const int start = table->firstPosition();
    // Not filed yet, the table holds no frame of the tree: the innermost frame there is its parent.
    QTextFrame *parent = doc.frameAt(start);
    QList<QTextFrame *> &children = frameData(parent)->childFrames;
    const auto after = std::lower_bound(children.begin(), children.end(), start,
        [](QTextFrame *child, int position) { return child->firstPosition() < position; });
    children.insert(after, table);
    frameData(table)->parentFrame = parent;
    QTextDocumentPrivate::get(&doc)->*framesDirtyMember() = false;
}
