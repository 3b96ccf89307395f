/*
 * Loads a grid row into a register's fields. m_cargando stays true for the whole load, so that
 * edit signals from the watched widgets do not count as the user's changes. The set of columns
 * changed is cleared on every load.
 */
#include "CamposMostrados.h"

#include "ValorControl.h"

#include <QScopedValueRollback>

CamposMostrados::CamposMostrados(QObject *parent)
    : QObject(parent)
{
}

void CamposMostrados::mostrar(const FlexGrid &grid, int r)
{
    // The rollback restores m_cargando on both returns.
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    m_tocados.clear();
    m_filaOculta = false;
    if (r > 0 && intentaMostrar(grid, r))
        return;
    m_filaOculta = r > 0;
    sinFila(r);
}

void CamposMostrados::vigilar(QWidget *w, const QString &columna)
{
    ValorControl::alEditar(w, this, [this, columna] { tocado(columna); });
}

void CamposMostrados::tocado(const QString &columna)
{
    if (!m_cargando)
        m_tocados.insert(columna);
}
