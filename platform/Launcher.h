#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting other programs. Always an argument list and a working folder: never a shell command
// line, and the program's own current folder is never changed to do it.
namespace Launcher {

struct Backend
{
    std::function<bool(const QString &program, const QStringList &args, const QString &workingFolder)> start;
    std::function<bool(const QString &file)> openWithAssociated;
};

// The real backend (QProcess::startDetached, QDesktopServices) unless a test installed another.
void setBackend(const Backend &backend);
void resetBackend();

bool start(const QString &program, const QStringList &args, const QString &workingFolder);
bool openWithAssociated(const QString &file);

} // namespace Launcher

// Opens a file with the program the desktop associates with its type. When there is none it says
// so ("No se puede encontrar el programa para abrir el fichero: " and the path) and answers false.
bool EjecutarDocumento(const QString &fichero);
// The same for a PDF, ignoring the outcome.
void AbrirPdf(const QString &fichero);
