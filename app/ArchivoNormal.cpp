/*
 * Tells what a path names and reads the start of a regular file with POSIX calls. clase labels
 * only entries that are neither regular files nor folders. principio checks the type with stat,
 * opens without blocking, checks again with fstat on the open descriptor and reads up to the count
 * asked. Each refusal is a Spanish sentence from noSeLee or claseDe.
 */
#include "ArchivoNormal.h"

#include "platform/ErroresSistema.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests the special types in turn; a regular file would fall to the last phrase, so both callers
// rule it out first.
QString claseDe(mode_t modo)
{
    if (S_ISFIFO(modo))
        return QStringLiteral("una tubería con nombre (FIFO)");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("un dispositivo");
    if (S_ISSOCK(modo))
        return QStringLiteral("un socket");
    if (S_ISDIR(modo))
        return QStringLiteral("una carpeta");
    return QStringLiteral("algo que no es un archivo");
}

QString noSeLee(int numero)
{
    return QStringLiteral("No se puede leer el archivo: %1.").arg(textoErrorSistema(numero));
}

} // namespace

namespace ArchivoNormal {

QString clase(const QString &path)
{
    struct stat st;
    // A stat that fails, as for a missing path, also gives an empty string, so empty does not mean
    // the entry exists.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return QString();
    return claseDe(st.st_mode);
}

Resultado<Principio> principio(const QString &path, int cuantos)
{
    const QByteArray nombre = QFile::encodeName(path);
    struct stat st;
    if (::stat(nombre.constData(), &st) != 0)
        return Resultado<Principio>::fallo(noSeLee(errno));
    if (S_ISDIR(st.st_mode))
        return Resultado<Principio>::fallo(noSeLee(EISDIR));
    if (!S_ISREG(st.st_mode))
        return Resultado<Principio>::fallo(
            QStringLiteral("No es un archivo, sino %1.").arg(claseDe(st.st_mode)));
    // The type is looked at again on what was opened: the entry may have been replaced meanwhile,
    // and opening without waiting is what keeps a pipe put there from freezing the program.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Resultado<Principio>::fallo(noSeLee(errno));
    const bool visto = ::fstat(fd, &st) == 0;
    if (!visto || !S_ISREG(st.st_mode)) {
        // The reason is built before close, so errno still holds what fstat set.
        const QString motivo
            = !visto ? noSeLee(errno) : QStringLiteral("No es un archivo, sino %1.").arg(claseDe(st.st_mode));
        ::close(fd);
        return Resultado<Principio>::fallo(motivo);
    }
    Principio p;
    p.tamanyo = st.st_size;
    p.bytes.resize(cuantos);
    qsizetype leidos = 0;
    while (leidos < cuantos) {
        const ssize_t n = ::read(fd, p.bytes.data() + leidos, size_t(cuantos - leidos));
        // A read cut short by a signal retries the same slice.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int numero = errno;
            ::close(fd);
            return Resultado<Principio>::fallo(noSeLee(numero));
        }
        if (n == 0)
            break;
        leidos += n;
    }
    ::close(fd);
    // Trims the buffer to what was read: asking 100 bytes of a 40-byte file, the first read gives
    // 40, the next gives 0, and bytes ends at 40.
    p.bytes.resize(leidos);
    return p;
}

} // namespace ArchivoNormal
