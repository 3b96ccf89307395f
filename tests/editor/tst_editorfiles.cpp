/*
 * Tests how the text editor window reads and writes files: choosing a format from a file name,
 * exporting to several formats and opening the result again, opening quoted paths, a failed open,
 * inserting a file at the caret, and writing or previewing PDFs. Each test builds an
 * EditorFixture, scripts the file dialog's answer through a prompter, triggers a menu item,
 * toolbar button or FileOpenProc, then checks the dialogs asked for, the messages shown and the
 * document text. init installs a launcher backend that only records the files it is asked to open,
 * so preview tests read m_opened, and cleanup removes it after each test. All tests write their
 * files into the one temporary folder m_dir.
 */
#include "EditorFixture.h"

#include "tests/editor_dialogs/DialogoDePrueba.h"

#include "editor/dialogs/frmTableDlg.h"
#include "platform/Launcher.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "tests/support/GrupoRtf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <algorithm>

namespace {

// Only the direct children of the part's root frame are looked at, so a table nested inside
// another frame is not found.
bool tieneTabla(const QTextDocument *part)
{
    const QList<QTextFrame *> frames = part->rootFrame()->childFrames();
    return std::any_of(
        frames.begin(), frames.end(), [](QTextFrame *f) { return qobject_cast<QTextTable *>(f); });
}

// Bold at a position of the body.
bool negritaEn(TxDocument *d, int position)
{
    QTextCursor c(d->part(TxDocument::Body)->firstBlock());
    // A cursor's character format is that of the character just before it, hence the +1: position
    // 0 puts the cursor at 1 and reads the first character of the body.
    c.setPosition(position + 1);
    // Weights heavier than Bold count as bold too.
    return c.charFormat().fontWeight() >= QFont::Bold;
}

// A file dialog answered as the user would, after which the text control reports an error of
// its own, as it does for a document too long for a PDF.
class ErrorAfterDialog : public ScriptedPrompter
{
public:
    ErrorAfterDialog(TxDocument *doc, TxDocument::Error number)
        : m_doc(doc)
        , m_number(number)
    {
    }
    // The base class picks the answer first; the error is raised before the chosen name reaches
    // the caller, so it is already set when the export that asked for the name goes on. The data
    // rows with no error still pass through here with their "none" value.
    QString fileName(const FileDialogRequest &request) override
    {
        const QString chosen = ScriptedPrompter::fileName(request);
        m_doc->raiseError(m_number);
        return chosen;
    }

private:
    // Not deleted here: the document must outlive this prompter.
    TxDocument *m_doc;
    TxDocument::Error m_number;
};

// Sheet A of the site records emptied, "Hola mundo" typed on a line of its own and a 2 x 2 table
// inserted through "Tabla > Insertar > Tabla...", as the user does it in the window.
void tablaEnHojaVaciada(frmTXEditorDoc &w)
{
    // Keys go to the page view so the edit runs through the same handling as the user's typing.
    TxPageView *view = w.Tx->view();
    view->setFocus();
    // Ctrl+A followed by Delete empties the whole sheet, so "Hola mundo" becomes its first
    // paragraph and the table goes on the line after it.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClicks(view, QStringLiteral("Hola mundo"));
    QTest::keyClick(view, Qt::Key_Return);
    // The handler is registered before the menu item is triggered, because the table dialog opens
    // inside trigger() and must find its answers already waiting.
    DialogoDePrueba::alAbrir<frmTableDlg>([](frmTableDlg *d) {
        DialogoDePrueba::escribirEnLista(d, "cboRows", QStringLiteral("2"));
        DialogoDePrueba::escribirEnLista(d, "cboColumns", QStringLiteral("2"));
        DialogoDePrueba::pulsar(d, "btnOK");
    });
    w.menuItem(QStringLiteral("mnuTable_Insert_Table"))->trigger();
    DialogoEditor::setEjecutor({});
}

} // namespace

class TestEditorFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formatFromFileName_data();
    void formatFromFileName();
    void exportThenOpen_data();
    void exportThenOpen();
    void exportForOtherWordProcessors_data();
    void exportForOtherWordProcessors();
    void quotedPath_data();
    void quotedPath();
    void failedOpenKeepsTheDocument();
    void openDialogAndCancel();
    void insertFileAtCaret_data();
    void insertFileAtCaret();
    void pdfExport_data();
    void pdfExport();
    void pdfPreview_data();
    void pdfPreview();
    void pdfPreviewOutsideAReadOnlyProgramFolder_data();
    void pdfPreviewOutsideAReadOnlyProgramFolder();
    void pdfOfTheDocumentAsItStands_data();
    void pdfOfTheDocumentAsItStands();

