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

Resultado<qint16> ContadoresEmpresa::contar(const QString &sql, const QString &cif) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, sql, {cif}))
        return Resultado<qint16>::fallo(db.errorText());
    // The matching rows are walked one by one so the count stops exactly where the 16-bit
    // counter would overflow.
    qint16 n = 0;
    while (q.next()) {
        if (n == std::numeric_limits<qint16>::max())
            return Resultado<qint16>::fallo(textoDesbordamiento());
        ++n;
    }
    if (q.lastError().isValid())
        return Resultado<qint16>::fallo(q.lastError().text());
    return n;
}

Resultado<qint16> ContadoresEmpresa::ContarRegistros_personalempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT 1 FROM personal WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<qint16> ContadoresEmpresa::ContarRegistros_documentosempresa(const QString &cif) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM empresa_documento WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<qint16> ContadoresEmpresa::ContarRegistros_maquinariaempresa(const QString &cif) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM maquinaria WHERE propietario = ? COLLATE UNICASE"), cif);
}

Resultado<qint16> ContadoresEmpresa::ContarRegistros_mediosempresa(const QString &cif) const
{
    return contar(
        QStringLiteral("SELECT 1 FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE"), cif);
}
