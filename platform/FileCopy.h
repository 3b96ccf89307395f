#pragma once

#include <QString>

// Whole-file copies that never leave a half-written target: the bytes go to a temporary file in
// the target's folder, which then replaces the target in one rename. On failure the target is
// exactly as it was and *error holds a Spanish description for the user.
namespace FileCopy {
bool replace(const QString &source, const QString &target, QString *error);
// True when both paths name the same existing file (links and "." segments resolved).
bool sameFile(const QString &a, const QString &b);
}
