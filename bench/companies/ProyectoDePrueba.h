#pragma once

#include "platform/ProgramFolder.h"

#include <QTemporaryDir>

// A throw-away program folder whose working database is a copy of the template, filled with
// companies straight through SQLite.
class ProyectoDePrueba
{
public:
    // plantilla: the template database to copy.
    explicit ProyectoDePrueba(const QString &plantilla);

    bool valido() const { return m_valido; }
    ProgramFolder carpeta() const { return ProgramFolder(m_dir.path()); }
    QString baseDeDatos() const { return carpeta().workingDatabase(); }

    // n generated companies, in one transaction.
    bool generaEmpresas(int n);
    // A handful of realistic companies and workers for looking at the screen.
    bool empresasDeMuestra();

private:
    bool ejecuta(const char *sql);

    QTemporaryDir m_dir;
    bool m_valido = false;
};
