#include "ComprobacionProyecto.h"

#include "platform/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kDanyado = QStringLiteral("El archivo está dañado.");

using Tabla = ComprobacionProyecto::Tabla;

// Every table of the file on `db` with its columns, in the order they were made.
std::optional<std::vector<Tabla>> esquema(DbConnection &db)
{
    QSqlQuery q;
    if (!db.exec(q,
            QStringLiteral("SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' ORDER BY m.rowid, c.cid")))
        return std::nullopt;
    std::vector<Tabla> tablas;
    while (q.next()) {
        const QString tabla = q.value(0).toString();
        if (tablas.empty() || tablas.back().nombre != tabla)
            tablas.push_back({tabla, {}});
        tablas.back().columnas.append(q.value(1).toString());
    }
    if (q.lastError().isValid())
        return std::nullopt;
    return tablas;
}

// Names in SQLite match without regard to letter case.
const Tabla *buscar(const std::vector<Tabla> &tablas, const QString &nombre)
{
    for (const Tabla &t : tablas)
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString identificador(QString nombre)
{
    nombre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + nombre + QLatin1Char('"');
}

} // namespace

ComprobacionProyecto::ComprobacionProyecto(const QString &plantilla)
    : m_plantilla(plantilla)
{
    DbConnection db(plantilla, DbConnection::ReadOnly);
    m_tablas = esquema(db).value_or(std::vector<Tabla>());
}

std::optional<QString> ComprobacionProyecto::revisar(const QString &path, int partes) const
{
    if (sinPlantilla())
        return QStringLiteral("No se puede leer la plantilla del programa (%1) para comprobarlo.")
            .arg(m_plantilla);
    DbConnection db(path, (partes & Paginas) ? DbConnection::ReadOnlyCopy : DbConnection::ReadOnly);
    const auto tablas = esquema(db);
    if (!tablas)
        return kDanyado;
    QStringList cuentas;
    for (const Tabla &t : m_tablas) {
        const Tabla *tabla = buscar(*tablas, t.nombre);
        if ((partes & Esquema) && t.nombre.compare(QLatin1String("version"), Qt::CaseInsensitive) != 0) {
            if (!tabla)
                return QStringLiteral("El archivo está dañado: le falta la tabla «%1».").arg(t.nombre);
            for (const QString &c : t.columnas)
                if (!tabla->columnas.contains(c, Qt::CaseInsensitive))
                    return QStringLiteral("El archivo está dañado: a la tabla «%1» le falta la columna «%2».")
                        .arg(t.nombre, c);
        }
        // Only the template's names reach the statement, never a file's.
        if (tabla)
            cuentas.append(QStringLiteral("SELECT COUNT(*) FROM ") + identificador(t.nombre));
    }
    if (!(partes & Paginas) || cuentas.isEmpty())
        return std::nullopt;
    // Counting the rows of a table makes SQLite read every page of it, and with the cell size
    // check each page's cells are checked on the way. SQLite's quick check would check more, but
    // at four to five times the cost: more than opening may spend beside the copy of the file.
    QSqlQuery q;
    if (!db.run(QStringLiteral("PRAGMA cell_size_check = ON"))
        || !db.exec(q, cuentas.join(QStringLiteral(" UNION ALL "))))
        return kDanyado;
    while (q.next()) { }
    if (q.lastError().isValid())
        return kDanyado;
    return std::nullopt;
}
