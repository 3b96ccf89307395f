// The editor's own dialogs that the window's commands open: each works on the window's text
// control and is shown modally over the window.
#include "frmTXEditorDoc.h"

#include "editor/ServiciosEditor.h"
#include "editor/dialogs/frmEscalaImg.h"
#include "editor/dialogs/frmFramesDlg.h"
#include "editor/dialogs/frmImageDlg.h"
#include "editor/dialogs/frmPageDlg.h"
#include "editor/dialogs/frmPropiedadesEncabezado.h"
#include "editor/dialogs/frmTableDlg.h"
#include "platform/tx/widgets/TxControl.h"

void frmTXEditorDoc::mostrarDialogoTabla() { frmTableDlg::abrir(Tx->document(), this); }

void frmTXEditorDoc::mostrarDialogoMarcos() { frmFramesDlg::abrir(Tx->document(), this); }

void frmTXEditorDoc::mostrarDialogoImagen()
{
    frmImageDlg::abrir(Tx->document(), m_servicios.unidadesMedida(), this);
}

void frmTXEditorDoc::mostrarDialogoEncabezado() { frmPropiedadesEncabezado::abrir(Tx->document(), this); }

void frmTXEditorDoc::FormatDocProc(TxControl *control)
{
    bool indice = m_servicios.incluirIndice();
    frmPageDlg::FormatDocProc(control->document(), &indice, m_servicios.unidadesMedida(), this);
    m_servicios.setIncluirIndice(indice);
}

void frmTXEditorDoc::Tx_ObjectDblClick()
{
    protegido([this] { frmEscalaImg::abrir(Tx); });
}
