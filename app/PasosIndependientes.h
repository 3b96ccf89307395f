#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// Steps that do not depend on one another, as the reload of the main window's tabs: a step that
// fails is skipped and the next one still runs, and what failed is kept to be told once, in one
// message, when all have run (a box per failing tab would stop the user as many times).
class PasosIndependientes
{
public:
    // Runs the step; a failure is kept under the step's name ("" for a step without one) and goes
    // no further.
    void ejecutar(const QString &nombre, const std::function<void()> &paso);

    bool hayFallos() const { return !m_fallos.isEmpty(); }
    // One line per failure, in the order they came: the step's name, ": " and what failed; the
    // failure alone for a step without a name. "" when nothing failed.
    QString informe() const { return m_fallos.join(QLatin1Char('\n')); }

private:
    QStringList m_fallos;
};

// What the user is told of a failure: the exception's own text when it has one, else "Se ha
// producido un error inesperado. La operación no se ha completado."
QString textoDelFallo(const std::exception_ptr &fallo);
