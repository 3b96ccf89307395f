#pragma once

#include "registers/Resultado.h"

#include <QString>

// The rollback journal SQLite keeps beside a database while it writes into it, "<file>-journal".
// A write that did not finish (a power cut, a program killed half-way, a full disk) leaves it
// behind with the pages as they were before: SQLite plays it back on the next writable open and
// the file is again as it was before that write.
namespace DiarioReversion {

QString ruta(const QString &fichero);

// Whether a journal lies beside `fichero` that SQLite would play back: one that is not empty and
// whose first byte is not zero (a finished write truncates, deletes or zeroes it). Refused when
// something that is not a regular file stands where the journal goes: SQLite would open it and
// wait on a pipe for ever.
Resultado<bool> pendiente(const QString &fichero);

} // namespace DiarioReversion
