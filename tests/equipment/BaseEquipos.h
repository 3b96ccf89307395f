#pragma once

#include "tests/support/BaseEmpresas.h"

// The companies' test database, with rows of any table seeded and read back directly: machines,
// auxiliary means and the workers the pick-lists offer.
class BaseEquipos : public BaseEmpresas
{
public:
    // A row of `tabla` with the given columns.
    bool fila(const QString &tabla, const QStringList &columnas, const QVariantList &valores) const
    {
        return run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla, columnas.join(','), QStringList(columnas.size(), QStringLiteral("?")).join(',')),
            valores);
    }

    bool persona(const QString &dni, const QString &nombre,
        const QVariant &apellido1 = QStringLiteral("Ruiz"),
        const QVariant &apellido2 = QStringLiteral("Gil")) const
    {
        return fila(QStringLiteral("personal"), {"cif", "dni", "nombre", "apellido1", "apellido2"},
            {QStringLiteral("B1"), dni, nombre, apellido1, apellido2});
    }

    // One column of every row of `tabla` in table order; NULL reads as "<null>".
    QStringList columna(const QString &tabla, const QString &col) const
    {
        DbConnection db(path());
        QSqlQuery q;
        QStringList out;
        if (!db.exec(q, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(col, tabla)))
            return {QStringLiteral("<error>")};
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }
};
