#pragma once

#include <QString>

// What the editor reads of the open project: the two options every caller sets before it shows
// the window (the page the window opens on, whether closing asks to save the report) and the
// project's file, where the editor's file dialogs start. The project object is one; the editor
// and the reports reach it only through this.
class ProyectoEditor
{
public:
    bool hojaapaisada = true; // the window opens on a landscape page
    bool informe = false; // closing the window asks whether to save the report

    // The project's file; empty while it has never been saved.
    virtual QString ficheroProyecto() const { return QString(); }

protected:
    ProyectoEditor() = default;
    ProyectoEditor(const ProyectoEditor &) = default;
    ProyectoEditor &operator=(const ProyectoEditor &) = default;
    ~ProyectoEditor() = default;
};
