#pragma once

#include <QString>

// Whether an e-mail address is well formed for the workers register: one "@" between a local
// part and a domain, each made only of ASCII letters (either case), ASCII digits, "_", "-" and
// ".", neither starting nor ending with "."; the domain holds a "." and its last label has two or
// three characters; no ".." anywhere. The empty text is not an address (the register lets an
// empty e-mail through before asking).
bool IsValidEmail(const QString &strEmail);
