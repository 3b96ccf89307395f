#include "TxVentana.h"

#include "TxTextDocument.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace {

const QChar FrameStart(0xfdd0); // QTextBeginningOfFrame
const QChar FrameEnd(0xfdd1); // QTextEndOfFrame

// The table (or frame) among the root frame's children that holds a position, if any.
QTextFrame *outermostFrame(const QTextDocument *doc, int position)
{
    QTextFrame *root = doc->rootFrame();
    QTextFrame *top = nullptr;
    for (QTextFrame *f = doc->frameAt(position); f && f != root; f = f->parentFrame())
        top = f;
    return top;
}

bool isFrameMark(QChar c) { return c == FrameStart || c == FrameEnd; }

// Whether from..to holds text alone, in one place where text alone can change: outside tables
// or inside one cell (cells, like tables, begin with a frame's start mark).
bool textOnly(const QTextDocument *doc, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (isFrameMark(doc->characterAt(i)))
            return false;
    }
    QTextFrame *frame = doc->frameAt(from);
    if (frame != doc->frameAt(to))
        return false;
    if (frame == doc->rootFrame())
        return true;
    const auto *table = qobject_cast<QTextTable *>(frame);
    const QTextTableCell cell = table ? table->cellAt(from) : QTextTableCell();
    return cell.isValid() && cell == table->cellAt(to);
}

QTextBlockFormat withoutObject(QTextBlockFormat f)
{
    f.clearProperty(QTextFormat::ObjectIndex);
    return f;
}

}

TxVentana::TxVentana(QTextDocument *body, int from, int end, const Layout &layout, QObject *parent)
    : QObject(parent)
    , m_body(body)
    , m_layout(layout)
    , m_from(from)
    , m_end(end)
{
    make();
    connect(m_body, &QTextDocument::contentsChange, this, &TxVentana::onBodyChange);
}

TxVentana::TxVentana(QTextDocument *body, int from, int end, QObject *parent)
    : TxVentana(body, from, end, Layout(), parent)
{
}

TxVentana::~TxVentana() = default;

int TxVentana::elementStart(const QTextDocument *doc, int position)
{
    if (QTextFrame *top = outermostFrame(doc, position))
        position = top->firstPosition() - 1; // the frame's start mark ends the paragraph before it
    return doc->findBlock(position).position();
}

int TxVentana::elementEnd(const QTextDocument *doc, int position)
{
    for (;;) {
        if (QTextFrame *top = outermostFrame(doc, position))
            return top->lastPosition() + 1;
        const QTextBlock block = doc->findBlock(position);
        const int next = block.position() + block.length();
        // A paragraph right before a table ends at the table's start mark: the two go together.
        if (next < doc->characterCount() && doc->characterAt(next - 1) == FrameStart) {
            position = next;
            continue;
        }
        return next;
    }
}

void TxVentana::make()
{
    m_lists.clear();
    m_end = std::min(m_end, m_body->characterCount());
    m_doc = TxTextDocument::copyOf(m_body, m_from, m_end - 1);
    m_lead = 0;
    if (m_doc->characterCount() == m_end - m_from + tail() + 1
        && m_doc->characterAt(0) == QChar::ParagraphSeparator) {
        QTextCursor extra(m_doc.get()); // see copyRange
        extra.setPosition(1, QTextCursor::KeepAnchor);
        extra.removeSelectedText();
    }
    for (QTextBlock w = m_doc->begin(), b = m_body->findBlock(m_from); w.isValid() && b.isValid();
         w = w.next(), b = b.next()) {
        if (b.textList() && w.textList())
            m_lists.insert(b.textList(), w.textList());
        if (b.position() >= m_end)
            break;
    }
    // A fragment leaves out the paragraph format of its first paragraph, even a whole one.
    matchBlocks(0, 0);
    const QTextBlock first = m_doc->begin();
    const double space = m_layout.startY - m_layout.top
        - TxTwips::fromFormat(std::max(0.0, first.blockFormat().topMargin()));
    if (space > 1) {
        // As the pager starts a piece: a blank paragraph as tall as what stands above the first
        // paragraph on its page, which takes the first paragraph's formats along.
        QTextCursor c(first);
        c.insertBlock(first.blockFormat(), first.charFormat());
        QTextBlockFormat spacer;
        spacer.setLineHeight(TxTwips::toFormat(space), QTextBlockFormat::FixedHeight);
        spacer.setTopMargin(0);
        spacer.setBottomMargin(0);
        QTextCursor(m_doc->begin()).setBlockFormat(spacer);
        m_lead = 1;
    }
    if (!m_layout.pageSize.isEmpty()) {
        QTextFrameFormat f = m_doc->rootFrame()->frameFormat();
        f.setLeftMargin(TxTwips::toFormat(m_layout.left));
        f.setTopMargin(TxTwips::toFormat(m_layout.top));
        f.setRightMargin(TxTwips::toFormat(m_layout.right));
        f.setBottomMargin(TxTwips::toFormat(m_layout.bottom));
        f.setPadding(0);
        f.setBorder(0);
        m_doc->rootFrame()->setFrameFormat(f);
        TxTwips::attach(m_doc.get());
        m_doc->setPageSize(m_layout.pageSize);
    }
}

