#pragma once

#include <QtGlobal>
#include <functional>

// What the machine can still give without swapping (MemAvailable of /proc/meminfo): long reports
// and long files are judged against it before they are made or read, so that the program says so
// instead of freezing the machine and being ended by the system.
class MemoriaDisponible
{
public:
    using Medidor = std::function<qint64()>;

    // Bytes available; below 0 when the system does not say.
    static qint64 bytes();
    // Tests stand in for the system's figure; an empty medidor reads it again.
    static void usarMedidor(Medidor medidor);
    // The system's own figure, whatever a test has set.
    static qint64 delSistema();
};
