#pragma once

#include <QMarginsF>

class QTextDocument;
class TxDocument;

// Where the body's text goes on a page, in twips from the page's top and bottom edges: below the
// header and above the footer, at the distances the pager keeps, half an inch of body left
// whatever they take. The screen's pages and the window over a long body are laid out on it.
struct TxAreaCuerpo
{
    double top = 0;
    double bottom = 0;

    static TxAreaCuerpo of(const TxDocument &doc);

    // The root frame's own margins, which Qt keeps inside every layout page, in twips.
    static QMarginsF rootMargins(const QTextDocument *doc);
    // The height a part's text takes, its root frame's margins left out.
    static double textHeight(const QTextDocument *doc);
};
