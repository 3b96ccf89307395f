/*
 * Maps a help name to a file under the program's help folder, turning a trailing ".chm" in any
 * case into ".html". It then shows the file in the shared help window, or reports the path it
 * looked for.
 */
#include "Ayuda.h"

#include "HelpWindow.h"
#include "ProgramFolder.h"
#include "Prompter.h"

#include <QFileInfo>

QString rutaAyuda(const ProgramFolder &folder, const QString &fichero)
{
    QString name = fichero;
    if (name.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        name = name.left(name.size() - 4) + QStringLiteral(".html");
    return folder.file(QStringLiteral("help/") + name);
}

void MostrarAyuda(const ProgramFolder &folder, const QString &fichero)
{
    const QString path = rutaAyuda(folder, fichero);
    if (!QFileInfo(path).isFile()) {
        Prompter::errorBox(QStringLiteral("No se ha podido encontrar el fichero de ayuda ") + path);
        return;
    }
    HelpWindow::instance()->showFile(path);
}
