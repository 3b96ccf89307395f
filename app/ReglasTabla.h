#pragma once

#include <QString>
#include <QStringList>

// What a table's CREATE statement says beyond its columns and their declared types: the words
// that name neither the table, nor one of `columnas`, nor a word of one of `tipos`. For a table of
// plain typed columns that is "CREATE TABLE" alone; anything more is a rule the database applies
// on its own when rows are read or written (CHECK, DEFAULT, COLLATE, NOT NULL, PRIMARY KEY,
// REFERENCES, GENERATED ... AS, WITHOUT ROWID, VIRTUAL ... USING). The words come in capitals,
// quoted names unquoted; literal texts, numbers, punctuation and comments are left out.
QStringList reglasTabla(
    const QString &sql, const QString &tabla, const QStringList &columnas, const QStringList &tipos);

// Whether the statement makes a virtual table, whose rows a module of SQLite's makes up on every
// read.
bool tablaVirtual(const QString &sql);
