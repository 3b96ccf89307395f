#include "RegistrosInforme.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

} // namespace

RegistrosInforme::RegistrosInforme(QString baseDatos)
    : m_baseDatos(std::move(baseDatos))
{
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::filas(
    const QString &sql, const QVariantList &valores, QString *error) const
{
    DbConnection db(m_baseDatos, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, sql, valores)) {
        fallo(error, db.errorText());
        return std::nullopt;
    }
    Filas out;
    while (q.next())
        out.push_back(q.record());
    if (q.lastError().isValid()) {
        fallo(error, q.lastError().text());
        return std::nullopt;
    }
    return out;
}

std::optional<QStringList> RegistrosInforme::claves(
    const QString &sql, const QString &clave, QString *error) const
{
    const std::optional<Filas> leidas = filas(sql, {clave}, error);
    if (!leidas)
        return std::nullopt;
    QStringList out;
    for (const QSqlRecord &r : *leidas) {
        if (!r.value(0).isNull())
            out << r.value(0).toString();
    }
    return out;
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::empresa(const QString &cif, QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM empresa WHERE cif = ? COLLATE UNICASE ORDER BY rowid LIMIT 1"),
        {cif}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::trabajadores(
    const QString &dni, QString *error) const
{
    return filas(
        QStringLiteral("SELECT * FROM personal WHERE dni = ? COLLATE UNICASE ORDER BY rowid"), {dni}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::maquinas(
    const QString &prefijo, QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM maquinaria WHERE prefijo = ? COLLATE UNICASE ORDER BY rowid"),
        {prefijo}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::mediosAuxiliares(
    const QString &prefijo, QString *error) const
{
    return filas(
        QStringLiteral("SELECT * FROM medios_auxiliares WHERE prefijo = ? COLLATE UNICASE ORDER BY rowid"),
        {prefijo}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::documentos(const QString &id, QString *error) const
{
    return filas(
        QStringLiteral("SELECT * FROM documentos WHERE id = ? COLLATE UNICASE ORDER BY rowid"), {id}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::empresaDelDocumento(
    const QString &id, QString *error) const
{
    return filas(QStringLiteral("SELECT e.cif AS cif, e.nombre AS nombre FROM empresa_documento ed "
                                "JOIN empresa e ON e.cif = ed.cif COLLATE UNICASE "
                                "WHERE ed.id_doc = ? COLLATE UNICASE ORDER BY ed.rowid, e.rowid LIMIT 1"),
        {id}, error);
}

std::optional<QStringList> RegistrosInforme::dnisDeEmpresa(const QString &cif, QString *error) const
{
    return claves(
        QStringLiteral("SELECT dni FROM personal WHERE cif = ? COLLATE UNICASE ORDER BY rowid"), cif, error);
}

std::optional<QStringList> RegistrosInforme::documentosDeEmpresa(const QString &cif, QString *error) const
{
    return claves(
        QStringLiteral("SELECT (SELECT d.id FROM documentos d WHERE d.id = ed.id_doc COLLATE UNICASE "
                       "ORDER BY d.rowid LIMIT 1) FROM empresa_documento ed "
                       "WHERE ed.cif = ? COLLATE UNICASE ORDER BY ed.rowid"),
        cif, error);
}

std::optional<QStringList> RegistrosInforme::maquinasDeEmpresa(const QString &cif, QString *error) const
{
    return claves(
        QStringLiteral("SELECT prefijo FROM maquinaria WHERE propietario = ? COLLATE UNICASE ORDER BY rowid"),
        cif, error);
}

std::optional<QStringList> RegistrosInforme::mediosDeEmpresa(const QString &cif, QString *error) const
{
    return claves(
        QStringLiteral(
            "SELECT prefijo FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE ORDER BY rowid"),
        cif, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::todosLosTrabajadores(QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM personal ORDER BY rowid"), {}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::todasLasMaquinas(QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM maquinaria ORDER BY rowid"), {}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::todosLosMedios(QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM medios_auxiliares ORDER BY rowid"), {}, error);
}

std::optional<RegistrosInforme::Filas> RegistrosInforme::todosLosDocumentos(QString *error) const
{
    return filas(QStringLiteral("SELECT * FROM documentos ORDER BY rowid"), {}, error);
}
