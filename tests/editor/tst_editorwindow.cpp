/*
 * Exercises the editor window, both alone through EditorFixture and reached from the real main
 * window. It covers the start page, the default header table, table ids across loads, the Archivo
 * menu, keyboard focus on showing, and the questions asked on Archivo > Salir. Tests that need the
 * window open install a modal runner that acts as the user while the window runs modally. They
 * then check what the scripted prompter showed and whether the module still reports a document
 * loaded. Runners that capture test locals by reference are cleared after the modal run. Two tests
 * build frm_aplicacion on a test folder and reach the editor by clicking a grid row or the
 * companies tab's print button.
 */
#include "EditorFixture.h"
#include "tests/support/EsperaVentana.h"

#include "app/frm_aplicacion.h"
#include "documents/PestanyaActas.h"
#include "platform/DbConnection.h"
#include "platform/FlexGrid.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>
#include <QtTest>

class TestEditorWindow : public QObject
{
    Q_OBJECT
private slots:
    void startUpPage_data();
    void startUpPage();
    void defaultHeader();
    void eachLoadTakesTheNextTableId();
    void closing_data();
    void closing();
    void closingAChangedDocument_data();
    void closingAChangedDocument();
    void reportQuestionComesFirst_data();
    void reportQuestionComesFirst();
    void archivoMenu();
    void typingGoesIntoTheDocument();
    void siteSheetOpensFromTheMainWindow_data();
    void siteSheetOpensFromTheMainWindow();
};

void TestEditorWindow::startUpPage_data()
{
    // Each row gives the orientation flag and the expected page size; the landscape row swaps the
    // two numbers.
    QTest::addColumn<bool>("apaisada");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("portrait") << false << 11906 << 16837;
    QTest::newRow("landscape") << true << 16837 << 11906;
}

void TestEditorWindow::startUpPage()
{
    QFETCH(bool, apaisada);
    QFETCH(int, width);
    QFETCH(int, height);
    EditorFixture f;
    // Reopens the editor with the row's orientation and the report flag off; the second field is
    // the report flag.
    f.modulo->editor(OpcionesEditor {apaisada, false});
    QCOMPARE(f.doc()->pageWidth(), width);
    QCOMPARE(f.doc()->pageHeight(), height);
    QCOMPARE(f.modulo->UnidadesMedida, qint16(2));
    QCOMPARE(f.editor().windowTitle(), QStringLiteral("Previsualización"));
}

void TestEditorWindow::defaultHeader()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    // All header and footer kinds exist, yet editing starts in the body with none of them active,
    // so both header buttons stay disabled.
    QCOMPARE(d->headerFooterKinds(), int(Tx::HfAll));
    QCOMPARE(d->activePart(), TxDocument::Body);
    QCOMPARE(w.encabezadoPieActivo(), Tx::HfNone);
    QCOMPARE(d->text(), QString()); // the body stays empty for the caller
    QVERIFY(!w.boton(QStringLiteral("HeaderProperties"))->isEnabled());
    QVERIFY(!w.boton(QStringLiteral("SwitchBetweenHeaderAndFooter"))->isEnabled());

    // Id of the header table on a first load; eachLoadTakesTheNextTableId shows the next load gets
    // 11.
    const int id = 10;
    QCOMPARE(d->tables().rows(id), 1);
    QCOMPARE(d->tables().columns(id), 2);
    // Page width less both margins and 100 more; the cells take 85% and 15% of it, so together
    // they fill it.
    const double width = 11906 - d->pageMarginL() - d->pageMarginR() - 100;
    QCOMPARE(d->tables().cellAttribute(id, 0, 1, Tx::CellWidth), 0.85 * width);
    QCOMPARE(d->tables().cellAttribute(id, 0, 2, Tx::CellWidth), 0.15 * width);
    // The table lives in the header part, not the body.
    QVERIFY(d->tables().find(id)->document() == d->part(TxDocument::Header));

    // The right-hand cell holds the page-number field, right-aligned, in bold 8-point type.
    d->activateHeaderFooter(Tx::HfHeader);
    // The caret goes one position before the second cell's start; the field current there must be
    // the page number.
    d->setSelStart(d->tables().cellStart(id, 1, 2) - 1);
    const int field = d->fields().current();
    QVERIFY(field != 0);
    QCOMPARE(d->fields().kind(field), Tx::FieldPageNumber);
    QCOMPARE(d->alignment(), Tx::AlignRight);
    // Cursor on the header part's text, moved to that cell's start to read its character format.
    QTextCursor at(d->part(TxDocument::Header)->firstBlock());
    at.setPosition(d->tables().cellStart(id, 1, 2));
    QVERIFY(at.charFormat().fontWeight() >= QFont::Bold);
    QCOMPARE(at.charFormat().fontPointSize(), 8.0);
}

