#pragma once

#include "ScriptedPrompter.h"

#include <memory>

// What every register's widget tests start each case from: a fresh working database (`Base`:
// BaseEmpresas, or a register's seeding and reading on top of it) and a prompter that answers the
// message boxes. The test class inherits it, calls nuevoCaso() from init() and finCaso() from
// cleanup(), after closing the widget under test.
template <class Base> class PruebaRegistro
{
protected:
    // The template copied over the working database (the temporary program folder is made on the
    // first case) and no box answered yet.
    void nuevoCaso()
    {
        if (m_base)
            m_base->nueva();
        else
            m_base = std::make_unique<Base>();
        m_prompter = std::make_unique<ScriptedPrompter>();
    }
    void finCaso() { m_prompter.reset(); }

    std::unique_ptr<Base> m_base;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};
