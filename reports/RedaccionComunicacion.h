#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QString>
#include <functional>
#include <memory>

class ReservaMemoria;

class TxDocument;

// The communication of one company, read whole before a line is written and then written in its
// order: the beginning (title, legal text, company block), the records one by one, each section's
// heading before its first, and the end (closing sentence, date line, signature block).
//
// Written in one go it is the whole report; written a few records at a time it lets the editor
// show the beginning while the rest is made elsewhere. A copy writes from where the original
// stands, on its own: what was read is shared, never read again.
class RedaccionComunicacion
{
public:
    // Reads the counts, the key lists and the registers; a failure carries the reason of the first
    // read that could not run, and then nothing has been written anywhere.
    static Resultado<RedaccionComunicacion> leer(const ContextoInforme &contexto, const QString &cif);

    // Records of every section, and how many are written; each record is one block.
    qint64 total() const;
    qint64 escritos() const { return m_escritos; }
    bool quedanRegistros() const;

    void escribirPrincipio(TxDocument &tx) const;
    // The next record, after its section's heading when it is the section's first.
    void escribirSiguiente(TxDocument &tx);
    // The records left, for as long as `seguir` answers true before each; every so many records
    // the memory is looked at again. The message when the rest would not fit, else empty.
    QString escribirRegistros(
        TxDocument &tx, const ReservaMemoria &reserva, const std::function<bool()> &seguir = {});
    // Whatever heading no record follows (a section whose list came out empty), then the end.
    void escribirFinal(TxDocument &tx);

    // The fixed legal text that opens the communication.
    static const QString &textoLegal();
    // The date line with `anyo` as its year: 113 characters for a year of four digits.
    static QString lineaFecha(int anyo);

    // How often, in records, the memory is looked at while they are written.
    static constexpr qint64 RegistrosEntreComprobaciones = 64;

private:
    struct Datos;
    explicit RedaccionComunicacion(std::shared_ptr<const Datos> datos);
    // The headings due before the next record (or the end), written once.
    void escribirEncabezadosPendientes(TxDocument &tx);

    std::shared_ptr<const Datos> m_datos;
    int m_seccion = 0; // of Datos::secciones
    qint64 m_enSeccion = 0; // records of that section written
    bool m_encabezadoEscrito = false;
    qint64 m_escritos = 0;
};
