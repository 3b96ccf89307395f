/*
 * Picks a file dialog's starting folder by falling back in turn: the project file's folder while
 * it is still a directory, then the writable documents location, then the home path.
 */
#include "CarpetaDialogos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace CarpetaDialogos {

QString inicial(const QString &ficheroProyecto)
{
    if (!ficheroProyecto.isEmpty()) {
        const QString carpeta = QFileInfo(ficheroProyecto).absolutePath();
        if (QFileInfo(carpeta).isDir())
            return carpeta;
    }
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
        return documentos;
    return QDir::homePath();
}

} // namespace CarpetaDialogos
