/*
 * Lists the folder entries matching a wildcard name through QDir, behind a leading empty entry; a
 * missing folder leaves only that entry.
 */
#include "Ficheros.h"

#include <QDir>
#include <QFileInfo>

int ListarFicheros(const QString &patron, QStringList &lista)
{
    lista = QStringList {QString()};
    const QFileInfo info(patron);
    const QDir folder = info.dir();
    if (!folder.exists())
        return 0;
    const QStringList names = folder.entryList(QStringList {info.fileName()},
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Name | QDir::IgnoreCase);
    lista.append(names);
    return 0;
}
