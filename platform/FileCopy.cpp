#include "FileCopy.h"

#include "ErroresSistema.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Where a save to `path` must write: a symbolic link (a chain of them, or one to a file not made
// yet) is followed to the name it ends at, since the rename below would put a file of its own in
// the link's place and the shared or synced copy the link names would silently stop receiving the
// user's changes. Empty for a loop of links.
QString destinoReal(const QString &path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    for (int saltos = 0; info.isSymLink(); ++saltos) {
        if (saltos == 40) // the system's own limit
            return QString();
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

} // namespace

namespace FileCopy {

bool puedeReemplazar(const QString &target, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString destino = destinoReal(target);
    if (destino.isEmpty())
        return fail(QStringLiteral("No se ha podido guardar el archivo '%1': %2")
                        .arg(target, textoErrorSistema(ELOOP)));
    // The messages name the file as the user knows it: by the link's name.
    const QFileInfo targetInfo(destino);
    // The rename in replace() would succeed over a read-only file: refuse it as the user expects.
    if (targetInfo.exists() && soloLectura(destino))
        return fail(QStringLiteral("Permiso denegado: el archivo '%1' es de solo lectura").arg(target));
    if (!QFileInfo(targetInfo.absolutePath()).isDir())
        return fail(QStringLiteral("No existe la carpeta '%1'").arg(targetInfo.absolutePath()));
    return true;
}

bool replace(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString destino = destinoReal(target);
    if (!destino.isEmpty() && sameFile(source, destino))
        return fail(QStringLiteral("No se puede copiar un archivo sobre sí mismo: %1").arg(target));
    const QFileInfo sourceInfo(source);
    if (!destino.isEmpty() && (!sourceInfo.isFile() || !sourceInfo.isReadable()))
        return fail(QStringLiteral("No se puede leer el archivo '%1'").arg(source));
    if (!puedeReemplazar(target, error))
        return false;
    const QFileInfo targetInfo(destino);

    // The copy goes to a temporary file beside the target and replaces it in one rename, so a
    // failure at any point (full disk, no rights) leaves the old file whole. There is no sync to
    // disk: these copies are the program's save and open, not a backup, and the file system
    // already orders a replacing rename after the data it replaces.
    static QAtomicInteger<quint32> counter;
    const QString temp = targetInfo.absolutePath()
        + QStringLiteral("/.%1.%2-%3.tmp")
              .arg(targetInfo.fileName())
              .arg(QCoreApplication::applicationPid())
              .arg(counter.fetchAndAddRelaxed(1));
    QFile::remove(temp);
    QFile copy(source);
    errno = 0;
    if (!copy.copy(temp)) {
        const int numero = errno;
        const QString reason = numero ? textoErrorSistema(numero) : QStringLiteral("error desconocido");
        QFile::remove(temp);
        return fail(QStringLiteral("No se ha podido escribir el archivo '%1': %2").arg(target, reason));
    }
    QFile::setPermissions(temp,
        targetInfo.exists() ? targetInfo.permissions()
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destino).constData()) != 0) {
        const QString reason = textoErrorSistema(errno);
        QFile::remove(temp);
        return fail(QStringLiteral("No se ha podido guardar el archivo '%1': %2").arg(target, reason));
    }
    return true;
}

bool soloLectura(const QString &path)
{
    const QFileInfo info(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace FileCopy