private:
    // One folder for the whole test object, removed when the object is destroyed; files written by
    // one test or data row are still there for the next, which is why the PDF tests remove their
    // output before writing it.
    QTemporaryDir m_dir;
    // Files handed to the launcher, in order; cleared in init before each test.
    QStringList m_opened;
};

void TestEditorFiles::init()
{
    m_opened.clear();
    Launcher::Backend backend;
    // Answers true so the editor takes the open as done, while nothing is actually launched.
    backend.openWithAssociated = [this](const QString &file) {
        m_opened << file;
        return true;
    };
    Launcher::setBackend(backend);
}

// Removes the recording backend so it does not outlive the test that captured this object's list.
void TestEditorFiles::cleanup() { Launcher::resetBackend(); }

void TestEditorFiles::formatFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TxCodecs::Format>("format");
    // The rows cover endings in any letter case, a full path in front of the name and names with
    // no dot at all.
    QTest::newRow("txm") << "acta.txm" << TxCodecs::Txm;
    QTest::newRow("TXM capitals") << "/ruta/ACTA.TXM" << TxCodecs::Txm;
    QTest::newRow("rtf") << "carta.Rtf" << TxCodecs::Rtf;
    QTest::newRow("html") << "pagina.html" << TxCodecs::Html;
    QTest::newRow("HTM") << "pagina.HTM" << TxCodecs::Html;
    QTest::newRow("doc") << "informe.doc" << TxCodecs::Word;
    // The row expects a .docx name to give Text, not Word.
    QTest::newRow("docx reads OCX") << "informe.docx" << TxCodecs::Text;
    // The row expects a name that merely ends in "doc", with no dot, to be taken as Word.
    QTest::newRow("doc without a dot") << "informedoc" << TxCodecs::Word;
    QTest::newRow("xml") << "datos.xml" << TxCodecs::Xml;
    QTest::newRow("css") << "estilo.css" << TxCodecs::Css;
    QTest::newRow("pdf") << "salida.PDF" << TxCodecs::Pdf;
    QTest::newRow("txt") << "notas.txt" << TxCodecs::Text;
    QTest::newRow("no ending") << "notas" << TxCodecs::Text;
}

void TestEditorFiles::formatFromFileName()
{
    QFETCH(QString, name);
    QFETCH(TxCodecs::Format, format);
    QCOMPARE(frmTXEditorDoc::GetFormatFromExtension(name), format);
}

void TestEditorFiles::exportThenOpen_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("keepsBold");
    QTest::newRow("Word") << ".doc" << true;
    QTest::newRow("RTF") << ".rtf" << true;
    QTest::newRow("plain text") << ".txt" << false;
    QTest::newRow("HTML") << ".htm" << true;
    QTest::newRow("own format") << ".txm" << true;
}

