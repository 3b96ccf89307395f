#include "TxContent.h"

TxContent::TxContent()
    : body(std::make_unique<QTextDocument>())
    , header(std::make_unique<QTextDocument>())
    , footer(std::make_unique<QTextDocument>())
    , firstHeader(std::make_unique<QTextDocument>())
    , firstFooter(std::make_unique<QTextDocument>())
{
}

QTextDocument *TxContent::part(Kind kind) const
{
    switch (kind) {
    case Header: return header.get();
    case FirstHeader: return firstHeader.get();
    case Footer: return footer.get();
    case FirstFooter: return firstFooter.get();
    }
    return body.get();
}

bool TxContent::firstPageShows(int kinds, Kind first, const QTextDocument *part)
{
    return (kinds & first) && part && !part->isEmpty();
}
