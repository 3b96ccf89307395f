#pragma once

#include "Resultado.h"

#include <QString>
#include <QtGlobal>

// How many rows of each register belong to one company: its workers, its document links, its
// machines and its auxiliary means. The CIF matches exactly but without regard to letter case.
//
// The counts are 16-bit, as the workers grid and the communication report expect: a 32768th
// matching row is an overflow, reported as a failure ("Desbordamiento") rather than a wrong
// number. Nothing is written.
class ContadoresEmpresa
{
public:
    explicit ContadoresEmpresa(QString databasePath);

    Resultado<qint16> ContarRegistros_personalempresa(const QString &cif) const;
    Resultado<qint16> ContarRegistros_documentosempresa(const QString &cif) const;
    Resultado<qint16> ContarRegistros_maquinariaempresa(const QString &cif) const;
    Resultado<qint16> ContarRegistros_mediosempresa(const QString &cif) const;

    static QString textoDesbordamiento(); // "Desbordamiento"

private:
    Resultado<qint16> contar(const QString &sql, const QString &cif) const;

    QString m_path;
};