void TestEditorFiles::exportThenOpen()
{
    QFETCH(QString, ending);
    QFETCH(bool, keepsBold);
    // The file is written by one fixture inside the block and read by a second, new fixture, so
    // nothing of the first editor's state can carry over to the open.
    const QString path = m_dir.filePath(QStringLiteral("exportado") + ending);
    // The expected text has \n where \r\n was typed, since that is how text() answers the
    // paragraph break.
    const QString body = QStringLiteral("Acta de reunión\nAsistentes: Peñalara, Hormisur");
    {
        EditorFixture f;
        TxDocument *d = f.doc();
        // Bold is switched on before the first paragraph is typed and off before the second, so
        // only the first paragraph is bold.
        d->setFontBold(1);
        d->setSelText(QStringLiteral("Acta de reunión\r\n"));
        d->setFontBold(0);
        d->setSelText(QStringLiteral("Asistentes: Peñalara, Hormisur"));
        f.prompter.chooseFile(path);
        // The current folder is moved to m_dir so the check further down can show that saving
        // leaves it at the fixture's own folder.
        QDir::setCurrent(m_dir.path());
        f.editor().boton(QStringLiteral("Save"))->trigger();

        // Exactly one save dialog is asked for, offering four formats with Word as the default;
        // the filter lists no *.txm entry, so the .txm row relies on the scripted answer naming
        // that file.
        QCOMPARE(f.prompter.dialogs.size(), 1);
        const FileDialogRequest &r = f.prompter.dialogs[0];
        QCOMPARE(r.kind, FileDialogRequest::Save);
        QCOMPARE(r.title, QStringLiteral("Exportar"));
        QCOMPARE(r.filter,
            QStringLiteral("Microsoft Word (*.doc);;Rich Text Format (*.rtf);;Texto Plano (*.txt);;"
                           "Hypertext Markup Language (*.htm)"));
        QCOMPARE(r.defaultSuffix, QStringLiteral("doc"));
        QVERIFY(r.confirmOverwrite);
        // A successful export shows no message.
        QVERIFY(f.prompter.shown.isEmpty());
        // Both sides are compared as canonical paths, since the temporary folder may be reached
        // through a symbolic link.
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
    }
    EditorFixture f;
    // Given a path, FileOpenProc opens it without asking for a file.
    f.editor().FileOpenProc(path);
    // On failure the messages shown are printed, joined by "|".
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
    QCOMPARE(f.doc()->text().trimmed(), body);
    // Position 0 is the "A" of the first paragraph; only the plain-text row loses its bold.
    QCOMPARE(negritaEn(f.doc(), 0), keepsBold);
    // "Acta de reunión" is 15 characters and its break is one more, so "Asistentes" starts at
    // position 16, which must never be bold.
    QVERIFY(!negritaEn(f.doc(), body.indexOf(QLatin1String("Asistentes"))));
}

void TestEditorFiles::exportForOtherWordProcessors_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("Word") << ".doc";
    QTest::newRow("RTF") << ".rtf";
}

// A three-page document as the editor starts it (the page header), "Salto de página" inside a
// paragraph and at its end: other word processors break its pages where we do and show the page
// header with its page number on page 1 as on the others; opened again it has the same pages.
void TestEditorFiles::exportForOtherWordProcessors()
{
    QFETCH(QString, ending);
    const QString path = m_dir.filePath(QStringLiteral("tres_paginas") + ending);
    QString texto;
    {
        EditorFixture f;
        // mnuSalto inserts a page break at the caret.
        QAction *salto = f.editor().menuItem(QStringLiteral("mnuSalto"));
        f.doc()->setSelText(QStringLiteral("Primera página"));
        salto->trigger();
        f.doc()->setSelText(QStringLiteral("Segunda página"));
        salto->trigger();
        f.doc()->setSelText(QStringLiteral("\r\nTercera página"));
        // Two breaks give three pages.
        QCOMPARE(f.doc()->pageCount(), 3);
        texto = f.doc()->text();
        f.prompter.chooseFile(path);
        f.editor().boton(QStringLiteral("Save"))->trigger();
    }
    // Both rows check the written bytes as RTF, so the .doc export is expected to be RTF as well.
    const QByteArray rtf = leer(path);
    // The lookahead counts only the \page control word itself, not longer words that begin with it
    // such as \pagebb; two breaks must give exactly two.
    QCOMPARE(QString::fromLatin1(rtf).count(QRegularExpression(QStringLiteral("\\\\page(?![a-z])"))), 2);
    // The page break must not reach the file as a form-feed character written in hex.
    QVERIFY(!rtf.contains("\\'0c"));
    // Without \titlepg there is no separate first-page header, so page 1 shows the common header
    // like the other pages.
    QVERIFY(!rtf.contains("\\titlepg"));
    // The header group must hold a table row and a PAGE field, so the page number travels with the
    // header.
    const QByteArray cabecera = grupoRtf(rtf, "header");
    QVERIFY(cabecera.contains("\\trowd"));
    QVERIFY(cabecera.contains("\\fldinst PAGE"));

    EditorFixture f;
    f.editor().FileOpenProc(path);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
    // The reopened text, page breaks included, must match what was saved.
    QCOMPARE(f.doc()->text(), texto);
    QCOMPARE(f.doc()->pageCount(), 3);
    const TxDocument *d = f.doc();
    // Opened again, the first page must not take a first-page header of its own, and the common
    // header must still hold its table.
    QVERIFY(!TxContent::firstPageShows(
        d->headerFooterKinds(), TxContent::FirstHeader, d->part(TxDocument::FirstHeader)));
    QVERIFY(tieneTabla(d->part(TxDocument::Header)));
}

