/*
 * Shows grid rows in a register's form and records which columns the user edited afterwards. While
 * mostrar runs, m_cargando blocks tocado, so changes from the display itself never count as edits.
 */
#include "FichaRegistro.h"

#include "ValorControl.h"

#include <QScopedValueRollback>

FichaRegistro::FichaRegistro(QObject *parent)
    : QObject(parent)
{
}

void FichaRegistro::mostrar(const FlexGrid &grid, int r)
{
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    m_tocados.clear();
    m_filaOculta = false;
    if (r > 0 && intentaMostrar(grid, r))
        return;
    // A positive row that could not be shown is flagged as hidden before sinFila handles it.
    m_filaOculta = r > 0;
    sinFila(r);
}

void FichaRegistro::vigilar(QWidget *w, const QString &columna)
{
    ValorControl::alEditar(w, this, [this, columna] { tocado(columna); });
}

void FichaRegistro::tocado(const QString &columna)
{
    if (!m_cargando)
        m_tocados.insert(columna);
}
