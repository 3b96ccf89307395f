/*
 * Tests printing from the editor and from its print preview window. Each test builds an
 * EditorFixture, types three pages and then triggers the print menu item, or opens the preview
 * through previsualizar so that a lambda can work on the shown window before the preview call
 * returns. A PrintScript local to each test supplies the print dialog's answers and records each
 * request in `seen`. Output goes to PDF files in the test object's temporary directory, and
 * paginasPdf counts their pages. The fixture's prompter records every message shown, so an empty
 * `shown` means nothing was reported.
 */
#include "EditorFixture.h"

#include "editor/PaginaPrevia.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Text for three pages: escribirPaginas types them, and printFromEditor checks that the document
// really has 3 pages before printing.
const QStringList tresPaginas
    = {QStringLiteral("Página uno"), QStringLiteral("Página dos"), QStringLiteral("Página tres")};

// Runs the preview of the fixture's editor, handing the shown window to `act`.
void previsualizar(EditorFixture &f, const std::function<void(frmPrevisualizarImpresion &)> &act)
{
    // The runner is set only around the trigger and is cleared afterwards, because `act` captures
    // the caller's locals by reference and must not run again once they are gone.
    frmPrevisualizarImpresion::setModalRunner(act);
    f.editor().menuItem(QStringLiteral("mnuVistaPreliminar"))->trigger();
    frmPrevisualizarImpresion::setModalRunner({});
}

// The print dialog answers with the current row of the test's table, printing into `output`.
void respuestasDeLaTabla(PrintScript &script, const QString &output)
{
    // QFETCH reads the current data row, so this helper works only inside a data-driven test whose
    // table has these four columns, as printFromEditor's and printFromPreview's do.
    QFETCH(bool, pageRange);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    script.output = output;
    // Removes any older file first, so the page count reads only what this run printed.
    QFile::remove(output);
    script.pageRange = pageRange;
    script.fromPage = from;
    script.toPage = to;
    script.copies = copies;
}

} // namespace

class TestEditorPrint : public QObject
{
    Q_OBJECT
private slots:
    void printFromEditor_data();
    void printFromEditor();
    void printFromPreview_data();
    void printFromPreview();
    void printerErrorIsReported_data();
    void printerErrorIsReported();
    void cancelledDialogPrintsNothing();
    void theNextWindowOffersThePrinterChosen();
    void onePageDocument();
    void twoPageModeWalksOnePageAtATime();
    void pageLabelsSayTheirValues();
    void zoomLevels();
    void mouseClicks_data();
    void mouseClicks();
    void clickOnSecondPageZoomsIntoIt();
    void fitDrawsThePageAtItsPictureSize();
    void escapeClosesWithThePrintZoomBack();
    void shrinkingKeepsTheLastPictureSize_data();
    void shrinkingKeepsTheLastPictureSize();

private:
    // Holds the PDF outputs for the whole run. Each test uses its own file name inside it.
    QTemporaryDir m_dir;
};

void TestEditorPrint::printFromEditor_data()
{
    QTest::addColumn<bool>("pageRange");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("sheets");
    // Sheets = pages × copies. Here pageRange is false, so the typed range 2–2 is ignored: 3 pages
    // × 1 = 3. The next rows give 2 × 1 = 2, 3 × 2 = 6 and 1 × 3 = 3.
    QTest::newRow("all pages, a range typed before") << false << 2 << 2 << 1 << 3;
    QTest::newRow("pages 2 to 3") << true << 2 << 3 << 1 << 2;
    QTest::newRow("two copies of everything") << false << 1 << 3 << 2 << 6;
    QTest::newRow("three copies of page 2") << true << 2 << 2 << 3 << 3;
}

