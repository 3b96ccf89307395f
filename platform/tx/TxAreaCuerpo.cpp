/*
 * Computes the body's top and bottom distances from a TxDocument's page margins and the height its
 * header and footer parts take, then shrinks both when less than MinBodyHeight of page would
 * remain between them. rootMargins and textHeight measure a part's text without its root frame's
 * margins.
 */
#include "TxAreaCuerpo.h"

#include "TxDocument.h"
#include "TxTwips.h"

#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace {
constexpr double MinBodyHeight = 720; // as the pager keeps whatever header and footer take
}

TxAreaCuerpo TxAreaCuerpo::of(const TxDocument &doc)
{
    const double ph = doc.pageHeight();
    const int kinds = doc.headerFooterKinds();
    auto partHeight
        = [&](TxDocument::Part kind) { return (kinds & kind) ? textHeight(doc.part(kind)) : 0.0; };
    double top = doc.pageMarginT();
    // The top becomes the larger of the margin and the header's position plus the taller of the
    // plain and first-page headers.
    if (kinds & (TxDocument::Header | TxDocument::FirstHeader))
        top = std::max(top,
            doc.headerFooterPosition(TxDocument::Header)
                + std::max(partHeight(TxDocument::Header), partHeight(TxDocument::FirstHeader)));
    double bottom = doc.pageMarginB();
    if (kinds & (TxDocument::Footer | TxDocument::FirstFooter))
        bottom = std::max(bottom,
            doc.headerFooterPosition(TxDocument::Footer)
                + std::max(partHeight(TxDocument::Footer), partHeight(TxDocument::FirstFooter)));
    // Example: page 2000, top 1200, bottom 800 gives excess 2000 - 1280 = 720; share 0.6 takes 432
    // off the top (768) and 288 off the bottom (512), leaving exactly 720.
    const double excess = top + bottom - (ph - MinBodyHeight);
    if (excess > 0) {
        // Each side gives up its own proportion; the max with 1 avoids a division by zero.
        const double share = top / std::max<double>(1, top + bottom);
        top = std::max<double>(0, top - excess * share);
        bottom = std::max<double>(0, bottom - excess * (1 - share));
    }
    return {top, bottom};
}

QMarginsF TxAreaCuerpo::rootMargins(const QTextDocument *doc)
{
    const QTextFrameFormat f = doc->rootFrame()->frameFormat();
    const qreal extra = f.border() + f.padding();
    return QMarginsF(TxTwips::fromFormat(f.leftMargin() + extra), TxTwips::fromFormat(f.topMargin() + extra),
        TxTwips::fromFormat(f.rightMargin() + extra), TxTwips::fromFormat(f.bottomMargin() + extra));
}

double TxAreaCuerpo::textHeight(const QTextDocument *doc)
{
    const QMarginsF m = rootMargins(doc);
    return std::max<qreal>(0, doc->size().height() - m.top() - m.bottom());
}
