#pragma once

#include "platform/tx/TxDocument.h"
#include "platform/tx/TxDocumentJob.h"
#include "reports/EditorInforme.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// The editor's road for a long document, as a test plays it: the window "shows" what the report
// wrote into the editor's document so far, runs the job step by step and, when it ends well,
// puts the job's document in place of that beginning. A test may cancel it after some steps.
struct EditorConTrabajo
{
    int presupuestoMs = 1; // per step: small, so that even a short report takes several
    int cancelarTrasPasos = -1; // the user presses "Cancelar" after this many steps; -1 never
    // Or after the first step that leaves the job going with this answering true.
    std::function<bool(const TxDocumentJob &)> cancelarCuando;
    // What the editor's document held when the window came up, and after the job.
    QString textoAlPrincipio;
    QList<QPair<qint64, qint64>> avance; // done, total after each step
    QString error; // the job's failure, as the window would show it
    bool cancelado = false;
    bool recibido = false; // the job's document took the beginning's place
    // Asked after each step, while the job lives (e.g. what it still holds).
    std::function<void(TxDocumentJob &)> trasCadaPaso;

    // Wires the road into `editor`, whose Tx hook gives the editor's document.
    void instalar(EditorInforme &editor)
    {
        editor.mostrarMientras = [this, &editor](TxDocumentJob &job, const OpcionesEditor &) {
            TxDocument *tx = editor.documento();
            textoAlPrincipio = tx->text();
            int pasos = 0;
            bool sigue = true;
            while (sigue) {
                sigue = job.step(presupuestoMs);
                avance.append({job.done(), job.total()});
                if (trasCadaPaso)
                    trasCadaPaso(job);
                if (sigue && (++pasos == cancelarTrasPasos || (cancelarCuando && cancelarCuando(job)))) {
                    job.cancel();
                    cancelado = true;
                    return;
                }
            }
            error = job.error();
            if (!error.isEmpty()) {
                job.cancel();
                return;
            }
            tx->adoptContent(job.takeResult());
            recibido = true;
        };
    }
};
