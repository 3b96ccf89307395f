#pragma once

// What the grid benchmarks measure themselves against: the same rows read with the sqlite3
// library alone, every column's text touched, and the plain statistics they print.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include <sqlite3.h>

namespace bench {

// Every row of `sql` stepped and every column's text touched: the bytes read.
inline long long leeTodo(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    long long total = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c)
                total += sqlite3_column_text(st, c) ? sqlite3_column_bytes(st, c) : 0;
    }
    sqlite3_finalize(st);
    return total;
}

// The queries read on one read-only connection, opening and closing it included: milliseconds,
// and the bytes read in `bytes`.
inline double lecturaDirecta(
    const QString &ruta, std::initializer_list<const char *> consultas, long long *bytes)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    *bytes = 0;
    if (sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char *sql : consultas)
            *bytes += leeTodo(db, sql);
    }
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double minimo(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

} // namespace bench
