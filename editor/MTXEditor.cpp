#include "MTXEditor.h"

#include "editor/ProyectoEditor.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/CarpetaDialogos.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <limits>

MTXEditor::MTXEditor(const ProgramFolder &folder, ProyectoFn proyecto, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_proyecto(std::move(proyecto))
{
}

MTXEditor::~MTXEditor() { delete m_editor.data(); }

frmTXEditorDoc &MTXEditor::editor(const OpcionesEditor &opciones)
{
    if (!m_editor) {
        m_editor = new frmTXEditorDoc(*this, opciones);
        connect(m_editor.data(), &frmTXEditorDoc::cerrado, this, &MTXEditor::alCerrarse);
        emit editorCargado(m_editor.data());
    }
    return *m_editor;
}

void MTXEditor::mostrarModal(const OpcionesEditor &opciones) { editor(opciones).mostrarModal(opciones); }

void MTXEditor::mostrarModalMientras(TxDocumentJob &job, const OpcionesEditor &opciones)
{
    editor(opciones).mostrarModalMientras(job, opciones);
}

void MTXEditor::descargar()
{
    if (m_editor)
        m_editor->close();
}

void MTXEditor::alCerrarse()
{
    // The closing window may still be inside its own handler: it goes once that has returned,
    // and the next reference already gets a fresh one.
    if (m_editor) {
        m_editor->deleteLater();
        m_editor.clear();
    }
}

void MTXEditor::abrirHoja(const QString &path, bool apaisada)
{
    // The sheet's own page is set below, once the window has started on the usual one.
    const OpcionesEditor opciones {};
    // The window may be closed while the file is read or its error is shown (the box leaves it
    // within reach of a screen reader's commands): it is then gone, and with it the sheet.
    const QPointer<frmTXEditorDoc> w = &editor(opciones);
    const int ancho = apaisada ? Tx::A4Long : Tx::A4Short;
    const int alto = apaisada ? Tx::A4Short : Tx::A4Long;
    w->Tx->document()->setPageWidth(ancho);
    w->Tx->document()->setPageHeight(alto);
    w->FileOpenProc(path);
    if (!w)
        return;
    // A sheet opens on the page chosen here, whatever page its file was saved with.
    w->Tx->document()->setPageWidth(ancho);
    w->Tx->document()->setPageHeight(alto);
    w->mostrarModal(opciones);
}

QString MTXEditor::carpetaDialogos() const
{
    const ProyectoEditor *p = proyecto();
    return CarpetaDialogos::inicial(p ? p->ficheroProyecto() : QString());
}

QString MTXEditor::carpetaExportacion() const
{
    if (!m_carpetaExportacion.isEmpty() && QFileInfo(m_carpetaExportacion).isDir())
        return m_carpetaExportacion;
    return carpetaDialogos();
}

void MTXEditor::exportadoEn(const QString &fichero)
{
    m_carpetaExportacion = QFileInfo(fichero).absolutePath();
}

qint16 MTXEditor::SiguienteIdTabla()
{
    if (m_idTabla < 10)
        m_idTabla = 10;
    else if (m_idTabla < std::numeric_limits<qint16>::max())
        ++m_idTabla;
    return m_idTabla;
}

QPrinter &MTXEditor::impresora()
{
    if (!m_impresora)
        m_impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_impresora;
}

QString MTXEditor::carpetaTemporal()
{
    if (!m_temporal || !m_temporal->isValid())
        m_temporal = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("astrevia-XXXXXX")));
    return m_temporal->isValid() ? m_temporal->path() : QString();
}