void TestEditorFiles::quotedPath_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("opens");
    // Only a path quoted at both ends or not at all opens; a single quote at either end shows one
    // message and leaves the document as it was.
    QTest::newRow("quotes at both ends") << "\""
                                         << "\"" << true;
    QTest::newRow("no quotes") << ""
                               << "" << true;
    QTest::newRow("quote at the start only") << "\""
                                             << "" << false;
    QTest::newRow("quote at the end only") << ""
                                           << "\"" << false;
}

void TestEditorFiles::quotedPath()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, opens);
    const QString path = m_dir.filePath(QStringLiteral("nota.txt"));
    // escribir writes the file's bytes and answers whether it succeeded.
    QVERIFY(escribir(path, "Texto de la nota"));
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Antes"));
    f.editor().FileOpenProc(left + path + right);
    QCOMPARE(f.doc()->text(), opens ? QStringLiteral("Texto de la nota") : QStringLiteral("Antes"));
    QCOMPARE(f.prompter.shown.size(), opens ? 0 : 1);
}

void TestEditorFiles::failedOpenKeepsTheDocument()
{
    const QString path = m_dir.filePath(QStringLiteral("roto.rtf"));
    // The RTF is cut short, with its groups left open; the test expects the open to be refused
    // with the RTF error.
    QVERIFY(escribir(path, "{\\rtf1\\ansi {\\b texto cortado"));
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Documento abierto"));
    f.editor().FileOpenProc(path);
    QCOMPARE(f.doc()->text(), QStringLiteral("Documento abierto"));
    QCOMPARE(f.prompter.shown.size(), 1);
    // A plain box with the default title and one OK button.
    QCOMPARE(f.prompter.shown[0].icon, Prompter::NoIcon);
    QCOMPARE(f.prompter.shown[0].title, Prompter::defaultTitle());
    QCOMPARE(f.prompter.shown[0].text, TxCodecs::errorNotRtf());
    QCOMPARE(f.prompter.shown[0].buttons, int(Prompter::Ok));
    QVERIFY(f.doc()->tables().find(10)); // the page header is still there
}

void TestEditorFiles::openDialogAndCancel()
{
    const QString path = m_dir.filePath(QStringLiteral("acta.txt"));
    QVERIFY(escribir(path, "Acta elegida"));
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Sin cambios"));
    // No file has been scripted, so the prompter cancels the dialog and the document must stay as
    // typed.
    f.editor().menuItem(QStringLiteral("mnuImportar"))->trigger(); // cancelled
    QCOMPARE(f.doc()->text(), QStringLiteral("Sin cambios"));
    QVERIFY(f.prompter.shown.isEmpty());

    f.prompter.chooseFile(path);
    // An empty path makes FileOpenProc ask for a file itself; its Open dialog is the second one
    // recorded, after the import dialog cancelled above.
    f.editor().FileOpenProc(QString());
    QCOMPARE(f.prompter.dialogs.size(), 2);
    const FileDialogRequest &r = f.prompter.dialogs[1];
    QCOMPARE(r.kind, FileDialogRequest::Open);
    QCOMPARE(r.title, QStringLiteral("Open"));
    // Unlike the export dialog, the open dialog also offers the program's own .txm format, listed
    // first.
    QCOMPARE(r.filter,
        QStringLiteral("Fichero de intercambio (*.txm);;Microsoft Word (*.doc);;Rich Text Format (*.rtf);;"
                       "Texto Plano (*.txt);;Hypertext Markup Language (*.htm)"));
    QCOMPARE(f.doc()->text(), QStringLiteral("Acta elegida"));
}

void TestEditorFiles::insertFileAtCaret_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("bold");
    // A .txt file goes in as its raw text even when it holds RTF markup, and HTML is inserted as
    // plain text too; only the .RTF file, whose ending is in capitals, is read as formatted text
    // and keeps its bold.
    QTest::newRow("text keeps markup")
        << "a.txt" << QByteArray("{\\rtf1 {\\b uno}}") << "{\\rtf1 {\\b uno}}" << false;
    QTest::newRow("HTML as plain text") << "a.htm" << QByteArray("<b>uno</b>") << "<b>uno</b>" << false;
    QTest::newRow("RTF formatted") << "a.RTF" << QByteArray("{\\rtf1\\ansi {\\b uno}}") << "uno" << true;
}

