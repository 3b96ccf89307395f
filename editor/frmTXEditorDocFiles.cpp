// The window's files: open, insert a file at the caret, export in the format of the name's
// ending and the Word save with the page settings.
#include "frmTXEditorDoc.h"

#include "editor/ServiciosEditor.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QApplication>
#include <QPointer>

namespace {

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

// A box or a dialog shown here leaves the window within reach of a screen reader's commands,
// which can close it: the window may be gone once one returns, and nothing of it is touched then.
void frmTXEditorDoc::FileOpenProc(QString FileName)
{
    ServiciosEditor &servicios = m_servicios;
    const QPointer<frmTXEditorDoc> vivo = this;
    if (FileName.isEmpty()) {
        FileName = Prompter::current().fileName(dialogo(FileDialogRequest::Open, QStringLiteral("Open"),
            QStringLiteral(
                "Fichero de intercambio (*.txm);;Microsoft Word (*.doc);;Rich Text Format (*.rtf);;"
                "Texto Plano (*.txt);;Hypertext Markup Language (*.htm)"),
            servicios.carpetaDialogos()));
        if (FileName.isEmpty() || !vivo)
            return;
    }
    const QChar quote(u'"');
    if (FileName.size() >= 2 && FileName.startsWith(quote) && FileName.endsWith(quote))
        FileName = FileName.mid(1, FileName.size() - 2);
    OpenFile(FileName);
    servicios.carpeta().restoreCurrent();
}

QString frmTXEditorDoc::GetExportFileName()
{
    return Prompter::current().fileName(dialogo(FileDialogRequest::Save, QStringLiteral("Exportar"),
        QStringLiteral("Microsoft Word (*.doc);;Rich Text Format (*.rtf);;Texto Plano (*.txt);;"
                       "Hypertext Markup Language (*.htm)"),
        m_servicios.carpetaExportacion(), QStringLiteral("doc")));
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
