#pragma once

#include "TxContent.h"

#include <memory>

// A copy of a document's content made a slice of the body at a time, so that the thread the
// document lives on never stops for long: a long body takes seconds to copy whole, and the editor
// copies it again after every pause in the typing to count its pages on another thread. Each
// copyMore() copies about `sliceCharacters` of the body; the copy is the one TxPager::copyContent
// makes (the same paragraphs, tables, lists and formats).
//
// The content must not change between two slices: whoever copies it checks that it did not, and
// otherwise lets the copier go and starts again.
class TxContentCopier
{
public:
    // Under a millisecond of copying in a long report: whoever copies between other work can
    // stop after any slice.
    static constexpr int DefaultSliceCharacters = 2500;

    explicit TxContentCopier(const TxContent &content, int sliceCharacters = DefaultSliceCharacters);
    ~TxContentCopier();
    TxContentCopier(const TxContentCopier &) = delete;
    TxContentCopier &operator=(const TxContentCopier &) = delete;

    // Copies the next slice; false once the copy is whole.
    bool copyMore();
    bool done() const { return m_done; }
    // The body as copied so far (none before the first slice nor once taken): what each slice
    // adds shows what it cost.
    const QTextDocument *bodySoFar() const { return m_copy ? m_copy->body.get() : nullptr; }
    // The copy, once done(), ready for another thread (see TxPager::copyContent). The slices go
    // into the copy's body inside one edit: Qt goes over every table of a body at the end of each
    // edit that adds one, so the copy's tables are gone over once, when the edit closes, rather
    // than at every slice. That is done here, or, with `finishLater`, by finish() on the thread
    // that reads the copy first.
    std::shared_ptr<TxContent> take(bool finishLater = false);
    // What was copied so far, of a copy no longer wanted: freeing a long one takes a while, which
    // whoever lets it go may rather spend on another thread.
    std::shared_ptr<TxContent> abandon();
    // Closes the edit a copy taken with `finishLater` was left in; nothing for any other content.
    static void finish(TxContent &copy);

private:
    // Where the slice from `from` may end: a paragraph that begins at or after `from` plus the
    // slice's size, outside any table and list (a list cut in two would be two lists in the copy,
    // numbered each from 1), or the end of the body.
    int sliceEnd(int from) const;

    const TxContent &m_content;
    std::shared_ptr<TxContent> m_copy;
    int m_slice;
    int m_next = 0; // the first character of the body still to copy
    bool m_done = false;
};
