#pragma once

#include <QObject>

// The slots QtTest runs around each case of a register's widget tests, inherited by the test class
// (QtTest finds init() and cleanup() in a base class too): prepararCaso() before each case,
// cerrar() (the widget under test) then terminarCaso() after it. PruebaRegistro fills in the
// database and the prompter.
class CasoRegistro : public QObject
{
    Q_OBJECT
protected:
    virtual void prepararCaso() = 0;
    // Closes the widget under test; it goes before the prompter that answers its boxes.
    virtual void cerrar() = 0;
    virtual void terminarCaso() = 0;

private slots:
    void init() { prepararCaso(); }
    void cleanup()
    {
        cerrar();
        terminarCaso();
    }
};
