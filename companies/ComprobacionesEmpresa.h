#pragma once

#include "Empresa.h"

#include <QString>
#include <optional>

class EmpresaRecords;

// The checks that run before a company is stored, in their fixed order; the first that fails
// gives the message the user sees and the field that then gets the focus. A check the database
// cannot answer refuses too, with the reason: a failed read never lets a duplicate through. The companies tab
// checks the registration key as well; the standalone form never looks at it.
class ComprobacionesEmpresa
{
public:
    enum Foco {
        FocoSinCambio, // the focus stays where it is
        FocoCif,
        FocoNombre,
        FocoClave, // the first of the three key boxes
    };

    struct Rechazo
    {
        QString mensaje;
        Foco foco;
        bool fallo = false; // the database could not answer the check: an error, not a "no"
    };

    ComprobacionesEmpresa(const EmpresaRecords &registros, bool conClave);

    std::optional<Rechazo> alta(const Empresa &nueva) const;
    // cifAntiguo and claveAntigua: the company as the grid showed it before the edit.
    std::optional<Rechazo> edicion(
        const QString &cifAntiguo, const QString &claveAntigua, const Empresa &editada) const;

    // The postal-code test: empty, or readable as a number by the locale (signs, separators and
    // exponents included, as the program always accepted).
    static bool codigoPostalValido(const QString &codigo);

private:
    const EmpresaRecords &m_registros;
    bool m_conClave;
};