bool TxVentana::followsBody() const { return m_doc->characterCount() == m_end - m_from + m_lead + tail(); }

// A document cannot end with a table: Qt keeps a paragraph of its own after a table that ends
// the window, whose mark stands for nothing in the body.
int TxVentana::tail() const
{
    const bool afterTable
        = m_end > 0 && m_end < m_body->characterCount() && m_body->characterAt(m_end - 1) == FrameEnd;
    return afterTable ? 1 : 0;
}

void TxVentana::remake()
{
    // Whoever shows the window lets go of the old document when told, before it goes.
    const std::unique_ptr<QTextDocument> old = std::move(m_doc);
    make();
    m_lastCopy = Copy::Whole;
    emit remade();
}

// Positions come after the change in the body and before it in the window.
void TxVentana::onBodyChange(int position, int removed, int added)
{
    // Qt tells a new layout of the body as the whole text added, which no edit can be (a
    // document is never empty before): the text is as it was, the window is made again.
    if (position == 0 && removed == 0 && added == m_body->characterCount()) {
        remake();
        return;
    }
    const int delta = added - removed;
    if (position + removed < m_from) {
        m_from += delta;
        m_end += delta;
        m_lastCopy = Copy::Shifted;
        return;
    }
    if (position >= m_end) {
        m_lastCopy = Copy::None;
        return;
    }
    if (removed == added && (position < m_from || position + removed > m_end - 1)) {
        // The same length before and after: formats changed over a stretch reaching past the
        // window (Qt tells a change of a table's or the whole text's formats so). Only what the
        // window holds of it is copied.
        const int from = std::max(position, m_from);
        const int to = std::min(position + removed, m_end - 1);
        if (from >= to)
            return;
        position = from;
        removed = added = to - from;
    }
    if (position < m_from || position + removed > m_end - 1) {
        // A change across an edge: the window's first or last paragraph is no longer whole.
        const int from = position < m_from ? elementStart(m_body, position) : m_from;
        const int end = position + removed > m_end - 1 ? elementEnd(m_body, position + added) : m_end + delta;
        m_from = from;
        m_end = end;
        remake();
        return;
    }
    // Qt may tell a change one character short of its end (undoing an edit that took paragraphs
    // out of a list, 6.4): what is copied reaches one character past what it tells, and past it
    // both documents hold the same text.
    const int w = toWindow(position);
    const int heldAfter = m_end + delta - 1; // the body's last position the window holds, after
    // (Not into the next cell: a cell's end is no paragraph's end.)
    const int past = isFrameMark(m_body->characterAt(position + added)) ? 0 : 1;
    const int bodyLast = std::min(position + added + past, heldAfter);
    const int windowLast = std::min(w + removed + past, m_doc->characterCount() - 1);
    const QTextBlock lastBlock = m_body->findBlock(bodyLast);
    const int bodyStop = std::min(lastBlock.position() + lastBlock.length() - 1, heldAfter);
    const int bodyStart = m_body->findBlock(position).position();
    const int windowStart = toWindow(bodyStart);
    const int windowStop = bodyStop - delta - m_from + m_lead;
    if (!tableFormatChange(position, removed, added) && textOnly(m_body, bodyStart, bodyStop)
        && textOnly(m_doc.get(), windowStart, windowStop)) {
        copyRange(windowStart, windowStop, bodyStart, bodyStop);
        m_lastCopy = Copy::Text;
    } else {
        // Whole paragraphs and tables around the change; past it both documents are alike.
        const int start = std::min(elementStart(m_doc.get(), w), toWindow(elementStart(m_body, position)));
        int endAfter
            = std::max(elementEnd(m_doc.get(), windowLast) + delta, toWindow(elementEnd(m_body, bodyLast)));
        int endBefore = endAfter - delta;
        // The window's last paragraph mark is its own: the one before it in the body stays out.
        const int last = m_doc->characterCount() - 1;
        if (endBefore > last) {
            endBefore = last;
            endAfter = last + delta;
        }
        copyRange(start, endBefore, toBody(start), toBody(endAfter));
        m_lastCopy = Copy::Elements;
    }
    m_end += delta;
}

