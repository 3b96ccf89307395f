/*
 * Runs every read the reports make against the database named at construction. Each public read is
 * one fixed SQL statement handed either to filas, which returns whole rows, or to claves, which
 * keeps only the first column of each row as text. Keys always travel as a bound parameter.
 * Nothing is kept between reads: each call opens its own connection.
 */
#include "RegistrosInforme.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

RegistrosInforme::RegistrosInforme(QString baseDatos)
    : m_baseDatos(std::move(baseDatos))
{
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::filas(
    const QString &sql, const QVariantList &valores) const
{
    // A read-only connection that lives only for this call.
    DbConnection db(m_baseDatos, DbConnection::ReadOnly);
    QSqlQuery q;
    // A statement that fails to run returns the connection's error text and no rows.
    if (!db.exec(q, sql, valores))
        return Resultado<Filas>::fallo(db.errorText());
    Filas out;
    while (q.next())
        out.push_back(q.record());
    // An error that shows up while stepping through the rows discards the rows already read, so a
    // caller never gets a partial list.
    if (q.lastError().isValid())
        return Resultado<Filas>::fallo(q.lastError().text());
    return out;
}

Resultado<QStringList> RegistrosInforme::claves(const QString &sql, const QString &clave) const
{
    const Resultado<Filas> leidas = filas(sql, {clave});
    if (!leidas)
        return Resultado<QStringList>::fallo(leidas.error());
    QStringList out;
    for (const QSqlRecord &r : *leidas) {
        // Null keys are dropped, so the list can be shorter than the rows. Other keys are kept as
        // text in row order, duplicates included.
        if (!r.value(0).isNull())
            out << r.value(0).toString();
    }
    return out;
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::empresa(const QString &cif) const
{
    // ORDER BY rowid with LIMIT 1 returns at most one row, the earliest stored, when several share
    // the CIF in any letter case.
    return filas(
        QStringLiteral("SELECT * FROM empresa WHERE cif = ? COLLATE UNICASE ORDER BY rowid LIMIT 1"), {cif});
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::trabajadores(const QString &dni) const
{
    return filas(
        QStringLiteral("SELECT * FROM personal WHERE dni = ? COLLATE UNICASE ORDER BY rowid"), {dni});
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::maquinas(const QString &prefijo) const
{
    return filas(QStringLiteral("SELECT * FROM maquinaria WHERE prefijo = ? COLLATE UNICASE ORDER BY rowid"),
        {prefijo});
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::mediosAuxiliares(const QString &prefijo) const
{
    return filas(
        QStringLiteral("SELECT * FROM medios_auxiliares WHERE prefijo = ? COLLATE UNICASE ORDER BY rowid"),
        {prefijo});
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::documentos(const QString &id) const
{
    return filas(
        QStringLiteral("SELECT * FROM documentos WHERE id = ? COLLATE UNICASE ORDER BY rowid"), {id});
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::empresaDelDocumento(const QString &id) const
{
    // Joins through the link table: a link whose CIF matches no company yields no row, and of
    // several links only the earliest stored counts.
    return filas(QStringLiteral("SELECT e.cif AS cif, e.nombre AS nombre FROM empresa_documento ed "
                                "JOIN empresa e ON e.cif = ed.cif COLLATE UNICASE "
                                "WHERE ed.id_doc = ? COLLATE UNICASE ORDER BY ed.rowid, e.rowid LIMIT 1"),
        {id});
}

Resultado<QStringList> RegistrosInforme::dnisDeEmpresa(const QString &cif) const
{
    return claves(
        QStringLiteral("SELECT dni FROM personal WHERE cif = ? COLLATE UNICASE ORDER BY rowid"), cif);
}

Resultado<QStringList> RegistrosInforme::documentosDeEmpresa(const QString &cif) const
{
    return claves(QStringLiteral("SELECT id_doc FROM empresa_documento WHERE cif = ? COLLATE UNICASE "
                                 "ORDER BY rowid"),
        cif);
}

Resultado<QStringList> RegistrosInforme::maquinasDeEmpresa(const QString &cif) const
{
    // Machinery belongs to the company named in propietario; the listed key is the row's prefijo.
    return claves(
        QStringLiteral("SELECT prefijo FROM maquinaria WHERE propietario = ? COLLATE UNICASE ORDER BY rowid"),
        cif);
}

Resultado<QStringList> RegistrosInforme::mediosDeEmpresa(const QString &cif) const
{
    return claves(
        QStringLiteral(
            "SELECT prefijo FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE ORDER BY rowid"),
        cif);
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::todosLosTrabajadores() const
{
    // No filter and no parameter: the whole table, for the caller to index in memory.
    return filas(QStringLiteral("SELECT * FROM personal ORDER BY rowid"));
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::todasLasMaquinas() const
{
    return filas(QStringLiteral("SELECT * FROM maquinaria ORDER BY rowid"));
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::todosLosMedios() const
{
    return filas(QStringLiteral("SELECT * FROM medios_auxiliares ORDER BY rowid"));
}

Resultado<RegistrosInforme::Filas> RegistrosInforme::todosLosDocumentos() const
{
    return filas(QStringLiteral("SELECT * FROM documentos ORDER BY rowid"));
}