void TestEditorWindow::eachLoadTakesTheNextTableId()
{
    EditorFixture f;
    QVERIFY(f.doc()->tables().find(10));
    frmTXEditorDoc *first = &f.editor();
    // This runner just closes the window, which unloads the module.
    frmTXEditorDoc::setModalRunner([](frmTXEditorDoc &w) { w.close(); });
    // A second modal run builds a new window and loads a new document.
    f.modulo->mostrarModal({});
    QVERIFY(!f.modulo->cargado());
    frmTXEditorDoc *second = &f.editor();
    QVERIFY(second != first);
    QVERIFY(f.doc()->tables().find(11));
    // The new document holds table 11 and not 10, so ids keep counting up across loads instead of
    // restarting.
    QVERIFY(!f.doc()->tables().find(10));
}

void TestEditorWindow::closing_data()
{
    // Per row: report flag, scripted answer (0 for none queued), whether the question is expected,
    // and whether the window closes.
    QTest::addColumn<bool>("informe");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no report") << false << 0 << false << true;
    QTest::newRow("report, yes") << true << int(Prompter::Yes) << true << true;
    QTest::newRow("report, no") << true << int(Prompter::No) << true << true;
    // Only Cancelar keeps the window open.
    QTest::newRow("report, cancel") << true << int(Prompter::Cancel) << true << false;
}

void TestEditorWindow::closing()
{
    QFETCH(bool, informe);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    EditorFixture f;
    // Written before showing, so on the row without a report flag Salir closes without asking
    // anything.
    f.doc()->setSelText(QStringLiteral("Informe de prueba"));
    if (answer)
        f.prompter.answer(answer);
    // Acts as the user by choosing Salir as soon as the window runs modally.
    frmTXEditorDoc::setModalRunner(
        [](frmTXEditorDoc &w) { w.menuItem(QStringLiteral("mnuSalir"))->trigger(); });
    f.modulo->mostrarModal(OpcionesEditor {false, informe});

    if (asked) {
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, Prompter::Question);
        QCOMPARE(f.prompter.shown[0].title, QStringLiteral("Guardar informe"));
        QCOMPARE(f.prompter.shown[0].text, QStringLiteral("Desea guardar el informe en la base de datos?"));
        QCOMPARE(f.prompter.shown[0].buttons, int(Prompter::Yes | Prompter::No | Prompter::Cancel));
    } else {
        QVERIFY(f.prompter.shown.isEmpty());
    }
    // Closed means the module no longer reports a document loaded.
    QCOMPARE(!f.modulo->cargado(), closes);
    // A window that stayed open keeps its text.
    if (f.modulo->cargado())
        QCOMPARE(f.doc()->text(), QStringLiteral("Informe de prueba"));
}