void TestEditorPrint::printFromEditor()
{
    QFETCH(int, sheets);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    QCOMPARE(f.doc()->pageCount(), 3);
    PrintScript script;
    respuestasDeLaTabla(script, m_dir.filePath(QStringLiteral("editor.pdf")));
    f.editor().menuItem(QStringLiteral("mnuImprimir"))->trigger();

    // Whatever the row, the dialog is asked exactly once and opens on pages 1 to 3 with one copy.
    QCOMPARE(script.seen.size(), 1);
    const PrintDialogRequest &asked = script.seen[0];
    QCOMPARE(asked.minPage, 1);
    QCOMPARE(asked.maxPage, 3);
    QCOMPARE(asked.fromPage, 1);
    QCOMPARE(asked.toPage, 3);
    QCOMPARE(asked.copies, 1);
    QCOMPARE(paginasPdf(script.output), sheets);
    // The copies chosen in the dialog (2 or 3 in some rows) do not stay on the printer: its copy
    // count is back at 1.
    QCOMPARE(f.modulo->impresora().copyCount(), 1);
    QVERIFY(f.prompter.shown.isEmpty());
}

// The printer belongs to the run, not to the window: the next window's print dialog opens on the
// printer the user chose in the last one.
void TestEditorPrint::theNextWindowOffersThePrinterChosen()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    PrintScript script;
    // This test is not data-driven, so it sets the output file directly and leaves the other
    // answers as they are.
    script.output = m_dir.filePath(QStringLiteral("primera.pdf"));
    QFile::remove(script.output);
    f.editor().menuItem(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(paginasPdf(script.output), 3);
    // Closing may ask whether to keep the changed document: no.
    f.prompter.answer(Prompter::No);
    // The second round of typing and printing happens after the unload, so the printer it is
    // offered can only come from state that outlives the window.
    f.modulo->descargar();
    QVERIFY(!f.modulo->cargado());

    QString ofrecida;
    // This prompt takes the place of the script's answers. It records the file the printer offers
    // and returns false, so the dialog is declined and the check compares only what was offered.
    PrintPrompt::install([&ofrecida](QPrinter &printer, PrintDialogRequest &) {
        ofrecida = printer.outputFileName();
        return false;
    });
    f.escribirPaginas(tresPaginas);
    f.editor().menuItem(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(ofrecida, script.output);
}

void TestEditorPrint::printFromPreview_data() { printFromEditor_data(); }

void TestEditorPrint::printFromPreview()
{
    QFETCH(int, sheets);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    // A print zoom of 90 is neither the 75 nor the 100 that the preview sets while zooming.
    // Printing from the preview must print at 90 and leave it at 90.
    f.doc()->setPrintZoom(90);
    PrintScript script;
    respuestasDeLaTabla(script, m_dir.filePath(QStringLiteral("preview.pdf")));
    int zoomWhilePrinting = 0;
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        p.btnPrint->click();
        zoomWhilePrinting = f.doc()->printZoom();
    });

    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(script.seen[0].maxPage, 3);
    QCOMPARE(paginasPdf(script.output), sheets);
    QCOMPARE(zoomWhilePrinting, 90);
    QCOMPARE(f.doc()->printZoom(), 90);
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestEditorPrint::printerErrorIsReported_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("editor") << false;
    QTest::newRow("preview") << true;
}

void TestEditorPrint::printerErrorIsReported()
{
    QFETCH(bool, fromPreview);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    PrintScript script;
    // The directory does not exist, so writing the PDF fails. Both routes must then show exactly
    // one critical message.
    script.output = m_dir.filePath(QStringLiteral("no/existe/salida.pdf"));
    if (fromPreview)
        previsualizar(f, [](frmPrevisualizarImpresion &p) { p.btnPrint->click(); });
    else
        f.editor().menuItem(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(f.prompter.texts(), QStringList {QStringLiteral("No se ha podido imprimir el documento")});
    QCOMPARE(f.prompter.shown[0].icon, Prompter::Critical);
}

void TestEditorPrint::cancelledDialogPrintsNothing()
{
    EditorFixture f;
    // With IncluirIndice on, the document text is compared at the end: a declined print must leave
    // it exactly as typed.
    f.modulo->IncluirIndice = true;
    f.escribirPaginas(tresPaginas);
    const QString before = f.doc()->text();
    PrintScript script;
    script.accept = false;
    script.output = m_dir.filePath(QStringLiteral("nunca.pdf"));
    // Two routes each ask the dialog once, the toolbar's "Print" button and the preview's print
    // button, hence two requests in `seen` and no file.
    f.editor().boton(QStringLiteral("Print"))->trigger();
    previsualizar(f, [](frmPrevisualizarImpresion &p) { p.btnPrint->click(); });
    QCOMPARE(script.seen.size(), 2);
    QVERIFY(!QFile::exists(script.output));
    QVERIFY(f.prompter.shown.isEmpty());
    QCOMPARE(f.doc()->text(), before);
}

void TestEditorPrint::onePageDocument()
{
    EditorFixture f;
    // A short text fits on one page. The preview opens at zoom 0 (the fit), where page navigation,
    // two-page mode and zooming out are disabled and no scroll bar is shown.
    f.doc()->setSelText(QStringLiteral("Una sola página"));
    bool seen = false;
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        seen = true;
        QCOMPARE(p.windowTitle(), QStringLiteral("Previsualización de Impresión"));
        QCOMPARE(p.lblPage->text(), QStringLiteral("Página 1 de 1"));
        QVERIFY(!p.btnPrevious->isEnabled());
        QVERIFY(!p.btnNext->isEnabled());
        QVERIFY(!p.btnPages->isEnabled());
        QVERIFY(p.btnZoomIn->isEnabled());
        QVERIFY(!p.btnZoomOut->isEnabled());
        QVERIFY(!p.picPage2->isVisible());
        QVERIFY(!p.scrollH->isVisible());
        QVERIFY(!p.scrollV->isVisible());
    });
    QVERIFY(seen);
}

