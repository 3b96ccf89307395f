#pragma once

#include "platform/tx/TxDocumentJob.h"

#include <QTextCursor>
#include <QThread>
#include <functional>

// A job that writes one paragraph a step, taking its time: "Párrafo 1", "Párrafo 2"... It can
// fail at a given step, and it calls `alPaso` before each step so that a test may look at the
// screen or press "Cancelar" while it works.
class TrabajoPrueba : public TxDocumentJob
{
public:
    explicit TrabajoPrueba(int pasos, int msPorPaso = 5)
        : m_pasos(pasos)
        , m_ms(msPorPaso)
    {
    }

    QString title() const override { return QStringLiteral("Generando la comunicación..."); }
    bool step(int) override
    {
        if (alPaso)
            alPaso(m_hechos);
        if (m_hechos == fallaEn) {
            m_error = QStringLiteral("No hay memoria suficiente para terminar el informe.");
            return false;
        }
        QThread::msleep(m_ms);
        QTextCursor c(m_content.body.get());
        c.movePosition(QTextCursor::End);
        if (m_hechos > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Párrafo %1").arg(++m_hechos));
        return m_hechos < m_pasos;
    }
    qint64 done() const override { return m_hechos; }
    qint64 total() const override { return m_pasos; }
    QString error() const override { return m_error; }
    TxContent takeResult() override
    {
        ++entregas;
        return std::move(m_content);
    }
    void cancel() override { cancelado = true; }

    int fallaEn = -1;
    std::function<void(int hechos)> alPaso;
    bool cancelado = false;
    int entregas = 0;

private:
    TxContent m_content;
    int m_pasos;
    int m_ms;
    int m_hechos = 0;
    QString m_error;
};
