/*
 * Selects a cell, a row or the whole table at the caret by turning cell positions into a selection
 * start and length, and gathers the Table menu's states from the control's table queries.
 * BorrarTabla first selects the table and then deletes the selected rows.
 */
#include "SeleccionTabla.h"

#include "platform/tx/TxDocument.h"

namespace SeleccionTabla {

// Cell starts count from 1 and the selection from 0, hence the - 1.
namespace {
bool seleccionar(TxDocument *tx, int fromRow, int fromColumn, int toRow, int toColumn)
{
    const int id = tx->tables().atInputPos();
    // An id of 0 means the caret is in no table.
    if (id == 0)
        return false;
    tx->setSelStart(tx->tables().cellStart(id, fromRow, fromColumn) - 1);
    // Example: a single cell starting at 1 with length 3 gives start 0 and length 4, which is its
    // three characters plus the end mark.
    const int end
        = tx->tables().cellStart(id, toRow, toColumn) + tx->tables().cellLength(id, toRow, toColumn);
    tx->setSelLength(end - tx->selStart());
    return true;
}
} // namespace

bool SeleccionarCelda(TxDocument *tx)
{
    const int row = tx->tables().rowAtInputPos();
    const int column = tx->tables().colAtInputPos();
    return seleccionar(tx, row, column, row, column);
}

bool SeleccionarFila(TxDocument *tx)
{
    const int id = tx->tables().atInputPos();
    const int row = tx->tables().rowAtInputPos();
    // The id is checked here as well, before columns(id) is asked of a table that is not there.
    return id != 0 && seleccionar(tx, row, 1, row, tx->tables().columns(id));
}

bool SeleccionarTabla(TxDocument *tx)
{
    const int id = tx->tables().atInputPos();
    return id != 0 && seleccionar(tx, 1, 1, tx->tables().rows(id), tx->tables().columns(id));
}

bool BorrarTabla(TxDocument *tx)
{
    if (!SeleccionarTabla(tx))
        return false;
    tx->tables().deleteLines();
    return true;
}

EstadoMenu estadoMenu(const TxDocument *tx)
{
    EstadoMenu m;
    m.gridLines = tx->tables().gridLines();
    m.insertTable = tx->tables().canInsert();
    m.insertColumn = tx->tables().canInsertColumn();
    m.insertRow = tx->tables().canInsertLines();
    m.inTable = tx->tables().atInputPos() != 0;
    m.deleteMenu = m.inTable;
    m.deleteRows = tx->tables().canDeleteLines();
    m.deleteColumn = tx->tables().canDeleteColumn();
    return m;
}

} // namespace SeleccionTabla
