#pragma once

#include <QList>
#include <QString>
#include <functional>

// One running process, as far as the system tells it.
struct DatosProceso
{
    qint16 idCorto = 0; // 0 when the identifier does not fit
    qint32 id = 0;
    QString nombre; // the executable's file name
    QString rutaEjecutable;
    QString lineaComandos;
    qint32 tamanyoEjecutable = 0;
    qint32 tamanyoVirtual = 0; // KiB; 0 when it does not fit
    QString fechaCreacion; // dd/MM/yyyy
    QString horaCreacion; // hh:mm
    QString usuario;
    QString dominio;
};

namespace ProcessList {
// The processes of this machine, read from /proc. Unreadable entries are skipped.
QList<DatosProceso> list();
// Where a test supplies its own list.
using Source = std::function<QList<DatosProceso>()>;
}
