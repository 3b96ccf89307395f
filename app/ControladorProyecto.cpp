/*
 * Takes each file operation of the project through the user's answers. A modified project is
 * offered to be saved first, and only a Yes saves it; a No drops the changes. Every failed
 * Resultado from CProyecto is shown in an error box by hecho, and each method answers whether its
 * operation went through. Opening follows a fixed order: the file's check, the conversion of an
 * older version once the user accepts it, the save question, the load, and last the notice of a
 * recovered half-finished save.
 */
#include "ControladorProyecto.h"

#include "CProyecto.h"
#include "platform/Prompter.h"

namespace {

// Shared by the save question before a replacement and the one before closing.
const QString kTituloGuardar = QStringLiteral("Guardar cambios");

// Shows why an operation failed; answers whether it was done.
bool hecho(const Resultado<> &r)
{
    if (!r)
        Prompter::errorBox(r.error());
    return r.ok();
}

} // namespace

bool ControladorProyecto::preguntaGuardar()
{
    // An unmodified project is replaced or closed without asking anything.
    if (!m_proyecto.GetModificado())
        return true;
    const QString texto = m_proyecto.GetFichero().isEmpty()
        ? QStringLiteral("El Proyecto no ha sido guardado. Desea guardar los cambios?")
        : QStringLiteral("El proyecto ") + m_proyecto.nombre()
            + QStringLiteral(" no ha sido guardado. ¿Desea guardar los cambios?");
    // A No or a closed box lets the operation go on and drops the unsaved changes.
    if (Prompter::ask(Prompter::Question, kTituloGuardar, texto, Prompter::Yes | Prompter::No)
        != Prompter::Yes)
        return true;
    // Only a save that did not happen stops the operation.
    return guardar();
}

bool ControladorProyecto::nuevo() { return preguntaGuardar() && hecho(m_proyecto.Nuevo()); }

bool ControladorProyecto::abrir(const QString &fich)
{
    if (fich.isEmpty())
        return false;
    // The file is checked before anything else, so a file that fails is refused before the user is
    // asked to save the current project.
    const auto revision = m_proyecto.revisarApertura(fich);
    if (!revision) {
        Prompter::errorBox(revision.error());
        return false;
    }
    // An older file is converted first; the save question then comes only for a file that can
    // really be loaded.
    if (revision->antigua) {
        const QString pregunta = QStringLiteral("El archivo: ") + fich
            + QStringLiteral(" pertenece a una antigua versión de la aplicación ")
            + QStringLiteral(
                "y no se puede continuar con su carga.¿Desea convertir el archivo a la nueva versión "
                "para poder cargarlo?");
        if (Prompter::ask(Prompter::Question, QStringLiteral("Convertir versión"), pregunta,
                Prompter::Yes | Prompter::No)
            != Prompter::Yes)
            return false;
        if (!hecho(m_proyecto.convertirVersion(fich, *revision)))
            return false;
    }
    if (!preguntaGuardar() || !hecho(m_proyecto.cargar(fich, *revision)))
        return false;
    // A non-empty diario means the load came from a copy into which SQLite played back the journal
    // of an unfinished save.
    if (!revision->diario.isEmpty())
        Prompter::current().message(Prompter::Exclamation, QString(),
            QStringLiteral(
                "El archivo %1 quedó a medio guardar: un guardado no terminó y dejó a su lado su diario "
                "de reversión («%2»). Se ha abierto tal como estaba antes de ese guardado, recuperado "
                "por SQLite en una copia aparte; el archivo no se ha modificado. Guárdelo para dejarlo "
                "así.")
                .arg(fich, revision->diario),
            Prompter::Ok);
    return true;
}

bool ControladorProyecto::guardar()
{
    if (m_proyecto.GetFichero().isEmpty())
        return guardarComo(QStringLiteral("Guardar datos intercambio"));
    return hecho(m_proyecto.Guardar());
}

bool ControladorProyecto::guardarComo(const QString &titulo)
{
    const QString fich
        = Prompter::current().fileName(m_proyecto.dialogoProyecto(FileDialogRequest::Save, titulo));
    // The dialog may move the working folder; it goes back whether or not a file was chosen.
    m_proyecto.carpeta().restoreCurrent();
    // An empty name means the dialog was cancelled, and nothing is saved.
    return !fich.isEmpty() && hecho(m_proyecto.GuardarFicheroComo(fich));
}

bool ControladorProyecto::puedeCerrar()
{
    if (!m_proyecto.GetModificado())
        return true;
    const QString fichero = m_proyecto.GetFichero();
    const QString texto = fichero.isEmpty()
        ? QStringLiteral("El Proyecto no ha sido guardado. Desea guardar los cambios?")
        : QStringLiteral("El Proyecto ") + fichero
            + QStringLiteral(" no ha sido guardado. Desea guardar los cambios?");
    const int answer = Prompter::ask(
        Prompter::Question, kTituloGuardar, texto, Prompter::Yes | Prompter::No | Prompter::Cancel);
    // Cancel keeps the program running and the project untouched.
    if (answer == Prompter::Cancel)
        return false;
    if (answer == Prompter::Yes) {
        // The modified flag, not guardar's answer, decides: a cancelled or failed save leaves it
        // raised and keeps the program running.
        guardar();
        if (m_proyecto.GetModificado())
            return false;
    }
    return true;
}
