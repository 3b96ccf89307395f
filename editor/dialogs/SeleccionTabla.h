#pragma once

class TxDocument;

// The Table menu's selections, each reaching one character past the text of its last cell (that
// cell's end mark), and the states of the menu's items at the caret.
namespace SeleccionTabla {

// SeleccionarTabla, SeleccionarFila, SeleccionarCelda: false, selecting nothing, when the caret
// is in no table.
bool SeleccionarTabla(TxDocument *tx);
bool SeleccionarFila(TxDocument *tx);
bool SeleccionarCelda(TxDocument *tx);

// "&Borrar" > "&Tabla": every row of the table at the caret.
bool BorrarTabla(TxDocument *tx);

// What the Table menu shows each time it opens.
struct EstadoMenu
{
    bool gridLines = false; // check mark of mnuTable_GridLines
    bool insertTable = false; // mnuTable_Insert_Table
    bool insertColumn = false; // ColumnToTheLeft and ColumnToTheRight
    bool insertRow = false; // RowAbove and RowBelow
    bool deleteMenu = false; // mnuTable_Delete
    bool deleteRows = false; // mnuTable_Delete_Table and mnuTable_Delete_Rows
    bool deleteColumn = false; // mnuTable_Delete_Column
    bool inTable = false; // mnuTable_Select and its items, mnuTable_Properties
};
EstadoMenu estadoMenu(const TxDocument *tx);

} // namespace SeleccionTabla
