#pragma once

#include <QString>
#include <QStringList>

// ListarFicheros: the names (without folder) of every entry matching a pattern such as
// "<folder>/*.txm". The list keeps the old shape its callers walk: entry 0 is always empty and
// the names stand at 1..n, so a walk from 1 to the last index does nothing when nothing matched.
// Letter case is ignored, as the original platform did. Always answers 0.
int ListarFicheros(const QString &patron, QStringList &lista);
