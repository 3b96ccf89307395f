/*
 * Implements each register operation as one SQL statement on the variant's table, using a
 * DbConnection opened for the call: read-only for reads, default mode for writes. Column lists and
 * bound values come from the field table built by camposEquipo. The table name is formatted into
 * the text and every value is bound. Edits and deletes target a single rowid, the lowest whose
 * prefijo matches without regard to case, through primeraConClave's subquery, whose placeholder
 * takes the last bound value.
 */
#include "EquipoRecords.h"

#include "platform/DbConnection.h"
#include "registers/Recuento.h"

#include <QSqlError>
#include <QSqlQuery>

EquipoRecords::EquipoRecords(const VarianteEquipo &variante, QString databasePath)
    : m_tablaSql(variante.tabla)
    , m_path(std::move(databasePath))
    , m_tabla(camposEquipo(variante))
{
}

// The first row with that identifier, so a file that holds it twice changes one row only. The
// table's name is our own constant; the identifier is bound.
QString EquipoRecords::primeraConClave() const
{
    return QStringLiteral("(SELECT rowid FROM %1 WHERE prefijo = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)")
        .arg(m_tablaSql);
}

Resultado<TablaCampos<Equipo>::Filas> EquipoRecords::leer_filas(int huecos) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    auto filas = m_tabla.filasRejilla(db,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(m_tabla.columnasRejilla(), m_tablaSql),
        huecos);
    // A query failure carries the connection's error text instead of an empty list.
    if (!filas)
        return Resultado<TablaCampos<Equipo>::Filas>::fallo(db.errorText());
    return std::move(*filas);
}

Resultado<int> EquipoRecords::contar() const
{
    return Recuento::contar(m_path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_tablaSql));
}

Existencia EquipoRecords::existe(const QString &identificador) const
{
    return Recuento::existe(m_path,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE prefijo = ? COLLATE UNICASE").arg(m_tablaSql),
        identificador);
}

Resultado<> EquipoRecords::anyadir(const Equipo &equipo) const
{
    QStringList columnas;
    QVariantList valores;
    m_tabla.paraAlta(equipo, &columnas, &valores);
    // For columns a and b this gives "INSERT INTO t (a,b) VALUES (?,?)": one placeholder per
    // column, in the same order as valores.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_tablaSql, columnas.join(QLatin1Char(',')),
                                QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    DbConnection db(m_path);
    if (!db.run(sql, valores))
        return Resultado<>::fallo(db.errorText());
    return Hecho {};
}

Resultado<> EquipoRecords::editar(const QString &anterior, const Equipo &equipo) const
{
    QVariantList valores;
    // paraEdicion appends its values in placeholder order. anterior is appended after, so it binds
    // the subquery's placeholder, which comes last.
    const QString sql = QStringLiteral("UPDATE %1 SET ").arg(m_tablaSql)
        + m_tabla.paraEdicion(equipo, {}, &valores) + QStringLiteral(" WHERE rowid = ") + primeraConClave();
    valores.append(anterior);
    DbConnection db(m_path);
    int cambiadas = 0;
    if (!db.run(sql, valores, &cambiadas))
        return Resultado<>::fallo(db.errorText());
    // Zero changed rows means no identifier matched, and that is reported as a failure.
    if (cambiadas < 1)
        return Resultado<>::fallo(
            QStringLiteral("No existe ningún registro con la identificación «%1»").arg(anterior));
    return Hecho {};
}

Resultado<bool> EquipoRecords::eliminar(const QString &identificador) const
{
    DbConnection db(m_path);
    int borradas = 0;
    if (!db.run(QStringLiteral("DELETE FROM %1 WHERE rowid = ").arg(m_tablaSql) + primeraConClave(),
            {identificador}, &borradas))
        return Resultado<bool>::fallo(db.errorText());
    // No matching row answers false, not a failure.
    return borradas > 0;
}

Resultado<QList<PersonaEnLista>> EquipoRecords::personas() const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT nombre, apellido1, apellido2, dni FROM personal ORDER BY rowid")))
        return Resultado<QList<PersonaEnLista>>::fallo(db.errorText());
    QList<PersonaEnLista> out;
    // Joins the three name parts with single blanks, so an empty apellido2 leaves a trailing
    // blank: "Ana Ruiz ".
    while (q.next())
        out.append({Db::text(q.value(0)) + QLatin1Char(' ') + Db::text(q.value(1)) + QLatin1Char(' ')
                + Db::text(q.value(2)),
            Db::text(q.value(3))});
    // An error during iteration fails the call instead of returning a partial list.
    if (q.lastError().isValid())
        return Resultado<QList<PersonaEnLista>>::fallo(q.lastError().text());
    return out;
}
