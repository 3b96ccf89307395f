#include "SeleccionTabla.h"

#include "platform/tx/TxDocument.h"

namespace SeleccionTabla {

// Cell starts count from 1 and the selection from 0, hence the - 1.
namespace {
bool seleccionar(TxDocument *tx, int fromRow, int fromColumn, int toRow, int toColumn)
{
    const int id = tx->tableAtInputPos();
    if (id == 0)
        return false;
    tx->setSelStart(tx->tableCellStart(id, fromRow, fromColumn) - 1);
    const int end = tx->tableCellStart(id, toRow, toColumn) + tx->tableCellLength(id, toRow, toColumn);
    tx->setSelLength(end - tx->selStart());
    return true;
}
} // namespace

bool SeleccionarCelda(TxDocument *tx)
{
    const int row = tx->tableRowAtInputPos();
    const int column = tx->tableColAtInputPos();
    return seleccionar(tx, row, column, row, column);
}

bool SeleccionarFila(TxDocument *tx)
{
    const int id = tx->tableAtInputPos();
    const int row = tx->tableRowAtInputPos();
    return id != 0 && seleccionar(tx, row, 1, row, tx->tableColumns(id));
}

bool SeleccionarTabla(TxDocument *tx)
{
    const int id = tx->tableAtInputPos();
    return id != 0 && seleccionar(tx, 1, 1, tx->tableRows(id), tx->tableColumns(id));
}

bool BorrarTabla(TxDocument *tx)
{
    if (!SeleccionarTabla(tx))
        return false;
    tx->tableDeleteLines();
    return true;
}

EstadoMenu estadoMenu(const TxDocument *tx)
{
    EstadoMenu m;
    m.gridLines = tx->tableGridLines();
    m.insertTable = tx->tableCanInsert();
    m.insertColumn = tx->tableCanInsertColumn();
    m.insertRow = tx->tableCanInsertLines();
    m.inTable = tx->tableAtInputPos() != 0;
    m.deleteMenu = m.inTable;
    m.deleteRows = tx->tableCanDeleteLines();
    m.deleteColumn = tx->tableCanDeleteColumn();
    return m;
}

} // namespace SeleccionTabla
