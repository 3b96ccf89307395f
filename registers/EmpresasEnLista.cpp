/*
 * Reads every company's name and CIF over a read-only connection in rowid order. A failed query or
 * a fetch error gives a failure carrying the database's error text, never a partial list.
 */
#include "EmpresasEnLista.h"

#include "platform/DbConnection.h"

#include <QSqlError>

Resultado<QList<EmpresaEnLista>> leerEmpresasEnLista(const QString &databasePath)
{
    DbConnection db(databasePath, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT nombre, cif FROM empresa ORDER BY rowid")))
        return Resultado<QList<EmpresaEnLista>>::fallo(db.errorText());
    QList<EmpresaEnLista> out;
    while (q.next())
        out.append({Db::text(q.value(0)), Db::text(q.value(1))});
    if (q.lastError().isValid())
        return Resultado<QList<EmpresaEnLista>>::fallo(q.lastError().text());
    return out;
}
