#pragma once

#include "platform/Prompter.h"
#include "registers/Resultado.h"
#include "reports/AvisoInforme.h"

// A report shows no box of its own: the window that started it shows what it answers. Tests that
// start a report directly show the answer the same way, so the boxes they read are the user's.
inline void comoLaVentana(const ResultadoInforme &aviso)
{
    if (aviso)
        Prompter::ask(aviso->icono, aviso->titulo, aviso->texto, Prompter::Ok);
}

inline void comoLaVentana(const Resultado<> &hecha)
{
    if (!hecha)
        Prompter::errorBox(hecha.error());
}
