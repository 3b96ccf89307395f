#include "TxFrameTree.h"

#include <QTextBlock>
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

// The same for the stretch of text the open edit has changed so far: where it begins, and how
// long it is now.
int QTextDocumentPrivate::*changeFromMember();
int QTextDocumentPrivate::*changeLengthMember();

template <int QTextDocumentPrivate::*From, int QTextDocumentPrivate::*Length> struct ChangedText
{
    friend int QTextDocumentPrivate::*changeFromMember() { return From; }
    friend int QTextDocumentPrivate::*changeLengthMember() { return Length; }
};

template struct ChangedText<&QTextDocumentPrivate::docChangeFrom, &QTextDocumentPrivate::docChangeLength>;

const QChar FrameStart(0xfdd0); // QTextBeginningOfFrame

QTextFramePrivate *frameData(QTextFrame *frame)
{
    return static_cast<QTextFramePrivate *>(QObjectPrivate::get(frame));
}

} // namespace

bool TxFrameTree::filed(const QTextDocument &doc)
{
    return !(QTextDocumentPrivate::get(&doc)->*framesDirtyMember());
}

namespace {

void file(QTextDocument &doc, QTextFrame *frame)
{
    const int start = frame->firstPosition();
    // Not filed yet, the frame holds no frame of the tree: the innermost frame there is its parent.
    QTextFrame *parent = doc.frameAt(start);
    QList<QTextFrame *> &children = frameData(parent)->childFrames;
    const auto after = std::lower_bound(children.begin(), children.end(), start,
        [](QTextFrame *child, int position) { return child->firstPosition() < position; });
    children.insert(after, frame);
    frameData(frame)->parentFrame = parent;
}

} // namespace

void TxFrameTree::fileNewTable(QTextDocument &doc, QTextTable *table)
{
    file(doc, table);
    QTextDocumentPrivate::get(&doc)->*framesDirtyMember() = false;
}

void TxFrameTree::fileAfterUndo(QTextDocument &doc)
{
    QTextDocumentPrivate *d = QTextDocumentPrivate::get(&doc);
    if (!(d->*framesDirtyMember()))
        return;
    const int from = d->*changeFromMember();
    const int end = from + d->*changeLengthMember();
    if (from >= 0) {
        // A frame brought back is a new object, in no frame yet; its first paragraph follows its
        // start mark, whose format names it. An outer table comes before the ones in its cells.
        QTextFrame *root = doc.rootFrame();
        for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= end; b = b.next()) {
            if (b.position() == 0 || doc.characterAt(b.position() - 1) != FrameStart)
                continue;
            auto *frame = qobject_cast<QTextFrame *>(doc.object(b.charFormat().objectIndex()));
            if (frame && frame != root && !frame->parentFrame())
                file(doc, frame);
        }
    }
    d->*framesDirtyMember() = false;
}
