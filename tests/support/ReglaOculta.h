#pragma once

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QStringList>

// A project file's table `tabla` made again with the same columns, their rows kept, plus columns
// named `senyuelos` and the table rule `regla`: with a column for each of the rule's words, the
// table's definition reads as plain columns to anything that looks at its words. False, with
// *error, when a statement fails.
inline bool ocultarRegla(const QString &file, const QString &tabla, const QStringList &senyuelos,
    const QString &regla, QString *error)
{
    DbConnection db(file);
    QStringList columnas, definicion;
    {
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla})) {
            *error = db.errorText();
            return false;
        }
        while (q.next()) {
            columnas << q.value(0).toString();
            definicion << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        }
    }
    for (const QString &s : senyuelos)
        definicion << QLatin1Char('"') + s + QStringLiteral("\" TEXT");
    definicion << regla;
    const QString lista = columnas.join(QStringLiteral(", "));
    for (const QString &sql : {QStringLiteral("ALTER TABLE %1 RENAME TO anterior").arg(tabla),
             QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, definicion.join(QStringLiteral(", "))),
             QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM anterior").arg(tabla, lista),
             QStringLiteral("DROP TABLE anterior")})
        if (!db.run(sql)) {
            *error = db.errorText();
            return false;
        }
    return true;
}