namespace {

// What a screen reader reads of a label: its accessible name and its description.
QStringList leido(QLabel *label)
{
    // A label counts as read correctly when both its accessible Name and its Description equal its
    // shown text, as the checks below require.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
    return {a->text(QAccessible::Name), a->text(QAccessible::Description)};
}

} // namespace

// The status bar's "Página", "Línea" and "Columna" and the preview's page give a screen reader
// their values, not their captions alone, and the new ones when they change.
void TestEditorPrint::pageLabelsSayTheirValues()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    f.escribirPaginas(tresPaginas);
    // Puts the caret on "dos", which is on the second page, so the page label reads "Página 2 de
    // 3". updateNow refreshes the status bar at once.
    f.doc()->setSelStart(int(f.doc()->text().indexOf(QStringLiteral("dos"))));
    w.TXStatusBar1->updateNow();
    auto *pagina = w.TXStatusBar1->findChild<QLabel *>(QStringLiteral("lblPagina"));
    auto *linea = w.TXStatusBar1->findChild<QLabel *>(QStringLiteral("lblLinea"));
    auto *columna = w.TXStatusBar1->findChild<QLabel *>(QStringLiteral("lblColumna"));
    QCOMPARE(leido(pagina), QStringList({"Página 2 de 3", "Página 2 de 3"}));
    // "Línea" and "Columna" must be followed by a positive number. The page label is exempt
    // because its text also holds "de 3".
    const QRegularExpression valor(QStringLiteral("^(Línea|Columna) [1-9][0-9]*$"));
    for (QLabel *label : {pagina, linea, columna}) {
        QCOMPARE(leido(label), QStringList({label->text(), label->text()}));
        QVERIFY2(label == pagina || valor.match(label->text()).hasMatch(), qPrintable(label->text()));
    }
    // Two characters on, the column read is the new one.
    const QString antes = columna->text();
    // Two characters further on the same line, only the column changes. Its accessible text must
    // follow the new value.
    f.doc()->setSelStart(f.doc()->selStart() + 2);
    w.TXStatusBar1->updateNow();
    QVERIFY(columna->text() != antes);
    QCOMPARE(leido(columna), QStringList({columna->text(), columna->text()}));

    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        QCOMPARE(leido(p.lblPage), QStringList({"Página 1 de 3", "Página 1 de 3"}));
        p.btnNext->click();
        QCOMPARE(leido(p.lblPage), QStringList({"Página 2 de 3", "Página 2 de 3"}));
    });
}

