/*
 * Runs the SQL behind DocumentoRecords. The listing and loading reads open a read-only connection
 * and answer one query; the writes open a writable connection and run all their statements through
 * enTransaccion, which commits only when every step succeeds. Writes aimed at one document pick it
 * by the rowid of the first row with its identifier, and a write's later steps check what the
 * earlier ones left before deciding how many company links to touch.
 */
#include "DocumentoRecords.h"

#include "platform/DbConnection.h"
#include "registers/FechaGuardada.h"
#include "registers/Recuento.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

// The first document with an identifier, so a file that holds it twice changes one row only.
const QString kPrimerDocumento
    = QStringLiteral("(SELECT rowid FROM documentos WHERE id = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)");

// The fields an edit leaves as stored: nothing on the tab shows or loads them.
const QStringList kSinTocar = {QStringLiteral("estado"), QStringLiteral("situacion"),
    QStringLiteral("fecha_ultima_revision"), QStringLiteral("tiene_fecha_ultima_revision")};

// The document as the store writes it: the zero date is no date.
Documento paraGuardar(Documento d)
{
    // FechaGuardada decides what counts as a date; anything it rejects is written as a null date
    // with the flag false, so the two never disagree.
    d.tieneFecha = FechaGuardada::tieneFecha(d.fecha);
    if (!d.tieneFecha)
        d.fecha = QDateTime();
    return d;
}

// Runs `pasos` in one transaction on `db`: committed when every step answered true, otherwise
// rolled back, with the first failure's text.
template <class F> Resultado<> enTransaccion(DbConnection &db, F pasos)
{
    // A connection that did not open or a transaction that did not start fails before any step
    // runs.
    if (!db.isOpen() || !db.transaction())
        return Resultado<>::fallo(db.errorText());
    QString error;
    if (!pasos(&error)) {
        db.rollback();
        // Steps that fail inside a database call leave the reason in the connection; only a step
        // that fills `error` overrides it.
        return Resultado<>::fallo(error.isEmpty() ? db.errorText() : error);
    }
    if (!db.commit()) {
        // The reason is read before the rollback, so a rollback's own error cannot replace it.
        const QString motivo = db.errorText();
        db.rollback();
        return Resultado<>::fallo(motivo);
    }
    return Hecho {};
}

} // namespace

DocumentoRecords::DocumentoRecords(QString databasePath)
    : m_path(std::move(databasePath))
{
}

Resultado<int> DocumentoRecords::cuenta(const QString &sql, const QString &clave) const
{
    return Recuento::contar(m_path, sql, {clave});
}

Existencia DocumentoRecords::estadocumento_en_tabla_documento(const QString &id) const
{
    const auto n = cuenta(QStringLiteral("SELECT COUNT(*) FROM documentos WHERE id = ? COLLATE UNICASE"), id);
    if (!n)
        return Existencia::fallo(n.error());
    return *n == 1;
}

Existencia DocumentoRecords::estadocumento_en_tabla_empresadocumento(const QString &id) const
{
    return Recuento::existe(m_path,
        QStringLiteral("SELECT COUNT(*) FROM empresa_documento WHERE id_doc = ? COLLATE UNICASE"), id);
}

