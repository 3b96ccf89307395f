#pragma once

#include "registers/Resultado.h"

#include <QString>

// The rollback journal SQLite keeps beside a database while it writes into it, "<file>-journal".
// A write that did not finish (a power cut, a program killed half-way, a full disk) leaves it
// behind with the pages as they were before: SQLite plays it back on the next writable open and
// the file is again as it was before that write. A read-only open cannot play it back and fails,
// and a plain copy of the file alone takes the half-written pages.
namespace DiarioReversion {

QString ruta(const QString &fichero);

// Whether a journal lies beside `fichero` that SQLite would play back: one that is not empty and
// whose first byte is not zero (a finished write truncates, deletes or zeroes it). Refused when
// something that is not a regular file stands where the journal goes: SQLite would open it and
// wait on a pipe for ever.
Resultado<bool> pendiente(const QString &fichero);

// Copies `fichero` and its journal into `carpeta` and has SQLite play the journal back there; the
// copy's path, the file as it was before the write that did not finish. The two files beside each
// other are never written.
Resultado<QString> recuperar(const QString &fichero, const QString &carpeta);

// Has SQLite play back, into `fichero` itself, the journal of a write that did not finish, before
// a save replaces the file: then every moment of the save leaves a file that opens. The journal
// goes once the file is again as it was before that write (SQLite's own rollback, which a crash
// half-way leaves to be played again); the new file comes after, in one rename. Removing the
// journal after the new file instead would leave, for a crash between the two, a good file beside
// a journal that is not its own, which SQLite would play over it. Nothing to do without a journal.
Resultado<> deshacer(const QString &fichero);

// Takes away the journal beside a file that has just been written whole: it belongs to the file
// that was replaced, and SQLite would play it back over the new one.
void retirar(const QString &fichero);

} // namespace DiarioReversion
