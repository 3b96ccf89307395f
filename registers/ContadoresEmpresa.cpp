#include "ContadoresEmpresa.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

ContadoresEmpresa::ContadoresEmpresa(QString databasePath)
    : m_path(std::move(databasePath))
{
}

Resultado<int> ContadoresEmpresa::contar(const QString &sql, const QString &cif) const
{
    DbConnection db(m_path, DbConnection::ReadOnly);
    QSqlQuery q;
    if (!db.exec(q, sql, {cif}))
        return Resultado<int>::fallo(db.errorText());
    if (!q.next())
        return Resultado<int>::fallo(q.lastError().isValid() ? q.lastError().text() : db.errorText());
    return q.value(0).toInt();
}

Resultado<int> ContadoresEmpresa::ContarRegistros_personalempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_documentosempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM empresa_documento WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_maquinariaempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM maquinaria WHERE propietario = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_mediosempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE"), cif);
}
