#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that fills up, for the object's lifetime: no file this process writes may grow past
// `bytes`, so the write that would pass it fails as on a full disk (with SIGXFSZ ignored, the
// write fails instead of ending the process). Only regular files are limited: the test's output,
// through a pipe, is not.
class DiscoLleno
{
public:
    explicit DiscoLleno(long long bytes)
    {
        m_senyal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit limite = m_antes;
        limite.rlim_cur = rlim_t(bytes);
        m_puesto = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~DiscoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_senyal);
    }
    DiscoLleno(const DiscoLleno &) = delete;
    DiscoLleno &operator=(const DiscoLleno &) = delete;

    bool puesto() const { return m_puesto; }

private:
    rlimit m_antes {};
    void (*m_senyal)(int) = nullptr;
    bool m_puesto = false;
};
