#pragma once

#include "Resultado.h"

#include <QString>
#include <QVariantList>

// The counts the records modules ask: how many rows a register holds, or "SELECT COUNT(*) ...
// WHERE column = ? ..." with its key bound before a store or a delete. Only reads. A count that cannot be
// answered (the file or the query failed, or no row came back) is a failure with the database's reason, never
// a zero: a check read as "no" would let a duplicate key in or a company with rows out.
namespace Recuento {

Resultado<int> contar(const QString &databasePath, const QString &sql, const QVariantList &valores = {});
// At least one row counted.
Existencia existe(const QString &databasePath, const QString &sql, const QString &clave);

} // namespace Recuento
