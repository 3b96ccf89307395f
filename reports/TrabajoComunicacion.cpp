#include "TrabajoComunicacion.h"

#include "EdicionAgrupada.h"
#include "platform/WorkAside.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <utility>

TrabajoComunicacion::TrabajoComunicacion(
    RedaccionComunicacion redaccion, const TxDocument &origen, ReservaMemoria reserva)
    : m_redaccion(std::move(redaccion))
    , m_reserva(std::move(reserva))
    , m_documento(std::make_unique<TxDocument>())
{
    std::shared_ptr<TxContent> copia = TxPager::copyContent(origen.content());
    // Nothing shows this document: a layout of its body would follow the writing for nothing,
    // and at the end of the one edit it would go over everything written.
    m_documento->keepBodyUnlaid(true);
    m_documento->adoptContent(std::move(*copia));
    // Nor is the writing ever undone (the editor takes the finished document without history):
    // its undo steps would hold a second copy of the report until the end.
    m_documento->setUndoRedoEnabled(false);
}

TrabajoComunicacion::~TrabajoComunicacion() { cancel(); }

QString TrabajoComunicacion::title() const { return QStringLiteral("Generando la comunicación..."); }

bool TrabajoComunicacion::falla(const QString &motivo)
{
    m_error = motivo;
    cancel();
    return false;
}

// What the closing thread hands back: the report, on the program's thread, or why it failed.
struct TrabajoComunicacion::Cierre
{
    std::unique_ptr<TxContent> hecho;
    QString fallo;
};

bool TrabajoComunicacion::step(int budgetMs)
{
    if (m_cierre) {
        if (!cerrado(budgetMs))
            return true;
        return terminar();
    }
    if (m_terminado || !m_documento)
        return false;
    QElapsedTimer reloj;
    reloj.start();
    if (!m_edicion) {
        const QString falta = m_reserva.comprobar(m_redaccion.total());
        if (!falta.isEmpty())
            return falla(falta);
        m_edicion = std::make_unique<EdicionAgrupada>(*m_documento);
        m_redaccion.escribirPrincipio(*m_documento);
    }
    const QString falta = m_redaccion.escribirRegistros(
        *m_documento, m_reserva, [&reloj, budgetMs] { return reloj.elapsed() < budgetMs; });
    if (!falta.isEmpty())
        return falla(falta);
    if (m_redaccion.quedanRegistros())
        return true;
    m_redaccion.escribirFinal(*m_documento);
    cerrarAparte();
    // A short report is closed within this step; a long one in the steps after.
    if (!cerrado(std::max<int>(0, budgetMs - int(reloj.elapsed()))))
        return true;
    return terminar();
}

bool TrabajoComunicacion::terminar()
{
    m_terminado = true;
    if (!m_cerrado->fallo.isEmpty()) {
        m_error = m_cerrado->fallo;
        m_cerrado.reset();
    }
    return false;
}

void TrabajoComunicacion::cerrarAparte()
{
    QThread *ventana = QThread::currentThread();
    m_cerrado = std::make_shared<Cierre>();
    TxDocument *doc = m_documento.get();
    // The thread owns the document and its edit from here, alone: both end there, whichever way
    // the threads run, and whether the close ends well or fails.
    m_cierre.reset(WorkAside::thread(
        WorkAside::ReportClose,
        [documento = std::shared_ptr<TxDocument>(std::move(m_documento)),
            edicion = std::shared_ptr<EdicionAgrupada>(std::move(m_edicion)), cierre = m_cerrado,
            ventana]() mutable {
            edicion.reset();
            auto hecho = std::make_unique<TxContent>(documento->takeContent());
            // What the editor would go over as it takes the report in is done here, off its thread.
            TxDocument::prepareContent(*hecho);
            WorkAside::step(WorkAside::ReportClose);
            hecho->moveToThread(ventana);
            cierre->hecho = std::move(hecho);
            documento.reset(); // with the empty parts it made, in the thread they were made in
        },
        [cierre = m_cerrado](const QString &mensaje, std::exception_ptr) { cierre->fallo = mensaje; }));
    doc->moveToThread(m_cierre.get());
    doc->content().moveToThread(m_cierre.get());
    m_cierre->start();
}

bool TrabajoComunicacion::cerrado(int ms)
{
    if (!m_cierre->wait(QDeadlineTimer(ms)))
        return false;
    m_cierre.reset();
    return true;
}

TxContent TrabajoComunicacion::takeResult()
{
    if (!m_terminado || !m_error.isEmpty() || !m_cerrado || !m_cerrado->hecho)
        return TxContent();
    TxContent hecho = std::move(*m_cerrado->hecho);
    m_cerrado.reset();
    return hecho;
}

void TrabajoComunicacion::cancel()
{
    // A close under way is let end (it owns the document), and what it took goes.
    if (m_cierre)
        cerrado(-1);
    m_cerrado.reset();
    // The document goes before its edit is closed: closing it would file every table written so
    // far, work thrown away with the document.
    m_documento.reset();
    m_edicion.reset();
}
