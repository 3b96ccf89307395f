#pragma once

class Progress;
class QPrinter;
class TxDocument;

// A document's pages onto the printer the print dialog chose. A printer that writes a PDF file
// writes it whole or not at all: a cancel or a failure leaves no half-written file behind.
class ImpresionPaginas
{
public:
    enum Resultado { Impreso, Cancelado, Fallido };

    // Pages from..to (kept inside the document), copies times, at zoomPercent of their size.
    static Resultado imprimir(const TxDocument &doc, QPrinter &printer, int from, int to, int copies,
        double zoomPercent, Progress &progress);
};
