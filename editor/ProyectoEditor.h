#pragma once

#include <QString>

// What the editor reads of the open project: its file, where the editor's file dialogs start.
// The project object is one; the editor reaches it only through this.
class ProyectoEditor
{
public:
    // The project's file; empty while it has never been saved.
    virtual QString ficheroProyecto() const { return QString(); }

protected:
    ProyectoEditor() = default;
    ProyectoEditor(const ProyectoEditor &) = default;
    ProyectoEditor &operator=(const ProyectoEditor &) = default;
    ~ProyectoEditor() = default;
};
