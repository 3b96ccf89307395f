#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class DbConnection;

// What a file must hold before it may replace the working database: pages SQLite can read, and
// every table and column of the template, which are the ones the program reads and writes. A
// file that failed would open as a project whose registers look empty or short. Nor may it hold
// anything of its own that SQLite would run on the program's reads and writes. Each check
// answers the reason for the user, in Spanish, or nothing when the file passes.
class ComprobacionProyecto
{
public:
    // The schema of the template at `plantilla` (its tables and columns, and every entry with its
    // definition), read once for the checks below.
    explicit ComprobacionProyecto(const QString &plantilla);

    // Whether the template itself could not be read: then every file fails the check, with that
    // reason.
    bool sinPlantilla() const { return m_tablas.empty(); }

    enum Parte {
        // Every table of the template, and every column of its tables, present in the file. The
        // version table is left to the version check, which reads it by position: a file without
        // it is an old one, converted on request.
        Esquema = 0x1,
        // Every page of every table of the template that the file holds, read and its cells
        // checked by SQLite: a page that cannot be read would show as rows missing from a
        // register, or none.
        Paginas = 0x2,
        Todo = Esquema | Paginas,
        // Nothing in the file's schema that the template lacks: no trigger, view, index or table
        // of its own, and no rule in the definition of a template's table (CHECK, DEFAULT, a
        // computed column...). A trigger would run on the program's own writes (deleting every
        // worker when a company is added), a view on a read. Only the file's schema is read for
        // it, never a table: this check comes before anything else touches the file's tables.
        Objetos = 0x4,
    };
    // The first problem the asked checks find in the file: what it carries of its own first, then
    // the tables and columns, then the pages; nothing when it passes.
    std::optional<QString> revisar(const QString &path, int partes) const;
    // The checks of a file about to be opened, on one reading of it: what it carries of its own
    // first, then its version (*version: the text of its version table, read once that is known
    // to be a plain table), then its pages, and its tables and columns when the version is
    // `actual` (an older file has those checked once its conversion has added what it lacked).
    std::optional<QString> revisarApertura(
        const QString &path, const QString &actual, QString *version) const;

    // SQLite's quick check of the whole file: what it reports, or nothing when it finds the file
    // whole. It also sees the damage outside the rows that the page check above does not read
    // (the free pages, the file's header), at about the cost of copying the file.
    static std::optional<QString> integridad(const QString &path);

    struct Tabla
    {
        QString nombre;
        QStringList columnas;
    };
    // The template's tables and their columns, in the order they were made.
    const std::vector<Tabla> &tablas() const { return m_tablas; }
    // One entry of a schema: a table, index, view or trigger, with what its definition adds to
    // plain typed columns when it is a table.
    struct Objeto
    {
        QString tipo;
        QString nombre;
        QString sql;
        QStringList reglas;
    };

private:
    std::optional<QString> revisarEn(DbConnection &db, int partes) const;
    std::optional<QString> ajenos(DbConnection &db) const;
    QString sinLaPlantilla() const;

    QString m_plantilla;
    std::vector<Tabla> m_tablas;
    std::vector<Objeto> m_objetos;
};
