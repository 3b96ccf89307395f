// The "Tabla" menu: insert a table, insert and delete rows and columns, delete or select the
// table, a row or a cell, the grid lines and the table's properties.
#include "frmTXEditorDoc.h"

#include "editor/dialogs/SeleccionTabla.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The commands capture d, the document doc() returned when the menu was built, and act on that
// document. enTabla instead calls doc() each time it is asked.
void frmTXEditorDoc::construirMenuTabla()
{
    QMenu *tabla = menuBar()->addMenu(QStringLiteral("&Tabla"));
    tabla->setObjectName(QStringLiteral("mnuTable"));
    TxDocument *d = doc();
    // The submenu's menuAction gets the object name so that menuItem can find it: mnuTable_Click
    // enables or disables the "Borrar" and "Seleccionar" submenus as a whole.
    auto submenu = [&](const QString &caption, const char *name) {
        QMenu *m = tabla->addMenu(caption);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // A non-zero atInputPos() means the caret is in a table.
    auto enTabla = [this] { return doc()->tables().atInputPos() != 0; };

    QMenu *insertar = submenu(QStringLiteral("&Insertar"), "mnuTable_Insert");
    alPulsar(item(insertar, "mnuTable_Insert_Table", QStringLiteral("&Tabla...")),
        [this] { mostrarDialogoTabla(); });
    insertar->addSeparator();
    alPulsar(
        item(insertar, "mnuTable_Insert_Table_ColumnToTheLeft", QStringLiteral("Columna a la &izquierda")),
        [this, d] {
            // The can-insert test is evaluated when the item fires, not when the menu opened, and
            // comandoTabla runs the insertion only if it holds.
            comandoTabla(d->tables().canInsertColumn(), [d] { d->tables().insertColumn(Tx::InsertBefore); });
        });
    alPulsar(
        item(insertar, "mnuTable_Insert_Table_ColumnToTheRight", QStringLiteral("Columna a la &derecha")),
        [this, d] {
            comandoTabla(d->tables().canInsertColumn(), [d] { d->tables().insertColumn(Tx::InsertAfter); });
        });
    insertar->addSeparator();
    alPulsar(item(insertar, "mnuTable_Insert_Table_RowAbove", QStringLiteral("Fila &encima")), [this, d] {
        // A count of 1 inserts a single row, above or below the caret's row.
        comandoTabla(d->tables().canInsertLines(), [d] { d->tables().insertLines(Tx::InsertBefore, 1); });
    });
    alPulsar(item(insertar, "mnuTable_Insert_Table_RowBelow", QStringLiteral("&Fila debajo")), [this, d] {
        comandoTabla(d->tables().canInsertLines(), [d] { d->tables().insertLines(Tx::InsertAfter, 1); });
    });

    QMenu *borrar = submenu(QStringLiteral("&Borrar"), "mnuTable_Delete");
    alPulsar(item(borrar, "mnuTable_Delete_Table", QStringLiteral("&Tabla")),
        [this, d] { comandoTabla(d->tables().canDeleteLines(), [d] { SeleccionTabla::BorrarTabla(d); }); });
    alPulsar(item(borrar, "mnuTable_Delete_Column", QStringLiteral("&Columna")),
        [this, d] { comandoTabla(d->tables().canDeleteColumn(), [d] { d->tables().deleteColumn(); }); });
    alPulsar(item(borrar, "mnuTable_Delete_Rows", QStringLiteral("&Filas")),
        [this, d] { comandoTabla(d->tables().canDeleteLines(), [d] { d->tables().deleteLines(); }); });

    QMenu *seleccionar = submenu(QStringLiteral("&Seleccionar"), "mnuTable_Select");
    alPulsar(item(seleccionar, "mnuTable_Select_Table", QStringLiteral("&Tabla")),
        [this, d, enTabla] { comandoTabla(enTabla(), [d] { SeleccionTabla::SeleccionarTabla(d); }); });
    alPulsar(item(seleccionar, "mnuTable_Select_Row", QStringLiteral("&Fila")),
        [this, d, enTabla] { comandoTabla(enTabla(), [d] { SeleccionTabla::SeleccionarFila(d); }); });
    alPulsar(item(seleccionar, "mnuTable_Select_Cell", QStringLiteral("&Celda")),
        [this, d, enTabla] { comandoTabla(enTabla(), [d] { SeleccionTabla::SeleccionarCelda(d); }); });

    QAction *lineas = item(tabla, "mnuTable_GridLines", QStringLiteral("&Líneas de la cuadricula"));
    // casilla sets the item's initial check from the control's current grid-line setting.
    casilla(lineas, Tx->tableGridLines());
    // The click flips the control's setting. The check mark is set again from estadoMenu the next
    // time the menu opens.
    alPulsar(lineas, [this] { Tx->setTableGridLines(!Tx->tableGridLines()); });
    alPulsar(item(tabla, "mnuTable_Properties", QStringLiteral("&Propiedades...")),
        [this, enTabla] { comandoTabla(enTabla(), [this] { Tx->tableDialog(); }); });
    connect(tabla, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuTable_Click);
}

void frmTXEditorDoc::mnuTable_Click()
{
    // estadoMenu works out all the flags once per opening, so every item reflects the same caret
    // position.
    const SeleccionTabla::EstadoMenu estado = SeleccionTabla::estadoMenu(doc());
    auto set = [this](const char *name, bool on) { menuItem(QString::fromLatin1(name))->setEnabled(on); };
    marcar(menuItem(QStringLiteral("mnuTable_GridLines")), estado.gridLines);
    set("mnuTable_Insert_Table", estado.insertTable);
    set("mnuTable_Insert_Table_ColumnToTheLeft", estado.insertColumn);
    set("mnuTable_Insert_Table_ColumnToTheRight", estado.insertColumn);
    set("mnuTable_Insert_Table_RowAbove", estado.insertRow);
    set("mnuTable_Insert_Table_RowBelow", estado.insertRow);
    set("mnuTable_Delete", estado.deleteMenu);
    set("mnuTable_Delete_Table", estado.deleteRows);
    set("mnuTable_Delete_Rows", estado.deleteRows);
    set("mnuTable_Delete_Column", estado.deleteColumn);
    // The "Seleccionar" submenu, its three items and "Propiedades..." are all enabled only while
    // the caret is in a table.
    for (const char *name : {"mnuTable_Select", "mnuTable_Select_Table", "mnuTable_Select_Row",
             "mnuTable_Select_Cell", "mnuTable_Properties"})
        set(name, estado.inTable);
}

// The menu's items are set as it opens; by the time one runs, the caret may have left the table
// (a shortcut, a command from elsewhere): the user then learns why nothing changed.
void frmTXEditorDoc::comandoTabla(bool posible, const std::function<void()> &command)
{
    // When the operation is not possible, only the notice is shown and the command is not run.
    if (!posible) {
        Prompter::info(
            QStringLiteral("No se puede realizar esta operación de tabla en la posición del cursor."),
            QStringLiteral("Información"));
        return;
    }
    command();
}
