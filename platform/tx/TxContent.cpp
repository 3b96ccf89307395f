/*
 * Holds a document's five text parts, the body and four header and footer parts, each made as a
 * TxTextDocument when the content is built. Callers reach a part by Kind, and any value that names
 * no header or footer gives the body. The resource folder and the thread handover are applied to
 * every part in turn, and firstPageShows weighs the kind bits together with the first-page part's
 * text.
 */
#include "TxContent.h"

#include "TxTextDocument.h"

TxContent::TxContent()
    : body(std::make_unique<TxTextDocument>())
    , header(std::make_unique<TxTextDocument>())
    , footer(std::make_unique<TxTextDocument>())
    , firstHeader(std::make_unique<TxTextDocument>())
    , firstFooter(std::make_unique<TxTextDocument>())
{
}

void TxContent::setResourceFolder(const QString &folder)
{
    for (QTextDocument *doc :
        {body.get(), header.get(), footer.get(), firstHeader.get(), firstFooter.get()}) {
        // qobject_cast gives null for a part that is null or is not a TxTextDocument, so such a
        // part is skipped.
        if (auto *own = qobject_cast<TxTextDocument *>(doc))
            own->setResourceFolder(folder);
    }
}

// (Which thread a part lives in is not its text: a content held const may still be handed over.)
void TxContent::moveToThread(QThread *thread) const
{
    using std::experimental::get_underlying;
    // Through propagate_const a const member only gets const pointers, which moveToThread cannot
    // take; get_underlying reaches the stored pointers themselves.
    for (QTextDocument *p :
        {get_underlying(body).get(), get_underlying(header).get(), get_underlying(footer).get(),
            get_underlying(firstHeader).get(), get_underlying(firstFooter).get()}) {
        if (p)
            p->moveToThread(thread);
    }
}

// The const overload reuses the non-const switch, which only reads a stored pointer.
const QTextDocument *TxContent::part(Kind kind) const { return const_cast<TxContent *>(this)->part(kind); }

QTextDocument *TxContent::part(Kind kind)
{
    switch (kind) {
    case Header:
        return header.get();
    case FirstHeader:
        return firstHeader.get();
    case Footer:
        return footer.get();
    case FirstFooter:
        return firstFooter.get();
    }
    return body.get();
}

bool TxContent::firstPageShows(int kinds, Kind first, const QTextDocument *part)
{
    // For example, kinds 15 with FirstHeader (2) has the bit set, but an empty first header still
    // gives false.
    return (kinds & first) && part && !part->isEmpty();
}
