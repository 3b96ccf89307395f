/*
 * Applies the leave rule to each period as it is added, keeping the case-folded DNIs of workers on
 * leave on m_hoy.
 */
#include "BajasPersonal.h"

bool BajasPersonal::cuentaHoy(const Periodo &periodo, const QDate &hoy)
{
    if (!periodo.fin.isValid())
        return true;
    if (!periodo.inicio.isValid())
        return false;
    // Both ends compare by day, so a period ending today at 08:00 counts for all of today.
    return periodo.inicio.date() <= hoy && periodo.fin.date() >= hoy;
}

void BajasPersonal::anyadir(const QString &dni, const Periodo &periodo)
{
    if (cuentaHoy(periodo, m_hoy))
        m_deBaja.insert(dni.toCaseFolded());
}
