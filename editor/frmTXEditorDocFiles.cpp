// The window's files: open, insert a file at the caret, export in the format of the name's
// ending, the Word save with the page settings, PDF export and the PDF preview.
#include "frmTXEditorDoc.h"

#include "editor/ProgresoEditor.h"
#include "editor/ServiciosEditor.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString &tituloExportacion()
{
    static const QString title = QStringLiteral("Gestión de Exportación");
    return title;
}

FileDialogRequest dialogo(FileDialogRequest::Kind kind, const QString &title, const QString &filter,
    const QString &folder, const QString &suffix = QString())
{
    FileDialogRequest r;
    r.kind = kind;
    r.title = title;
    r.filter = filter;
    r.folder = folder;
    r.defaultSuffix = suffix;
    return r;
}

// A folder or file that nobody may write to is left unwritten, also by a user (root) whom the
// system would let write anywhere.
bool escribible(const QFileInfo &info)
{
    constexpr QFile::Permissions escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & escritura);
}

} // namespace

// The hourglass over the whole program while the control works; false puts the pointer back.
void frmTXEditorDoc::puntero(bool espera)
{
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

Tx::Format frmTXEditorDoc::GetFormatFromExtension(const QString &FileName)
{
    return TxCodecs::formatForFileName(FileName);
}

// Runs a file operation of the control under the hourglass; a failure shows the control's
// description of it.
bool frmTXEditorDoc::conControl(const std::function<bool()> &operation)
{
    puntero(true);
    const bool ok = operation();
    puntero(false);
    if (!ok)
        mostrarErrorFichero(doc()->lastErrorMessage());
    return ok;
}

void frmTXEditorDoc::mostrarErrorFichero(const QString &description)
{
    Prompter::current().message(Prompter::NoIcon, Prompter::defaultTitle(),
        description.isEmpty() ? QStringLiteral("No se ha podido completar la operación con el fichero")
                              : description,
        Prompter::Ok);
}

void frmTXEditorDoc::FileOpenProc(QString FileName)
{
    if (FileName.isEmpty()) {
        FileName = Prompter::current().fileName(dialogo(FileDialogRequest::Open, QStringLiteral("Open"),
            QStringLiteral(
                "Fichero de intercambio (*.txm);;Microsoft Word (*.doc);;Rich Text Format (*.rtf);;"
                "Texto Plano (*.txt);;Hypertext Markup Language (*.htm)"),
            m_servicios.carpetaDialogos()));
        if (FileName.isEmpty())
            return;
    }
    const QChar quote(u'"');
    if (FileName.size() >= 2 && FileName.startsWith(quote) && FileName.endsWith(quote))
        FileName = FileName.mid(1, FileName.size() - 2);
    OpenFile(FileName);
    m_servicios.carpeta().restoreCurrent();
}

QString frmTXEditorDoc::GetExportFileName()
{
    return Prompter::current().fileName(dialogo(FileDialogRequest::Save, QStringLiteral("Exportar"),
        QStringLiteral("Microsoft Word (*.doc);;Rich Text Format (*.rtf);;Texto Plano (*.txt);;"
                       "Hypertext Markup Language (*.htm)"),
        m_servicios.carpetaExportacion(), QStringLiteral("doc")));
}

void frmTXEditorDoc::FileExportProc()
{
    const QString path = GetExportFileName();
    if (!path.isEmpty())
        ExportFile(path);
}

// The folder of a document written is where the next export starts.
bool frmTXEditorDoc::ExportFile(const QString &FileName)
{
    const bool ok
        = conControl([&] { return doc()->save(FileName, 0, GetFormatFromExtension(FileName), false); });
    if (ok)
        m_servicios.exportadoEn(FileName);
    return ok;
}

void frmTXEditorDoc::GuardarComo()
{
    const QString path
        = Prompter::current().fileName(dialogo(FileDialogRequest::Save, QStringLiteral("Guardar como"),
            QStringLiteral("Microsoft Word (*.doc)"), m_servicios.carpetaDialogos(), QStringLiteral("doc")));
    if (path.isEmpty())
        return;
    TxDocument *d = doc();
    const int page[] = {d->pageWidth(), d->pageHeight(), d->pageMarginL(), d->pageMarginT(), d->pageMarginR(),
        d->pageMarginB()};
    for (int i = 0; i < 6; ++i)
        d->setSaveSettings(Tx::SaveSettingIndex(Tx::SavePageWidth + i), page[i]);
    conControl([&] { return d->save(path, 0, TxCodecs::Word); });
}

void frmTXEditorDoc::InsertarTextoFichero()
{
    const QString path
        = Prompter::current().fileName(dialogo(FileDialogRequest::Open, QStringLiteral("Insertar Texto"),
            QStringLiteral("Texto Plano (*.txt);;Texto RTF (*.rtf)"), m_servicios.carpetaDialogos()));
    if (path.isEmpty())
        return;
    const TxCodecs::Format format
        = GetFormatFromExtension(path) == TxCodecs::Rtf ? TxCodecs::Rtf : TxCodecs::Text;
    conControl([&] { return doc()->load(path, 0, format, true); });
}

qint32 frmTXEditorDoc::GenerarIndice() { return doc()->text().size(); }

void frmTXEditorDoc::QuitarIndice(qint32 position)
{
    TxDocument *d = doc();
    d->setSelStart(position);
    d->setSelLength(300000);
    d->setSelText(QString());
}

void frmTXEditorDoc::mensajeExportacion()
{
    Prompter::current().message(Prompter::Exclamation, tituloExportacion(),
        pdferrorazo == TxDocument::ErrorPdfTooLong
            ? QStringLiteral("El documento es demasiado extenso para generar el PDF ")
            : QStringLiteral("No se ha podido exportar el documento"),
        Prompter::Ok);
}

// The PDF under a progress window. False after a failure, with pdferrorazo saying which (a
// failed write that the control did not report is still a failure), or after a cancel.
bool frmTXEditorDoc::escribirPdf(const QString &path, const QString &doing)
{
    const auto progreso = ProgresoEditor::crear(doing, this);
    if (doc()->exportPdf(path, *progreso))
        return true;
    if (pdferrorazo == 0 && !progreso->canceled())
        pdferrorazo = TxDocument::ErrorSave;
    return false;
}

void frmTXEditorDoc::mnuExportarPDF_Click()
{
    pdferrorazo = 0;
    const QString path = Prompter::current().fileName(dialogo(FileDialogRequest::Save,
        QStringLiteral("Exportar PDF"), QStringLiteral("Documento PDF (*.pdf)"),
        m_servicios.carpetaExportacion(), QStringLiteral("pdf")));
    if (path.isEmpty())
        return;
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    // An error the control reported says so even when the file was written.
    const bool escrito = escribirPdf(path, QStringLiteral("Exportando a PDF..."));
    if (pdferrorazo != 0)
        mensajeExportacion();
    else if (escrito)
        m_servicios.exportadoEn(path);
    if (indice)
        QuitarIndice(position);
    doc()->setSelLength(0);
    m_servicios.carpeta().restoreCurrent();
    pdferrorazo = 0;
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
    const QString path = ficheroPrevisualizacion();
    const bool indice = m_servicios.incluirIndice();
    const qint32 position = indice ? GenerarIndice() : 0;
    const bool escrito = escribirPdf(path, QStringLiteral("Preparando el PDF..."));
    if (pdferrorazo != 0)
        mensajeExportacion();
    if (indice)
        QuitarIndice(position);
    if (!escrito || pdferrorazo != 0)
        return;
    doc()->setSelLength(0);
    AbrirPdf(path);
}
