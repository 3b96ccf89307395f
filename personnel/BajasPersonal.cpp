#include "BajasPersonal.h"

bool BajasPersonal::cuentaHoy(const Periodo &periodo, const QDate &hoy)
{
    if (!periodo.fin.isValid())
        return true;
    if (!periodo.inicio.isValid())
        return false;
    return periodo.inicio.date() <= hoy && periodo.fin.date() >= hoy;
}

void BajasPersonal::anyadir(const QString &dni, const Periodo &periodo)
{
    m_periodos[dni.toCaseFolded()].push_back(periodo);
}

bool BajasPersonal::deBaja(const QString &dni, const QDate &hoy) const
{
    const auto it = m_periodos.constFind(dni.toCaseFolded());
    if (it == m_periodos.constEnd())
        return false;
    for (const Periodo &p : *it)
        if (cuentaHoy(p, hoy))
            return true;
    return false;
}
