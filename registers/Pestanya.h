#pragma once

#include "platform/ModosRegistro.h"

#include <QWidget>
#include <optional>

// One tab of the main window. The frame keeps a table of its tabs and knows them only through
// this interface: it shows the current one, calls activar() when the user chooses it, cargar()
// once when the window loads and recargar() after a new or opened project, and listens to the
// five signals. A tab never reaches into the frame, and the frame never into a tab's widgets.
class Pestanya : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The tab's four mode flags; nullptr for a tab that keeps none (documents, record sheets).
    virtual ModosRegistro *modosRegistro() { return nullptr; }

    // The tab has become the current one: it writes its status text through estado() and
    // refreshes what it shows, in its own order. Choosing a tab reads the flags, never writes them.
    virtual void activar() = 0;
    // The window's first fill. By default the same as a reload.
    virtual void cargar() { recargar(); }
    // The project under the window changed (new or opened): show its records. The mode flags,
    // the status text and the chosen tab stay as they are.
    virtual void recargar() { }

    // The tab's grid as a report starting outside it sees it: its row count, the header row
    // included, and the key of the selected record, none when no record row is selected. A tab
    // without a record grid has 0 rows.
    struct Seleccion
    {
        int filas = 0;
        std::optional<QString> clave;
    };
    virtual Seleccion seleccion() const { return {}; }

signals:
    void estado(const QString &texto); // the status text for the frame's status bar
    void modificado(); // a record was stored, changed or deleted: the project is modified
    void salir(); // "Salir" in view mode: leave the program
    void imprimir(const QString &clave); // the data sheet of the record with this key
    // A record sheet to open in the editor on an A4 page, landscape when asked.
    void abrirHoja(const QString &path, bool apaisada);
};
