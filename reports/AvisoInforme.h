#pragma once

#include "platform/Prompter.h"

#include <QString>
#include <optional>
#include <utility>

// A box a report hands back instead of showing it: the window that started the report shows it
// with an "Aceptar" button alone, so a report runs the same under a test, a bench or a job.
struct AvisoInforme
{
    Prompter::Icon icono = Prompter::Information;
    QString titulo; // empty: the program's own title
    QString texto;

    static AvisoInforme informacion(QString texto)
    {
        return {Prompter::Information, QString(), std::move(texto)};
    }
    static AvisoInforme critico(QString texto) { return {Prompter::Critical, QString(), std::move(texto)}; }
    // A failure while the report was being made, under "Gestión de errores".
    static AvisoInforme gestionDeErrores(QString texto)
    {
        return {Prompter::Critical, QStringLiteral("Gestión de errores"), std::move(texto)};
    }
};

// Nothing when the report ran to its end; otherwise what the user must be told.
using ResultadoInforme = std::optional<AvisoInforme>;
