#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "TextosRejilla.h"

#include <functional>
#include <optional>
#include <vector>

// One connection for one operation: opened by the constructor, closed and removed by the
// destructor, so no connection outlives the operation that needed it and the file can be copied
// or deleted as soon as the operation returns.
//
// A missing file is a failure (SQLite would otherwise create an empty database in its place).
// Each connection knows the collation "UNICASE", a Unicode case-insensitive comparison used for
// every key match: "WHERE cif = ? COLLATE UNICASE".
class DbConnection
{
public:
    // ReadOnlyCopy: read only, and on a copy of the whole file in memory (a file of up to
    // 256 MiB; a larger one is read in place, mapped): walking every page of a file then costs
    // no system call or page fault per page.
    enum Mode { ReadWrite, ReadOnly, ReadOnlyCopy };

    explicit DbConnection(const QString &path, Mode mode = ReadWrite);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    bool isOpen() const { return m_open; }
    QString errorText() const { return m_error; }

    // A statement prepared on this connection; a failed prepare leaves the error in errorText()
    // and an unprepared query whose exec() fails.
    QSqlQuery prepare(const QString &sql);
    // Prepares, binds the values in order and runs. False (with errorText()) on any failure.
    bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
    // A statement whose rows are not read (DDL, updates); with rowsAffected when asked.
    bool run(const QString &sql, const QVariantList &values = {}, int *rowsAffected = nullptr);

    // Every row of a statement, each column as text (NULL as a null text), with
    // `leadingEmpty` empty texts in front of each row: what a grid shows. Reads straight from
    // SQLite into one buffer, which a large grid fill needs (Qt's driver makes SQLite convert
    // every text to UTF-16 first, and a string per cell is an allocation per cell). `values` are
    // bound in order (texts, numbers, NULL). std::nullopt on failure, with errorText().
    std::optional<TextosRejilla> textRows(
        const QString &sql, int leadingEmpty = 0, const QVariantList &values = {});

    // One row of a statement as SQLite holds it, valid only inside eachRow's callback: a column's
    // type and its text as UTF-8 bytes, read without making a QString of it.
    class RawRow
    {
    public:
        int columns() const;
        bool isNull(int col) const;
        bool isText(int col) const;
        // The column's text in UTF-8 (a number as SQLite writes it; NULL as empty).
        QByteArrayView utf8(int col) const;
        QString text(int col) const;

    private:
        friend class DbConnection;
        explicit RawRow(void *statement)
            : m_st(statement)
        {
        }
        void *m_st;
    };
    // Runs a statement with `values` bound in order and hands every row to `visit`, which may
    // stop the walk by answering false. False on failure, with errorText().
    bool eachRow(
        const QString &sql, const QVariantList &values, const std::function<bool(const RawRow &)> &visit);

    bool transaction();
    bool commit();
    void rollback();

    QSqlDatabase database() const;

    // How many times two keys were compared ("COLLATE UNICASE") on every connection of the process
    // so far: what a key match costs in rows visited, counted where a clock would only guess.
    static quint64 keyComparisons();

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};

namespace Db {
// The text of a column as a reader wants it: NULL reads as "".
QString text(const QVariant &value);
// An empty text is stored as NULL.
QVariant textOrNull(const QString &value);
// Booleans are stored as integers; any non-zero value (old files hold -1) reads as true.
bool boolean(const QVariant &value);
}
