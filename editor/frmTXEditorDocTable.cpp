// The "Tabla" menu: insert a table, insert and delete rows and columns, delete or select the
// table, a row or a cell, the grid lines and the table's properties.
#include "frmTXEditorDoc.h"

#include "editor/EditorTxCodes.h"
#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void frmTXEditorDoc::construirMenuTabla()
{
    QMenu *tabla = menuBar()->addMenu(QStringLiteral("&Tabla"));
    tabla->setObjectName(QStringLiteral("mnuTable"));
    TxDocument *d = doc();
    auto submenu = [&](const QString &caption, const char *name) {
        QMenu *m = tabla->addMenu(caption);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto enTabla = [this] { return doc()->tableAtInputPos() != 0; };

    QMenu *insertar = submenu(QStringLiteral("&Insertar"), "mnuTable_Insert");
    alPulsar(item(insertar, "mnuTable_Insert_Table", QStringLiteral("&Tabla...")),
        [this] { mostrarDialogoTabla(); });
    insertar->addSeparator();
    alPulsar(
        item(insertar, "mnuTable_Insert_Table_ColumnToTheLeft", QStringLiteral("Columna a la &izquierda")),
        [this, d] {
            comandoTabla(d->tableCanInsertColumn(), [d] { d->tableInsertColumn(EditorTx::TableBefore); });
        });
    alPulsar(
        item(insertar, "mnuTable_Insert_Table_ColumnToTheRight", QStringLiteral("Columna a la &derecha")),
        [this, d] {
            comandoTabla(d->tableCanInsertColumn(), [d] { d->tableInsertColumn(EditorTx::TableAfter); });
        });
    insertar->addSeparator();
    alPulsar(item(insertar, "mnuTable_Insert_Table_RowAbove", QStringLiteral("Fila &encima")), [this, d] {
        comandoTabla(d->tableCanInsertLines(), [d] { d->tableInsertLines(EditorTx::TableBefore, 1); });
    });
    alPulsar(item(insertar, "mnuTable_Insert_Table_RowBelow", QStringLiteral("&Fila debajo")), [this, d] {
        comandoTabla(d->tableCanInsertLines(), [d] { d->tableInsertLines(EditorTx::TableAfter, 1); });
    });

    QMenu *borrar = submenu(QStringLiteral("&Borrar"), "mnuTable_Delete");
    alPulsar(item(borrar, "mnuTable_Delete_Table", QStringLiteral("&Tabla")), [this, d] {
        comandoTabla(d->tableCanDeleteLines(), [this, d] {
            SeleccionarTabla(Tx);
            d->tableDeleteLines();
        });
    });
    alPulsar(item(borrar, "mnuTable_Delete_Column", QStringLiteral("&Columna")),
        [this, d] { comandoTabla(d->tableCanDeleteColumn(), [d] { d->tableDeleteColumn(); }); });
    alPulsar(item(borrar, "mnuTable_Delete_Rows", QStringLiteral("&Filas")),
        [this, d] { comandoTabla(d->tableCanDeleteLines(), [d] { d->tableDeleteLines(); }); });

    QMenu *seleccionar = submenu(QStringLiteral("&Seleccionar"), "mnuTable_Select");
    alPulsar(item(seleccionar, "mnuTable_Select_Table", QStringLiteral("&Tabla")),
        [this, enTabla] { comandoTabla(enTabla(), [this] { SeleccionarTabla(Tx); }); });
    alPulsar(item(seleccionar, "mnuTable_Select_Row", QStringLiteral("&Fila")),
        [this, enTabla] { comandoTabla(enTabla(), [this] { SeleccionarFila(Tx); }); });
    alPulsar(item(seleccionar, "mnuTable_Select_Cell", QStringLiteral("&Celda")),
        [this, enTabla] { comandoTabla(enTabla(), [this] { SeleccionarCelda(Tx); }); });

    QAction *lineas = item(tabla, "mnuTable_GridLines", QStringLiteral("&Líneas de la cuadricula"));
    casilla(lineas, Tx->tableGridLines());
    alPulsar(lineas, [this] { Tx->setTableGridLines(!Tx->tableGridLines()); });
    alPulsar(item(tabla, "mnuTable_Properties", QStringLiteral("&Propiedades...")),
        [this, enTabla] { comandoTabla(enTabla(), [this] { Tx->tableDialog(); }); });
    connect(tabla, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuTable_Click);
}

void frmTXEditorDoc::mnuTable_Click()
{
    const TxDocument *d = doc();
    const bool enTabla = d->tableAtInputPos() != 0;
    auto set = [this](const char *name, bool on) { menuItem(QString::fromLatin1(name))->setEnabled(on); };
    marcar(menuItem(QStringLiteral("mnuTable_GridLines")), Tx->tableGridLines());
    set("mnuTable_Insert_Table", d->tableCanInsert());
    set("mnuTable_Insert_Table_ColumnToTheLeft", d->tableCanInsertColumn());
    set("mnuTable_Insert_Table_ColumnToTheRight", d->tableCanInsertColumn());
    set("mnuTable_Insert_Table_RowAbove", d->tableCanInsertLines());
    set("mnuTable_Insert_Table_RowBelow", d->tableCanInsertLines());
    set("mnuTable_Delete", enTabla);
    set("mnuTable_Delete_Table", d->tableCanDeleteLines());
    set("mnuTable_Delete_Rows", d->tableCanDeleteLines());
    set("mnuTable_Delete_Column", d->tableCanDeleteColumn());
    for (const char *name : {"mnuTable_Select", "mnuTable_Select_Table", "mnuTable_Select_Row",
             "mnuTable_Select_Cell", "mnuTable_Properties"})
        set(name, enTabla);
}

// The menu's items are set as it opens; by the time one runs, the caret may have left the table
// (a shortcut, a command from elsewhere): the user then learns why nothing changed.
void frmTXEditorDoc::comandoTabla(bool posible, const std::function<void()> &command)
{
    if (!posible) {
        Prompter::info(
            QStringLiteral("No se puede realizar esta operación de tabla en la posición del cursor."),
            QStringLiteral("Información"));
        return;
    }
    command();
}

// Cell positions count from 1 and the selection from 0; each selection takes in the end mark of
// its last cell.
void frmTXEditorDoc::SeleccionarCelda(TxControl *txText)
{
    TxDocument *d = txText->document();
    int id = d->tableAtInputPos();
    int r = d->tableRowAtInputPos();
    int c = d->tableColAtInputPos();
    d->setSelStart(d->tableCellStart(id, r, c) - 1);
    id = d->tableAtInputPos();
    r = d->tableRowAtInputPos();
    c = d->tableColAtInputPos();
    d->setSelLength(d->tableCellLength(id, r, c) + 1);
}

void frmTXEditorDoc::SeleccionarFila(TxControl *txText)
{
    TxDocument *d = txText->document();
    int id = d->tableAtInputPos();
    int r = d->tableRowAtInputPos();
    d->setSelStart(d->tableCellStart(id, r, 1) - 1);
    id = d->tableAtInputPos();
    r = d->tableRowAtInputPos();
    const int n = d->tableColumns(id);
    d->setSelLength(d->tableCellStart(id, r, n) + d->tableCellLength(id, r, n) - d->selStart());
}

void frmTXEditorDoc::SeleccionarTabla(TxControl *txText)
{
    TxDocument *d = txText->document();
    int id = d->tableAtInputPos();
    d->setSelStart(d->tableCellStart(id, 1, 1) - 1);
    id = d->tableAtInputPos();
    const int rows = d->tableRows(id);
    const int columns = d->tableColumns(id);
    d->setSelLength(
        d->tableCellStart(id, rows, columns) + d->tableCellLength(id, rows, columns) - d->selStart());
}
