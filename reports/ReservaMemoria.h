#pragma once

#include <QString>
#include <functional>

// Whether a long report still fits in the memory the machine can give without swapping, judged
// before it starts and again as it grows: past that point the window would freeze and the system
// would end the program, so the report stops first with a message that says why.
class ReservaMemoria
{
public:
    // Bytes the system can still give (MemAvailable); below 0 when it does not say.
    using Medidor = std::function<qint64()>;

    // An empty medidor reads the system's own figure.
    explicit ReservaMemoria(Medidor medidor = {});

    // Empty while `registros` more records fit, with the editor's page layout of them and room
    // left for the rest of the machine; otherwise the message the user is shown. Unknown memory
    // never stops a report.
    QString comprobar(qint64 registros) const;

    // What one record of the communication takes as it is written, then laid out on the pages of
    // the editor (measured on the largest block, a worker's, with some room to spare).
    static constexpr qint64 BytesPorRegistro = 64 * 1024;
    // Left to the system and the rest of the program whatever the report needs.
    static constexpr qint64 Margen = 256 * 1024 * 1024;

private:
    Medidor m_medidor;
};
