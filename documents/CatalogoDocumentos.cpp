/*
 * Reads the document catalogue: the group names in their Orden order, and the names held by one
 * group's numbered table. Each call opens its own read-only connection for its length and answers
 * a Resultado, carrying the database's error text when a query fails.
 */
#include "CatalogoDocumentos.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

CatalogoDocumentos::CatalogoDocumentos(QString databasePath)
    : m_path(std::move(databasePath))
{
}

Resultado<QStringList> CatalogoDocumentos::cargar_grupos_documentos() const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT TipoDocumento FROM GruposDocumentos ORDER BY Orden")))
        return Resultado<QStringList>::fallo(db.errorText());
    QStringList grupos;
    while (q.next())
        grupos.append(Db::text(q.value(0)));
    // A fetch error ends the loop early; checking it here keeps a cut-short list from passing as a
    // full one.
    if (q.lastError().isValid())
        return Resultado<QStringList>::fallo(q.lastError().text());
    return grupos;
}

Resultado<QStringList> CatalogoDocumentos::documentos_grupo(int posicion) const
{
    // Without this check, position -1 would read a table named Documentos0.
    if (posicion < 0)
        return Resultado<QStringList>::fallo(QStringLiteral("Ningún grupo elegido"));
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    // The table's name is made of a number only, never of text read from anywhere.
    if (!db.exec(q, QStringLiteral("SELECT Documento FROM Documentos%1 ORDER BY rowid").arg(posicion + 1)))
        return Resultado<QStringList>::fallo(db.errorText());
    QStringList nombres;
    while (q.next())
        nombres.append(Db::text(q.value(0)));
    if (q.lastError().isValid())
        return Resultado<QStringList>::fallo(q.lastError().text());
    return nombres;
}
