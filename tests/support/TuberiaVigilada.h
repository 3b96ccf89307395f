#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe (FIFO) for a test that hands it to the program, which must refuse it without
// reading it. Reading a pipe waits for a writer for ever, so a program that reads it would hang the
// test: after `espera`, while anything holds the pipe open for reading, a writer opens it, writes a
// line and closes it, so the reader goes on (and reads a line that is no project). The test checks
// liberados() and fails instead of hanging.
class TuberiaVigilada
{
public:
    explicit TuberiaVigilada(const QString &path, std::chrono::milliseconds espera = std::chrono::seconds(3))
        : m_path(QFile::encodeName(path))
        , m_creada(::mkfifo(m_path.constData(), 0600) == 0)
    {
        if (m_creada)
            m_hilo = std::thread([this, espera] { vigilar(espera); });
    }

    ~TuberiaVigilada()
    {
        {
            const std::lock_guard<std::mutex> cierre(m_mutex);
            m_fin = true;
        }
        m_aviso.notify_all();
        if (m_hilo.joinable())
            m_hilo.join();
    }

    TuberiaVigilada(const TuberiaVigilada &) = delete;
    TuberiaVigilada &operator=(const TuberiaVigilada &) = delete;

    bool creada() const { return m_creada; }
    // How many times a reader waiting on the pipe had to be let go.
    int liberados() const { return m_liberados; }

private:
    void vigilar(std::chrono::milliseconds espera)
    {
        std::unique_lock<std::mutex> cierre(m_mutex);
        if (m_aviso.wait_for(cierre, espera, [this] { return m_fin; }))
            return;
        while (!m_fin) {
            // Opening for writing without waiting succeeds only while someone reads.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                const char linea[] = "no es un proyecto\n";
                [[maybe_unused]] const ssize_t escritos = ::write(fd, linea, sizeof linea - 1);
                ::close(fd);
                ++m_liberados;
            }
            m_aviso.wait_for(cierre, std::chrono::milliseconds(200), [this] { return m_fin; });
        }
    }

    QByteArray m_path;
    bool m_creada;
    std::atomic<int> m_liberados {0};
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    bool m_fin = false;
    std::thread m_hilo;
};
