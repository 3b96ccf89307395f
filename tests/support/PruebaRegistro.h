#pragma once

#include "CasoRegistro.h"
#include "ScriptedPrompter.h"

#include <memory>

// What every register's widget tests start each case from: a fresh working database (`Base`:
// BaseEmpresas, or a register's seeding and reading on top of it) and a prompter that answers the
// message boxes. The test class derives from it and writes cerrar(); a class whose cases need more
// before each one overrides prepararCaso() and calls this one first.
template <class Base> class PruebaRegistro : public CasoRegistro
{
protected:
    // The template copied over the working database (the temporary program folder is made on the
    // first case) and no box answered yet.
    void prepararCaso() override
    {
        if (m_base)
            m_base->nueva();
        else
            m_base = std::make_unique<Base>();
        m_prompter = std::make_unique<ScriptedPrompter>();
    }
    void terminarCaso() override { m_prompter.reset(); }

    std::unique_ptr<Base> m_base;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};
