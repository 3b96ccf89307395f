#include "EmpresaRecords.h"

#include "platform/DbConnection.h"
#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <utility>

namespace {

// The first row with that cif, so a file that holds the same cif twice changes one row only.
const QString kPrimeraConCif
    = QStringLiteral("(SELECT rowid FROM empresa WHERE cif = ? COLLATE UNICASE ORDER BY rowid LIMIT 1)");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

EmpresaRecords::EmpresaRecords(QString databasePath)
    : m_path(std::move(databasePath))
{
}

std::optional<QList<Empresa>> EmpresaRecords::leer_empresas(QString *error) const
{
    DbConnection db(m_path);
    QSqlQuery q;
    if (!db.exec(q,
            QStringLiteral("SELECT cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
                           "actividad, modalidad, nss, clave, trabajadores, rpreventivos "
                           "FROM empresa ORDER BY rowid"))) {
        setError(error, db.errorText());
        return std::nullopt;
    }
    QList<Empresa> out;
    while (q.next()) {
        Empresa e;
        e.cif = Db::text(q.value(0));
        e.nombre = Db::text(q.value(1));
        e.direccion = Db::text(q.value(2));
        e.telefono = Db::text(q.value(3));
        e.poblacion = Db::text(q.value(4));
        e.cpostal = Db::text(q.value(5));
        e.municipio = Db::text(q.value(6));
        e.actividad = Db::text(q.value(7));
        e.modalidad = Db::text(q.value(8));
        e.nss = Db::text(q.value(9));
        e.clave = Db::text(q.value(10));
        e.trabajadores = Db::text(q.value(11));
        e.rpreventivos = Db::text(q.value(12));
        out.append(std::move(e));
    }
    if (q.lastError().isValid()) {
        setError(error, q.lastError().text());
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<QStringList>> EmpresaRecords::leer_filas(int huecos, QString *error) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    auto filas = db.textRows(QStringLiteral("SELECT cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
                                            "actividad, modalidad, nss, clave FROM empresa ORDER BY rowid"),
                             huecos);
    if (!filas)
        setError(error, db.errorText());
    return filas;
}

std::optional<int> EmpresaRecords::ContarRegistros_empresa(QString *error) const
{
    DbConnection db(m_path);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM empresa")) || !q.next()) {
        setError(error, db.errorText());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

bool EmpresaRecords::existe(const QString &sql, const QString &key) const
{
    return cuenta(sql, key, nullptr).value_or(0) >= 1;
}

std::optional<int> EmpresaRecords::cuenta(const QString &sql, const QString &key, QString *error) const
{
    DbConnection db(m_path);
    QSqlQuery q;
    if (!db.exec(q, sql, {key})) {
        setError(error, db.errorText());
        return std::nullopt;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

bool EmpresaRecords::existe_empresa(const QString &cif) const
{
    return existe(QStringLiteral("SELECT COUNT(*) FROM empresa WHERE cif = ? COLLATE UNICASE"), cif);
}

bool EmpresaRecords::existe_claveindividualizada(const QString &claveind) const
{
    if (claveind.isEmpty())
        return false;
    return existe(QStringLiteral("SELECT COUNT(*) FROM empresa WHERE clave = ? COLLATE UNICASE"), claveind);
}

bool EmpresaRecords::existen_trabajadores_empresa(const QString &cif) const
{
    return existe(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE"), cif);
}

std::optional<int> EmpresaRecords::calcula_recursos(const QString &cif, QString *error) const
{
    return cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE "
                                 "AND recurso_preventivo <> 0"),
        cif, error);
}

std::optional<int> EmpresaRecords::calcula_trabajadores_presentes(const QString &cif, QString *error) const
{
    return cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE "
                                 "AND presente_en_obra <> 0"),
        cif, error);
}

bool EmpresaRecords::nueva_empresa(const Empresa &e) const
{
    const std::pair<const char *, const QString *> campos[] = {
        {"cif", &e.cif},
        {"nombre", &e.nombre},
        {"nss", &e.nss},
        {"direccion", &e.direccion},
        {"telefono", &e.telefono},
        {"poblacion", &e.poblacion},
        {"cpostal", &e.cpostal},
        {"municipio", &e.municipio},
        {"actividad", &e.actividad},
        {"modalidad", &e.modalidad},
        {"clave", &e.clave},
    };
    QStringList columnas;
    QStringList marcas;
    QVariantList valores;
    for (const auto &c : campos) {
        if (c.second->isEmpty())
            continue;
        columnas.append(QLatin1String(c.first));
        marcas.append(QStringLiteral("?"));
        valores.append(*c.second);
    }
    // The statement names only our own column list; every value is bound.
    const QString sql = columnas.isEmpty()
        ? QStringLiteral("INSERT INTO empresa DEFAULT VALUES")
        : QStringLiteral("INSERT INTO empresa (%1) VALUES (%2)")
              .arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    bool ok = false;
    {
        DbConnection db(m_path);
        ok = db.run(sql, valores);
    }
    if (!ok)
        Prompter::critical(QStringLiteral("Imposible añadir la empresa"));
    return ok;
}

bool EmpresaRecords::editar_empresa(const QString &cif, const Empresa &e, Clave clave, QString *error) const
{
    QString sql
        = QStringLiteral("UPDATE empresa SET cif = ?, nombre = ?, nss = ?, direccion = ?, telefono = ?, "
                         "poblacion = ?, cpostal = ?, municipio = ?, actividad = ?, modalidad = ?");
    QVariantList valores = {Db::textOrNull(e.cif), Db::textOrNull(e.nombre), Db::textOrNull(e.nss),
        Db::textOrNull(e.direccion), Db::textOrNull(e.telefono), Db::textOrNull(e.poblacion),
        Db::textOrNull(e.cpostal), Db::textOrNull(e.municipio), Db::textOrNull(e.actividad),
        Db::textOrNull(e.modalidad)};
    if (clave == EscribirClave) {
        sql += QStringLiteral(", clave = ?");
        valores.append(Db::textOrNull(e.clave));
    }
    sql += QStringLiteral(" WHERE rowid = ") + kPrimeraConCif;
    valores.append(cif);

    DbConnection db(m_path);
    int cambiadas = 0;
    if (!db.run(sql, valores, &cambiadas)) {
        setError(error, db.errorText());
        return false;
    }
    if (cambiadas < 1) {
        setError(error, QStringLiteral("No existe ninguna empresa con el CIF/NIF «%1»").arg(cif));
        return false;
    }
    return true;
}

std::optional<bool> EmpresaRecords::eliminar_empresa(const QString &cif, QString *error) const
{
    DbConnection db(m_path);
    int borradas = 0;
    if (!db.run(QStringLiteral("DELETE FROM empresa WHERE rowid = ") + kPrimeraConCif, {cif}, &borradas)) {
        setError(error, db.errorText());
        return std::nullopt;
    }
    return borradas > 0;
}
