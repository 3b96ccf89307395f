/*
 * Reads a WAL database by working on private copies. The -wal log is checked and copied beside the
 * copy, the copies are made writable, and journal_mode = DELETE makes SQLite fold the log in and
 * leave WAL mode. The copy's header is then read again to confirm it.
 */
#include "RegistroWal.h"

#include "ArchivoNormal.h"
#include "platform/DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace RegistroWal {

bool activo(const QByteArray &cabecera)
{
    // Bytes 18 and 19 are the versions a writer and a reader need: 2 in WAL mode, 1 otherwise.
    return cabecera.size() >= 20 && (cabecera.at(18) == 2 || cabecera.at(19) == 2);
}

Resultado<QString> copiar(const QString &fichero, const QString &carpeta)
{
    const auto noSeLee = [](const QString &motivo) {
        return Resultado<QString>::fallo(
            QStringLiteral("El archivo está en el modo de registro anticipado (WAL) de SQLite y no se ha "
                           "podido leer en una copia aparte: %1")
                .arg(motivo));
    };
    const QString copia = carpeta + QLatin1Char('/') + QFileInfo(fichero).fileName();
    const QString log = fichero + QStringLiteral("-wal");
    // A special file at the log's path is refused before anything is copied.
    if (const QString clase = ArchivoNormal::clase(log); !clase.isEmpty())
        return noSeLee(QStringLiteral("a su lado está «%1», que no es un archivo, sino %2.")
                           .arg(QFileInfo(log).fileName(), clase));
    // A missing log is no failure: the copy is then only the file, and its header still says WAL.
    if (!QFile::copy(fichero, copia)
        || (QFileInfo(log).isFile() && !QFile::copy(log, copia + QStringLiteral("-wal"))))
        return noSeLee(QStringLiteral("no se ha podido copiar en la carpeta %1.").arg(carpeta));
    // The copies must be writable for SQLite to fold the log in; the log's copy may not exist.
    for (const QString &f : {copia, copia + QStringLiteral("-wal")})
        if (QFileInfo::exists(f))
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    {
        DbConnection db(copia);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("PRAGMA journal_mode = DELETE")) || !q.next())
            return noSeLee(db.errorText() + QLatin1Char('.'));
        if (q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return noSeLee(QStringLiteral("SQLite no ha dejado ese modo."));
    }
    // The header is read again once the connection is closed, to confirm that bytes 18 and 19 left
    // WAL mode.
    const auto cabecera = ArchivoNormal::principio(copia, 100);
    if (!cabecera || activo(cabecera->bytes))
        return noSeLee(QStringLiteral("SQLite no ha dejado ese modo."));
    return copia;
}

} // namespace RegistroWal
