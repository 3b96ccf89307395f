#pragma once

#include "platform/DbConnection.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// A fresh working database for one test, and direct access to it for seeding rows and checking
// what was stored, without going through the code under test.
class BaseEmpresas
{
public:
    BaseEmpresas() { nueva(); }

    // Back to an empty project: the template copied over the working database.
    void nueva() const
    {
        QFile::remove(path());
        QFile::copy(m_folder.folder().templateDatabase(), path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    }

    ProgramFolder folder() const { return m_folder.folder(); }
    QString path() const { return m_folder.folder().workingDatabase(); }

    bool run(const QString &sql, const QVariantList &values = {}) const
    {
        DbConnection db(path());
        return db.run(sql, values);
    }

    bool empresa(const QString &cif, const QString &nombre, const QString &clave = QString(),
        const QString &poblacion = QString()) const
    {
        return run(QStringLiteral("INSERT INTO empresa (cif, nombre, clave, poblacion, direccion, nss) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
            {cif, nombre, Db::textOrNull(clave), Db::textOrNull(poblacion), QStringLiteral("Calle Mayor 1"),
                QStringLiteral("28/1234567/89")});
    }

    bool trabajador(const QString &cif, const QString &dni, bool recurso = false, bool presente = true) const
    {
        return run(
            QStringLiteral("INSERT INTO personal (cif, dni, nombre, recurso_preventivo, presente_en_obra) "
                           "VALUES (?, ?, 'Ana', ?, ?)"),
            {cif, dni, recurso ? -1 : 0, presente ? -1 : 0});
    }

    // One column of every company, in table order; NULL reads as "<null>".
    QStringList columna(const QString &col) const
    {
        DbConnection db(path());
        QSqlQuery q;
        QStringList out;
        if (!db.exec(q, QStringLiteral("SELECT %1 FROM empresa ORDER BY rowid").arg(col)))
            return {QStringLiteral("<error>")};
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }

    int cuenta(const QString &sql) const
    {
        DbConnection db(path());
        QSqlQuery q;
        return db.exec(q, sql) && q.next() ? q.value(0).toInt() : -1;
    }

private:
    TestFolder m_folder;
};
