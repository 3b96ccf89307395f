/*
 * Lists running processes by reading /proc: each numeric folder is one process, and its comm,
 * cmdline, exe and stat files fill a DatosProceso. Every file is read through readSmall, capped at
 * 64 KiB, and an unreadable file reads as empty. Start times are turned into wall-clock times
 * through the boot moment, computed from /proc/uptime.
 */
#include "ProcessList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include <pwd.h>
#include <unistd.h>

namespace {

QByteArray readSmall(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64 * 1024);
}

} // namespace

namespace ProcessList {

QList<DatosProceso> list()
{
    QList<DatosProceso> result;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The boot moment is now minus the uptime: an uptime of 3600.5 s puts it 3 600 500 ms before
    // now.
    const qint64 bootMs = [] {
        // Process start times in /proc are ticks since boot.
        const QByteArray up = readSmall(QStringLiteral("/proc/uptime"));
        const double seconds = up.split(' ').value(0).toDouble();
        return QDateTime::currentMSecsSinceEpoch() - qint64(seconds * 1000);
    }();
    const long ticks = sysconf(_SC_CLK_TCK);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + entry;
        QString comm = QString::fromUtf8(readSmall(base + QStringLiteral("/comm"))).trimmed();
        // An empty comm means the process vanished or could not be read, and it is skipped.
        if (comm.isEmpty())
            continue;
        DatosProceso p;
        p.id = qint32(pid);
        // Identifiers above 32767 get 0 here.
        p.idCorto = pid <= std::numeric_limits<qint16>::max() ? qint16(pid) : 0;
        QByteArray cmd = readSmall(base + QStringLiteral("/cmdline"));
        // The arguments are split before replace, because replace changes cmd in place.
        const QList<QByteArray> args = cmd.split('\0');
        p.lineaComandos = QString::fromUtf8(cmd.replace('\0', ' ')).trimmed();
        p.rutaEjecutable = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        // comm is cut at 15 characters: take the full name from the command line when it was.
        if (comm.size() >= 15 && !args.isEmpty()) {
            const QString argv0 = QFileInfo(QString::fromUtf8(args.constFirst())).fileName();
            if (argv0.startsWith(comm))
                comm = argv0;
        }
        p.nombre = comm;
        if (!p.rutaEjecutable.isEmpty()) {
            const qint64 size = QFileInfo(p.rutaEjecutable).size();
            // Sizes that do not fit in a qint32 become 0.
            p.tamanyoEjecutable = size <= std::numeric_limits<qint32>::max() ? qint32(size) : 0;
        }
        const QList<QByteArray> stat
            = readSmall(base + QStringLiteral("/stat")).split(')').value(1).split(' ');
        // Fields after "(comm)": index 20 is the start time, 21 the virtual size in bytes.
        if (stat.size() > 21) {
            // Bytes become KiB.
            const qint64 vsize = stat.at(21).toLongLong() / 1024;
            p.tamanyoVirtual = vsize <= std::numeric_limits<qint32>::max() ? qint32(vsize) : 0;
            if (ticks > 0) {
                const QDateTime start
                    = QDateTime::fromMSecsSinceEpoch(bootMs + stat.at(20).toLongLong() * 1000 / ticks);
                p.fechaCreacion = start.toString(QStringLiteral("dd/MM/yyyy"));
                p.horaCreacion = start.toString(QStringLiteral("hh:mm"));
            }
        }
        // The user is the owner of the process's /proc folder.
        const QFileInfo owner(base);
        p.usuario = owner.owner();
        // The domain is the HOSTNAME environment variable, which is empty when unset.
        p.dominio = QString::fromLocal8Bit(qgetenv("HOSTNAME"));
        result.append(p);
    }
    return result;
}

} // namespace ProcessList
