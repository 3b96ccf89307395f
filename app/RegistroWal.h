#pragma once

#include "registers/Resultado.h"

#include <QByteArray>
#include <QString>

// A database another SQLite tool switched to write-ahead logging ("WAL") keeps its recent writes
// in "<file>-wal" and needs "<file>-shm" beside it to be read at all: a read-only open makes both
// beside the user's file, and a copy read in memory cannot be read. Such a file is read from a
// private copy put back into the rollback-journal mode of the program's own files, so nothing is
// ever made or changed beside the file the user gave.
namespace RegistroWal {

// Whether the first 100 bytes of a database, its header, say it is in WAL mode.
bool activo(const QByteArray &cabecera);

// Copies `fichero`, with the log beside it when there is one, into `carpeta`, and has SQLite fold
// the log into the copy and leave WAL mode there; the copy's path.
Resultado<QString> copiar(const QString &fichero, const QString &carpeta);

} // namespace RegistroWal