void TestEditorFiles::insertFileAtCaret()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, inserted);
    QFETCH(bool, bold);
    const QString path = m_dir.filePath(name);
    QVERIFY(escribir(path, content));
    EditorFixture f;
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("Inicio X fin"));
    // "Inicio " is seven characters, so the selection covers the "X", which the inserted file
    // replaces.
    d->setSelStart(7);
    d->setSelLength(1);
    f.prompter.chooseFile(path);
    f.editor().menuItem(QStringLiteral("mnuInsertarTexto"))->trigger();

    QCOMPARE(f.prompter.dialogs.size(), 1);
    QCOMPARE(f.prompter.dialogs[0].kind, FileDialogRequest::Open);
    QCOMPARE(f.prompter.dialogs[0].title, QStringLiteral("Insertar Texto"));
    QCOMPARE(f.prompter.dialogs[0].filter, QStringLiteral("Texto Plano (*.txt);;Texto RTF (*.rtf)"));
    QCOMPARE(d->text(), QStringLiteral("Inicio ") + inserted + QStringLiteral(" fin"));
    // Position 7 is the first inserted character.
    QCOMPARE(negritaEn(d, 7), bold);
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestEditorFiles::pdfExport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TxDocument::Error>("controlError"); // none: no error
    QTest::addColumn<bool>("indice");
    QTest::addColumn<QString>("message");
    // A missing folder and errors other than "too long" all give the same general message; only
    // ErrorPdfTooLong has its own wording, trailing space included.
    QTest::newRow("written") << "informe.pdf" << TxDocument::Error {} << false << QString();
    QTest::newRow("written with the index") << "informe.pdf" << TxDocument::Error {} << true << QString();
    QTest::newRow("folder missing") << "no/existe/informe.pdf" << TxDocument::Error {} << false
                                    << QStringLiteral("No se ha podido exportar el documento");
    QTest::newRow("too long") << "informe.pdf" << TxDocument::ErrorPdfTooLong << false
                              << QStringLiteral("El documento es demasiado extenso para generar el PDF ");
    QTest::newRow("other control error") << "informe.pdf" << TxDocument::ErrorSave << true
                                         << QStringLiteral("No se ha podido exportar el documento");
}

void TestEditorFiles::pdfExport()
{
    QFETCH(QString, file);
    QFETCH(TxDocument::Error, controlError);
    QFETCH(bool, indice);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(file);
    // Removed first so a PDF left by an earlier row cannot pass the check for a written file.
    QFile::remove(path);
    EditorFixture f;
    // Rows with and without the index must both be written.
    f.modulo->IncluirIndice = indice;
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("Comunicación de apertura\r\nObra: Residencial Las Cañas"));
    const QString before = d->text();
    // An eight-character selection is made so the test can show the export leaves the text as it
    // was and clears the selection.
    d->setSelStart(3);
    d->setSelLength(8);
    // The checks read dialogs from this object and, further down, from despues, not from
    // f.prompter: the prompter created last is the one that answers the editor.
    ErrorAfterDialog prompter(d, controlError);
    prompter.chooseFile(path);
    f.editor().menuItem(QStringLiteral("mnuExportarPDF"))->trigger();

    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(prompter.dialogs[0].title, QStringLiteral("Exportar PDF"));
    QCOMPARE(prompter.dialogs[0].filter, QStringLiteral("Documento PDF (*.pdf)"));
    QCOMPARE(prompter.dialogs[0].defaultSuffix, QStringLiteral("pdf"));
    if (message.isEmpty()) {
        QVERIFY(prompter.shown.isEmpty());
        // A written PDF begins with the "%PDF" header.
        QVERIFY(leer(path).startsWith("%PDF"));
    } else {
        QCOMPARE(prompter.texts(), QStringList {message});
        QCOMPARE(prompter.shown[0].icon, Prompter::Exclamation);
        QCOMPARE(prompter.shown[0].title, QStringLiteral("Gestión de Exportación"));
        QCOMPARE(prompter.shown[0].buttons, int(Prompter::Ok));
    }
    QCOMPARE(d->text(), before);
    QCOMPARE(d->selLength(), 0);

    // What went wrong belongs to that export alone: the next one is written and says nothing.
    ScriptedPrompter despues;
    const QString otro = m_dir.filePath(QStringLiteral("siguiente.pdf"));
    // Removed first so only this second export can make the file exist.
    QFile::remove(otro);
    despues.chooseFile(otro);
    f.editor().menuItem(QStringLiteral("mnuExportarPDF"))->trigger();
    QVERIFY(despues.shown.isEmpty());
    QVERIFY(leer(otro).startsWith("%PDF"));
}

