#include "ComprobarEjecucion.h"

ComprobarEjecucion::ComprobarEjecucion(ProcessList::Source source)
    : m_source(std::move(source))
{
}

bool ComprobarEjecucion::Comprobar(const QString &programa) const
{
    if (!m_source)
        return false;
    bool found = false;
    for (const DatosProceso &p : m_source())
        if (p.nombre == programa)
            found = true;
    return found;
}
