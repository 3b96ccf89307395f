#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What a file must hold before it may replace the working database: pages SQLite can read, and
// every table and column of the template, which are the ones the program reads and writes. A
// file that failed would open as a project whose registers look empty or short. Each check
// answers the reason for the user, in Spanish, or nothing when the file passes.
class ComprobacionProyecto
{
public:
    // The tables and columns of the template at `plantilla`, read once for the checks below.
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
    };
    // The first problem the asked checks find in the file, the tables and columns first; nothing
    // when it passes.
    std::optional<QString> revisar(const QString &path, int partes) const;

    struct Tabla
    {
        QString nombre;
        QStringList columnas;
    };

private:
    QString m_plantilla;
    std::vector<Tabla> m_tablas;
};
