#include "ReservaMemoria.h"

#include <QFile>
#include <QLocale>
#include <utility>

namespace {

QString megas(qint64 bytes)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(bytes / (1024 * 1024));
}

} // namespace

ReservaMemoria::ReservaMemoria(Medidor medidor)
    : m_medidor(medidor ? std::move(medidor) : Medidor(&ReservaMemoria::disponibleEnElSistema))
{
}

QString ReservaMemoria::comprobar(qint64 registros) const
{
    const qint64 libre = m_medidor();
    if (libre < 0)
        return QString();
    const qint64 necesita = registros * BytesPorRegistro;
    if (necesita + Margen <= libre)
        return QString();
    return QStringLiteral("La comunicación de esta empresa es demasiado extensa para la memoria disponible: "
                          "necesita unos %1 MB y el equipo tiene %2 MB libres. Cierre otros programas "
                          "y vuelva a intentarlo.")
        .arg(megas(necesita + Margen), megas(libre));
}

qint64 ReservaMemoria::disponibleEnElSistema()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A file of /proc says it is empty: it is read whole, never up to its size.
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (!linea.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const qint64 kb = linea.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}
