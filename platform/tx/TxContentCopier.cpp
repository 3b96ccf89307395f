#include "TxContentCopier.h"

#include "TxTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QVariant>
#include <limits>

namespace {
// Set on a copy's body while the edit its slices go into is open.
constexpr char EditOpen[] = "txCopierEditOpen";
} // namespace

TxContentCopier::TxContentCopier(const TxContent &content, int sliceCharacters)
    : m_content(content)
    , m_copy(std::make_shared<TxContent>())
    , m_slice(std::max(1, sliceCharacters))
{
    // The headers and footers are a few lines: copied at once.
    m_copy->header = TxTextDocument::copyOf(content.header.get());
    m_copy->footer = TxTextDocument::copyOf(content.footer.get());
    m_copy->firstHeader = TxTextDocument::copyOf(content.firstHeader.get());
    m_copy->firstFooter = TxTextDocument::copyOf(content.firstFooter.get());
    m_copy->page = content.page;
    m_copy->headerFooterKinds = content.headerFooterKinds;
}

TxContentCopier::~TxContentCopier() = default;

int TxContentCopier::sliceEnd(int from) const
{
    const QTextDocument *body = m_content.body.get();
    const int end = std::max(0, body->characterCount() - 1);
    if (from >= end || end - from <= m_slice)
        return end;
    const QTextFrame *root = body->rootFrame();
    QTextBlock b = body->findBlock(from + m_slice);
    while (b.isValid()) {
        const QTextFrame *frame = body->frameAt(b.position());
        if (frame && frame != root) {
            // Inside a table: the slice takes the whole table.
            while (frame->parentFrame() && frame->parentFrame() != root)
                frame = frame->parentFrame();
            b = body->findBlock(frame->lastPosition() + 1);
            continue;
        }
        if (b.position() > from && !b.textList())
            return std::min(end, b.position());
        b = b.next();
    }
    return end;
}

bool TxContentCopier::copyMore()
{
    if (m_done)
        return false;
    const QTextDocument *body = m_content.body.get();
    const int to = sliceEnd(m_next);
    const int end = std::max(0, body->characterCount() - 1);
    if (m_next == 0 && to >= end) {
        m_copy->body = TxTextDocument::copyOf(body);
    } else if (m_next == 0) {
        m_copy->body = TxTextDocument::copyOf(body, 0, to);
        QTextCursor(m_copy->body.get()).beginEditBlock();
        m_copy->body->setProperty(EditOpen, true);
    } else {
        QTextDocument *copy = m_copy->body.get();
        QTextCursor at(copy);
        at.movePosition(QTextCursor::End);
        const int start = at.position();
        at.insertFragment(TxTextDocument::fragmentOf(body, m_next, to));
        TxTextDocument::copyImagesFrom(*body, *copy, start);
    }
    m_next = to;
    if (m_next < end)
        return true;
    m_done = true;
    // The copy's formats share their data with the original's, and Qt works a format's font out
    // the first time it is asked for, into that shared data: worked out here, on this thread, the
    // other thread only reads it.
    for (QTextDocument *doc : {m_copy->body.get(), m_copy->header.get(), m_copy->footer.get(),
             m_copy->firstHeader.get(), m_copy->firstFooter.get()}) {
        const QList<QTextFormat> formats = doc->allFormats();
        for (const QTextFormat &format : formats) {
            if (format.isCharFormat())
                format.toCharFormat().font();
        }
    }
    return false;
}

std::shared_ptr<TxContent> TxContentCopier::take(bool finishLater)
{
    if (!m_done)
        return nullptr;
    if (!finishLater)
        finish(*m_copy);
    return std::move(m_copy);
}

std::shared_ptr<TxContent> TxContentCopier::abandon()
{
    m_done = true;
    return std::move(m_copy);
}

void TxContentCopier::finish(TxContent &copy)
{
    if (!copy.body || !copy.body->property(EditOpen).toBool())
        return;
    copy.body->setProperty(EditOpen, QVariant());
    QTextCursor(copy.body.get()).endEditBlock();
}