namespace {

const QString Modificado = QStringLiteral("El documento ha sido modificado. ¿Desea guardar los cambios?");
const QString Hoja = QStringLiteral("A- Nombramiento del Coordinador de Seguridad y Salud");

// The Actas tab's row that lists the sheet, 0 when none does.
int filaDeHoja(const frm_aplicacion &window, const QString &hoja)
{
    const FlexGrid *grid = window.findChild<PestanyaActas *>()->grid;
    // The search starts at row 1, so 0 is free to mean that no row matched; column 0 holds the
    // sheet's name.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == hoja)
            return r;
    return 0;
}

// A click on the sheet's row, as the user opens it.
void abrirHoja(const frm_aplicacion &window, int fila)
{
    FlexGrid *grid = window.findChild<PestanyaActas *>()->grid;
    grid->setRow(fila);
    // Selects the row, then emits the grid's clicked signal for it by hand.
    emit grid->clicked(grid->currentIndex());
}

QByteArray contenido(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which the caller treats as a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the first "Archivo > Salir" did to the window the user had in front of them.
struct AlSalir
{
    // Prompts shown by the time Salir returned, in order.
    QList<ScriptedPrompter::Shown> shown;
    // Titles of the file dialogs requested.
    QStringList dialogs;
    // True once the module no longer reports a loaded document after Salir.
    bool closed = false;
    QString typed; // the document's text before Salir
    QString kept; // its text after Salir, while the window stays open
};

} // namespace

void TestEditorWindow::closingAChangedDocument_data()
{
    QTest::addColumn<QString>("road"); // "actas": a record sheet; "informe": a company's data sheet
    QTest::addColumn<QString>("user"); // what the user does before Salir
    QTest::addColumn<int>("answer"); // to the question, 0 when none is expected
    QTest::addColumn<QString>("exportTo"); // the Exportar dialog: "" cancelled, "ok", "bad" folder
    QTest::addColumn<QStringList>("dialogs"); // the file dialogs shown
    QTest::addColumn<bool>("closes");

    const QStringList none, exportar {"Exportar"};
    // Every case runs on both roads, and each row name is prefixed with its road.
    for (const char *road : {"actas", "informe"}) {
        auto row = [road](const char *name) -> QTestData & { return QTest::addRow("%s: %s", road, name); };
        // Nothing typed, so the caller's text counts as no change and Salir asks nothing.
        row("unchanged closes at once") << road << "" << 0 << "" << none << true;
        row("PDF exported, unchanged, closes at once")
            << road << "pdf" << 0 << "" << QStringList {"Exportar PDF"} << true;
        // Exporting after typing counts as saving, so Salir then asks nothing.
        row("changed and exported closes at once") << road << "type, export" << 0 << "ok" << exportar << true;
        row("Sí exports and closes") << road << "type" << int(Prompter::Yes) << "ok" << exportar << true;
        row("Sí with Exportar cancelled stays")
            << road << "type" << int(Prompter::Yes) << "" << exportar << false;
        // The file choice points into a folder that does not exist, so the export fails and says
        // so in a second prompt.
        row("Sí with a failed export stays")
            << road << "type" << int(Prompter::Yes) << "bad" << exportar << false;
        row("No closes") << road << "type" << int(Prompter::No) << "" << none << true;
        row("Cancelar stays") << road << "type" << int(Prompter::Cancel) << "" << none << false;
    }
}

// The roads a user takes to a document in the program: a record sheet from the "Actas Ley
// 32/2006" tab, and a company's data sheet from the companies tab's "Imprimir". What the caller
// wrote before showing the window is no change of the user's.
void TestEditorWindow::closingAChangedDocument()
{
    QFETCH(QString, road);
    QFETCH(QString, user);
    QFETCH(int, answer);
    QFETCH(QString, exportTo);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, closes);
    // The real main window over a fresh test folder, with a scripted prompter in scope to record
    // and answer its prompts.
    TestFolder folder;
    ScriptedPrompter prompter;
    frm_aplicacion window(folder.folder());
    QVERIFY(window.Form_Load());
    // The sheet's model file, read now and compared at the end: no road may write it back.
    const QString modelo = folder.file(QStringLiteral("docs/") + Hoja + QStringLiteral(".txm"));
    const QByteArray modeloAntes = contenido(modelo);
    QVERIFY(!modeloAntes.isEmpty());
    const QString exportado = folder.file(QStringLiteral("hoja rellenada.rtf"));

