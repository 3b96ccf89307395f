// The window shown while a long job makes its document: the beginning at once, the whole when
// the job is done.
#include "frmTXEditorDoc.h"

#include "editor/dialogs/CambiosDocumento.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxDocumentJob.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>

namespace {
// Short enough for the screen to follow the job; long enough for the job's own pace.
constexpr int PasoMs = 30;
} // namespace

void frmTXEditorDoc::mostrarModalMientras(TxDocumentJob &job, const OpcionesEditor &opciones)
{
    if (m_cerrado)
        return;
    m_opciones = opciones;
    m_cambios->marcarGuardado();
    // The window comes up before the job runs, so that the user sees the first page at once.
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The job's error box leaves the window within reach of a screen reader's commands, which
    // can close it: it may be gone once the box is answered.
    const QPointer<frmTXEditorDoc> vivo = this;
    if (!completarTrabajo(job)) {
        if (!vivo)
            return;
        m_cerrarSinPreguntar = true;
        close();
        return;
    }
    mostrarHastaCerrar();
}

bool frmTXEditorDoc::ejecutarTrabajo(TxDocumentJob &job, const std::function<void()> &cadaPaso)
{
    // Over a window not shown yet the progress window stands on its own.
    ProgressWindow progreso(job.title(), isVisible() ? this : nullptr);
    m_trabajoEnCurso = true;
    const auto fin = qScopeGuard([this] { m_trabajoEnCurso = false; });
    while (job.step(PasoMs)) {
        if (cadaPaso)
            cadaPaso();
        if (m_cerrado || !progreso.advance(job.done(), job.total())) {
            job.cancel();
            return false;
        }
    }
    return true;
}

bool frmTXEditorDoc::completarTrabajo(TxDocumentJob &job)
{
    if (!ejecutarTrabajo(job))
        return false;
    const QString error = job.error();
    if (!error.isEmpty()) {
        job.cancel();
        Prompter::current().message(Prompter::Critical, Prompter::defaultTitle(), error, Prompter::Ok);
        return false;
    }
    // The job's last step and the taking of its document are two freezes, not one: the screen
    // repaints in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_cerrado)
        return false;
    // The finished document is the one the user starts from: nothing to undo, nothing changed.
    doc()->adoptContent(job.takeResult());
    m_cambios->marcarGuardado();
    return !m_cerrado;
}
