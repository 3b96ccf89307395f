// Opening a file in the window: a long one shows its beginning while the whole is read.
#include "frmTXEditorDoc.h"

#include "editor/VistaPrincipio.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFileJob.h"

#include <QCoreApplication>
#include <memory>

// The whole document is replaced only when the file was read whole; a failed load says why
// and leaves the document as it was.
bool frmTXEditorDoc::OpenFile(const QString &FileName)
{
    // A long file is read while the screen goes on repainting, with its progress window; a
    // cancelled read leaves the document as it was. Its beginning is on screen meanwhile, the
    // window brought up for it if it was not yet.
    TxFileJob job(FileName, GetFormatFromExtension(FileName));
    std::unique_ptr<VistaPrincipio> principio;
    puntero(true);
    const bool read = ejecutarTrabajo(job, [&] {
        if (principio || !job.hasBeginning() || m_cerrado)
            return;
        principio = std::make_unique<VistaPrincipio>(*this, job.takeBeginning());
        if (!isVisible()) {
            setWindowModality(Qt::ApplicationModal);
            showMaximized();
        }
    });
    if (!read) {
        principio.reset();
        puntero(false);
        return false;
    }
    // The read's last step and the taking of the whole are two freezes, not one: the screen
    // repaints in between, the beginning still on it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The window's control takes the whole while the beginning is still what shows: it comes back
    // laid out, and the screen never shows it empty in between.
    const bool taken = !m_cerrado && doc()->finishLoad(job);
    principio.reset();
    puntero(false);
    if (!taken && !m_cerrado)
        mostrarErrorFichero(doc()->lastErrorMessage());
    return taken;
}
