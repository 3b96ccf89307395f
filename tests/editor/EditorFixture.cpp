/*
 * Sets up an editor module over a private folder and test project, and puts test hooks in place of
 * the program's global hooks for modal runs, the print dialog and opening files with their
 * associated program; each hook is removed again when its owner is destroyed. It also provides
 * helpers to read and write whole files, fill the document with pages and count the pages of a PDF
 * file.
 */
#include "EditorFixture.h"

#include "platform/Launcher.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "tests/support/EsperaVentana.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

EditorFixture::EditorFixture()
{
    proyecto = std::make_unique<ProyectoDePrueba>();
    // The module reads the project through a callback each time it needs it, so `proyecto` must be
    // created before the module is.
    modulo = std::make_unique<MTXEditor>(folder.folder(), [this] { return proyecto.get(); });
}

EditorFixture::~EditorFixture()
{
    // Clears any modal runner a test installed, so the next test does not call a lambda bound to a
    // finished test's locals.
    frmTXEditorDoc::setModalRunner({});
    modulo.reset();
}

TxDocument *EditorFixture::doc() { return editor().Tx->document(); }

frmTXEditorDoc &EditorFixture::mostrada()
{
    frmTXEditorDoc &w = editor();
    w.show();
    // A window that is not exposed in time only logs a warning; the caller still gets the window.
    if (!QTest::qWaitForWindowExposed(&w, EsperaVentana::ms))
        qWarning("window not exposed");
    w.Tx->setFocus();
    QApplication::processEvents();
    return w;
}

QByteArray leer(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool escribir(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void EditorFixture::escribirPaginas(const QStringList &pages)
{
    TxDocument *d = doc();
    d->setSelStart(0);
    d->setSelLength(-1);
    // Pages are joined by a form feed and CRLF, so {"Uno", "Dos"} becomes "Uno\f\r\nDos".
    d->setSelText(pages.join(QStringLiteral("\f\r\n")));
}

int paginasPdf(const QString &path)
{
    QFile file(path);
    // Returns -1 for an unreadable file, so it is not mistaken for a PDF with 0 pages.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead stops "/Type /Pages" tree nodes from being counted; "/Type/Page" and "/Type
    // /Page" both match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

PrintScript::PrintScript()
{
    PrintPrompt::install([this](QPrinter &printer, PrintDialogRequest &request) {
        // Every request is recorded, including requests that are then declined.
        seen.append(request);
        if (!accept)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        // With "Todas" chosen, a range typed before stays in the dialog's fields.
        request.pageRange = pageRange;
        request.fromPage = fromPage;
        request.toPage = toPage;
        request.copies = copies;
        // The copy count goes both into the request and onto the printer.
        printer.setCopyCount(copies);
        return true;
    });
}

PrintScript::~PrintScript() { PrintPrompt::install({}); }

AperturasRegistradas::AperturasRegistradas()
{
    Launcher::Backend backend;
    backend.openWithAssociated = [this](const QString &file) {
        // The file is recorded and reported as opened, without starting any program.
        abiertos << file;
        return true;
    };
    Launcher::setBackend(backend);
}

AperturasRegistradas::~AperturasRegistradas() { Launcher::resetBackend(); }
