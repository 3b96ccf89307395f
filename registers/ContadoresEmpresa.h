#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// How many rows of each register belong to one company: its workers, its document links, its
// machines and its auxiliary means. The CIF matches exactly but without regard to letter case.
//
// The counts are 16-bit, as the workers grid and the communication report expect: a 32768th
// matching row is an overflow, reported as a failure (std::nullopt and the error text) rather
// than a wrong number. Nothing is written.
class ContadoresEmpresa
{
public:
    explicit ContadoresEmpresa(QString databasePath);

    std::optional<qint16> ContarRegistros_personalempresa(const QString &cif, QString *error = nullptr) const;
    std::optional<qint16> ContarRegistros_documentosempresa(
        const QString &cif, QString *error = nullptr) const;
    std::optional<qint16> ContarRegistros_maquinariaempresa(
        const QString &cif, QString *error = nullptr) const;
    std::optional<qint16> ContarRegistros_mediosempresa(const QString &cif, QString *error = nullptr) const;

    static QString textoDesbordamiento(); // "Desbordamiento"

private:
    std::optional<qint16> contar(const QString &sql, const QString &cif, QString *error) const;

    QString m_path;
};
