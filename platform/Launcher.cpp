/*
 * Starts programs and opens files through a replaceable backend, kept in a function-local static
 * that holds the real one until setBackend swaps it. start and openWithAssociated go through
 * whatever backend is current. EjecutarDocumento adds a check that the path is a regular file and
 * tells the user when opening fails.
 */
#include "Launcher.h"

#include "Prompter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

Launcher::Backend realBackend()
{
    Launcher::Backend b;
    b.start = [](const QString &program, const QStringList &args, const QString &folder) {
        // The program is started detached, and nobody waits for it to end.
        return QProcess::startDetached(program, args, folder);
    };
    b.openWithAssociated
        = [](const QString &file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    return b;
}

Launcher::Backend &backend()
{
    static Launcher::Backend b = realBackend();
    return b;
}

} // namespace

namespace Launcher {

void setBackend(const Backend &b) { backend() = b; }

void resetBackend() { backend() = realBackend(); }

bool start(const QString &program, const QStringList &args, const QString &workingFolder)
{
    // A backend with an empty function answers false without calling it.
    return backend().start && backend().start(program, args, workingFolder);
}

bool openWithAssociated(const QString &file)
{
    return backend().openWithAssociated && backend().openWithAssociated(file);
}

} // namespace Launcher

bool EjecutarDocumento(const QString &fichero)
{
    // A missing path or a folder is reported without reaching the backend at all.
    if (!QFileInfo(fichero).isFile() || !Launcher::openWithAssociated(fichero)) {
        Prompter::current().message(Prompter::Exclamation, QString(),
            QStringLiteral("No se puede encontrar el programa para abrir el fichero: ") + fichero,
            Prompter::Ok);
        return false;
    }
    return true;
}

void AbrirPdf(const QString &fichero) { EjecutarDocumento(fichero); }
