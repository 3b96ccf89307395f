// Printing through the print dialog and the window's own print preview. The pages are laid out
// (and printed) under a progress window whose "Cancelar" leaves the document as it was: no
// preview opened, nothing more printed.
#include "frmTXEditorDoc.h"

#include "editor/ImpresionPaginas.h"
#include "editor/PrintPrompt.h"
#include "editor/ProgresoEditor.h"
#include "editor/ServiciosEditor.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"

#include <QPrinter>

void frmTXEditorDoc::mnuImprimir_Click()
{
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    ImprimirDocumento();
    if (indice)
        QuitarIndice(position);
}

void frmTXEditorDoc::ImprimirDocumento()
{
    int pages = 0;
    {
        const auto progreso = ProgresoEditor::crear(QStringLiteral("Preparando la impresión..."), this);
        const auto pager = doc()->pager(*progreso);
        if (!pager)
            return;
        pages = pager->pageCount();
    }
    PrintDialogRequest request;
    request.maxPage = pages;
    request.toPage = pages;
    QPrinter &printer = m_servicios.impresora();
    if (!PrintPrompt::show(printer, request))
        return;
    // "Todas" prints every page, whatever range was typed in the dialog before.
    const int from = request.pageRange ? request.fromPage : 1;
    const int to = request.pageRange ? request.toPage : pages;
    printer.setDocName(windowTitle());
    const auto progreso = ProgresoEditor::crear(QStringLiteral("Imprimiendo..."), this);
    if (ImpresionPaginas::imprimir(*doc(), printer, from, to, request.copies, 100, *progreso)
        == ImpresionPaginas::Fallido)
        Prompter::errorBox(QStringLiteral("No se ha podido imprimir el documento"));
}

void frmTXEditorDoc::mnuVistaPreliminar_Click()
{
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    bool preparada = false;
    {
        const auto progreso
            = ProgresoEditor::crear(QStringLiteral("Preparando la vista preliminar..."), this);
        // The preview lays out the rest while its first pages show.
        preparada = doc()->layOutPages(2, *progreso);
    }
    if (preparada) {
        frmPrevisualizarImpresion preview(m_servicios.impresora(), this);
        preview.ShowPreview(Tx);
    }
    if (indice)
        QuitarIndice(position);
}
