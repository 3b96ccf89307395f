// The add, edit and delete of the documents tab, and the modes they run in.
#include "DocumentosTab.h"

#include "DocumentoRecords.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/CursorEspera.h"
#include "registers/IdentificadorElemento.h"
#include "registers/ValorControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// Add and edit share this setup, and m_modo is set first. Only add puts today's date in the picker
// and empties the boxes. Both hide Añadir, Editar, Eliminar and Salir and show the Aceptar and
// Cancelar pair of the chosen mode. The search box is locked, unfocusable and emptied, and the
// catalogue button is enabled.
void DocumentosTab::entrar_modo(Modo modo)
{
    m_modo = modo;
    if (modo == Alta)
        DTPickerDocumentoEmpresa->setDate(QDate::currentDate());
    bloquearCampos(false);
    TextIdEmpresa->setFocus();
    // Only a new document starts from empty boxes. An edit starts from the values of the selected
    // row that the boxes already show.
    if (modo == Alta) {
        for (QWidget *caja : std::initializer_list<QWidget *> {
                 TextIdEmpresa, TextDocEmpresa, TextEstEmpresa, TextSitEmpresa, TextObserEmpresa})
            ValorControl::vaciar(caja);
    }
    btnaceptaranyadirempresa->setVisible(modo == Alta);
    btncancelaranyadirempresa->setVisible(modo == Alta);
    btnacepediciondocumentoempresa->setVisible(modo == Edicion);
    btncancelediciondocumentoempresa->setVisible(modo == Edicion);
    for (QPushButton *b :
        {btnanyadirempresa, btneditardocumentoempresa, btneliminardocumentoempresa, btnSalirD})
        b->setVisible(false);
    // The grid is disabled so the selected row cannot change while a mode lasts: the edit's
    // Aceptar reads that row's column 1 as the identifier being replaced.
    MSFlexGridDOC->setEnabled(false);
    ValorControl::bloquear(TextIdBusquedaEmpresa, true);
    TextIdBusquedaEmpresa->setFocusPolicy(Qt::NoFocus);
    TextIdBusquedaEmpresa->clear();
    btnbuscarempresa->setEnabled(false);
    BtnDoc->setEnabled(true);
}

// Undoes entrar_modo and re-reads the selected row into the boxes, so anything typed but not
// stored is replaced by the row's values. m_modo goes back to Vista only after the controls are
// restored.
void DocumentosTab::salir_modo()
{
    bloquearCampos(true);
    ValorControl::bloquear(TextFechaUltimaRevisionEmpresa, true);
    for (QPushButton *b : {btnaceptaranyadirempresa, btncancelaranyadirempresa,
             btnacepediciondocumentoempresa, btncancelediciondocumentoempresa})
        b->setVisible(false);
    for (QPushButton *b :
        {btnanyadirempresa, btneditardocumentoempresa, btneliminardocumentoempresa, btnSalirD})
        b->setVisible(true);
    MSFlexGridDOC->setEnabled(true);
    MSFlexGridDOC_RowColChange();
    ValorControl::bloquear(TextIdBusquedaEmpresa, false);
    TextIdBusquedaEmpresa->setFocusPolicy(Qt::StrongFocus);
    TextIdBusquedaEmpresa->clear();
    btnbuscarempresa->setEnabled(true);
    BtnDoc->setEnabled(false);
    m_modo = Vista;
}

void DocumentosTab::btnanyadirempresa_Click() { entrar_modo(Alta); }

void DocumentosTab::btneditardocumentoempresa_Click() { entrar_modo(Edicion); }

// The document as the boxes hold it. The edit stores only what the tab shows (identifier, name and
// remarks); state and situation count for a new document only.
Documento DocumentosTab::documentoDeLosCampos(const QString &id) const
{
    Documento d;
    d.id = id;
    d.nombre = TextDocEmpresa->text();
    d.estado = TextEstEmpresa->toPlainText();
    d.situacion = TextSitEmpresa->toPlainText();
    d.observaciones = TextObserEmpresa->toPlainText();
    return d;
}

// Rebuilds the grid for the company whose CIF is shown. It selects idSeleccion when one is given,
// then fills the boxes from whatever row ends up selected.
void DocumentosTab::recargarYMostrar(const QString &idSeleccion)
{
    actualiza_grid_documentos_empresa(cifMostrado());
    if (!idSeleccion.isEmpty())
        seleccionar_documento_en_grid(idSeleccion);
    MSFlexGridDOC_RowColChange();
}

