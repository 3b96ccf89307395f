#include "TxResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray dataAddress(const QUrl &name)
{
    // data:[type][;base64],payload
    const QByteArray address = QByteArray::fromPercentEncoding(name.toEncoded(QUrl::RemoveScheme));
    const qsizetype comma = address.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray payload = address.mid(comma + 1);
    const QByteArray bytes
        = address.left(comma).toLower().endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
    return bytes.size() <= TxResources::MaxFileBytes ? bytes : QByteArray();
}

// The real path of a name inside the folder, links followed; empty when it leads anywhere else.
QString pathInside(const QString &wanted, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    const QString real = QFileInfo(QDir(root).absoluteFilePath(wanted)).canonicalFilePath();
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return real.startsWith(prefix) ? real : QString();
}

// Opened without waiting (a FIFO swapped in after the checks would block an ordinary open) and
// read only when what was opened is a regular file that is not too long.
QByteArray readRegularFile(const QString &path)
{
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > TxResources::MaxFileBytes) {
        ::close(fd);
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // A file that grows while it is read stops at the bound all the same.
    const QByteArray bytes = file.read(TxResources::MaxFileBytes + 1);
    return bytes.size() <= TxResources::MaxFileBytes ? bytes : QByteArray();
}

}

namespace TxResources {

QByteArray read(const QUrl &name, const QString &folder)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return dataAddress(name);
    QString wanted;
    if (name.isLocalFile())
        wanted = name.toLocalFile();
    else if (name.scheme().isEmpty())
        wanted = name.path(QUrl::FullyDecoded);
    if (wanted.isEmpty() || folder.isEmpty())
        return {};
    const QString path = pathInside(wanted, folder);
    return path.isEmpty() ? QByteArray() : readRegularFile(path);
}

}
