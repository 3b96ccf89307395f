#pragma once

#include "editor/OpcionesEditor.h"
#include "editor/ServiciosEditor.h"
#include "platform/ProgramFolder.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class ProyectoEditor;
class QPrinter;
class QTemporaryDir;
class TxDocumentJob;
class frmTXEditorDoc;

// The editor module: the one owner of the program's shared editor window and the globals every
// editor window and dialog shares for the life of the program, handed to each window it makes as
// that window's ServiciosEditor.
//
// How a caller uses the editor (the reports, the site-record sheets):
//     MTXEditor &m = ...;                   // the main window owns the one instance
//     const OpcionesEditor opciones {};    // a portrait page, no question about the report
//     frmTXEditorDoc &w = m.editor(opciones); // the first reference loads the window and
//                                          // writes the default page header
//     w.Tx->document()->setPageWidth(Tx::A4Short); ...setPageHeight(Tx::A4Long);
//     ... write at the caret of w.Tx->document(), or w.FileOpenProc(path) ...
//     m.mostrarModal(opciones);            // returns once the user has closed the window
//     m.descargar();                       // the single data sheets unload it (a no-op when
//                                          // the window already unloaded itself by closing)
class MTXEditor : public QObject, public ServiciosEditor
{
    Q_OBJECT
public:
    using ProyectoFn = std::function<ProyectoEditor *()>;

    // `proyecto` answers the open project (nullptr when there is none).
    MTXEditor(const ProgramFolder &folder, ProyectoFn proyecto, QObject *parent = nullptr);
    ~MTXEditor() override;

    // The shared window; the first reference after an unload creates it afresh with `opciones`
    // and runs its start-up before answering. A window already loaded keeps its own.
    frmTXEditorDoc &editor(const OpcionesEditor &opciones = {});
    bool cargado() const { return !m_editor.isNull(); }
    // Shows the window modally with `opciones` (loading it if needed) and returns when the user
    // has closed it.
    void mostrarModal(const OpcionesEditor &opciones);
    // The same while `job` makes the whole document (see frmTXEditorDoc::mostrarModalMientras).
    void mostrarModalMientras(TxDocumentJob &job, const OpcionesEditor &opciones);
    // Unloads the window if it is loaded; its closing runs as for the close box.
    void descargar();

    // A site-record sheet in the editor: loaded from its full path on an A4 page, landscape when
    // asked, and shown modally without the question about the report.
    void abrirHoja(const QString &path, bool apaisada);

    // Module globals.
    bool IncluirIndice = false; // append a contents index while printing or making a PDF
    qint16 UnidadesMedida = 2; // the dialogs' unit: 1 inches, 2 centimetres
    // The next table id: 10 the first time, then one more each time (at most 32767).
    qint16 SiguienteIdTabla() override;

    const ProgramFolder &carpeta() const override { return m_folder; }
    // Where the editor's file dialogs start: the project's folder, else the user's documents.
    QString carpetaDialogos() const override;
    // Where the export dialogs start: where the last export of this run went, else as above. The
    // program keeps no settings, so the next run starts afresh.
    QString carpetaExportacion() const override;
    void exportadoEn(const QString &fichero) override;
    // The printer the editor prints on, kept with its settings between jobs.
    QPrinter &impresora() override;
    // A folder of the program's own in the system's temporary folder, that only the user may
    // enter, made when first asked for and removed when the program ends: where the editor puts
    // a file for another program to open when the program folder cannot take it. Empty when it
    // cannot be made.
    QString carpetaTemporal() override;

signals:
    // The window was created and its start-up has run.
    void editorCargado(frmTXEditorDoc *editor);

private:
    // The windows reach the two globals above through these.
    bool incluirIndice() const override { return IncluirIndice; }
    void setIncluirIndice(bool incluir) override { IncluirIndice = incluir; }
    qint16 unidadesMedida() const override { return UnidadesMedida; }
    void setUnidadesMedida(qint16 unidades) override { UnidadesMedida = unidades; }
    void alCerrarse();
    ProyectoEditor *proyecto() const { return m_proyecto ? m_proyecto() : nullptr; }

    ProgramFolder m_folder;
    ProyectoFn m_proyecto;
    QPointer<frmTXEditorDoc> m_editor;
    std::unique_ptr<QPrinter> m_impresora;
    std::unique_ptr<QTemporaryDir> m_temporal;
    qint16 m_idTabla = 0;
    QString m_carpetaExportacion;
};
