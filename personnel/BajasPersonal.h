#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

// The leave periods of the table bajas, gathered by worker, and the leave rule: a worker is on
// leave today when at least one of their periods counts. A period with no end is open and counts
// whatever its start; a period with an end counts when it started on or before today and ends on
// or after today, compared by day; a period with an end but no start never counts. DNIs match
// exactly but without regard to letter case, as every key does.
class BajasPersonal
{
public:
    struct Periodo
    {
        QDateTime inicio; // invalid: unset
        QDateTime fin; // invalid: unset (open period)
    };

    static bool cuentaHoy(const Periodo &periodo, const QDate &hoy);

    void anyadir(const QString &dni, const Periodo &periodo);
    // esta_de_baja: whether the worker with that DNI is on leave on `hoy`.
    bool deBaja(const QString &dni, const QDate &hoy) const;

private:
    QHash<QString, std::vector<Periodo>> m_periodos;
};
