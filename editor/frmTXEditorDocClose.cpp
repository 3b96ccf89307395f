// Closing the window: the questions asked before it goes, so that no change of the user's is
// lost without their word.
#include "frmTXEditorDoc.h"

#include "editor/ServiciosEditor.h"
#include "editor/dialogs/CambiosDocumento.h"
#include "platform/Prompter.h"

#include <QCloseEvent>

bool frmTXEditorDoc::Form_QueryUnload()
{
    if (m_opciones.informe) {
        const int answer = Prompter::ask(Prompter::Question, QStringLiteral("Guardar informe"),
            QStringLiteral("Desea guardar el informe en la base de datos?"),
            Prompter::Yes | Prompter::No | Prompter::Cancel);
        if (answer == Prompter::Cancel)
            return false;
        if (answer == Prompter::Yes)
            GuardarInformeBD();
    }
    // Storing the report keeps nothing of the document, so its changes are asked about too.
    return GuardarCambios();
}

// A record sheet is never saved over its model and a report has no file of its own: the
// document is kept by exporting it where the user says.
bool frmTXEditorDoc::GuardarCambios()
{
    if (!m_cambios->modificado())
        return true;
    const int answer = Prompter::ask(Prompter::Question, QStringLiteral("Guardar cambios"),
        QStringLiteral("El documento ha sido modificado. ¿Desea guardar los cambios?"),
        Prompter::Yes | Prompter::No | Prompter::Cancel);
    if (answer == Prompter::Cancel)
        return false;
    return answer == Prompter::No || ExportarDocumento();
}

// "Exportar" that tells whether the document was written: a cancelled dialog or a failed save
// (which says why) keeps the changes unsaved.
bool frmTXEditorDoc::ExportarDocumento()
{
    const QString path = GetExportFileName();
    if (path.isEmpty() || !ExportFile(path))
        return false;
    m_cambios->marcarGuardado();
    return true;
}

bool frmTXEditorDoc::documentoModificado() const { return m_cambios->modificado(); }

void frmTXEditorDoc::closeEvent(QCloseEvent *event)
{
    if (m_cerrado || (!m_cerrarSinPreguntar && !Form_QueryUnload())) {
        event->ignore();
        return;
    }
    event->accept();
    m_cerrado = true;
    QMainWindow::closeEvent(event);
    emit cerrado();
}
