#pragma once

#include "AvisoInforme.h"
#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <optional>

class RedaccionComunicacion;
class ReservaMemoria;
class TxDocument;

// The contractor's or subcontractor's communication to the site's health-and-safety
// coordinator: a fixed legal text, the company's data, its workers, the documents it handed in,
// its machinery and auxiliary means, a date line and a signature block to fill in by hand.
class ComunicacionContratista
{
public:
    explicit ComunicacionContratista(ContextoInforme contexto);

    // `filasGrid` is the companies grid's row count, header included; `cif` the CIF in the
    // selected row, or nothing when no company row is selected (the header is never a CIF).
    // With no company it answers so and does nothing else; otherwise it writes the communication
    // into the editor and shows it modally. With the editor's mostrarMientras, only the
    // beginning is written there and the editor runs a job that makes the whole document.
    // A read that fails is answered for "Gestión de errores", a communication too large for
    // the memory left is refused with its own message, and a half-written document is never
    // shown. The window that asked for the communication shows what it answers.
    ResultadoInforme InformeComunicacion(int filasGrid, const std::optional<QString> &cif) const;

    // The body of the communication at the caret of `tx`; a failure, with its reason, when a count
    // or a list could not be read (nothing is written then) or the memory ran short (the document
    // then holds what was written up to that point).
    Resultado<> escribir(TxDocument &tx, const QString &cif) const;

private:
    static Resultado<> escribirDeUnaVez(
        TxDocument &tx, RedaccionComunicacion redaccion, const ReservaMemoria &reserva);

    ContextoInforme m_contexto;
};
