#include "ComunicacionContratista.h"

#include "EdicionAgrupada.h"
#include "FichaInforme.h"
#include "RedaccionComunicacion.h"
#include "ReservaMemoria.h"
#include "TrabajoComunicacion.h"
#include "platform/tx/TxDocument.h"

#include <QTextDocument>
#include <memory>
#include <utility>

namespace {

// About three pages of the communication's blocks and tables: the editor has its first two pages
// whole to show while the job makes the rest.
constexpr int BloquesDelPrincipio = 300;

} // namespace

ComunicacionContratista::ComunicacionContratista(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

Resultado<> ComunicacionContratista::escribir(TxDocument &tx, const QString &cif) const
{
    Resultado<RedaccionComunicacion> redaccion = RedaccionComunicacion::leer(m_contexto, cif);
    if (!redaccion)
        return Resultado<>::fallo(redaccion.error());
    return escribirDeUnaVez(tx, *redaccion, ReservaMemoria(m_contexto.memoriaDisponible));
}

Resultado<> ComunicacionContratista::escribirDeUnaVez(
    TxDocument &tx, RedaccionComunicacion redaccion, const ReservaMemoria &reserva)
{
    const EdicionAgrupada grupo(tx);
    redaccion.escribirPrincipio(tx);
    const QString falta = redaccion.escribirRegistros(tx, reserva);
    if (!falta.isEmpty())
        return Resultado<>::fallo(falta);
    redaccion.escribirFinal(tx);
    return Hecho {};
}

ResultadoInforme ComunicacionContratista::InformeComunicacion(
    int filasGrid, const std::optional<QString> &cif) const
{
    if (filasGrid < 2)
        return AvisoInforme::informacion(
            QStringLiteral("Debe de dar de alta alguna empresa para poder generar el informe"));
    if (!cif)
        return AvisoInforme::informacion(QStringLiteral("Debe de introducir un elemento"));
    const EditorInforme &editor = m_contexto.editor;
    QString errorDeLectura; // shown under "Gestión de errores"
    QString fallo; // shown as it is
    bool cancelado = false; // by the user, while the records were read: nothing to tell
    const Resultado<> sinExcepcion = FichaInforme::protegido([&] {
        TxDocument *tx = editor.documento();
        if (!tx)
            return;
        FichaInforme::paginaA4Vertical(*tx);
        // Thousands of records take long enough to read for the screen to stop: they are read on
        // a thread of their own while it repaints.
        std::optional<Resultado<RedaccionComunicacion>> leida;
        if (!editor.enOtroHilo(QStringLiteral("Leyendo los registros de la empresa..."),
                [&] { leida = RedaccionComunicacion::leer(m_contexto, *cif); })) {
            cancelado = true;
            return;
        }
        const Resultado<RedaccionComunicacion> &redaccion = *leida;
        if (!redaccion) {
            errorDeLectura = redaccion.error();
            return;
        }
        const ReservaMemoria reserva(m_contexto.memoriaDisponible);
        fallo = reserva.comprobar(redaccion->total());
        if (!fallo.isEmpty())
            return;
        if (!editor.mostrarMientras) {
            const Resultado<> hecho = escribirDeUnaVez(*tx, *redaccion, reserva);
            fallo = hecho.error();
            if (hecho)
                editor.mostrar();
            return;
        }
        // The job starts from the editor's document as it is before the beginning goes in.
        auto trabajo = std::make_unique<TrabajoComunicacion>(*redaccion, *tx, reserva);
        RedaccionComunicacion principio = *redaccion;
        {
            const EdicionAgrupada grupo(*tx);
            principio.escribirPrincipio(*tx);
            const QTextDocument &cuerpo = *tx->part(TxDocument::Body);
            fallo = principio.escribirRegistros(
                *tx, reserva, [&cuerpo] { return cuerpo.blockCount() < BloquesDelPrincipio; });
            if (!fallo.isEmpty())
                return;
            if (!principio.quedanRegistros()) {
                // It all fitted in the beginning: nothing is left for the job to make.
                principio.escribirFinal(*tx);
                trabajo.reset();
            }
        }
        if (trabajo)
            editor.mostrarMientras(*trabajo, EditorInforme::opciones());
        else
            editor.mostrar();
    });
    if (sinExcepcion && errorDeLectura.isEmpty() && fallo.isEmpty()) {
        if (cancelado)
            editor.cerrar();
        return std::nullopt;
    }
    // Only a failure that came out of the steps is worded for "Gestión de errores"; a refusal
    // for want of memory is told as it is.
    Resultado<> hasta = sinExcepcion;
    if (!errorDeLectura.isEmpty())
        hasta = Resultado<>::fallo(FichaInforme::falloDelInforme(errorDeLectura));
    const Resultado<> cerrado = FichaInforme::protegido([&] { editor.cerrar(); });
    if (hasta)
        return AvisoInforme::critico(cerrado ? fallo : fallo + QLatin1Char('\n') + cerrado.error());
    return AvisoInforme::gestionDeErrores(FichaInforme::primerFallo(hasta, cerrado).error());
}
