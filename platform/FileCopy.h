#pragma once

#include <QString>

// Whole-file copies that never leave a half-written target: the bytes go to a temporary file in
// the target's folder, which then replaces the target in one rename. On failure the target is
// exactly as it was and *error holds a Spanish description for the user. A target that is a
// symbolic link is written where the link leads; the link stays.
namespace FileCopy {
bool replace(const QString &source, const QString &target, QString *error);
// Whether replace() may write `target` at all (a loop of links, a read-only file, a missing
// folder), before anything is done to it; *error as replace() would say it.
bool puedeReemplazar(const QString &target, QString *error);
// True when both paths name the same existing file (links and "." segments resolved).
bool sameFile(const QString &a, const QString &b);
// True when the existing file or folder at `path` may not be written: this user has no right to,
// or nobody has (which the program respects even for the administrator).
bool soloLectura(const QString &path);
}