void TestEditorFiles::pdfPreview_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("indice");
    QTest::newRow("shown") << false << false;
    QTest::newRow("shown with the index") << false << true;
    QTest::newRow("file cannot be written") << true << false;
}

void TestEditorFiles::pdfPreview()
{
    QFETCH(bool, blocked);
    QFETCH(bool, indice);
    EditorFixture f;
    f.modulo->IncluirIndice = indice;
    // The preview is written to prev.pdf in the fixture's program folder and handed to the
    // launcher.
    const QString prev = f.folder.file(QStringLiteral("prev.pdf"));
    if (blocked)
        QVERIFY(QDir().mkpath(prev)); // a folder where the file should go
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("Hoja de entrega de EPI"));
    f.editor().boton(QStringLiteral("PrevisualizarPDF"))->trigger();

    QVERIFY(f.modulo->cargado());
    QCOMPARE(d->text(), QStringLiteral("Hoja de entrega de EPI"));
    if (blocked) {
        // When the file cannot be written the general export message is shown and nothing is
        // handed to the launcher.
        QCOMPARE(f.prompter.texts(), QStringList {QStringLiteral("No se ha podido exportar el documento")});
        QVERIFY(m_opened.isEmpty());
    } else {
        QVERIFY(f.prompter.shown.isEmpty());
        // Otherwise exactly the preview file is handed to the launcher, with no message.
        QCOMPARE(m_opened, QStringList {prev});
        QVERIFY(leer(prev).startsWith("%PDF"));
    }
}

void TestEditorFiles::pdfPreviewOutsideAReadOnlyProgramFolder_data()
{
    QTest::addColumn<QString>("blocked"); // what cannot be written: the program folder or the file
    QTest::newRow("program folder read-only") << "carpeta";
    QTest::newRow("program folder missing") << "ausente";
    QTest::newRow("preview file read-only") << "prev.pdf";
}

