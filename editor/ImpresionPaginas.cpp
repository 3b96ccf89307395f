/*
 * Prints a range of a document's pages, given copies times. It prints straight to the printer, or
 * to a PDF file through a QSaveFile that is committed only when every page was written. A failure
 * counts as Cancelado when the progress was cancelled.
 */
#include "ImpresionPaginas.h"

#include "platform/Progress.h"
#include "platform/SaveFile.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

ImpresionPaginas::Resultado ImpresionPaginas::imprimir(const TxDocument &doc, QPrinter &printer, int from,
    int to, int copies, double zoomPercent, Progress &progress)
{
    const auto pager = doc.pager(progress);
    if (!pager)
        return Cancelado;
    const int pages = pager->pageCount();
    from = std::clamp(from, 1, pages);
    // A `to` below 1 means the last page. With 10 pages, from 0 and to 0 become 1 to 10, and from
    // 12 with to 3 become 10 to 10.
    to = std::clamp(to < 1 ? pages : to, from, pages);
    copies = std::max(1, copies);
    const auto resultado = [&](bool ok) { return ok ? Impreso : progress.canceled() ? Cancelado : Fallido; };

    // Only a PDF printer with a file name takes the save-file path; every other printer gets the
    // pages directly.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        const bool ok = pager->print(printer, from, to, copies, progress, zoomPercent);
        return resultado(ok && printer.printerState() != QPrinter::Error);
    }
    QSaveFile file(printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        return Fallido;
    bool ok;
    {
        QPdfWriter writer(&file);
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(QStringLiteral("Astrevia"));
        ok = pager->print(writer, from, to, copies, progress, zoomPercent);
    }
    if (!ok || !SaveFile::commit(file)) {
        file.cancelWriting();
        return resultado(false);
    }
    return Impreso;
}
