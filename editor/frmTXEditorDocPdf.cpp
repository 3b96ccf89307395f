// The window's PDF: its export where the user says and the preview opened in the program the
// system has for PDF files, each with the contents index appended while it is written when the
// page setup asks for it.
#include "frmTXEditorDoc.h"

#include "editor/ProgresoEditor.h"
#include "editor/ServiciosEditor.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder or file that nobody may write to is left unwritten, also by a user (root) whom the
// system would let write anywhere.
bool escribible(const QFileInfo &info)
{
    constexpr QFile::Permissions escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & escritura);
}

// A write the user cancelled has nothing to say.
void avisarExportacion(const Resultado<> &pdf)
{
    if (pdf || pdf.error().isEmpty())
        return;
    Prompter::current().message(
        Prompter::Exclamation, QStringLiteral("Gestión de Exportación"), pdf.error(), Prompter::Ok);
}

} // namespace

qint32 frmTXEditorDoc::GenerarIndice() { return doc()->text().size(); }

void frmTXEditorDoc::QuitarIndice(qint32 position)
{
    TxDocument *d = doc();
    d->setSelStart(position);
    d->setSelLength(300000);
    d->setSelText(QString());
}

Resultado<> frmTXEditorDoc::escribirPdf(const QString &path, const QString &doing, int erroresAntes)
{
    const auto progreso = ProgresoEditor::crear(doing, this);
    const bool escrito = doc()->exportPdf(path, *progreso);
    const QString noExportado = QStringLiteral("No se ha podido exportar el documento");
    // The control's error number 0 is no error. A thread that drew pages and failed says what
    // failed in its own message.
    if (m_errores != erroresAntes && m_ultimoError == Tx::ErrorAside)
        return Resultado<>::fallo(doc()->lastErrorMessage());
    if (m_errores != erroresAntes && m_ultimoError != 0) {
        return Resultado<>::fallo(m_ultimoError == Tx::ErrorPdfTooLong
                ? QStringLiteral("El documento es demasiado extenso para generar el PDF ")
                : noExportado);
    }
    if (escrito)
        return Hecho {};
    // A failed write that the control did not report is still a failure.
    return Resultado<>::fallo(progreso->canceled() ? QString() : noExportado);
}

void frmTXEditorDoc::mnuExportarPDF_Click()
{
    // An error the control reports from here on, while the dialog is open too, spoils the export.
    const int erroresAntes = m_errores;
    FileDialogRequest dialogo;
    dialogo.kind = FileDialogRequest::Save;
    dialogo.title = QStringLiteral("Exportar PDF");
    dialogo.filter = QStringLiteral("Documento PDF (*.pdf)");
    dialogo.folder = m_servicios.carpetaExportacion();
    dialogo.defaultSuffix = QStringLiteral("pdf");
    const QString path = Prompter::current().fileName(dialogo);
    if (path.isEmpty())
        return;
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    const Resultado<> pdf = escribirPdf(path, QStringLiteral("Exportando a PDF..."), erroresAntes);
    if (pdf)
        m_servicios.exportadoEn(path);
    avisarExportacion(pdf);
    if (indice)
        QuitarIndice(position);
    doc()->setSelLength(0);
    m_servicios.carpeta().restoreCurrent();
}

QString frmTXEditorDoc::ficheroPrevisualizacion() const
{
    const QString inProgram = m_servicios.carpeta().file(QStringLiteral("prev.pdf"));
    const QFileInfo file(inProgram);
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && escribible(folder) && (!file.exists() || escribible(file)))
        return inProgram;
    // Never a fixed name in the shared temporary folder: anyone may have put a file or a link
    // there first.
    const QString own = m_servicios.carpetaTemporal();
    return own.isEmpty() ? QString() : QDir(own).filePath(QStringLiteral("prev.pdf"));
}

// A preview that fails says so and leaves the editor and its document as they were; one
// cancelled opens nothing.
void frmTXEditorDoc::PrevisualizarPDF()
{
    const int erroresAntes = m_errores;
    const QString path = ficheroPrevisualizacion();
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    const Resultado<> pdf = escribirPdf(path, QStringLiteral("Preparando el PDF..."), erroresAntes);
    avisarExportacion(pdf);
    if (indice)
        QuitarIndice(position);
    if (!pdf)
        return;
    doc()->setSelLength(0);
    AbrirPdf(path);
}
