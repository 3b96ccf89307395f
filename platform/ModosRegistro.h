#pragma once

#include <QString>

// The four mode flags of a register tab. Exactly one is raised after every mode change; the
// delete flag exists but is never raised (records are deleted from view mode).
struct ModosRegistro
{
    enum Modo { Edicion, Eliminar, Anyadir, Visualizacion };

    bool modoEdicion = false;
    bool modoEliminar = false;
    bool modoAnyadir = false;
    bool modoVisualizacion = true;

    void poner(Modo modo)
    {
        modoEdicion = modo == Edicion;
        modoEliminar = modo == Eliminar;
        modoAnyadir = modo == Anyadir;
        modoVisualizacion = modo == Visualizacion;
    }

    // The status text: the tab's prefix and its mode, tested in the order view, add, edit;
    // empty when none of them is raised.
    QString textoEstado(const QString &prefijo) const
    {
        if (modoVisualizacion)
            return prefijo + QStringLiteral("Modo Visualización");
        if (modoAnyadir)
            return prefijo + QStringLiteral("Modo Añadir");
        if (modoEdicion)
            return prefijo + QStringLiteral("Modo Edición");
        return QString();
    }
};