// The checks run in a fixed order, and the first failure warns and focuses the field to correct
// while add mode stays: a company is chosen, the identifier is not empty, it carries no other
// kind's prefix, and it is not already in the document table.
void DocumentosTab::btnaceptaranyadirempresa_Click()
{
    if (CmbempresasD->currentText().isEmpty()) {
        avisar(QStringLiteral("Atención debe de seleccionar una empresa existente"), CmbempresasD);
        return;
    }
    if (TextIdEmpresa->text().isEmpty()) {
        avisar(QStringLiteral("Atención el campo identificación no puede estar vacío"), TextIdEmpresa);
        return;
    }
    if (rechazarPrefijoAjeno(TextIdEmpresa->text(), TextIdEmpresa))
        return;
    const QString id = IdentificadorElemento::identificadorGuardado(TextIdEmpresa->text(), prefijoPropio());
    const DocumentoRecords store(m_folder.workingDatabase());
    // The lookup can fail, and its error is then shown as is. Otherwise it tells whether the
    // identifier is already stored.
    const auto existe = store.estadocumento_en_tabla_documento(id);
    if (!existe) {
        Prompter::errorBox(existe.error());
        return;
    }
    if (*existe) {
        avisar(QStringLiteral("Atención la identificación del documento ya existe debe de teclear una "
                              "identificación distinta"),
            TextIdEmpresa);
        return;
    }
    Documento d = documentoDeLosCampos(id);
    // An invalid picker date leaves fecha as the Documento default.
    if (DTPickerDocumentoEmpresa->date().isValid())
        d.fecha = DTPickerDocumentoEmpresa->date().startOfDay();
    {
        const CursorEspera espera;
        if (!store.nuevo_documento(d, cifMostrado())) {
            // Nothing was stored: the add mode stays with what the user typed.
            Prompter::critical(QStringLiteral("Imposible añadir el documento"));
            return;
        }
        // Leaving the mode before the reload lets the rebuilt grid select the new identifier and
        // show it in the boxes.
        emit modificado();
        repaint();
        salir_modo();
        recargarYMostrar(id);
    }
}

// Confirmation comes before any check. The row's column 1 holds the stored identifier being
// edited, and it is the key editar_documento replaces.
void DocumentosTab::btnacepediciondocumentoempresa_Click()
{
    if (!confirmar(QStringLiteral(
            "Atención va a editar el documento seleccionado. Confirma la modificación de los datos")))
        return;
    const int r = MSFlexGridDOC->Row();
    // Row 0 is the header, so no document is selected.
    if (r < 1) {
        fallo_edicion();
        return;
    }
    const QString anterior = MSFlexGridDOC->TextMatrix(r, 1);
    if (rechazarPrefijoAjeno(TextIdEmpresa->text(), TextIdEmpresa))
        return;
    const QString id = IdentificadorElemento::identificadorGuardado(TextIdEmpresa->text(), prefijoPropio());
    const DocumentoRecords store(m_folder.workingDatabase());
    const auto existe = store.estadocumento_en_tabla_documento(id);
    if (!existe) {
        fallo_edicion();
        return;
    }
    // An identifier that exists is refused only when it differs from the edited row's own. For
    // example, a row stored as X and left as X passes even though X exists.
    if (id != anterior && *existe) {
        avisar(QStringLiteral("No se puede editar el registro seleccionado porque la  identificación "
                              "\r\npertenece a otro documento"),
            TextIdEmpresa);
        return;
    }
    const CursorEspera espera;
    if (!store.editar_documento(anterior, documentoDeLosCampos(id), cifMostrado())) {
        fallo_edicion();
        return;
    }
    emit modificado();
    salir_modo();
    recargarYMostrar(id);
}

bool DocumentosTab::confirmar(const QString &texto)
{
    return Prompter::ask(Prompter::NoIcon, QString(), texto, Prompter::Ok | Prompter::Cancel) == Prompter::Ok;
}

// Shows the error, returns to view mode and reloads with no identifier to select, so the boxes
// show the selected row's stored values again.
void DocumentosTab::fallo_edicion()
{
    Prompter::errorBox(QStringLiteral("No se puede editar el registro seleccionado"));
    salir_modo();
    recargarYMostrar(QString());
}

// The confirmation is asked, and the grid reloaded, even when only the header row is selected.
void DocumentosTab::btneliminardocumentoempresa_Click()
{
    if (!confirmar(QStringLiteral(
            "Atención va a eliminar el documento seleccionado. Confirma la eliminación de los datos")))
        return;
    const int r = MSFlexGridDOC->Row();
    // With no document in the grid there is nothing to delete: the header is never a key.
    if (r > 0) {
        const QString id = MSFlexGridDOC->TextMatrix(r, 1);
        const auto borrado = [&] {
            const CursorEspera espera;
            return DocumentoRecords(m_folder.workingDatabase()).eliminar_documento(id, cifMostrado());
        }();
        // An error is reported. True emits modificado. False means nothing was deleted and passes
        // silently.
        if (!borrado)
            Prompter::errorBox(QStringLiteral("No se puede eliminar el registro"));
        else if (*borrado)
            emit modificado();
    }
    recargarYMostrar(QString());
}
