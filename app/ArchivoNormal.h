#pragma once

#include "registers/Resultado.h"

#include <QByteArray>
#include <QString>

// Reading what a path names when it may be anything the file system holds. Only a regular file is
// opened, and without waiting: a named pipe opened for reading waits for a writer for ever, and a
// device may never answer, so the program would freeze before it could say anything.
namespace ArchivoNormal {

// What the entry at `path` (links followed) is when it is neither a regular file nor a folder, as
// it ends a sentence: "una tubería con nombre (FIFO)", "un dispositivo", "un socket"; empty for a
// regular file, a folder or nothing at all.
QString clase(const QString &path);

struct Principio
{
    QByteArray bytes; // the file's first bytes, fewer when it is shorter
    qint64 tamanyo = 0;
};
// The first `cuantos` bytes of the regular file at `path`, and its size. A refusal says why in
// Spanish: "No es un archivo, sino ...", or "No se puede leer el archivo: <the system's reason>."
Resultado<Principio> principio(const QString &path, int cuantos);

} // namespace ArchivoNormal
