/*
 * Runs a read-only count query with its bound values and answers the first column of the first
 * row. A file that will not open, a failed statement or no row at all is a failure. existe builds
 * on contar.
 */
#include "Recuento.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Recuento {

Resultado<int> contar(const QString &databasePath, const QString &sql, const QVariantList &valores)
{
    DbConnection db(databasePath, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, sql, valores))
        return Resultado<int>::fallo(db.errorText());
    // With no row, the query's own error is the reason when it has one, else the connection's.
    if (!q.next())
        return Resultado<int>::fallo(q.lastError().isValid() ? q.lastError().text() : db.errorText());
    return q.value(0).toInt();
}

Existencia existe(const QString &databasePath, const QString &sql, const QString &clave)
{
    const auto n = contar(databasePath, sql, {clave});
    if (!n)
        return Existencia::fallo(n.error());
    return *n >= 1;
}

} // namespace Recuento
