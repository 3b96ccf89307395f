#pragma once

#include "ComprobacionProyecto.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// The open site project: the project file behind the working database (if any), the name used
// in the save questions, the modified flag, and the two flags the document editor reads. It
// writes the main window's title through the sink it is given.
//
// The working database is made from the template when the project is created; a failed copy
// means there is no project at all, so construction goes through crear().
class CProyecto
{
public:
    using TitleSink = std::function<void(const QString &)>;

    static std::unique_ptr<CProyecto> crear(const ProgramFolder &folder, TitleSink titulo, QString *error);

    static const QString &versionActual(); // "Astrevia 2.1"
    static const QString &prefijoTitulo(); // "Ley 32/2006. Fendral Architecture. 2008"

    bool hojaapaisada = true;  // the editor opens a landscape page
    bool informe = false;      // the editor asks to save the report when it closes

    QString GetFichero() const { return m_fichero; }
    bool GetModificado() const { return m_modificado; }
    bool EstaModificado() const { return m_modificado; }
    void modificar();

    // Each answers whether it did what was asked; a refusal or failure has been shown already
    // and left the project as it was.
    bool AbrirFichero(const QString &fich);
    bool GuardarFicheroComo(const QString &fich);
    bool Guardar();
    bool Nuevo();
    QString ObtenerVersion(const QString &fichero) const;

    // A project file dialog ("Archivos de intercambio de datos", *.oto) with the given title,
    // starting in this project's folder (a new project: the user's documents folder).
    FileDialogRequest dialogoProyecto(FileDialogRequest::Kind kind, const QString &titulo) const;

    QString nombre() const { return m_nombre; }
    QString titulo() const;
    const ProgramFolder &carpeta() const { return m_folder; }

    // A file is a project database when SQLite can read it whole and it holds the companies
    // table. *motivo says why not.
    // *version receives the file's version text on the way ("" when it has none).
    static bool esArchivoProyecto(const QString &path, QString *motivo, QString *version = nullptr);

private:
    CProyecto(const ProgramFolder &folder, TitleSink titulo);

    void refrescaTitulo();
    // The question asked before a new or opened project replaces a modified one. False when
    // the operation must not go on (the user wanted to save and the save did not happen).
    bool preguntaGuardar();
    void convertir(const QString &fichero, const QString &version) const;
    void escribeVersion(const QString &fichero, const QString &texto) const;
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
