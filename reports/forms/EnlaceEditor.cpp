#include "EnlaceEditor.h"

#include "editor/MTXEditor.h"
#include "editor/ProyectoEditor.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/tx/widgets/TxControl.h"

EditorInforme enlaceEditor(MTXEditor &modulo)
{
    EditorInforme e;
    e.ponerInforme = [&modulo](bool valor) {
        if (ProyectoEditor *p = modulo.proyecto())
            p->informe = valor;
    };
    e.ponerHojaApaisada = [&modulo](bool valor) {
        if (ProyectoEditor *p = modulo.proyecto())
            p->hojaapaisada = valor;
    };
    e.Tx = [&modulo] { return modulo.editor().Tx->document(); };
    e.mostrarModal = [&modulo] { modulo.mostrarModal(); };
    e.mostrarMientras = [&modulo](TxDocumentJob &job) { modulo.mostrarModalMientras(job); };
    e.descargar = [&modulo] { modulo.descargar(); };
    return e;
}
