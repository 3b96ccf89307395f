#include "ContadoresEmpresa.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <utility>

ContadoresEmpresa::ContadoresEmpresa(QString databasePath)
    : m_path(std::move(databasePath))
{
}

QString ContadoresEmpresa::textoDesbordamiento() { return QStringLiteral("Desbordamiento"); }

std::optional<qint16> ContadoresEmpresa::contar(const QString &sql, const QString &cif, QString *error) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, sql, {cif})) {
        if (error)
            *error = db.errorText();
        return std::nullopt;
    }
    // The matching rows are walked one by one so the count stops exactly where the 16-bit
    // counter would overflow.
    qint16 n = 0;
    while (q.next()) {
        if (n == std::numeric_limits<qint16>::max()) {
            if (error)
                *error = textoDesbordamiento();
            return std::nullopt;
        }
        ++n;
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    return n;
}

std::optional<qint16> ContadoresEmpresa::ContarRegistros_personalempresa(
    const QString &cif, QString *error) const
{
    return contar(QStringLiteral("SELECT 1 FROM personal WHERE cif = ? COLLATE UNICASE"), cif, error);
}

std::optional<qint16> ContadoresEmpresa::ContarRegistros_documentosempresa(
    const QString &cif, QString *error) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM empresa_documento WHERE cif = ? COLLATE UNICASE"), cif, error);
}

std::optional<qint16> ContadoresEmpresa::ContarRegistros_maquinariaempresa(
    const QString &cif, QString *error) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM maquinaria WHERE propietario = ? COLLATE UNICASE"), cif, error);
}

std::optional<qint16> ContadoresEmpresa::ContarRegistros_mediosempresa(
    const QString &cif, QString *error) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE"), cif, error);
}
