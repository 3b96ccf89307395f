/*
 * Wraps one uniquely named Qt SQLite connection per object, opened read-write, read-only, or as an
 * in-memory read-only copy of a file of up to 256 MiB, with the UNICASE collation registered in
 * UTF-16 and UTF-8. A failure to open, prepare, bind or step is stored in m_error, and the call
 * answers false. Queries run either through QSqlQuery or, in eachRow and textRows, directly on the
 * sqlite3 handle, with no QVariant per value.
 */
#include "DbConnection.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringView>
#include <QUrl>

#include <string>

#include <sqlite3.h>

namespace {

// Gives each connection its own QSqlDatabase name; being atomic, no two objects get the same
// number even when made on different threads.
QAtomicInteger<quint64> s_counter;
QAtomicInteger<quint64> s_keyComparisons;

int compareUnicase(void *, int len1, const void *s1, int len2, const void *s2)
{
    s_keyComparisons.fetchAndAddRelaxed(1);
    // SQLite passes lengths in bytes, which are halved here into QChar counts; Qt's
    // case-insensitive compare folds case per character, so "ÁRBOL" equals "árbol".
    const QStringView a(static_cast<const QChar *>(s1), len1 / 2);
    const QStringView b(static_cast<const QChar *>(s2), len2 / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

// The same comparison on UTF-8 keys, which is how the files store them: SQLite would otherwise
// convert both sides to UTF-16 (an allocation each) for every row a key match visits. ASCII
// keys, the usual ones, are compared in place; any other text goes through the UTF-16 rule.
int compareUnicaseUtf8(void *, int len1, const void *s1, int len2, const void *s2)
{
    s_keyComparisons.fetchAndAddRelaxed(1);
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    const int n = qMin(len1, len2);
    for (int i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        // A byte with the high bit set on either side means non-ASCII UTF-8, and the whole pair is
        // then compared again from the start through UTF-16. Example: "Perez" and "PEREZ" fold to
        // the same bytes and reach the length check as equal.
        if ((x | y) & 0x80) {
            const QString qa = QString::fromUtf8(reinterpret_cast<const char *>(a), len1);
            const QString qb = QString::fromUtf8(reinterpret_cast<const char *>(b), len2);
            return QStringView(qa).compare(QStringView(qb), Qt::CaseInsensitive);
        }
        if (x >= 'A' && x <= 'Z')
            x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z')
            y = y - 'A' + 'a';
        if (x != y)
            return int(x) - int(y);
    }
    // One is the start of the other: the shorter first, as in the UTF-16 rule.
    if (len1 == len2)
        return 0;
    return len1 < len2 ? -1 : 1;
}

// The largest file a ReadOnlyCopy connection reads into memory.
constexpr qint64 kCopiaMaxima = qint64(256) << 20;

// The whole file at `path`, `size` bytes, as the database "main" of `raw`. SQLite owns the buffer
// from here on, and frees it when the connection closes or the load fails.
bool cargarCopia(sqlite3 *raw, const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // qMax asks for at least one byte, because sqlite3_malloc64 answers null for zero and an empty
    // file would otherwise look like a failed allocation.
    auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(qMax<qint64>(size, 1))));
    if (!bytes)
        return false;
    if (file.read(reinterpret_cast<char *>(bytes), size) != size) {
        sqlite3_free(bytes);
        return false;
    }
    // FREEONCLOSE hands the buffer to SQLite, so it must not be freed here once this call is made;
    // READONLY makes any write to the copy fail.
    return sqlite3_deserialize(
               raw, "main", bytes, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY)
        == SQLITE_OK;
}

QString errorOf(const QSqlError &e)
{
    // Prefers SQLite's own message, then the driver's, then a fixed text, so what this returns is
    // never empty.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("Error desconocido de la base de datos") : text;
}

} // namespace

quint64 DbConnection::keyComparisons() { return s_keyComparisons.loadRelaxed(); }

DbConnection::DbConnection(const QString &path, Mode mode)
    : m_name(QStringLiteral("astrevia-%1").arg(s_counter.fetchAndAddRelaxed(1)))
{
    const QFileInfo info(path);
    // A missing path fails before any database is added, so no empty file is created and m_open is
    // not set.
    if (!info.isFile()) {
        m_error = QStringLiteral("No se encuentra el archivo de datos '%1'").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // ReadOnlyCopy of a file over kCopiaMaxima opens the file itself with mode=ro. Example: a 300
    // MiB file is read in place through the mapping set below.
    const bool copia = mode == ReadOnlyCopy && info.size() <= kCopiaMaxima;
    if (copia) {
        db.setDatabaseName(QStringLiteral(":memory:"));
    } else {
        // The URI form lets us say "never create": a plain path would make an empty file.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(mode == ReadWrite ? QStringLiteral("mode=rw") : QStringLiteral("mode=ro"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    }
    // The URI option makes the driver honour the mode query; the busy timeout waits up to 2000 ms
    // for another connection's lock before failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        m_error = errorOf(db.lastError());
        return;
    }
    const QVariant handle = db.driver()->handle();
    sqlite3 *raw = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
    if (!raw || sqlite3_create_collation(raw, "UNICASE", SQLITE_UTF16, nullptr, compareUnicase) != SQLITE_OK
        || sqlite3_create_collation(raw, "UNICASE", SQLITE_UTF8, nullptr, compareUnicaseUtf8) != SQLITE_OK) {
        m_error = QStringLiteral("No se ha podido preparar la conexión con '%1'").arg(path);
        db.close();
        return;
    }
    if (copia && !cargarCopia(raw, info.absoluteFilePath(), info.size())) {
        m_error = QStringLiteral("No se ha podido leer el archivo de datos '%1'").arg(path);
        db.close();
        return;
    }
    // Pages read in place, in the copy or (a file too large to copy) mapped from the file, rather
    // than each copied into SQLite's cache.
    if (mode == ReadOnlyCopy)
        sqlite3_exec(raw, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    m_open = true;
}

// The scoped QSqlDatabase handle is destroyed before removeDatabase, which otherwise warns that
// the connection is still in use.
DbConnection::~DbConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DbConnection::database() const { return QSqlDatabase::database(m_name, false); }

QSqlQuery DbConnection::prepare(const QString &sql)
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (m_open && !query.prepare(sql))
        m_error = errorOf(query.lastError());
    return query;
}

bool DbConnection::exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!m_open)
        return false;
    query = QSqlQuery(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        m_error = errorOf(query.lastError());
        return false;
    }
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        m_error = errorOf(query.lastError());
        return false;
    }
    return true;
}

