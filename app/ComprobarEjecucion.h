#pragma once

#include "platform/ProcessList.h"

// Tells whether a program is running, by the exact name of its executable.
class ComprobarEjecucion
{
public:
    explicit ComprobarEjecucion(ProcessList::Source source = ProcessList::list);

    // True when a running process bears exactly that name, letter case included.
    bool Comprobar(const QString &programa) const;

private:
    ProcessList::Source m_source;
};
