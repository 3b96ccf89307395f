#pragma once

#include "ComprobacionProyecto.h"
#include "editor/ProyectoEditor.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "registers/Resultado.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTemporaryDir;

// The open site project: the project file behind the working database (if any), the name used
// in the save questions and the modified flag; the document editor reads its file. It writes the
// main window's title through the sink it is given.
//
// It asks nothing: each file operation answers its outcome, with the reason of a refusal in
// the words the user is shown, and the window's ControladorProyecto asks the questions around
// them.
//
// The working database is made from the template when the project is created; a failed copy
// means there is no project at all, so construction goes through crear().
class CProyecto : public ProyectoEditor
{
public:
    using TitleSink = std::function<void(const QString &)>;

    static std::unique_ptr<CProyecto> crear(const ProgramFolder &folder, TitleSink titulo, QString *error);

    static const QString &versionActual(); // "Astrevia 2.1"
    static const QString &prefijoTitulo(); // "Ley 32/2006. Fendral Architecture. 2008"

    // What opening a file takes: whether it is of an older version, to be converted first, and
    // where its data is read from: the file itself, or a private copy of it rolled back when a
    // save into it did not finish.
    struct Apertura
    {
        bool antigua = false;
        QString version;
        QString origen;
        // The journal beside the file that the copy was rolled back with; empty when none was.
        QString diario;
        std::shared_ptr<QTemporaryDir> copia;
    };

    QString GetFichero() const { return m_fichero; }
    QString ficheroProyecto() const override { return m_fichero; }
    bool GetModificado() const { return m_modificado; }
    void modificar();

    // Each leaves the project as it was when it fails.
    //
    // Opening is in three steps: revisarApertura checks the file and says whether it needs a
    // conversion, convertirVersion brings an older file up to date in place (or its private copy),
    // and cargar makes it the project. A project recovered from an interrupted save opens
    // modified: the file itself still holds the half-written save until the project is saved.
    Resultado<Apertura> revisarApertura(const QString &fich);
    Resultado<> convertirVersion(const QString &fich, const Apertura &apertura);
    Resultado<> cargar(const QString &fich, const Apertura &apertura);
    // Copies the working database over the project's own file, which must be named already.
    // SQLite's quick check runs on it first: a damaged copy is not written.
    Resultado<> Guardar();
    Resultado<> GuardarFicheroComo(const QString &fich);
    // A new project: the working database made afresh from the template.
    Resultado<> Nuevo();
    QString ObtenerVersion(const QString &fichero) const;

    // A project file dialog ("Archivos de intercambio de datos", *.oto) with the given title,
    // starting in this project's folder (a new project: the user's documents folder).
    FileDialogRequest dialogoProyecto(FileDialogRequest::Kind kind, const QString &titulo) const;

    QString nombre() const { return m_nombre; }
    QString titulo() const;
    const ProgramFolder &carpeta() const { return m_folder; }

    // A file is a project database when it is a regular file, SQLite can read it whole and it
    // holds the companies table. *motivo says why not.
    static bool esArchivoProyecto(const QString &path, QString *motivo);

private:
    CProyecto(const ProgramFolder &folder, TitleSink titulo);

    void refrescaTitulo();
    void convertir(const QString &fichero, const QString &version) const;
    void escribeVersion(const QString &fichero, const QString &texto) const;
    // Writes the working database over `fich`, once SQLite's quick check finds it whole.
    Resultado<> escribir(const QString &fich);
    bool esArchivoDelPrograma(const QString &path) const;
    // What every opened file is checked against, read from the template on the first open: the
    // template is only ever copied while the program runs.
    const ComprobacionProyecto &comprobacion();

    ProgramFolder m_folder;
    TitleSink m_titulo;
    QString m_fichero;
    QString m_nombre;
    bool m_modificado = false;
    std::optional<ComprobacionProyecto> m_comprobacion;
};