    AlSalir visto;
    // Acts as the user once the editor runs modally; results are copied into visto and checked
    // after the window is gone.
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        // Waits for exposure, focuses the text control and lets events settle, so the keystrokes
        // below reach the document.
        QVERIFY(QTest::qWaitForWindowExposed(&w, EsperaVentana::ms));
        w.Tx->setFocus();
        QApplication::processEvents();
        // The file choice is queued before any command asks for it, whether the export is the
        // user's or the one that Sí starts.
        if (exportTo == QLatin1String("ok"))
            prompter.chooseFile(exportado);
        else if (exportTo == QLatin1String("bad"))
            prompter.chooseFile(folder.file(QStringLiteral("no existe/hoja.rtf")));
        if (user.startsWith(QLatin1String("type")))
            QTest::keyClicks(w.Tx->view(), QStringLiteral("Obra: Calle Mayor 1"));
        if (user.endsWith(QLatin1String("export")))
            w.menuItem(QStringLiteral("mnuExportar"))->trigger();
        // Exporting a PDF of an unchanged document leaves Salir with nothing to ask.
        if (user == QLatin1String("pdf")) {
            prompter.chooseFile(folder.file(QStringLiteral("hoja.pdf")));
            w.menuItem(QStringLiteral("mnuExportarPDF"))->trigger();
        }
        // Events are flushed so the text read below includes all typing.
        QApplication::processEvents();
        visto.typed = w.doc()->text();
        // The answer is queued only now, just before Salir asks.
        if (answer)
            prompter.answer(answer);
        w.menuItem(QStringLiteral("mnuSalir"))->trigger();
        visto.shown = prompter.shown;
        for (const FileDialogRequest &d : prompter.dialogs)
            visto.dialogs << d.title;
        visto.closed = !window.editor().cargado();
        // A window that stayed open has its text recorded and is closed with a No queued in case
        // it asks again, so the modal run ends.
        if (!visto.closed) {
            visto.kept = w.doc()->text();
            prompter.answer(Prompter::No);
            w.close();
        }
    });
    if (road == QLatin1String("actas")) {
        const int fila = filaDeHoja(window, Hoja);
        QVERIFY(fila > 0);
        abrirHoja(window, fila);
    } else {
        {
            // The block ends the connection's scope before actualiza_formulario reloads the
            // companies.
            DbConnection db(folder.folder().workingDatabase());
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Andamios Norte')")));
        }
        window.actualiza_formulario();
        window.show();
        // Selects row 1 on tab 0, then clicks that tab's print button to open the company's sheet
        // in the editor.
        window.TabStrip1->setCurrentIndex(0);
        auto *grid = window.pestanya(0)->findChild<FlexGrid *>();
        grid->setRow(1);
        QTest::mouseClick(
            window.pestanya(0)->findChild<QAbstractButton *>(QStringLiteral("btnimprimir")), Qt::LeftButton);
    }
    frmTXEditorDoc::setModalRunner({});

    // Either road must show a document that already has text.
    QVERIFY(!visto.typed.trimmed().isEmpty());
    QCOMPARE(visto.closed, closes);
    if (answer) {
        QVERIFY(!visto.shown.isEmpty());
        QCOMPARE(visto.shown[0].icon, Prompter::Question);
        QCOMPARE(visto.shown[0].title, QStringLiteral("Guardar cambios"));
        QCOMPARE(visto.shown[0].text, Modificado);
        QCOMPARE(visto.shown[0].buttons, int(Prompter::Yes | Prompter::No | Prompter::Cancel));
    } else {
        QCOMPARE(visto.shown.size(), 0);
    }
    // Sí asks where to export; a failed export says why.
    QCOMPARE(visto.dialogs, dialogs);
    // One prompt for the question, two when the failed export adds its own, and none when nothing
    // was asked.
    QCOMPARE(visto.shown.size(), exportTo == QLatin1String("bad") ? 2 : answer ? 1 : 0);
    if (!closes)
        QCOMPARE(visto.kept, visto.typed);
    // Only the ok rows create the export file, and it carries the typed text.
    QCOMPARE(QFile::exists(exportado), exportTo == QLatin1String("ok"));
    if (exportTo == QLatin1String("ok"))
        QVERIFY(contenido(exportado).contains("Obra: Calle Mayor 1"));
    QCOMPARE(contenido(modelo), modeloAntes); // the sheet's model is never written
    // Whatever the row, the editor ends unloaded, either through Salir or through the runner's
    // close.
    QVERIFY(!window.editor().cargado());
}

void TestEditorWindow::reportQuestionComesFirst_data()
{
    // The answers are queued in order, and asked lists the question texts expected in that order.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("closes");
    const QString informe = QStringLiteral("Desea guardar el informe en la base de datos?");
    QTest::newRow("No to both closes")
        << QList<int> {Prompter::No, Prompter::No} << QStringList {informe, Modificado} << true;
    QTest::newRow("Yes, then Cancelar stays")
        << QList<int> {Prompter::Yes, Prompter::Cancel} << QStringList {informe, Modificado} << false;
    // Cancelar to the first question ends the exit, so the changes are never asked about.
    QTest::newRow("Cancel to the report stays")
        << QList<int> {Prompter::Cancel} << QStringList {informe} << false;
}

// With the report flag set, its question keeps its place, first; the document's own changes are
// asked about after it, since storing the report keeps nothing of them.
void TestEditorWindow::reportQuestionComesFirst()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, closes);
    EditorFixture f;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        // Typed inside the runner, so it counts as a user change, unlike text written before
        // showing.
        w.doc()->setSelText(QStringLiteral("Cambio del usuario"));
        for (int a : answers)
            f.prompter.answer(a);
        w.menuItem(QStringLiteral("mnuSalir"))->trigger();
    });
    // The report flag is on, so the report question is asked first.
    f.modulo->mostrarModal(OpcionesEditor {false, true});
    frmTXEditorDoc::setModalRunner({});
    QCOMPARE(f.prompter.texts(), asked);
    QCOMPARE(!f.modulo->cargado(), closes);
    if (!closes)
        QCOMPARE(f.doc()->text(), QStringLiteral("Cambio del usuario"));
}

