#pragma once

#include <QString>
#include <functional>
#include <utility>

class TxDocument;
class TxDocumentJob;

// What the reports need of the rest of the program: the project's two editor flags and the one
// shared editor window. The frame wires these to the project object and to the editor window;
// tests wire them to a document of their own and record the calls. A hook left empty does
// nothing (and an empty Tx means there is no editor to write into).
struct EditorInforme
{
    std::function<void(bool)> ponerInforme; // Proyecto.informe := value
    std::function<void(bool)> ponerHojaApaisada; // Proyecto.hojaapaisada := value
    // The editor's text control; its first use loads the editor window, whose own start-up
    // writes the default page header.
    std::function<TxDocument *()> Tx;
    // Shows the editor modally without an owner window and returns when the user closes it.
    std::function<void()> mostrarModal;
    // The same, while `job` makes the whole document: the editor shows at once what was written so
    // far, runs the job with its progress window and puts the finished document in its place (a
    // cancelled or failed job closes the editor). Returns when the user closes the window.
    std::function<void(TxDocumentJob &job)> mostrarMientras;
    // Unloads the editor window; nothing happens when it was never loaded.
    std::function<void()> descargar;

    // informe first, then hojaapaisada: the order every caller of the editor follows.
    void limpiarBanderas() const
    {
        if (ponerInforme)
            ponerInforme(false);
        if (ponerHojaApaisada)
            ponerHojaApaisada(false);
    }
    TxDocument *documento() const { return Tx ? Tx() : nullptr; }
    void mostrar() const
    {
        if (mostrarModal)
            mostrarModal();
    }
    void cerrar() const
    {
        if (descargar)
            descargar();
    }
};

// Everything a report routine works with: the working database it reads and the editor.
struct ContextoInforme
{
    ContextoInforme() = default;
    ContextoInforme(QString base, EditorInforme e, std::function<qint64()> memoria = {})
        : baseDatos(std::move(base))
        , editor(std::move(e))
        , memoriaDisponible(std::move(memoria))
    {
    }

    QString baseDatos;
    EditorInforme editor;
    // The bytes the machine can still give a long report; empty: the system's own figure.
    std::function<qint64()> memoriaDisponible;
};
