// Printing from the preview: the pages of a range one by one onto the printer, each on a sheet
// of its own, at the control's own print zoom.
#include "frmPrevisualizarImpresion.h"

#include "editor/PrintPrompt.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"

#include <QPainter>
#include <QPrinter>

void frmPrevisualizarImpresion::btnPrint_Click()
{
    const int n = paginas();
    PrintDialogRequest request;
    request.maxPage = n;
    request.toPage = n;
    if (!PrintPrompt::show(m_printer, request))
        return;
    int from = 1;
    int to = n;
    // "Todas" prints every page, whatever range was typed in the dialog before.
    if (request.pageRange) {
        from = std::clamp(request.fromPage, 1, n);
        to = std::clamp(request.toPage, from, n);
    }
    doc()->setPrintZoom(m_ZoomOriginal);
    if (!imprimir(from, to, request.copies))
        Prompter::errorBox(QStringLiteral("No se ha podido imprimir el documento"));
    RefrescarPaginas();
}

// Every page on a sheet of its own, the copies one after the other (2, 3, 2, 3).
bool frmPrevisualizarImpresion::imprimir(int from, int to, int copies)
{
    const double w = m_AnchoPagina / 1440.0;
    const double h = m_AltoPagina / 1440.0;
    m_printer.setPageLayout(QPageLayout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch),
        w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    m_printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!first && !m_printer.newPage()) {
                painter.end();
                return false;
            }
            first = false;
            doc()->printPage(painter, page);
        }
    }
    return painter.end() && m_printer.printerState() != QPrinter::Error;
}
