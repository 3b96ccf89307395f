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
    principio.reset();
    puntero(false);
    if (!read)
        return false;
    // The read's last step and the taking of the whole are two freezes, not one: the screen
    // repaints in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !m_cerrado && conControl([&] { return doc()->finishLoad(job); });
}