void TestEditorWindow::archivoMenu()
{
    EditorFixture f;
    QMenu *archivo = f.editor().findChild<QMenu *>(QStringLiteral("mnuArchivo"));
    QVERIFY(archivo);
    QStringList visible;
    // Only visible, non-separator actions, in menu order; hidden ones are left out of the
    // comparison.
    for (QAction *a : archivo->actions())
        if (a->isVisible() && !a->isSeparator())
            visible << a->text();
    QCOMPARE(visible,
        (QStringList {"&Imprimir...", "&Vista preliminar", "&Exportar", "E&xportar PDF", "&Previsualizar PDF",
            "&Salir"}));
    QStringList menus;
    for (QAction *a : f.editor().menuBar()->actions())
        menus << a->text();
    QCOMPARE(
        menus, (QStringList {"&Archivo", "&Edicion", "&Ver", "&Insertar", "F&ormato", "&Tabla", "Ayuda"}));
}

// The window shown as the reports show it, their text written: what the user types at once goes
// into the document, not into the font list at the top of the window, where the screen shows the
// caret: at the start of the document.
void TestEditorWindow::typingGoesIntoTheDocument()
{
    EditorFixture f;
    // The caller's text, written before showing; the typing below must land in front of it.
    f.doc()->setSelText(QStringLiteral("Comunicación al coordinador\r\n"));
    bool activa = false;
    bool enDocumento = false;
    QString texto;
    QString fuente;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        // Waits until the window is active, so focusWidget reflects where its keys go.
        activa = QTest::qWaitForWindowActive(&w, EsperaVentana::ms);
        QWidget *foco = QApplication::focusWidget();
        // The focused widget must be the text control or lie inside it.
        enDocumento = foco && w.Tx->isAncestorOf(foco);
        // Keys go to whatever has focus, so if the font list had focus, its text would change
        // instead of the document.
        if (foco)
            QTest::keyClicks(foco, QStringLiteral("Obra: Nave"));
        texto = w.doc()->text();
        fuente = w.findChild<QComboBox *>(QStringLiteral("cboFuente"))->currentText();
        w.menuItem(QStringLiteral("mnuSalir"))->trigger();
    });
    f.modulo->mostrarModal({});
    frmTXEditorDoc::setModalRunner({});
    QVERIFY(activa);
    QVERIFY(enDocumento);
    // The typed text comes first, and the written line's \r\n reads back as \n.
    QCOMPARE(texto, QStringLiteral("Obra: NaveComunicación al coordinador\n"));
    // The font list still shows Arial, untouched by the typing.
    QCOMPARE(fuente, QStringLiteral("Arial"));
}

void TestEditorWindow::siteSheetOpensFromTheMainWindow_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("width");
    // Each row gives a sheet name and the page width it must open with.
    QTest::newRow("landscape sheet") << QStringLiteral("N- Ficha del libro de Subcontratación") << 16837;
    QTest::newRow("portrait sheet") << QStringLiteral("A- Nombramiento del Coordinador de Seguridad y Salud")
                                    << 11906;
}

void TestEditorWindow::siteSheetOpensFromTheMainWindow()
{
    QFETCH(QString, sheet);
    QFETCH(int, width);
    TestFolder folder;
    ScriptedPrompter prompter;
    frm_aplicacion window(folder.folder());
    QVERIFY(window.Form_Load());
    const int row = filaDeHoja(window, sheet);
    QVERIFY(row > 0);

    int shownWidth = 0, shownHeight = 0;
    QString text;
    // Starts with both flags true, so the checks below fail unless the runner really read the
    // window's options.
    OpcionesEditor opciones {true, true};
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        opciones = w.opciones();
        shownWidth = w.doc()->pageWidth();
        shownHeight = w.doc()->pageHeight();
        text = w.doc()->text();
        w.close();
    });
    abrirHoja(window, row);
    frmTXEditorDoc::setModalRunner({});

    QCOMPARE(shownWidth, width);
    // The height is the other of the two values.
    QCOMPARE(shownHeight, width == 16837 ? 11906 : 16837);
    QVERIFY(!text.trimmed().isEmpty());
    // Shown without the report question, and started on the usual page before the sheet's own.
    QVERIFY(!opciones.informe);
    QVERIFY(!opciones.apaisada);
    QVERIFY(prompter.shown.isEmpty()); // closed at once: no report question
    // After the runner's close the module reports no document loaded.
    QVERIFY(!window.editor().cargado());
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
