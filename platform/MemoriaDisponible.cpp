#include "MemoriaDisponible.h"

#include <QFile>
#include <utility>

namespace {

MemoriaDisponible::Medidor &medidor()
{
    static MemoriaDisponible::Medidor m;
    return m;
}

} // namespace

qint64 MemoriaDisponible::bytes() { return medidor() ? medidor()() : delSistema(); }

void MemoriaDisponible::usarMedidor(Medidor m) { medidor() = std::move(m); }

qint64 MemoriaDisponible::delSistema()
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
