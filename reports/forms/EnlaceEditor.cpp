/*
 * Builds an EditorInforme whose hooks forward to the MTXEditor module passed in, captured by
 * reference, except aparte, which runs work through ProgressWindow::aside.
 */
#include "EnlaceEditor.h"

#include "editor/MTXEditor.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/ProgressWindow.h"
#include "platform/tx/widgets/TxControl.h"

EditorInforme enlaceEditor(MTXEditor &modulo)
{
    EditorInforme e;
    // Each call asks the module for its editor with these options and hands back that editor's
    // text document.
    e.Tx = [&modulo](const OpcionesEditor &opciones) { return modulo.editor(opciones).Tx->document(); };
    e.mostrarModal = [&modulo](const OpcionesEditor &opciones) { modulo.mostrarModal(opciones); };
    e.mostrarMientras = [&modulo](TxDocumentJob &job, const OpcionesEditor &opciones) {
        modulo.mostrarModalMientras(job, opciones);
    };
    e.descargar = [&modulo] { modulo.descargar(); };
    e.aparte = [](const QString &que, const std::function<void()> &trabajo) {
        return ProgressWindow::aside(que, trabajo);
    };
    return e;
}
