// Printing from the preview: the pages of a range one by one onto the printer, each on a sheet
// of its own, at the control's own print zoom, under a progress window.
#include "frmPrevisualizarImpresion.h"

#include "editor/ImpresionPaginas.h"
#include "editor/PrintPrompt.h"
#include "editor/ProgresoEditor.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"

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
    m_printer.setDocName(windowTitle());
    ImpresionPaginas::Resultado resultado;
    {
        const auto progreso = ProgresoEditor::crear(QStringLiteral("Imprimiendo..."), this);
        resultado = ImpresionPaginas::imprimir(
            *doc(), m_printer, from, to, request.copies, m_ZoomOriginal, *progreso);
    }
    if (resultado == ImpresionPaginas::Fallido)
        Prompter::errorBox(QStringLiteral("No se ha podido imprimir el documento"));
    RefrescarPaginas();
}
