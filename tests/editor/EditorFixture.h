#pragma once

#include "editor/MTXEditor.h"
#include "editor/PrintPrompt.h"
#include "editor/ProyectoEditor.h"
#include "editor/frmTXEditorDoc.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class TxDocument;

// What the editor sees of a project: the file it was saved to.
struct ProyectoDePrueba : ProyectoEditor
{
    QString fichero;
    QString ficheroProyecto() const override { return fichero; }
};

// The editor as the program has it: a private program folder, a project and the owner of the
// shared window, with every message box and file dialog answered by the script.
struct EditorFixture
{
    TestFolder folder;
    ScriptedPrompter prompter;
    std::unique_ptr<ProyectoDePrueba> proyecto;
    std::unique_ptr<MTXEditor> modulo;

    EditorFixture();
    ~EditorFixture();
    frmTXEditorDoc &editor() { return modulo->editor(); }
    // The window shown, with the keys going to its text control.
    frmTXEditorDoc &mostrada();
    TxDocument *doc();
    // Replaces the body with these paragraphs, each page after the first begun by a form feed.
    void escribirPaginas(const QStringList &pages);
};

// The files the program hands to the program associated with them, recorded instead of opened;
// installed for its lifetime.
struct AperturasRegistradas
{
    QStringList abiertos;

    AperturasRegistradas();
    ~AperturasRegistradas();
};

// A file's bytes (none when it cannot be read), and bytes written whole to a file.
QByteArray leer(const QString &path);
bool escribir(const QString &path, const QByteArray &bytes);

// The pages of a PDF file, as its page objects count them.
int paginasPdf(const QString &path);

// A print dialog that prints to a PDF file and answers as asked: every page or a range, and
// copies. It records the request it was shown; installed for its lifetime.
struct PrintScript
{
    QString output; // the PDF file the printer writes
    bool accept = true;
    bool pageRange = false;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    QList<PrintDialogRequest> seen;

    PrintScript();
    ~PrintScript();
};
