#pragma once

#include "platform/Progress.h"

#include <QList>
#include <QString>

// A progress that nobody watches: it keeps every step it is told and, when asked, answers "stop"
// at a chosen step, as a user pressing "Cancelar" then would.
class ProgresoGuion : public Progress
{
public:
    struct Paso
    {
        qint64 done;
        qint64 total;
        QString doing;
        int turns = 0; // breathe() told after it
    };

    // Cancels at step `cancelAt` (1 for the first); 0 never cancels.
    explicit ProgresoGuion(int cancelAt = 0)
        : m_cancelAt(cancelAt)
    {
    }

    bool advance(qint64 done, qint64 total, const QString &doing = QString()) override
    {
        if (m_canceled)
            return false;
        pasos.append({done, total, doing});
        if (m_cancelAt > 0 && pasos.size() >= m_cancelAt)
            m_canceled = true;
        return !m_canceled;
    }
    bool canceled() const override { return m_canceled; }
    // A turn of the windows within the last step: counted with it.
    bool breathe() override
    {
        if (!pasos.isEmpty())
            ++pasos.last().turns;
        return !m_canceled;
    }

    // The steps whose text starts with `prefix` (all of them for an empty one).
    QList<Paso> con(const QString &prefix) const
    {
        QList<Paso> found;
        for (const Paso &p : pasos) {
            if (p.doing.startsWith(prefix))
                found.append(p);
        }
        return found;
    }

    QList<Paso> pasos;

private:
    int m_cancelAt;
    bool m_canceled = false;
};
