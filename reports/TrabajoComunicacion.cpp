#include "TrabajoComunicacion.h"

#include "EdicionAgrupada.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"

#include <QElapsedTimer>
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
    m_documento->part(TxDocument::Body)->setUndoRedoEnabled(false);
}

TrabajoComunicacion::~TrabajoComunicacion() { cancel(); }

QString TrabajoComunicacion::title() const { return QStringLiteral("Generando la comunicación..."); }

bool TrabajoComunicacion::falla(const QString &motivo)
{
    m_error = motivo;
    cancel();
    return false;
}

bool TrabajoComunicacion::step(int budgetMs)
{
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
    m_edicion.reset();
    m_terminado = true;
    return false;
}

TxContent TrabajoComunicacion::takeResult()
{
    if (!m_terminado || !m_error.isEmpty() || !m_documento)
        return TxContent();
    TxContent hecho = m_documento->takeContent();
    m_documento.reset();
    return hecho;
}

void TrabajoComunicacion::cancel()
{
    // The document goes before its edit is closed: closing it would file every table written so
    // far, work thrown away with the document.
    m_documento.reset();
    m_edicion.reset();
}
