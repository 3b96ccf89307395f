#pragma once

#include <QByteArray>
#include <QFile>

// A line of /proc/self/status in megabytes: "VmRSS:" now, "VmHWM:" the peak since start.
inline double memoriaMb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A file of /proc says it is empty: it is read whole, never up to its size.
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo))
            return linea.mid(int(qstrlen(campo))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The peak resident memory of this process, in megabytes.
inline double picoMb() { return memoriaMb("VmHWM:"); }
