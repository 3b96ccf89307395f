#pragma once

class CProyecto;
class QString;

// The questions the user is asked around the project's file operations, and the messages of
// their failures: the window's side of CProyecto, which asks nothing itself. Each answers
// whether the operation was done; whatever went wrong has been shown.
class ControladorProyecto
{
public:
    explicit ControladorProyecto(CProyecto &proyecto)
        : m_proyecto(proyecto)
    {
    }

    bool nuevo();
    // Opens `fich` (nothing when it is empty): an older version is converted when the user
    // agrees, and a modified project is offered to be saved before it is replaced.
    bool abrir(const QString &fich);
    // Saves to the project's file, asking for one when it has none yet.
    bool guardar();
    // Asks for a file with the dialog titled `titulo` and saves there.
    bool guardarComo(const QString &titulo);
    // The question before the program ends with a modified project; false keeps it running.
    bool puedeCerrar();

private:
    // The question asked before a new or opened project replaces a modified one. False when
    // the operation must not go on (the user wanted to save and the save did not happen).
    bool preguntaGuardar();

    CProyecto &m_proyecto;
};