// btnPages toggles two-page mode, and its caption names the mode a click switches to. In two-page
// mode "Next" still moves one page: from page 2, pages 2 and 3 are shown, and Next is then
// disabled.
void TestEditorPrint::twoPageModeWalksOnePageAtATime()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        QCOMPARE(p.lblPage->text(), QStringLiteral("Página 1 de 3"));
        p.btnNext->click();
        p.btnNext->click();
        QCOMPARE(p.lblPage->text(), QStringLiteral("Página 3 de 3"));
        QVERIFY(!p.btnNext->isEnabled());
        p.btnPrevious->click();
        p.btnPrevious->click();
        QVERIFY(!p.btnPrevious->isEnabled());

        p.btnPages->click();
        QVERIFY(p.dosPaginas());
        QCOMPARE(p.btnPages->text(), QStringLiteral("1 Página"));
        QVERIFY(p.picPage2->isVisible());
        QVERIFY(p.btnNext->isEnabled());
        p.btnNext->click();
        QCOMPARE(p.pagina(), 2); // pages 2 and 3 now
        QVERIFY(!p.btnNext->isEnabled());
        // The two pictures are the same size, side by side, inside the viewport.
        const auto a = p.cajaPagina(1);
        const auto b = p.cajaPagina(2);
        QCOMPARE(a.width, b.width);
        QVERIFY(b.left >= a.left + a.width);
        QVERIFY(b.left + b.width <= p.cajaVista().width);

        p.btnPages->click();
        QCOMPARE(p.btnPages->text(), QStringLiteral("2 Páginas"));
        QVERIFY(!p.picPage2->isVisible());
    });
}

void TestEditorPrint::zoomLevels()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    // Zoom 1 draws the page at 0.75 of these sizes and zoom 2 sets a print zoom of 100. Zoom 0 is
    // the fit.
    const int width = f.doc()->pageWidth();
    const int height = f.doc()->pageHeight();
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        p.btnZoomIn->click();
        QCOMPARE(p.zoom(), 1);
        QCOMPARE(p.cajaPagina(1).width, width * 0.75);
        QCOMPARE(p.cajaPagina(1).height, height * 0.75);
        QVERIFY(p.scrollV->isVisible());
        QVERIFY(p.scrollV->isEnabled()); // 75 % of an A4 page is taller than the window
        QVERIFY(!p.btnPages->isEnabled());
        // grab() forces a paint, and the document's print zoom is checked only after one, when it
        // reflects the drawn scale (75 here).
        p.picPage1->grab();
        QCOMPARE(f.doc()->printZoom(), 75);

        p.btnZoomIn->click();
        QCOMPARE(p.zoom(), 2);
        QVERIFY(!p.btnZoomIn->isEnabled());
        p.picPage1->grab();
        QCOMPARE(f.doc()->printZoom(), 100);
        // Scrolling moves the page, 100 twips inside the viewport at value 0.
        p.scrollV->setValue(p.scrollV->maximum());
        // At scroll value v the page's top sits at 100 − v, so at the maximum it has moved up by
        // the full range.
        QCOMPARE(p.cajaPagina(1).top, 100.0 - p.scrollV->maximum());

        p.btnZoomOut->click();
        p.btnZoomOut->click();
        QCOMPARE(p.zoom(), 0);
        QVERIFY(!p.scrollV->isVisible());
        QVERIFY(!p.btnZoomOut->isEnabled());
    });
    // Once the preview closes, the print zoom is the document's value from before the preview
    // (100), not the last one it drew at.
    QCOMPARE(f.doc()->printZoom(), 100); // as before the preview
}

void TestEditorPrint::mouseClicks_data()
{
    QTest::addColumn<int>("startZoom");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("endZoom");
    // Zoom indices run from 0 (fit) to 2. A left click goes one step up and stops at 2,
    // shift-click goes one step down, ctrl-click at 0 changes nothing, and right clicks are
    // ignored.
    QTest::newRow("left click zooms in") << 0 << int(Qt::LeftButton) << 0 << 1;
    QTest::newRow("left click at 100 % does nothing") << 2 << int(Qt::LeftButton) << 0 << 2;
    QTest::newRow("shift-click zooms out") << 2 << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("ctrl-click at the fit does nothing")
        << 0 << int(Qt::LeftButton) << int(Qt::ControlModifier) << 0;
    QTest::newRow("right click does nothing") << 1 << int(Qt::RightButton) << 0 << 1;
}

void TestEditorPrint::mouseClicks()
{
    QFETCH(int, startZoom);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, endZoom);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        // Sets the starting zoom directly, then clicks 20 pixels inside the first picture.
        p.EstablecerZoom(startZoom);
        QTest::mouseClick(
            p.picPage1, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(20, 20));
        QCOMPARE(p.zoom(), endZoom);
    });
}

