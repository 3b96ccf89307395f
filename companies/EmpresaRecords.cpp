/*
 * Reads and writes the table empresa and counts rows of personal for one database path. Each
 * method opens its own `DbConnection` for one statement and returns a `Resultado` or an
 * `Existencia` that holds either the value or the database's error text. Column lists and the
 * mapping between rows and `Empresa` come from `camposEmpresa`, and every value is bound as a
 * parameter. CIF matches use `COLLATE UNICASE`, and edits and deletes reach only the lowest rowid
 * with that CIF.
 */
#include "EmpresaRecords.h"

#include "platform/DbConnection.h"
#include "registers/Recuento.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <utility>

namespace {

// The first row with that cif, so a file that holds the same cif twice changes one row only.
const QString kPrimeraConCif
    = QStringLiteral("(SELECT rowid FROM empresa WHERE cif = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)");

} // namespace

EmpresaRecords::EmpresaRecords(QString databasePath)
    : m_path(std::move(databasePath))
{
}

Resultado<QList<Empresa>> EmpresaRecords::leer_empresas() const
{
    const auto &campos = camposEmpresa();
    // Opened without a mode, unlike `leer_filas`, which asks for `ReadOnly`.
    DbConnection db(m_path);
    QSqlQuery q;
    // The statement names only our own column list.
    if (!db.exec(q, QStringLiteral("SELECT %1 FROM empresa ORDER BY rowid").arg(campos.columnas())))
        return Resultado<QList<Empresa>>::fallo(db.errorText());
    QList<Empresa> out;
    while (q.next())
        out.append(campos.deConsulta(q));
    // An error while stepping through the rows is reported as a failure rather than as a shorter
    // list.
    if (q.lastError().isValid())
        return Resultado<QList<Empresa>>::fallo(q.lastError().text());
    return out;
}

Resultado<TablaCampos<Empresa>::Filas> EmpresaRecords::leer_filas(int huecos) const
{
    const auto &campos = camposEmpresa();
    DbConnection db(m_path, DbConnection::ReadOnly);
    auto filas = campos.filasRejilla(
        db, QStringLiteral("SELECT %1 FROM empresa ORDER BY rowid").arg(campos.columnasRejilla()), huecos);
    // An empty result is reported with the connection's error text.
    if (!filas)
        return Resultado<TablaCampos<Empresa>::Filas>::fallo(db.errorText());
    return std::move(*filas);
}

Resultado<int> EmpresaRecords::ContarRegistros_empresa() const
{
    return Recuento::contar(m_path, QStringLiteral("SELECT COUNT(*) FROM empresa"));
}

Existencia EmpresaRecords::existe(const QString &sql, const QString &key) const
{
    return Recuento::existe(m_path, sql, key);
}

Resultado<int> EmpresaRecords::cuenta(const QString &sql, const QString &key) const
{
    return Recuento::contar(m_path, sql, {key});
}

Existencia EmpresaRecords::existe_empresa(const QString &cif) const
{
    return existe(QStringLiteral("SELECT COUNT(*) FROM empresa WHERE cif = ? COLLATE UNICASE"), cif);
}

Existencia EmpresaRecords::existe_claveindividualizada(const QString &claveind) const
{
    // An empty key is reported absent without a query, so any number of companies may have no key.
    if (claveind.isEmpty())
        return false;
    return existe(QStringLiteral("SELECT COUNT(*) FROM empresa WHERE clave = ? COLLATE UNICASE"), claveind);
}

Existencia EmpresaRecords::existen_trabajadores_empresa(const QString &cif) const
{
    return existe(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<int> EmpresaRecords::calcula_recursos(const QString &cif) const
{
    // Any nonzero value in recurso_preventivo counts as set; `calcula_trabajadores_presentes` does
    // the same with presente_en_obra.
    return cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE "
                                 "AND recurso_preventivo <> 0"),
        cif);
}

Resultado<int> EmpresaRecords::calcula_trabajadores_presentes(const QString &cif) const
{
    return cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE "
                                 "AND presente_en_obra <> 0"),
        cif);
}

Resultado<> EmpresaRecords::nueva_empresa(const Empresa &e) const
{
    QStringList columnas;
    QVariantList valores;
    // The table fills the column names and their values in matching order; for example, cif and
    // nombre give "INSERT INTO empresa (cif,nombre) VALUES (?,?)".
    camposEmpresa().paraAlta(e, &columnas, &valores);
    // The statement names only our own column list; every value is bound.
    const QString sql = columnas.isEmpty()
        ? QStringLiteral("INSERT INTO empresa DEFAULT VALUES")
        : QStringLiteral("INSERT INTO empresa (%1) VALUES (%2)")
              .arg(columnas.join(QLatin1Char(',')),
                  QStringList(columnas.size(), QStringLiteral("?")).join(','));
    DbConnection db(m_path);
    if (!db.run(sql, valores))
        return Resultado<>::fallo(db.errorText());
    return Hecho {};
}

Resultado<> EmpresaRecords::editar_empresa(const QString &cif, const Empresa &e, Clave clave) const
{
    QVariantList valores;
    // `ConservarClave` leaves clave out of the SET list, so the stored key is kept.
    const QStringList sinTocar
        = clave == ConservarClave ? QStringList {QStringLiteral("clave")} : QStringList();
    const QString sql = QStringLiteral("UPDATE empresa SET ")
        + camposEmpresa().paraEdicion(e, sinTocar, &valores) + QStringLiteral(" WHERE rowid = ")
        + kPrimeraConCif;
    // The CIF is bound last because the "?" in the rowid subquery follows all the SET
    // placeholders.
    valores.append(cif);

    DbConnection db(m_path);
    int cambiadas = 0;
    if (!db.run(sql, valores, &cambiadas))
        return Resultado<>::fallo(db.errorText());
    // Zero changed rows means no company has that CIF, and this is reported as a failure with its
    // own message.
    if (cambiadas < 1)
        return Resultado<>::fallo(QStringLiteral("No existe ninguna empresa con el CIF/NIF «%1»").arg(cif));
    return Hecho {};
}

Resultado<bool> EmpresaRecords::eliminar_empresa(const QString &cif) const
{
    DbConnection db(m_path);
    int borradas = 0;
    if (!db.run(QStringLiteral("DELETE FROM empresa WHERE rowid = ") + kPrimeraConCif, {cif}, &borradas))
        return Resultado<bool>::fallo(db.errorText());
    // Finding nothing to delete gives false rather than an error; only a failed statement is a
    // failure.
    return borradas > 0;
}
