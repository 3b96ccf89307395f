/*
 * Compares the memory a number of records would take, plus a fixed margin, against the free figure
 * from the medidor, and words a message in whole megabytes when it does not fit.
 */
#include "ReservaMemoria.h"

#include "platform/MemoriaDisponible.h"

#include <QLocale>
#include <utility>

namespace {

QString megas(qint64 bytes)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(bytes / (1024 * 1024));
}

} // namespace

ReservaMemoria::ReservaMemoria(Medidor medidor)
    : m_medidor(medidor ? std::move(medidor) : Medidor(&MemoriaDisponible::delSistema))
{
}

QString ReservaMemoria::comprobar(qint64 registros) const
{
    const qint64 libre = m_medidor();
    if (libre < 0)
        return QString();
    // 1000 records need 65,536,000 bytes; with the 256 MiB margin that is 333,971,456 bytes, shown
    // as 318 MB.
    const qint64 necesita = registros * BytesPorRegistro;
    if (necesita + Margen <= libre)
        return QString();
    return QStringLiteral("La comunicación de esta empresa es demasiado extensa para la memoria disponible: "
                          "necesita unos %1 MB y el equipo tiene %2 MB libres. Cierre otros programas "
                          "y vuelva a intentarlo.")
        .arg(megas(necesita + Margen), megas(libre));
}