// A table's own format is told as a change over its cells, which in a table of one cell is the
// whole of that cell's text.
bool TxVentana::tableFormatChange(int position, int removed, int added) const
{
    const auto *table = qobject_cast<QTextTable *>(m_body->frameAt(position));
    if (!table || removed != added)
        return false;
    const QTextTableCell cell = table->cellAt(position);
    return cell.isValid() && position == cell.firstPosition() && position + added == cell.lastPosition();
}

void TxVentana::copyRange(int windowFrom, int windowTo, int bodyFrom, int bodyTo)
{
    // Inside contentsChange the body's cursors do not lay the body out to find their place.
    QTextCursor source(m_body);
    source.setPosition(bodyFrom);
    source.setPosition(bodyTo, QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(source);
    QTextCursor c(m_doc.get());
    c.beginEditBlock();
    c.setPosition(windowFrom);
    c.setPosition(windowTo, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // Qt puts a fragment's first text into the paragraph it goes to, and a first paragraph in a
    // list into a new paragraph of its own unless that one is in a list already: that paragraph
    // takes its format from the body first.
    matchBlocks(windowFrom, windowFrom);
    c.insertFragment(fragment);
    // A fragment that begins in a list begins with an empty paragraph of Qt's making.
    if (c.position() - windowFrom == bodyTo - bodyFrom + 1
        && m_doc->characterAt(windowFrom) == QChar::ParagraphSeparator) {
        // (Its mark may carry the list's object, which deleteChar() refuses to delete.)
        c.setPosition(windowFrom);
        c.setPosition(windowFrom + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    // The paragraph formats the fragment brings are those of the paragraphs after each of its
    // paragraph marks, and each of its lists comes in as a new list: the body says which.
    matchBlocks(windowFrom, windowFrom + (bodyTo - bodyFrom));
    c.endEditBlock();
}

void TxVentana::matchBlocks(int windowFrom, int windowTo)
{
    for (QTextBlock w = m_doc->findBlock(std::max(windowFrom, m_lead));
         w.isValid() && w.position() <= windowTo; w = w.next()) {
        const int at = toBody(w.position());
        const QTextBlock b = m_body->findBlock(at);
        if (!b.isValid() || b.position() != at)
            continue; // the paragraph Qt keeps after a table that ends the window
        QTextBlockFormat want = withoutObject(b.blockFormat());
        // The window begins on its first page, as the pager begins a piece: a break before its
        // first paragraph is behind it (it would put a blank page first).
        if (w.position() == m_lead)
            want.setPageBreakPolicy(want.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        if (QTextList *list = b.textList()) {
            QTextList *own = windowList(list);
            if (!own) {
                // A list new to the window: the one the fragment made for this paragraph.
                own = w.textList();
                if (!own || std::find(m_lists.cbegin(), m_lists.cend(), own) != m_lists.cend())
                    own = QTextCursor(w).createList(list->format());
                m_lists.insert(list, own);
            }
            want.setObjectIndex(own->objectIndex());
        }
        if (w.blockFormat() != want)
            QTextCursor(w).setBlockFormat(want);
        // The mark of a cell's first paragraph is the cell's own format: that comes with its table.
        const QTextCharFormat mark = b.charFormat();
        if (!mark.hasProperty(QTextFormat::ObjectIndex)
            && !w.charFormat().hasProperty(QTextFormat::ObjectIndex) && w.charFormat() != mark)
            QTextCursor(w).setBlockCharFormat(mark);
    }
}

QTextList *TxVentana::windowList(QTextList *bodyList)
{
    const auto it = m_lists.constFind(bodyList);
    return it != m_lists.cend() ? it.value().data() : nullptr;
}
