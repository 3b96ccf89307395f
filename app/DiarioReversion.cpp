/*
 * Handles the journal SQLite leaves beside a file. pendiente first refuses anything at the
 * journal's path that is not a regular file or a folder, then reads its first byte. recuperar
 * plays the journal back in copies of the two files, and deshacer plays it back in the file
 * itself; in both a throwaway query opens the file so SQLite rolls back, and pendiente is asked
 * again afterwards to confirm the journal is spent. retirar removes a journal left from a replaced
 * file.
 */
#include "DiarioReversion.h"

#include "ArchivoNormal.h"
#include "platform/DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace DiarioReversion {

QString ruta(const QString &fichero) { return fichero + QStringLiteral("-journal"); }

Resultado<bool> pendiente(const QString &fichero)
{
    const QString diario = ruta(fichero);
    const QString clase = ArchivoNormal::clase(diario);
    // A special file gives a non-empty clase; a folder gives none and is tested on its own.
    if (!clase.isEmpty() || QFileInfo(diario).isDir())
        return Resultado<bool>::fallo(
            QStringLiteral("A su lado está «%1», que no es un archivo, sino %2: SQLite lo leería como el "
                           "diario de reversión del archivo.")
                .arg(QFileInfo(diario).fileName(), clase.isEmpty() ? QStringLiteral("una carpeta") : clase));
    if (!QFileInfo::exists(diario))
        return false;
    const auto principio = ArchivoNormal::principio(diario, 1);
    if (!principio)
        return Resultado<bool>::fallo(
            QStringLiteral("No se puede leer el diario de reversión que tiene al lado, «%1»: %2")
                .arg(QFileInfo(diario).fileName(), principio.error()));
    // For example, an empty journal or one whose first byte is 0 is spent, and the file opens as
    // it is.
    return !principio->bytes.isEmpty() && principio->bytes.at(0) != 0;
}

Resultado<QString> recuperar(const QString &fichero, const QString &carpeta)
{
    // The copy keeps the file's name, so SQLite looks for the copied journal under the copy's name
    // plus "-journal".
    const QString copia = carpeta + QLatin1Char('/') + QFileInfo(fichero).fileName();
    const QString diario = ruta(copia);
    const auto noSeRecupera = [](const QString &motivo) {
        return Resultado<QString>::fallo(QStringLiteral(
            "El archivo quedó a medio guardar y no se ha podido recuperar como estaba antes: %1")
                                             .arg(motivo));
    };
    if (!QFile::copy(fichero, copia) || !QFile::copy(ruta(fichero), diario))
        return noSeRecupera(QStringLiteral("no se ha podido copiar en la carpeta %1.").arg(carpeta));
    // SQLite plays the journal back only on a file it may write.
    for (const QString &f : {copia, diario})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    {
        // Opening the copy and reading its schema makes SQLite play the journal back. The scope
        // closes the connection before the journal is examined again.
        DbConnection db(copia);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
            return noSeRecupera(db.errorText() + QLatin1Char('.'));
    }
    // A journal still pending after the read means the playback did not happen, even when the
    // query succeeded.
    const auto queda = pendiente(copia);
    if (!queda || *queda)
        return noSeRecupera(QStringLiteral("SQLite no ha deshecho el guardado."));
    return copia;
}

Resultado<> deshacer(const QString &fichero)
{
    const auto hay = pendiente(fichero);
    if (!hay)
        return Resultado<>::fallo(hay.error());
    // Without a pending journal there is nothing to play back, and the file is not opened.
    if (!*hay)
        return Hecho {};
    QString motivo;
    {
        DbConnection db(fichero);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
            motivo = db.errorText();
    }
    const auto queda = pendiente(fichero);
    // Success needs both a clean query and a spent journal.
    if (motivo.isEmpty() && queda && !*queda)
        return Hecho {};
    // The query's error is kept first, then the reason the journal could not be read.
    if (motivo.isEmpty())
        motivo = queda ? QStringLiteral("el diario sigue ahí") : queda.error();
    return Resultado<>::fallo(
        QStringLiteral("a su lado queda el diario de reversión de un guardado que no terminó («%1») y "
                       "SQLite no ha podido deshacer ese guardado: %2.")
            .arg(QFileInfo(ruta(fichero)).fileName(), motivo));
}

void retirar(const QString &fichero)
{
    const QString diario = ruta(fichero);
    // Only a regular file is removed; anything else at that path is left alone.
    if (QFileInfo(diario).isFile())
        QFile::remove(diario);
}

} // namespace DiarioReversion
