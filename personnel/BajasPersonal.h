#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

// The leave rule over the periods of the table bajas, for one day: a worker is on leave that day
// when at least one of their periods counts. A period with no end is open and counts whatever its
// start; a period with an end counts when it started on or before the day and ends on or after
// it, compared by day; a period with an end but no start never counts. DNIs match exactly but
// without regard to letter case, as every key does. Only the workers on leave are kept, so a
// whole grid asks one set, never the database, for each row. A period whose dates cannot be read
// gives no leave (a guess either way would be shown as fact), and its worker is kept apart so that
// the user can be told.
class BajasPersonal
{
public:
    struct Periodo
    {
        QDateTime inicio; // invalid: unset
        QDateTime fin; // invalid: unset (open period)
    };

    explicit BajasPersonal(const QDate &hoy)
        : m_hoy(hoy)
    {
    }

    static bool cuentaHoy(const Periodo &periodo, const QDate &hoy);

    void anyadir(const QString &dni, const Periodo &periodo);
    void anyadirIlegible(const QString &dni) { m_ilegibles.insert(dni.toCaseFolded()); }
    // esta_de_baja: whether the worker with that DNI is on leave on the day.
    bool deBaja(QString dni) const
    {
        return !m_deBaja.isEmpty() && m_deBaja.contains(std::move(dni).toCaseFolded());
    }
    // Whether a period of the worker with that DNI could not be read.
    bool ilegible(QString dni) const
    {
        return !m_ilegibles.isEmpty() && m_ilegibles.contains(std::move(dni).toCaseFolded());
    }

private:
    QDate m_hoy;
    QSet<QString> m_deBaja;
    QSet<QString> m_ilegibles;
};
