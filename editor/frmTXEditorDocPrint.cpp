// Printing through the print dialog and the window's own print preview.
#include "frmTXEditorDoc.h"

#include "editor/MTXEditor.h"
#include "editor/PrintPrompt.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QPrinter>

void frmTXEditorDoc::mnuImprimir_Click()
{
    const bool indice = m_modulo.IncluirIndice;
    const qint32 position = indice ? GenerarIndice() : 0;
    ImprimirDocumento();
    if (indice)
        QuitarIndice(position);
}

void frmTXEditorDoc::ImprimirDocumento()
{
    const int pages = doc()->pageCount();
    PrintDialogRequest request;
    request.maxPage = pages;
    request.toPage = pages;
    QPrinter &printer = m_modulo.impresora();
    if (!PrintPrompt::show(printer, request))
        return;
    // "Todas" prints every page, whatever range was typed in the dialog before.
    const int from = request.pageRange ? request.fromPage : 1;
    const int to = request.pageRange ? request.toPage : pages;
    if (!Tx->printDoc(windowTitle(), from, to, request.copies, &printer))
        Prompter::errorBox(QStringLiteral("No se ha podido imprimir el documento"));
}

void frmTXEditorDoc::mnuVistaPreliminar_Click()
{
    const bool indice = m_modulo.IncluirIndice;
    const qint32 position = indice ? GenerarIndice() : 0;
    frmPrevisualizarImpresion preview(m_modulo.impresora(), this);
    preview.ShowPreview(Tx);
    if (indice)
        QuitarIndice(position);
}