bool DbConnection::run(const QString &sql, const QVariantList &values, int *rowsAffected)
{
    QSqlQuery query;
    if (!exec(query, sql, values))
        return false;
    // numRowsAffected counts the rows the write changed; a WHERE rowid subquery that finds no row
    // gives 0, which editar_persona turns into a failure.
    if (rowsAffected)
        *rowsAffected = query.numRowsAffected();
    return true;
}

int DbConnection::RawRow::columns() const { return sqlite3_column_count(static_cast<sqlite3_stmt *>(m_st)); }

bool DbConnection::RawRow::isNull(int col) const
{
    return sqlite3_column_type(static_cast<sqlite3_stmt *>(m_st), col) == SQLITE_NULL;
}

bool DbConnection::RawRow::isText(int col) const
{
    return sqlite3_column_type(static_cast<sqlite3_stmt *>(m_st), col) == SQLITE_TEXT;
}

QByteArrayView DbConnection::RawRow::utf8(int col) const
{
    auto *st = static_cast<sqlite3_stmt *>(m_st);
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
    // The view stays valid only until the next step or finalize, so callers copy what they keep; a
    // NULL column gives a null view, and text turns that into a null QString.
    return value ? QByteArrayView(value, sqlite3_column_bytes(st, col)) : QByteArrayView();
}

QString DbConnection::RawRow::text(int col) const
{
    const QByteArrayView bytes = utf8(col);
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

bool DbConnection::eachRow(
    const QString &sql, const QVariantList &values, const std::function<bool(const RawRow &)> &visit)
{
    if (!m_open)
        return false;
    const QVariant handle = database().driver()->handle();
    sqlite3 *h = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
    if (!h) {
        m_error = QStringLiteral("Conexión no disponible");
        return false;
    }
    // A whole-table scan reads faster from a mapping of the file than through copied pages.
    sqlite3_exec(h, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int bound;
        // Null binds as NULL, integers and Bool as 64-bit integers, Double as REAL, and anything
        // else as UTF-8 text; SQLITE_TRANSIENT makes SQLite copy the bytes before the local array
        // is freed.
        if (v.isNull()) {
            bound = sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
            || v.typeId() == QMetaType::Bool) {
            bound = sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            bound = sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            bound = sqlite3_bind_text(st, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (bound != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(st);
            return false;
        }
    }
    const RawRow row(st);
    int rc;
    // A visitor answering false ends the scan early and still counts as success; a step that ends
    // in anything but DONE sets m_error.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!visit(row)) {
            rc = SQLITE_DONE;
            break;
        }
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::optional<TextosRejilla> DbConnection::textRows(
    const QString &sql, int leadingEmpty, const QVariantList &values)
{
    std::optional<TextosRejilla> rows;
    const bool ok = eachRow(sql, values, [&](const RawRow &raw) {
        const int columns = raw.columns();
        if (!rows)
            rows.emplace(leadingEmpty + columns);
        rows->nuevaFila();
        rows->anyadirVacias(leadingEmpty);
        for (int c = 0; c < columns; ++c)
            rows->anyadir(raw.utf8(c));
        return true;
    });
    if (!ok)
        return std::nullopt;
    // A query with no rows still answers a table, holding only the leading empty columns, so
    // callers can tell it from a failed query.
    if (!rows)
        rows.emplace(leadingEmpty);
    return rows;
}

bool DbConnection::transaction()
{
    if (!m_open)
        return false;
    QSqlDatabase db = database();
    if (!db.transaction()) {
        m_error = errorOf(db.lastError());
        return false;
    }
    return true;
}

bool DbConnection::commit()
{
    QSqlDatabase db = database();
    if (!db.commit()) {
        m_error = errorOf(db.lastError());
        // A failed commit is rolled back so the connection is not left inside an open transaction.
        db.rollback();
        return false;
    }
    return true;
}

void DbConnection::rollback() { database().rollback(); }

namespace Db {

QString text(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

QVariant textOrNull(const QString &value)
{
    // Empty text binds as a typed null, so writes store NULL rather than "".
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

bool boolean(const QVariant &value)
{
    if (value.isNull())
        return false;
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (ok)
        return n != 0;
    // Text that is not a number is true only for "true", "sí" or "si", in any case and with spaces
    // trimmed. Example: "1" parses as a number and is true; "Yes" is false.
    const QString s = value.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("sí") || s == QLatin1String("si");
}

} // namespace Db
