#pragma once

#include <QTextDocument>
#include <memory>

// Page geometry of a text-control document, in twips (1/1440 inch).
struct TxPageSettings
{
    int pageWidth = 11906;   // A4 portrait
    int pageHeight = 16837;
    int marginL = 1134;
    int marginT = 1134;
    int marginR = 1134;
    int marginB = 1134;
    int headerPosition = 567; // distance of the header from the top edge
    int footerPosition = 567; // distance of the footer from the bottom edge
};

// Everything a document file holds: the body, the header and footer parts and the page. Readers
// fill a fresh TxContent and the document swaps it in only when the whole read succeeded.
struct TxContent
{
    enum Kind { Header = 1, FirstHeader = 2, Footer = 4, FirstFooter = 8 };

    TxContent();

    std::unique_ptr<QTextDocument> body;
    std::unique_ptr<QTextDocument> header;
    std::unique_ptr<QTextDocument> footer;
    std::unique_ptr<QTextDocument> firstHeader;
    std::unique_ptr<QTextDocument> firstFooter;
    TxPageSettings page;
    int headerFooterKinds = 0; // the Kind bits present

    QTextDocument *part(Kind kind) const;
};
