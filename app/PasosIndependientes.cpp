/*
 * Runs each step inside a catch-all, so a throwing step only adds one line to the report.
 * textoDelFallo falls back to a fixed message for a null pointer, a non-standard exception or an
 * empty what().
 */
#include "PasosIndependientes.h"

void PasosIndependientes::ejecutar(const QString &nombre, const std::function<void()> &paso)
{
    try {
        paso();
    } catch (...) {
        const QString texto = textoDelFallo(std::current_exception());
        m_fallos.append(nombre.isEmpty() ? texto : nombre + QStringLiteral(": ") + texto);
    }
}

QString textoDelFallo(const std::exception_ptr &fallo)
{
    try {
        if (fallo)
            std::rethrow_exception(fallo);
    } catch (const std::exception &e) {
        // what() is read in the local 8-bit encoding and trimmed; text made only of blanks counts
        // as none.
        const QString texto = QString::fromLocal8Bit(e.what()).trimmed();
        if (!texto.isEmpty())
            return texto;
    } catch (...) {
    }
    return QStringLiteral("Se ha producido un error inesperado. La operación no se ha completado.");
}
