#pragma once

#include "TxCodes.h"

#include <QTextDocument>
#include <experimental/propagate_const>
#include <memory>

// Page geometry of a text-control document, in twips (1/1440 inch).
struct TxPageSettings
{
    int pageWidth = Tx::A4Short; // portrait
    int pageHeight = Tx::A4Long;
    int marginL = 1134;
    int marginT = 1134;
    int marginR = 1134;
    int marginB = 1134;
    int headerPosition = 567; // distance of the header from the top edge
    int footerPosition = 567; // distance of the footer from the bottom edge
};

// Everything a document file holds: the body, the header and footer parts and the page. Readers
// fill a fresh TxContent and the document swaps it in only when the whole read succeeded. The
// parts are TxTextDocuments.
struct TxContent
{
    enum Kind {
        Header = Tx::HfHeader,
        FirstHeader = Tx::HfFirstHeader,
        Footer = Tx::HfFooter,
        FirstFooter = Tx::HfFirstFooter
    };

    TxContent();
    // Where every part looks for what it names (see TxTextDocument).
    void setResourceFolder(const QString &folder);

    // A part of a content held const is read-only: whoever is handed the document's content to
    // read (to count or copy its pages) cannot edit its parts behind the document.
    using Part = std::experimental::propagate_const<std::unique_ptr<QTextDocument>>;
    Part body;
    Part header;
    Part footer;
    Part firstHeader;
    Part firstFooter;
    TxPageSettings page;
    int headerFooterKinds = 0; // the Kind bits present
    // The body's page breaks are this program's already (TxPageBreaks::adoptFileBreaks went over
    // it where it was made, or its document had taken in every change): the document taking it
    // in need not go over a long body again for them.
    bool breaksAdopted = false;
    // Its tables have ids already, its parts the control's font, its body a layout that has laid
    // nothing out, and its highest field id is known (TxDocument::prepareContent went over them
    // where it was made): the document taking it in need not look again.
    bool partsPrepared = false;
    int highestFieldId = 0; // of all its parts, when partsPrepared

    const QTextDocument *part(Kind kind) const;
    QTextDocument *part(Kind kind);
    // Hands every part to `thread`, from the thread they live in: a content made or finished
    // elsewhere is handed to the program's thread before a window takes it.
    void moveToThread(QThread *thread) const;

    // Whether page 1 shows the first-page part `first` (FirstHeader or FirstFooter) rather than
    // the regular one: its kind is asked for and something was written into it. The editor's
    // default header asks for every kind and writes only the regular header, so an empty
    // first-page part stands back for the regular one. The pager and the writers decide by this.
    static bool firstPageShows(int kinds, Kind first, const QTextDocument *part);
    bool firstPageShows(Kind first) const { return firstPageShows(headerFooterKinds, first, part(first)); }
};
