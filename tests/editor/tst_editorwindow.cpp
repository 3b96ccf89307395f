#include "EditorFixture.h"

#include "app/frm_aplicacion.h"
#include "documents/ActasTab.h"
#include "platform/FlexGrid.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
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
    void archivoMenu();
    void siteSheetOpensFromTheMainWindow_data();
    void siteSheetOpensFromTheMainWindow();
};

void TestEditorWindow::startUpPage_data()
{
    QTest::addColumn<bool>("apaisada");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("portrait") << false << 11906 << 16837;
    QTest::newRow("landscape flag still set") << true << 16837 << 11906;
}

void TestEditorWindow::startUpPage()
{
    QFETCH(bool, apaisada);
    QFETCH(int, width);
    QFETCH(int, height);
    EditorFixture f;
    f.proyecto->hojaapaisada = apaisada;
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
    QCOMPARE(d->headerFooterKinds(), int(Tx::HfAll));
    QCOMPARE(d->activePart(), int(TxDocument::Body));
    QCOMPARE(w.HeaderFooterActive, qint16(0));
    QCOMPARE(d->text(), QString()); // the body stays empty for the caller
    QVERIFY(!w.boton(QStringLiteral("HeaderProperties"))->isEnabled());
    QVERIFY(!w.boton(QStringLiteral("SwitchBetweenHeaderAndFooter"))->isEnabled());

    const int id = 10;
    QCOMPARE(d->tableRows(id), 1);
    QCOMPARE(d->tableColumns(id), 2);
    const double width = 11906 - d->pageMarginL() - d->pageMarginR() - 100;
    QCOMPARE(d->tableCellAttribute(id, 0, 1, Tx::CellWidth), 0.85 * width);
    QCOMPARE(d->tableCellAttribute(id, 0, 2, Tx::CellWidth), 0.15 * width);
    QVERIFY(d->findTable(id)->document() == d->part(TxDocument::Header));

    // The right-hand cell holds the page-number field, right-aligned, in bold 8-point type.
    d->activateHeaderFooter(Tx::HfHeader);
    d->setSelStart(d->tableCellStart(id, 1, 2) - 1);
    const int field = d->currentField();
    QVERIFY(field != 0);
    QCOMPARE(d->fieldKind(field), int(Tx::FieldPageNumber));
    QCOMPARE(d->alignment(), int(Tx::AlignRight));
    QTextCursor at(d->part(TxDocument::Header));
    at.setPosition(d->tableCellStart(id, 1, 2));
    QVERIFY(at.charFormat().fontWeight() >= QFont::Bold);
    QCOMPARE(at.charFormat().fontPointSize(), 8.0);
}

void TestEditorWindow::eachLoadTakesTheNextTableId()
{
    EditorFixture f;
    QVERIFY(f.doc()->findTable(10));
    frmTXEditorDoc *first = &f.editor();
    frmTXEditorDoc::setModalRunner([](frmTXEditorDoc &w) { w.close(); });
    f.modulo->mostrarModal();
    QVERIFY(!f.modulo->cargado());
    frmTXEditorDoc *second = &f.editor();
    QVERIFY(second != first);
    QVERIFY(f.doc()->findTable(11));
    QVERIFY(!f.doc()->findTable(10));
}

void TestEditorWindow::closing_data()
{
    QTest::addColumn<bool>("informe");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no report") << false << 0 << false << true;
    QTest::newRow("report, yes") << true << int(Prompter::Yes) << true << true;
    QTest::newRow("report, no") << true << int(Prompter::No) << true << true;
    QTest::newRow("report, cancel") << true << int(Prompter::Cancel) << true << false;
}

void TestEditorWindow::closing()
{
    QFETCH(bool, informe);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Informe de prueba"));
    f.proyecto->informe = informe;
    if (answer)
        f.prompter.answer(answer);
    frmTXEditorDoc::setModalRunner(
        [](frmTXEditorDoc &w) { w.menuItem(QStringLiteral("mnuSalir"))->trigger(); });
    f.modulo->mostrarModal();

    if (asked) {
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, Prompter::Question);
        QCOMPARE(f.prompter.shown[0].title, QStringLiteral("Guardar informe"));
        QCOMPARE(f.prompter.shown[0].text, QStringLiteral("Desea guardar el informe en la base de datos?"));
        QCOMPARE(f.prompter.shown[0].buttons, int(Prompter::Yes | Prompter::No | Prompter::Cancel));
    } else {
        QVERIFY(f.prompter.shown.isEmpty());
    }
    QCOMPARE(!f.modulo->cargado(), closes);
    if (f.modulo->cargado())
        QCOMPARE(f.doc()->text(), QStringLiteral("Informe de prueba"));
}

void TestEditorWindow::archivoMenu()
{
    EditorFixture f;
    QMenu *archivo = f.editor().findChild<QMenu *>(QStringLiteral("mnuArchivo"));
    QVERIFY(archivo);
    QStringList visible;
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

void TestEditorWindow::siteSheetOpensFromTheMainWindow_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("width");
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
    window.Proyecto()->informe = true; // the opener clears both flags
    FlexGrid *grid = window.findChild<ActasTab *>()->grid;
    int row = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == sheet)
            row = r;
    QVERIFY(row > 0);

    int shownWidth = 0, shownHeight = 0;
    QString text;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        shownWidth = w.doc()->pageWidth();
        shownHeight = w.doc()->pageHeight();
        text = w.doc()->text();
        w.close();
    });
    grid->setRow(row);
    emit grid->clicked(grid->currentIndex());
    frmTXEditorDoc::setModalRunner({});

    QCOMPARE(shownWidth, width);
    QCOMPARE(shownHeight, width == 16837 ? 11906 : 16837);
    QVERIFY(!text.trimmed().isEmpty());
    QVERIFY(!window.Proyecto()->informe);
    QVERIFY(!window.Proyecto()->hojaapaisada);
    QVERIFY(prompter.shown.isEmpty()); // closed at once: no report question
    QVERIFY(!window.editor().cargado());
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
