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
        if (auto *own = qobject_cast<TxTextDocument *>(doc))
            own->setResourceFolder(folder);
    }
}

void TxContent::moveToThread(QThread *thread) const
{
    for (QTextDocument *p : {body.get(), header.get(), footer.get(), firstHeader.get(), firstFooter.get()}) {
        if (p)
            p->moveToThread(thread);
    }
}

QTextDocument *TxContent::part(Kind kind) const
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
    return (kinds & first) && part && !part->isEmpty();
}
