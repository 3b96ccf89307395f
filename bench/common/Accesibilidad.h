#pragma once

// The grid benchmarks' second run with the accessibility bridge on, as under a screen reader:
// the program runs itself again with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an argument that asks
// it for its figures alone, on one line that starts with kMarcaTiempos.
//
// The bridge needs a display and a session bus with the accessibility services (at-spi2-core):
//   xvfb-run -a dbus-run-session -- env QT_QPA_PLATFORM=xcb build/bench/bench_personnel
// Under the offscreen platform there is no bridge, and the second run says so.
#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <vector>

namespace bench {

inline const char *const kHijoAccesible = "--hijo-accesible";
inline const char *const kMarcaTiempos = "tiempos-accesibles:";

// Whether this process is the second run.
inline bool esHijoAccesible()
{
    return QCoreApplication::arguments().contains(QLatin1String(kHijoAccesible));
}

// The bridge is switched on a moment after the application starts: waits for it up to ten seconds.
inline bool esperaAccesibilidad()
{
    QElapsedTimer t;
    t.start();
    while (!QAccessible::isActive() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return QAccessible::isActive();
}

// The second run's answer: the figures printed after the mark, in milliseconds.
inline void daTiempos(const std::vector<double> &ms)
{
    std::printf("%s %d", kMarcaTiempos, QAccessible::isActive() ? 1 : 0);
    for (double v : ms)
        std::printf(" %.3f", v);
    std::printf("\n");
    std::fflush(stdout);
}

struct TiemposAccesibles
{
    bool activa = false;
    std::vector<double> ms;
};

// Runs this program again with the bridge on and `argumentos`; nothing when it did not answer
// within `segundos` (it is then stopped) or failed.
inline std::optional<TiemposAccesibles> conAccesibilidad(QStringList argumentos, int segundos)
{
    // Qt joins the accessibility bus only once it is running, as a desktop session starts it; a
    // bare session bus starts it on the first question.
    QProcess bus;
    bus.setStandardOutputFile(QProcess::nullDevice());
    bus.start(QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    bus.waitForFinished();
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    argumentos.append(QLatin1String(kHijoAccesible));
    hijo.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!hijo.waitForFinished(segundos * 1000)) {
        hijo.kill();
        hijo.waitForFinished();
        return std::nullopt;
    }
    for (const QString &linea :
        QString::fromLocal8Bit(hijo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!linea.startsWith(QLatin1String(kMarcaTiempos)))
            continue;
        const QStringList partes
            = linea.mid(int(qstrlen(kMarcaTiempos))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (partes.isEmpty())
            return std::nullopt;
        TiemposAccesibles t;
        t.activa = partes.first() == QLatin1String("1");
        for (int i = 1; i < partes.size(); ++i)
            t.ms.push_back(partes.at(i).toDouble());
        return t;
    }
    return std::nullopt;
}

} // namespace bench