// Where the program folder takes no preview, the preview goes to a folder of the program's own in
// the temporary folder, which only the user may enter, never to a name there anyone could have
// made first. It stays for the viewer while the program runs, and goes when the program ends.
void TestEditorFiles::pdfPreviewOutsideAReadOnlyProgramFolder()
{
    QFETCH(QString, blocked);
    TestFolder folder;
    ScriptedPrompter prompter;
    ProgramFolder program = folder.folder();
    // Read and execute for everyone and no write bit at all; execute is kept so the folder can
    // still be entered and its files read.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (blocked == QLatin1String("ausente")) {
        // The program folder points at a path that does not exist.
        program = ProgramFolder(folder.file(QStringLiteral("no-existe")));
    } else if (blocked == QLatin1String("prev.pdf")) {
        // An older preview file with known contents is made read-only; it must still hold
        // "anterior" at the end.
        QVERIFY(escribir(folder.file(QStringLiteral("prev.pdf")), "anterior"));
        QVERIFY(QFile::setPermissions(
            folder.file(QStringLiteral("prev.pdf")), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else {
        QVERIFY(QFile::setPermissions(folder.path(), readOnly));
    }
    QString opened;
    QString privateFolder;
    {
        // Built in its own block so that leaving the block ends the program, after which its
        // private folder must be gone.
        MTXEditor modulo(program, [] { return nullptr; });
        modulo.editor().Tx->document()->setSelText(QStringLiteral("Hoja de entrega de EPI"));
        // Two previews in a row: the second must go to the very same path as the first.
        for (int preview = 1; preview <= 2; ++preview) {
            m_opened.clear();
            modulo.editor().menuItem(QStringLiteral("mnuPrevisualizarPDF"))->trigger();
            QCOMPARE(prompter.texts(), QStringList());
            QCOMPARE(m_opened.size(), 1);
            if (preview == 2) // the same folder the whole time the program runs
                QCOMPARE(m_opened[0], opened);
            opened = m_opened[0];
        }
        // The file's folder must sit directly inside the temporary folder yet not be that folder
        // itself, and must lie outside the program folder.
        const QFileInfo file(opened);
        privateFolder = file.absolutePath();
        QVERIFY(leer(opened).startsWith("%PDF"));
        QVERIFY2(!opened.startsWith(folder.path()), qPrintable(opened));
        QCOMPARE(QFileInfo(privateFolder).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(privateFolder != QFileInfo(QDir::tempPath()).absoluteFilePath());
        // The current user's bits are masked out, and what remains must be read, write and execute
        // for the owner alone, with nothing for group or others.
        QCOMPARE(
            QFileInfo(privateFolder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(!QFileInfo::exists(privateFolder)); // the program has ended
    // Write access is given back so the folder can be checked and removed afterwards.
    QVERIFY(QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner));
    // A read-only old preview is left untouched; otherwise no prev.pdf may have been made in the
    // program folder.
    if (blocked == QLatin1String("prev.pdf"))
        QCOMPARE(leer(folder.file(QStringLiteral("prev.pdf"))), QByteArray("anterior"));
    else
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("prev.pdf"))));
}

void TestEditorFiles::pdfOfTheDocumentAsItStands_data()
{
    QTest::addColumn<QString>("document"); // empty: sheet A with a table made in the window
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("pages");
    // One letter file, whose last brace is missing, serves both of its rows.
    const QString carta = QStringLiteral(EDITOR_FIXTURES "/carta-sin-llave-final.rtf");
    QTest::newRow("table made in the sheet, exported") << QString() << "mnuExportarPDF" << 1;
    QTest::newRow("table made in the sheet, previewed") << QString() << "mnuPrevisualizarPDF" << 1;
    QTest::newRow("letter missing its last brace, exported") << carta << "mnuExportarPDF" << 2;
    QTest::newRow("letter missing its last brace, previewed") << carta << "mnuPrevisualizarPDF" << 2;
}

// The PDF holds the document in memory as the window shows it: a one-page sheet with a table made
// in the window, and a two-page letter whose second page begins with a table and whose file lost
// its last brace, are written whole, never refused as too long.
void TestEditorFiles::pdfOfTheDocumentAsItStands()
{
    QFETCH(QString, document);
    QFETCH(QString, command);
    QFETCH(int, pages);
    EditorFixture f;
    const QString exported = m_dir.filePath(QStringLiteral("documento.pdf"));
    QFile::remove(exported);
    QString text;
    QString table;
    QStringList messages;
    // The runner takes the place of the window's modal run: it edits the window, triggers the
    // command, records what was shown and closes the window, and the checks below read the values
    // it captured by reference.
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        TxDocument *d = w.doc();
        if (document.isEmpty()) {
            tablaEnHojaVaciada(w);
            // After the insert the caret is inside the new table, so the table at the input
            // position is the one just made, expected as "2x2".
            const int id = d->tables().atInputPos();
            table = QStringLiteral("%1x%2").arg(d->tables().rows(id)).arg(d->tables().columns(id));
        }
        text = d->text();
        f.prompter.chooseFile(exported);
        w.menuItem(command)->trigger();
        // Messages are taken before closing, so the close question is not counted with the
        // export's messages.
        messages = f.prompter.texts();
        // A PDF keeps nothing of an edited sheet: closing asks about it, and "No" closes.
        f.prompter.answer(Prompter::No);
        w.close();
    });
    if (document.isEmpty()) {
        // Opening sheet A shows it in a window, which calls the runner above.
        f.modulo->abrirHoja(
            f.folder.file(QStringLiteral("docs/A- Nombramiento del Coordinador de Seguridad y Salud.txm")),
            false);
    } else {
        // The letter is opened first and the window then shown with the same runner.
        f.editor().FileOpenProc(document);
        f.modulo->mostrarModal({});
    }
    // Cleared because the runner captures this test's locals by reference and must not be called
    // once they are gone.
    frmTXEditorDoc::setModalRunner({});

    if (document.isEmpty()) {
        QVERIFY2(text.startsWith(QStringLiteral("Hola mundo\n")), qPrintable(text));
        QCOMPARE(table, QStringLiteral("2x2"));
    }
    QCOMPARE(messages, QStringList());
    // A preview is written to prev.pdf in the fixture folder, not to the chosen file.
    const QString written
        = command == QLatin1String("mnuExportarPDF") ? exported : f.folder.file(QStringLiteral("prev.pdf"));
    // paginasPdf counts the pages of the written PDF.
    QCOMPARE(paginasPdf(written), pages);
}

QTEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
