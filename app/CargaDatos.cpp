#include "CargaDatos.h"

#include "platform/DbConnection.h"
#include "platform/ErroresSistema.h"
#include "platform/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstdio>

namespace {

QString identificador(QString nombre)
{
    nombre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + nombre + QLatin1Char('"');
}

const QString kEsquema = QStringLiteral("recibido");

// The columns of the received file's table `tabla`; empty when the file has no such table.
std::optional<QStringList> columnasRecibidas(DbConnection &db, const QString &tabla)
{
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {tabla, kEsquema}))
        return std::nullopt;
    QStringList columnas;
    while (q.next())
        columnas << q.value(0).toString();
    return columnas;
}

// A name SQLite gives the row order by that none of the table's own columns hides: a column may
// be called "rowid", and then that name reads the column.
QString ordenDeFilas(const QStringList &columnas)
{
    for (const char *alias : {"rowid", "_rowid_", "oid"})
        if (!columnas.contains(QLatin1String(alias), Qt::CaseInsensitive))
            return QLatin1String(alias);
    return QString();
}

} // namespace

namespace CargaDatos {

Resultado<> cargar(const QString &plantilla, const std::vector<ComprobacionProyecto::Tabla> &tablas,
    const QString &origen, const QString &destino)
{
    const auto fallo = [](const QString &motivo) {
        return Resultado<>::fallo(
            QStringLiteral("No se han podido leer los datos del archivo: %1").arg(motivo));
    };
    if (tablas.empty())
        return fallo(QStringLiteral("no se puede leer la plantilla del programa (%1).").arg(plantilla));
    // The new working database is made beside the old one, which it replaces only once complete.
    QTemporaryDir carpeta(QFileInfo(destino).absolutePath() + QStringLiteral("/carga-XXXXXX"));
    if (!carpeta.isValid())
        return fallo(carpeta.errorString());
    const QString nueva = carpeta.filePath(QStringLiteral("trabajo.mdb"));
    QString error;
    if (!FileCopy::replace(plantilla, nueva, &error))
        return fallo(error);
    {
        DbConnection db(nueva);
        if (!db.isOpen())
            return fallo(db.errorText());
        // Read only: nothing done here can write into the user's file.
        QUrl url = QUrl::fromLocalFile(QFileInfo(origen).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        if (!db.run(QStringLiteral("ATTACH DATABASE ? AS ") + kEsquema, {url.toString(QUrl::FullyEncoded)}))
            return fallo(db.errorText());
        // A private file until it is complete: a crash leaves only a folder that is never read
        // again, so it needs neither a journal on disk nor a wait for the disk.
        db.run(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        db.run(QStringLiteral("PRAGMA synchronous = OFF"));
        if (!db.transaction())
            return fallo(db.errorText());
        for (const ComprobacionProyecto::Tabla &tabla : tablas) {
            // Only the template's names reach a statement, never a name read from the file.
            const QString nombre = identificador(tabla.nombre);
            if (!db.run(QStringLiteral("DELETE FROM main.") + nombre)) {
                db.rollback();
                return fallo(db.errorText());
            }
            const auto recibidas = columnasRecibidas(db, tabla.nombre);
            if (!recibidas) {
                db.rollback();
                return fallo(db.errorText());
            }
            // A table the file lacks stays empty: only the version table may be missing (an old
            // file), which the opening's checks let through.
            if (recibidas->isEmpty())
                continue;
            QStringList columnas;
            for (const QString &c : tabla.columnas)
                if (recibidas->contains(c, Qt::CaseInsensitive))
                    columnas << identificador(c);
            const QString orden = ordenDeFilas(*recibidas);
            if (columnas.isEmpty() || orden.isEmpty()) {
                db.rollback();
                return fallo(QStringLiteral("la tabla «%1» no tiene una forma que el programa pueda leer.")
                                 .arg(tabla.nombre));
            }
            const QString lista = columnas.join(QStringLiteral(", "));
            if (!db.run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 ORDER BY %4")
                            .arg(nombre, lista, kEsquema, orden))) {
                db.rollback();
                return fallo(db.errorText());
            }
        }
        if (!db.commit())
            return fallo(db.errorText());
        db.run(QStringLiteral("DETACH DATABASE ") + kEsquema);
    }
    // Beside the working database, so one rename puts it in place whole.
    if (std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(destino).constData()) != 0)
        return Resultado<>::fallo(QStringLiteral("No se ha podido escribir el archivo '%1': %2")
                                      .arg(destino, textoErrorSistema(errno)));
    return Hecho {};
}

} // namespace CargaDatos
