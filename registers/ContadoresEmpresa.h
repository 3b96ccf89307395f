#pragma once

#include "Resultado.h"

#include <QString>

// How many rows of each register belong to one company: its workers, its document links, its
// machines and its auxiliary means. The CIF matches exactly but without regard to letter case;
// every matching row counts once, whatever its other columns hold. The counts are plain integers:
// a company with more than 32767 rows of a kind is counted, never refused. Nothing is written.
class ContadoresEmpresa
{
public:
    explicit ContadoresEmpresa(QString databasePath);

    Resultado<int> ContarRegistros_personalempresa(const QString &cif) const;
    Resultado<int> ContarRegistros_documentosempresa(const QString &cif) const;
    Resultado<int> ContarRegistros_maquinariaempresa(const QString &cif) const;
    Resultado<int> ContarRegistros_mediosempresa(const QString &cif) const;

private:
    Resultado<int> contar(const QString &sql, const QString &cif) const;

    QString m_path;
};
