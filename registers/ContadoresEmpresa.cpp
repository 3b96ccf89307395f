/*
 * Counts the rows tied to one CIF in four tables, each with its own COUNT query, all run by
 * Recuento::contar against the database path given at construction.
 */
#include "ContadoresEmpresa.h"

#include "Recuento.h"

#include <utility>

ContadoresEmpresa::ContadoresEmpresa(QString databasePath)
    : m_path(std::move(databasePath))
{
}

Resultado<int> ContadoresEmpresa::contar(const QString &sql, const QString &cif) const
{
    // The CIF is bound as the query's only parameter, to its single ? placeholder.
    return Recuento::contar(m_path, sql, {cif});
}

Resultado<int> ContadoresEmpresa::ContarRegistros_personalempresa(const QString &cif) const
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM personal WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_documentosempresa(const QString &cif) const
{
    return contar(
        QStringLiteral("SELECT COUNT(*) FROM empresa_documento WHERE cif = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_maquinariaempresa(const QString &cif) const
{
    // Machines and auxiliary means are matched on their propietario column rather than on cif.
    return contar(
        QStringLiteral("SELECT COUNT(*) FROM maquinaria WHERE propietario = ? COLLATE UNICASE"), cif);
}

Resultado<int> ContadoresEmpresa::ContarRegistros_mediosempresa(const QString &cif) const
{
    return contar(
        QStringLiteral("SELECT COUNT(*) FROM medios_auxiliares WHERE propietario = ? COLLATE UNICASE"), cif);
}
