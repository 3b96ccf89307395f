#pragma once

#include "editor/OpcionesEditor.h"

#include <QString>
#include <functional>
#include <utility>

class TxDocument;
class TxDocumentJob;

// What the reports need of the rest of the program: the one shared editor window. The frame wires
// these to the editor window; tests wire them to a document of their own and record the calls. A
// hook left empty does nothing (and an empty Tx means there is no editor to write into). Every
// report loads and shows the editor with the same options: an A4 portrait page, and no question
// about storing the report when the window closes.
struct EditorInforme
{
    // The editor's text control; its first use loads the editor window with the options given,
    // whose own start-up writes the default page header.
    std::function<TxDocument *(const OpcionesEditor &)> Tx;
    // Shows the editor modally with the options given, without an owner window, and returns when
    // the user closes it.
    std::function<void(const OpcionesEditor &)> mostrarModal;
    // The same, while `job` makes the whole document: the editor shows at once what was written so
    // far, runs the job with its progress window and puts the finished document in its place (a
    // cancelled or failed job closes the editor). Returns when the user closes the window.
    std::function<void(TxDocumentJob &job, const OpcionesEditor &)> mostrarMientras;
    // Unloads the editor window; nothing happens when it was never loaded.
    std::function<void()> descargar;
    // Runs `trabajo` on a thread of its own while the windows go on repainting, under a progress
    // window saying `que` when it takes long; false when the user cancelled it meanwhile (it still
    // ran to its end). For a long read of the database. Empty: the work runs in place.
    std::function<bool(const QString &que, const std::function<void()> &trabajo)> aparte;

    // The options every report gives the editor.
    static OpcionesEditor opciones() { return OpcionesEditor {}; }
    TxDocument *documento() const { return Tx ? Tx(opciones()) : nullptr; }
    void mostrar() const
    {
        if (mostrarModal)
            mostrarModal(opciones());
    }
    bool enOtroHilo(const QString &que, const std::function<void()> &trabajo) const
    {
        if (!aparte) {
            trabajo();
            return true;
        }
        return aparte(que, trabajo);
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