Resultado<int> DocumentoRecords::ContarRegistros_documentosempresaespecifica(const QString &cif) const
{
    return cuenta(
        QStringLiteral("SELECT COUNT(*) FROM empresa_documento WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<TextosRejilla> DocumentoRecords::documentos_empresa(const QString &cif) const
{
    using R = Resultado<TextosRejilla>;
    DbConnection db(m_path, DbConnection::ReadOnly);
    // Each link shows the first document with its identifier; the inner join leaves out a link
    // whose document is gone instead of failing the whole grid.
    const QString sql = QStringLiteral("SELECT d.id, d.nombre, d.observaciones FROM empresa_documento l "
                                       "JOIN documentos d ON d.rowid = (SELECT rowid FROM documentos "
                                       "WHERE id = l.id_doc COLLATE UNICASE ORDER BY rowid LIMIT 1) "
                                       "WHERE l.cif = ? COLLATE UNICASE ORDER BY l.rowid");
    auto filas = db.textRows(sql, 1, {cif});
    if (!filas)
        return R::fallo(db.errorText());
    return std::move(*filas);
}

Resultado<Documento> DocumentoRecords::cargar_documento(const QString &id) const
{
    const auto &campos = camposDocumento();
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    // The statement names only our own column list.
    if (!db.exec(q,
            QStringLiteral("SELECT %1 FROM documentos WHERE rowid = %2")
                .arg(campos.columnas(), kPrimerDocumento),
            {id}))
        return Resultado<Documento>::fallo(db.errorText());
    // No row and no error means no document has the identifier; a fetch error is reported as
    // itself.
    if (!q.next())
        return Resultado<Documento>::fallo(q.lastError().isValid()
                ? q.lastError().text()
                : QStringLiteral("No existe ningún documento con la identificación «%1»").arg(id));
    // Fields are read back in the same column order that campos.columnas() named in the SELECT.
    return campos.deConsulta(q);
}

Resultado<QString> DocumentoRecords::empresa_del_documento(const QString &id) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    const QString sql = QStringLiteral(
        "SELECT (SELECT nombre FROM empresa WHERE cif = l.cif COLLATE UNICASE ORDER BY rowid LIMIT 1) "
        "FROM empresa_documento l WHERE l.id_doc = ? COLLATE UNICASE ORDER BY l.rowid LIMIT 1");
    if (!db.exec(q, sql, {id}))
        return Resultado<QString>::fallo(db.errorText());
    if (!q.next())
        return q.lastError().isValid() ? Resultado<QString>::fallo(q.lastError().text()) : QString();
    return Db::text(q.value(0));
}

Resultado<> DocumentoRecords::nuevo_documento(const Documento &documento, const QString &cif) const
{
    QStringList columnas;
    QVariantList valores;
    // paraAlta fills the column names and their values in matching order, for the document as it
    // will be stored.
    camposDocumento().paraAlta(paraGuardar(documento), &columnas, &valores);
    // The statement names only our own column list; every value is bound.
    const QString sql = QStringLiteral("INSERT INTO documentos (%1) VALUES (%2)")
                            .arg(columnas.join(QLatin1Char(',')),
                                QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    DbConnection db(m_path);
    return enTransaccion(db, [&](QString *) {
        // The && stops at the first failing insert, so the link is never tried after the document
        // insert fails, and the transaction rolls both back.
        return db.run(sql, valores)
            && db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES (?, ?)"),
                {cif, documento.id});
    });
}

Resultado<> DocumentoRecords::editar_documento(
    const QString &id, const Documento &documento, const QString &cif) const
{
    QVariantList valores;
    // paraEdicion returns the SET list and appends its bound values, leaving out the kSinTocar
    // columns so they keep what is stored.
    const QString sql = QStringLiteral("UPDATE documentos SET ")
        + camposDocumento().paraEdicion(paraGuardar(documento), kSinTocar, &valores)
        + QStringLiteral(" WHERE rowid = ") + kPrimerDocumento;
    // The identifier goes last because the WHERE's placeholder follows all those of the SET list.
    valores.append(id);

    DbConnection db(m_path);
    return enTransaccion(db, [&](QString *error) {
        int cambiadas = 0;
        if (!db.run(sql, valores, &cambiadas))
            return false;
        // Zero changed rows means no document had the identifier; stopping here keeps the edit
        // from going on to rename links of nothing.
        if (cambiadas < 1) {
            *error = QStringLiteral("No existe ningún documento con la identificación «%1»").arg(id);
            return false;
        }
        // The company's own link first: an edit of a document this company does not hold fails.
        if (!db.run(QStringLiteral("UPDATE empresa_documento SET id_doc = ?, cif = ? WHERE rowid = "
                                   "(SELECT rowid FROM empresa_documento WHERE cif = ? COLLATE UNICASE "
                                   "AND id_doc = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)"),
                {documento.id, cif, cif, id}, &cambiadas))
            return false;
        if (cambiadas < 1) {
            *error = QStringLiteral("La empresa «%1» no tiene el documento «%2»").arg(cif, id);
            return false;
        }
        // Other companies' links follow the new identifier, unless another document still
        // answers to the old one.
        QSqlQuery q;
        // Counted after the update, so the old identifier remains only if another document holds
        // it or the new identifier equals it without regard to case; either way other links stay.
        // Renaming do1 to do2 with no other do1 moves every do1 link to do2.
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM documentos WHERE id = ? COLLATE UNICASE"), {id})
            || !q.next())
            return false;
        if (q.value(0).toInt() > 0)
            return true;
        return db.run(
            QStringLiteral("UPDATE empresa_documento SET id_doc = ? WHERE id_doc = ? COLLATE UNICASE"),
            {documento.id, id});
    });
}

Resultado<bool> DocumentoRecords::eliminar_documento(const QString &id, const QString &cif) const
{
    DbConnection db(m_path);
    bool borrado = false;
    const auto hecho = enTransaccion(db, [&](QString *) {
        int borradas = 0;
        if (!db.run(
                QStringLiteral("DELETE FROM documentos WHERE rowid = ") + kPrimerDocumento, {id}, &borradas))
            return false;
        // Recorded inside the step so the answer can tell a deletion from no match once the
        // transaction is over.
        borrado = borradas > 0;
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM documentos WHERE id = ? COLLATE UNICASE"), {id})
            || !q.next())
            return false;
        // None left with the identifier: every company's link to it goes, also when nothing was
        // deleted because no document had it.
        if (q.value(0).toInt() == 0)
            return db.run(
                QStringLiteral("DELETE FROM empresa_documento WHERE id_doc = ? COLLATE UNICASE"), {id});
        // Another document still answers to the identifier, so only this company's first link is
        // removed.
        return db.run(QStringLiteral("DELETE FROM empresa_documento WHERE rowid = (SELECT rowid FROM "
                                     "empresa_documento WHERE cif = ? COLLATE UNICASE AND id_doc = ? "
                                     "COLLATE UNICASE ORDER BY rowid LIMIT 1)"),
            {cif, id});
    });
    if (!hecho)
        return Resultado<bool>::fallo(hecho.error());
    return borrado;
}
