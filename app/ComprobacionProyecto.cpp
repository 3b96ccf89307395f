#include "ComprobacionProyecto.h"

#include "ReglasTabla.h"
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

using Objeto = ComprobacionProyecto::Objeto;

// Every entry of the schema of the file on `db`, in the order they were made; a table with the
// rules its definition adds to its columns.
std::optional<std::vector<Objeto>> objetos(DbConnection &db)
{
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid")))
        return std::nullopt;
    std::vector<Objeto> lista;
    while (q.next())
        lista.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), {}});
    if (q.lastError().isValid())
        return std::nullopt;
    for (Objeto &o : lista) {
        // The columns of a virtual table are asked of its module, which is not to be started.
        if (o.tipo != QLatin1String("table") || tablaVirtual(o.sql))
            continue;
        QSqlQuery c;
        if (!db.exec(c, QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?)"), {o.nombre}))
            return std::nullopt;
        QStringList columnas, tipos;
        while (c.next()) {
            columnas << c.value(0).toString();
            tipos << c.value(1).toString();
        }
        o.reglas = reglasTabla(o.sql, o.nombre, columnas, tipos);
    }
    return lista;
}

// What SQLite makes itself for a table's definition or its statistics: the index of a UNIQUE
// constraint (the constraint is a rule of the table), the AUTOINCREMENT counters, ANALYZE's tables.
bool deSqlite(const Objeto &o)
{
    if (o.tipo == QLatin1String("index"))
        return o.sql.isEmpty()
            && o.nombre.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive);
    return o.tipo == QLatin1String("table")
        && (o.nombre.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0
            || o.nombre.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive));
}

const Objeto *gemelo(const std::vector<Objeto> &objetos, const Objeto &o)
{
    for (const Objeto &t : objetos)
        if (t.tipo == o.tipo && t.nombre.compare(o.nombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// "el disparador «t»", as the user reads it in a list; a name of any length is cut short.
QString describir(const Objeto &o)
{
    QString nombre = o.nombre;
    if (nombre.size() > 60)
        nombre = nombre.left(59) + QChar(0x2026);
    const QString clase = o.tipo == QLatin1String("table")
        ? (tablaVirtual(o.sql) ? QStringLiteral("la tabla virtual") : QStringLiteral("la tabla"))
        : o.tipo == QLatin1String("view")    ? QStringLiteral("la vista")
        : o.tipo == QLatin1String("index")   ? QStringLiteral("el índice")
        : o.tipo == QLatin1String("trigger") ? QStringLiteral("el disparador")
                                             : QStringLiteral("el elemento");
    return QStringLiteral("%1 «%2»").arg(clase, nombre);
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
    m_objetos = objetos(db).value_or(std::vector<Objeto>());
}

std::optional<QString> ComprobacionProyecto::ajenos(DbConnection &db) const
{
    const auto lista = objetos(db);
    if (!lista)
        return kDanyado;
    QStringList hallados;
    for (const Objeto &o : *lista) {
        if (deSqlite(o))
            continue;
        const Objeto *t = gemelo(m_objetos, o);
        if (!t || (o.tipo == QLatin1String("table") && tablaVirtual(o.sql))) {
            hallados << describir(o);
        } else if (o.tipo != QLatin1String("table")) {
            if (o.sql.simplified() != t->sql.simplified())
                hallados << describir(o);
        } else {
            for (const QString &regla : o.reglas)
                if (!t->reglas.contains(regla)) {
                    hallados << QStringLiteral("reglas propias en ") + describir(o);
                    break;
                }
        }
    }
    if (hallados.isEmpty())
        return std::nullopt;
    constexpr int kNombrados = 5;
    QString nombrados = QStringList(hallados.mid(0, kNombrados)).join(QStringLiteral(", "));
    if (hallados.size() > kNombrados)
        nombrados += QStringLiteral(" y %1 más").arg(hallados.size() - kNombrados);
    return QStringLiteral(
        "El archivo contiene elementos que los proyectos de este programa no tienen: %1. No se "
        "abre, para que nada de ello actúe sobre los datos.")
        .arg(nombrados);
}

std::optional<QString> ComprobacionProyecto::integridad(const QString &path)
{
    DbConnection db(path, DbConnection::ReadOnlyCopy);
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("PRAGMA quick_check(5)")))
        return db.errorText();
    QStringList hallado;
    while (q.next())
        for (const QString &linea : q.value(0).toString().split(QLatin1Char('\n'))) {
            // "*** in database main ***" heads the list; the file has no other database.
            if (!linea.trimmed().isEmpty() && !linea.startsWith(QLatin1String("***")))
                hallado << linea.trimmed();
        }
    if (q.lastError().isValid())
        return q.lastError().text();
    if (hallado == QStringList {QStringLiteral("ok")})
        return std::nullopt;
    if (hallado.isEmpty())
        return QStringLiteral("la comprobación no ha dado respuesta");
    return QStringList(hallado.mid(0, 3)).join(QStringLiteral("; "));
}

std::optional<QString> ComprobacionProyecto::revisar(const QString &path, int partes) const
{
    if (sinPlantilla())
        return sinLaPlantilla();
    DbConnection db(path, (partes & Paginas) ? DbConnection::ReadOnlyCopy : DbConnection::ReadOnly);
    return revisarEn(db, partes);
}

std::optional<QString> ComprobacionProyecto::revisarApertura(
    const QString &path, const QString &actual, QString *version) const
{
    if (sinPlantilla())
        return sinLaPlantilla();
    DbConnection db(path, DbConnection::ReadOnlyCopy);
    if (const auto ajeno = revisarEn(db, Objetos))
        return ajeno;
    QSqlQuery q;
    *version
        = db.exec(q, QStringLiteral("SELECT * FROM version")) && q.next() ? Db::text(q.value(0)) : QString();
    q = QSqlQuery();
    return revisarEn(db, *version == actual ? Todo : Paginas);
}

QString ComprobacionProyecto::sinLaPlantilla() const
{
    return QStringLiteral("No se puede leer la plantilla del programa (%1) para comprobarlo.")
        .arg(m_plantilla);
}

std::optional<QString> ComprobacionProyecto::revisarEn(DbConnection &db, int partes) const
{
    if (partes & Objetos)
        if (const auto ajeno = ajenos(db))
            return ajeno;
    if (!(partes & (Esquema | Paginas)))
        return std::nullopt;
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
    // check each page's cells are checked on the way. SQLite's quick check would check more (the
    // free pages, the header), but it alone costs about as much as the copy of the file, which
    // would bring opening to three times the copy: it runs before each save instead (integridad).
    QSqlQuery q;
    if (!db.run(QStringLiteral("PRAGMA cell_size_check = ON"))
        || !db.exec(q, cuentas.join(QStringLiteral(" UNION ALL "))))
        return kDanyado;
    while (q.next()) { }
    if (q.lastError().isValid())
        return kDanyado;
    return std::nullopt;
}
