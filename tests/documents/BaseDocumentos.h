#pragma once

#include "tests/support/BaseEmpresas.h"

#include <QDateTime>

// A fresh working database with direct access to the document tables, for seeding documents and
// links and for reading back what the code under test stored.
class BaseDocumentos : public BaseEmpresas
{
public:
    bool documento(
        const QString &id, const QString &nombre = QString(), const QString &observaciones = QString()) const
    {
        return run(QStringLiteral("INSERT INTO documentos (id, nombre, observaciones) VALUES (?, ?, ?)"),
            {id, Db::textOrNull(nombre), Db::textOrNull(observaciones)});
    }

    bool enlace(const QString &cif, const QString &id) const
    {
        return run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES (?, ?)"), {cif, id});
    }

    // One value of the first document with that exact identifier; NULL reads "<null>", no row
    // "<none>".
    QString valor(const QString &id, const QString &columna) const
    {
        DbConnection db(path());
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT %1 FROM documentos WHERE id = ? ORDER BY rowid").arg(columna),
                {id}))
            return QStringLiteral("<error>");
        if (!q.next())
            return QStringLiteral("<none>");
        return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
    }

    // "cif:id" of every link in table order.
    QStringList enlaces() const
    {
        DbConnection db(path());
        QSqlQuery q;
        QStringList out;
        if (db.exec(q, QStringLiteral("SELECT cif, id_doc FROM empresa_documento ORDER BY rowid")))
            while (q.next())
                out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out;
    }

    QStringList ids() const { return columnaDocumentos(QStringLiteral("id")); }

    QStringList columnaDocumentos(const QString &columna) const
    {
        DbConnection db(path());
        QSqlQuery q;
        QStringList out;
        if (db.exec(q, QStringLiteral("SELECT %1 FROM documentos ORDER BY rowid").arg(columna)))
            while (q.next())
                out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }

    // A trigger that makes every new link fail, to see a two-step write roll back.
    bool enlacesFallan() const
    {
        return run(QStringLiteral("CREATE TRIGGER sin_enlaces BEFORE INSERT ON empresa_documento "
                                  "BEGIN SELECT RAISE(ABORT, 'enlace rechazado'); END"));
    }
};
