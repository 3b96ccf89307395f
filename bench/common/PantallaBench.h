#pragma once

// What the benchmarks of the page view share: the longest time the window stops answering, and a
// key timed from its arrival to the screen.
#include "platform/tx/widgets/TxPageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace bench {

inline double ms(const QElapsedTimer &reloj) { return reloj.nsecsElapsed() / 1e6; }

// The CPU time the calling thread has used, in milliseconds: the main thread's own work, which a
// busy machine slows down but does not add to, unlike the time on the clock.
inline double cpuHiloMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest time the main thread's event loop did not turn, since the last reset.
class Vigia : public QObject
{
public:
    Vigia()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        // BENCH_PARADAS=ms prints each freeze of at least that long, on the monotonic clock of
        // `perf record -k CLOCK_MONOTONIC`, to find what the window was doing meanwhile.
        const double aviso = qEnvironmentVariableIntValue("BENCH_PARADAS");
        connect(&m_timer, &QTimer::timeout, this, [this, aviso] {
            const double ahora = ms(m_reloj);
            m_mayor = std::max(m_mayor, ahora - m_ultimo);
            if (aviso > 0 && ahora - m_ultimo >= aviso) {
                timespec t {};
                clock_gettime(CLOCK_MONOTONIC, &t);
                const double fin = t.tv_sec + t.tv_nsec / 1e9;
                std::fprintf(stderr, "parada %.0f ms: %.3f - %.3f\n", ahora - m_ultimo,
                    fin - (ahora - m_ultimo) / 1000, fin);
            }
            m_ultimo = ahora;
        });
        m_reloj.start();
        m_timer.start(5);
    }
    void reiniciar()
    {
        m_ultimo = ms(m_reloj);
        m_mayor = 0;
    }
    // The gap still open counts too: a road measured while the loop has not turned yet.
    double mayor() const { return std::max(m_mayor, ms(m_reloj) - m_ultimo); }

private:
    QElapsedTimer m_reloj;
    QTimer m_timer;
    double m_ultimo = 0;
    double m_mayor = 0;
};

// Waits, turning the loop, until `hecho` holds or `segundos` pass. The loop sleeps between
// events as the program's own does (a timer wakes it to look again): a loop turning without
// rest would keep a core busy that the program's threads could have.
inline bool esperar(const std::function<bool()> &hecho, double segundos)
{
    QElapsedTimer reloj;
    reloj.start();
    QTimer despertador;
    despertador.start(10);
    while (!hecho()) {
        if (reloj.elapsed() > segundos * 1000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// From a key's arrival to the end of the next paint of the page view after it was handled.
class Pantalla : public QObject
{
public:
    explicit Pantalla(TxPageView *vista)
        : m_vista(vista)
    {
        vista->viewport()->installEventFilter(this);
    }
    // Posts the key as the window system would (to `destino`, or to the widget with the keyboard)
    // and answers, once it is on screen, its time.
    void enviar(QKeyEvent *pulsada, QKeyEvent *soltada, QWidget *destino = nullptr)
    {
        m_reloj.start();
        m_fin = -1;
        m_pendiente = true;
        if (!destino)
            destino = QApplication::focusWidget() ? QApplication::focusWidget() : m_vista;
        QCoreApplication::postEvent(destino, pulsada);
        QCoreApplication::postEvent(destino, soltada);
        // The key is handled once the events posted before this one are.
        QTimer::singleShot(0, this, [this] {
            m_tratada = true;
            m_vista->viewport()->update();
        });
    }
    // Runs `accion` (a menu's command, a wheel turn) as the user's act, timed to the end of the
    // next paint of the page view after it.
    void tras(const std::function<void()> &accion)
    {
        m_reloj.start();
        m_fin = -1;
        m_pendiente = true;
        m_tratada = false;
        accion();
        m_tratada = true;
        m_vista->viewport()->update();
    }
    double fin() const { return m_fin; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_pendiente && m_tratada) {
            m_pendiente = m_tratada = false;
            QTimer::singleShot(0, this, [this] { m_fin = ms(m_reloj); });
        }
        return false;
    }

private:
    TxPageView *m_vista;
    QElapsedTimer m_reloj;
    double m_fin = -1;
    bool m_pendiente = false;
    bool m_tratada = false;
};

} // namespace bench
