#pragma once

#include "RedaccionComunicacion.h"
#include "ReservaMemoria.h"
#include "platform/tx/TxDocumentJob.h"

#include <memory>

class EdicionAgrupada;
class QThread;
class TxDocument;

// The whole communication written into a document of its own, a few records per step, while the
// editor shows its beginning. It starts from a copy of the editor's document as it was before
// the beginning went in (page and default header included), so the finished document is the one
// the editor would have made writing it all at once.
//
// The whole report is one edit of that document from the first step to the last: every edit
// that closes makes Qt go over all the tables written so far. That close, the naming of the
// tables and the look for page breaks over the whole report happen once, on a thread of their
// own after the last record, while the window goes on repainting.
class TrabajoComunicacion : public TxDocumentJob
{
public:
    TrabajoComunicacion(RedaccionComunicacion redaccion, const TxDocument &origen, ReservaMemoria reserva);
    ~TrabajoComunicacion() override;

    QString title() const override;
    bool step(int budgetMs) override;
    qint64 done() const override { return m_redaccion.escritos(); }
    qint64 total() const override { return m_redaccion.total(); }
    QString error() const override { return m_error; }
    TxContent takeResult() override;
    void cancel() override;

    // The document being made; none once it was handed over or let go.
    const TxDocument *documento() const { return m_documento.get(); }

private:
    bool falla(const QString &motivo);
    // Hands the document and its open edit to a thread that closes the edit and takes the content.
    void cerrarAparte();
    // Waits up to `ms` for that thread; true once it is done.
    bool cerrado(int ms);
    // The job's end once the thread is done: its failure, if it failed, is the job's.
    bool terminar();

    RedaccionComunicacion m_redaccion;
    ReservaMemoria m_reserva;
    std::unique_ptr<TxDocument> m_documento;
    std::unique_ptr<EdicionAgrupada> m_edicion;
    std::unique_ptr<QThread> m_cierre;
    struct Cierre;
    std::shared_ptr<Cierre> m_cerrado; // what the closing thread handed back
    bool m_terminado = false;
    QString m_error;
};
