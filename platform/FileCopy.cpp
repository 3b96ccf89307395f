#include "FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileCopy {

bool replace(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (sameFile(source, target))
        return fail(QStringLiteral("No se puede copiar un archivo sobre sí mismo: %1").arg(target));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se puede leer el archivo '%1': %2").arg(source, in.errorString()));
    const QFileInfo targetInfo(target);
    // The rename below would succeed over a read-only file: refuse it as the user expects.
    if (targetInfo.exists() && !targetInfo.isWritable())
        return fail(QStringLiteral("Permiso denegado: el archivo '%1' es de solo lectura").arg(target));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("No se puede escribir el archivo '%1': %2").arg(target, out.errorString()));
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(QStringLiteral("Error al escribir el archivo '%1': %2").arg(target, out.errorString()));
        }
    }
    if (in.error() != QFile::NoError) {
        out.cancelWriting();
        return fail(QStringLiteral("Error al leer el archivo '%1': %2").arg(source, in.errorString()));
    }
    if (!out.commit())
        return fail(QStringLiteral("No se ha podido guardar el archivo '%1': %2").arg(target, out.errorString()));
    return true;
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace FileCopy