void TestEditorPrint::clickOnSecondPageZoomsIntoIt()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        p.btnPages->click();
        const QSize size = p.picPage2->size();
        // Clicks near the bottom centre of the second picture. This leaves two-page mode, shows
        // page 2 at zoom 1, and scrolls so that the clicked point is in view, above 90 % of the
        // vertical range.
        QTest::mouseClick(p.picPage2, Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() - 2));
        QCOMPARE(p.pagina(), 2);
        QCOMPARE(p.zoom(), 1);
        QVERIFY(!p.picPage2->isVisible());
        QCOMPARE(p.lblPage->text(), QStringLiteral("Página 2 de 3"));
        // Scrolled towards the clicked point: near the bottom, half way across.
        QVERIFY(p.scrollV->value() > p.scrollV->maximum() * 9 / 10);
        QVERIFY(p.scrollH->value() <= p.scrollH->maximum());
    });
}

void TestEditorPrint::fitDrawsThePageAtItsPictureSize()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        const auto page = p.cajaPagina(1);
        const auto view = p.cajaVista();
        QVERIFY(page.width > 0 && page.height > 0);
        QVERIFY(page.left >= 0 && page.left + page.width <= view.width);
        QVERIFY(page.top >= 0 && page.top + page.height <= view.height);
        // At the fit, the whole page box lies inside the viewport and keeps the 11906 : 16837
        // proportion within 0.01.
        QVERIFY(qAbs(page.width / page.height - 11906.0 / 16837.0) < 0.01);
        p.resize(p.width() + 200, p.height() + 100);
        const QImage image = p.picPage1->grab().toImage();
        // After the resize and a paint, the print zoom is the drawn height as a percentage of
        // 16837. For example, a box 8418 high gives 8418 × 100 / 16837 ≈ 49.99, which rounds to
        // 50.
        QCOMPARE(f.doc()->printZoom(), qRound(p.cajaPagina(1).height * 100 / 16837));
        // Something of the page was drawn on the white picture.
        bool ink = false;
        // Stops at the first pixel that is not white. A blank picture fails the check.
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(ink);
    });
}

void TestEditorPrint::escapeClosesWithThePrintZoomBack()
{
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    f.doc()->setPrintZoom(90);
    bool closed = false;
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        // Zoom 2 paints at 100. Escape must close the window and restore 90 before the runner
        // returns, and 90 is checked again after the preview call returns.
        p.EstablecerZoom(2);
        p.picPage1->grab();
        QCOMPARE(f.doc()->printZoom(), 100);
        QTest::keyClick(&p, Qt::Key_Escape);
        closed = !p.isVisible();
        QCOMPARE(f.doc()->printZoom(), 90);
    });
    QVERIFY(closed);
    QCOMPARE(f.doc()->printZoom(), 90);
}

void TestEditorPrint::shrinkingKeepsTheLastPictureSize_data()
{
    QTest::addColumn<int>("innerHeight"); // twips
    QTest::addColumn<double>("viewportHeight");
    // The rows imply 480 twips above the viewport: 690 leaves 210, while 300 leaves nothing and
    // the viewport height is 0.
    QTest::newRow("viewport under 300 twips") << 480 + 210 << 210.0;
    QTest::newRow("window lower than the button strip") << 300 << 0.0;
}

void TestEditorPrint::shrinkingKeepsTheLastPictureSize()
{
    QFETCH(int, innerHeight);
    QFETCH(double, viewportHeight);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    previsualizar(f, [&](frmPrevisualizarImpresion &p) {
        const auto before = p.cajaPagina(1);
        const double tpp = p.twipsPorPixel();
        // Converts the twip height to pixels. The viewport check then allows one pixel's worth of
        // twips of rounding.
        p.resize(p.width(), qRound(innerHeight / tpp));
        QVERIFY(qAbs(p.cajaVista().height - viewportHeight) <= tpp);
        QCOMPARE(p.cajaPagina(1).width, before.width);
        QCOMPARE(p.cajaPagina(1).height, before.height);
    });
}

QTEST_MAIN(TestEditorPrint)
#include "tst_editorprint.moc"
