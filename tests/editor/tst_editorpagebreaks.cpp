#include "EditorFixture.h"
#include "tests/editor_dialogs/DialogoDePrueba.h"

#include "editor/dialogs/frmTableDlg.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

namespace {

const QString Primera = QStringLiteral("Primera hoja");
const QString Segunda = QStringLiteral("Segunda hoja");
const QString Tercera = QStringLiteral("Tercera hoja");

// Where a text of the body shows: the sheet it is drawn on (from 1; 1 in the normal layout,
// which has none), the height of its line in the scene and whether it begins that line.
struct Sitio
{
    int hoja = 0;
    qreal y = 0;
    qreal x = 0;
    bool empiezaLinea = false;
};

// The last time the text stands in the body, with `ultima`.
Sitio sitioDe(frmTXEditorDoc &w, const QString &texto, bool ultima = false)
{
    TxDocument *d = w.Tx->document();
    const QTextDocument *body = d->part(TxDocument::Body);
    QTextCursor c(body->firstBlock());
    c.setPosition(int(ultima ? d->text().lastIndexOf(texto) : d->text().indexOf(texto)));
    const QTextBlock block = c.block();
    const QTextLine line = block.layout()->lineForTextPosition(c.positionInBlock());
    const QRectF r = body->documentLayout()->blockBoundingRect(block);
    const QPointF enCapa(
        r.left() + line.cursorToX(c.positionInBlock()), r.top() + line.y() + line.height() / 2);
    const QPointF escena = w.Tx->view()->bodyToScene(enCapa);
    Sitio s;
    s.y = escena.y();
    s.x = escena.x();
    s.empiezaLinea = line.textStart() == c.positionInBlock();
    const QList<QRectF> hojas = w.Tx->view()->pages();
    s.hoja = hojas.isEmpty() ? 1 : 0;
    for (int k = 0; k < hojas.size(); ++k) {
        if (hojas[k].contains(escena))
            s.hoja = k + 1;
    }
    return s;
}

// The three texts typed in the window, each after "Salto de página" but the first.
void escribirTresHojas(frmTXEditorDoc &w)
{
    QAction *salto = w.menuItem(QStringLiteral("mnuSalto"));
    // (The keys go where the user's would: to the widget that has the focus.)
    QTest::keyClicks(QApplication::focusWidget(), Primera);
    salto->trigger();
    QTest::keyClicks(QApplication::focusWidget(), Segunda);
    salto->trigger();
    QTest::keyClicks(QApplication::focusWidget(), Tercera);
}

// The sheets of the page layout as laid out now, and the one each text is drawn on.
QList<int> hojasDe(frmTXEditorDoc &w, const QStringList &textos)
{
    w.Tx->refresh();
    QApplication::processEvents();
    QList<int> hojas {int(w.Tx->view()->pages().size())};
    for (const QString &t : textos)
        hojas << sitioDe(w, t).hoja;
    return hojas;
}

int cuenta(const QByteArray &file, const char *pattern)
{
    return int(QString::fromLatin1(file).count(QRegularExpression(QLatin1String(pattern))));
}

} // namespace

class TestEditorPageBreaks : public QObject
{
    Q_OBJECT
private slots:
    void eachPageShowsItsText_data();
    void eachPageShowsItsText();
    void olderFilesBreakOnScreen_data();
    void olderFilesBreakOnScreen();
    void enterOnAPageAddsNoBreak();
    void backspaceJoinsThePages();
    void pastedBreaksShowOnTheirPages();
    void plainTextKeepsTheFormFeeds();
    void breaksReadBackAsWritten_data();
    void breaksReadBackAsWritten();
    void breakAfterATableInOtherWordProcessors_data();
    void breakAfterATableInOtherWordProcessors();
    void aTableAtThePageStartTakesTheTyping_data();
    void aTableAtThePageStartTakesTheTyping();
    void breaksInARowEachMakeAPage_data();
    void breaksInARowEachMakeAPage();
};

void TestEditorPageBreaks::eachPageShowsItsText_data()
{
    QTest::addColumn<int>("diseno"); // the "Ver" menu's layout item
    QTest::addColumn<int>("zoom"); // the "Zoom" menu's item
    QTest::addColumn<bool>("marcas");
    QTest::newRow("diseño de página centrado") << 2 << 6 << false;
    QTest::newRow("diseño de página al 50 %") << 1 << 4 << false;
    QTest::newRow("diseño de página al 200 % con caracteres de control") << 1 << 8 << true;
    QTest::newRow("normal") << 0 << 6 << false;
    QTest::newRow("normal con caracteres de control") << 0 << 6 << true;
}

// "Salto de página" between three texts typed in the window: the page layout shows each text on
// a sheet of its own, as the printout has them, and the normal layout starts each on a new line.
void TestEditorPageBreaks::eachPageShowsItsText()
{
    QFETCH(int, diseno);
    QFETCH(int, zoom);
    QFETCH(bool, marcas);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    w.menuItem(QStringLiteral("mnuView_Layout%1").arg(diseno))->trigger();
    w.menuItem(QStringLiteral("mnuView_ZoomItem%1").arg(zoom))->trigger();
    if (marcas)
        w.menuItem(QStringLiteral("mnuView_ControlChars"))->trigger();
    QCOMPARE(w.Tx->controlChars(), marcas);
    escribirTresHojas(w);
    w.Tx->refresh();
    QApplication::processEvents();
    TxPageView *view = w.Tx->view();

    TxDocument *d = f.doc();
    QCOMPARE(d->text(), Primera + QChar(12) + Segunda + QChar(12) + Tercera);
    w.TXStatusBar1->updateNow();
    QCOMPARE(w.TXStatusBar1->pageText(), QStringLiteral("Página 3 de 3"));
    QCOMPARE(d->pageCount(), 3);

    const Sitio uno = sitioDe(w, Primera);
    const Sitio dos = sitioDe(w, Segunda);
    const Sitio tres = sitioDe(w, Tercera);
    QVERIFY(uno.empiezaLinea);
    QVERIFY(dos.empiezaLinea);
    QVERIFY(tres.empiezaLinea);
    QVERIFY(uno.y < dos.y);
    QVERIFY(dos.y < tres.y);
    QCOMPARE(dos.x, uno.x);
    QCOMPARE(tres.x, uno.x);
    if (diseno == Tx::ViewNormal) {
        QVERIFY(view->pages().isEmpty());
    } else {
        QCOMPARE(view->pages().size(), 3);
        QCOMPARE(uno.hoja, 1);
        QCOMPARE(dos.hoja, 2);
        QCOMPARE(tres.hoja, 3);
    }
}

void TestEditorPageBreaks::olderFilesBreakOnScreen_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("texto");
    const QString hojas = Primera + QChar(12) + Segunda + QChar(12) + Tercera;
    QTest::newRow("txm con avances de página al final de los párrafos")
        << "antiguo.txm"
        << QByteArray("{\\rtf1 Primera hoja\\'0c\\par Segunda hoja\\'0c\\par Tercera hoja\\par}") << hojas;
    QTest::newRow("txm con avances de página dentro del párrafo")
        << "antiguo.txm" << QByteArray("{\\rtf1 Primera hoja\\'0cSegunda hoja\\'0cTercera hoja\\par}")
        << hojas;
    QTest::newRow("rtf con \\page") << "otro.rtf"
                                    << QByteArray(
                                           "{\\rtf1 Primera hoja\\page Segunda hoja\\page Tercera hoja\\par}")
                                    << hojas;
    QTest::newRow("rtf con \\pagebb")
        << "otro.rtf"
        << QByteArray(
               "{\\rtf1 Primera hoja\\par\\pard\\pagebb Segunda hoja\\par\\pard\\pagebb Tercera hoja\\par}")
        << hojas;
    // A feed that ends the paragraph before a table breaks the page before the table.
    QTest::newRow("txm con avances de página junto a una tabla")
        << "tabla.txm"
        << QByteArray("{\\rtf1 Primera hoja\\'0c\\par\\trowd\\cellx3000\\intbl Segunda hoja\\cell\\row"
                      "\\pard\\'0cTercera hoja\\par}")
        << QString();
    QTest::newRow("texto con avances de página")
        << "hojas.txt" << QByteArray("Primera hoja\fSegunda hoja\fTercera hoja") << hojas;
}

// Files written before, and by others, open with each page's text on its own sheet, the pages the
// printout has; the text reads a form feed for each of their breaks.
void TestEditorPageBreaks::olderFilesBreakOnScreen()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    QFETCH(QString, texto);
    QTemporaryDir dir;
    const QString path = dir.filePath(nombre);
    QVERIFY(escribir(path, contenido));
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    w.FileOpenProc(path);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
    QCOMPARE(f.doc()->pageCount(), 3);
    QCOMPARE(hojasDe(w, {Primera, Segunda, Tercera}), QList<int>({3, 1, 2, 3}));
    QVERIFY(sitioDe(w, Segunda).empiezaLinea);
    QVERIFY(sitioDe(w, Tercera).empiezaLinea);
    if (!texto.isEmpty())
        QCOMPARE(f.doc()->text(), texto);
    QVERIFY(!w.documentoModificado());
}

// Enter at the start and at the end of a page's first paragraph adds lines to that page, not
// pages: the break stays with the paragraph it was made before.
void TestEditorPageBreaks::enterOnAPageAddsNoBreak()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    escribirTresHojas(w);
    TxPageView *view = w.Tx->view();
    TxDocument *d = f.doc();
    d->setSelStart(int(d->text().indexOf(Segunda)));
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, QStringLiteral("extra"));
    QCOMPARE(d->text(),
        Primera + QChar(12) + QStringLiteral("\n") + Segunda + QStringLiteral("\nextra") + QChar(12)
            + Tercera);
    QCOMPARE(d->pageCount(), 3);
    QCOMPARE(hojasDe(w, {Primera, Segunda, QStringLiteral("extra"), Tercera}), QList<int>({3, 1, 2, 2, 3}));
}

// Backspace at the start of a page takes its break away and the text joins the page before;
// undoing it brings the page back.
void TestEditorPageBreaks::backspaceJoinsThePages()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    escribirTresHojas(w);
    TxPageView *view = w.Tx->view();
    TxDocument *d = f.doc();
    d->setSelStart(int(d->text().indexOf(Segunda)));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(d->text(), Primera + Segunda + QChar(12) + Tercera);
    QCOMPARE(d->pageCount(), 2);
    QCOMPARE(hojasDe(w, {Primera, Segunda, Tercera}), QList<int>({2, 1, 1, 2}));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d->text(), Primera + QChar(12) + Segunda + QChar(12) + Tercera);
    QCOMPARE(hojasDe(w, {Primera, Segunda, Tercera}), QList<int>({3, 1, 2, 3}));
}

// Pages copied and pasted in the window keep their breaks on the screen; one undo takes the
// paste back whole.
void TestEditorPageBreaks::pastedBreaksShowOnTheirPages()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    TxPageView *view = w.Tx->view();
    QAction *salto = w.menuItem(QStringLiteral("mnuSalto"));
    QTest::keyClicks(view, Primera);
    salto->trigger();
    QTest::keyClicks(view, Segunda);
    TxDocument *d = f.doc();
    const QString dos = Primera + QChar(12) + Segunda;
    QCOMPARE(d->text(), dos);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d->text(), dos + dos);
    QCOMPARE(d->pageCount(), 3);
    QCOMPARE(sitioDe(w, Segunda, true).hoja, 3);
    QVERIFY(sitioDe(w, Segunda, true).empiezaLinea);
    QCOMPARE(hojasDe(w, {Primera, Segunda}), QList<int>({3, 1, 2}));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d->text(), dos);
    QCOMPARE(hojasDe(w, {Primera, Segunda}), QList<int>({2, 1, 2}));
}

// Exported as plain text, each break is the form feed it was typed as.
void TestEditorPageBreaks::plainTextKeepsTheFormFeeds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hojas.txt"));
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    escribirTresHojas(w);
    f.prompter.chooseFile(path);
    w.boton(QStringLiteral("Save"))->trigger();
    QCOMPARE(QString::fromUtf8(leer(path)), Primera + QChar(12) + Segunda + QChar(12) + Tercera);
}

void TestEditorPageBreaks::breaksReadBackAsWritten_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("textos"); // each after a "Salto de página" but the first
    QTest::addColumn<int>("paginas");
    QTest::addColumn<bool>("propio"); // an empty page's break goes out as its paragraph's own
    struct Caso
    {
        const char *nombre;
        QStringList textos;
        int paginas;
        bool propio;
    };
    const Caso casos[] = {
        {"tres páginas", {"uno", "dos", "tres"}, 3, false},
        {"un salto al final", {"uno", ""}, 2, true},
        {"dos saltos seguidos", {"uno", "", "dos"}, 3, true},
        {"un salto y un párrafo", {"uno", "\r\ndos"}, 2, false},
    };
    for (const char *fichero : {"saltos.rtf", "saltos.doc", "saltos.txm"}) {
        for (const Caso &c : casos)
            QTest::addRow("%s: %s", fichero, c.nombre) << fichero << c.textos << c.paginas << c.propio;
    }
}

// Breaks typed in the window come back from their file where they were, with the same pages.
// Other word processors let a \page go when it starts an empty paragraph that ends the document
// or that another break follows (LibreOffice shows a page less): that break is the paragraph's
// own \pagebb.
void TestEditorPageBreaks::breaksReadBackAsWritten()
{
    QFETCH(QString, nombre);
    QFETCH(QStringList, textos);
    QFETCH(int, paginas);
    QFETCH(bool, propio);
    QTemporaryDir dir;
    const QString path = dir.filePath(nombre);
    QString texto;
    {
        EditorFixture f;
        QAction *salto = f.editor().menuItem(QStringLiteral("mnuSalto"));
        for (int i = 0; i < textos.size(); ++i) {
            if (i > 0)
                salto->trigger();
            f.doc()->setSelText(textos[i]);
        }
        QCOMPARE(f.doc()->pageCount(), paginas);
        texto = f.doc()->text();
        QCOMPARE(texto.count(QChar(12)), textos.size() - 1);
        f.prompter.chooseFile(path);
        f.editor().boton(QStringLiteral("Save"))->trigger();
    }
    const QByteArray file = leer(path);
    QCOMPARE(cuenta(file, "\\\\page(?![a-z])|\\\\pagebb"), textos.size() - 1);
    QCOMPARE(file.contains("\\pagebb"), propio);

    EditorFixture f;
    f.editor().FileOpenProc(path);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
    QCOMPARE(f.doc()->text(), texto);
    QCOMPARE(f.doc()->pageCount(), paginas);
}

void TestEditorPageBreaks::breakAfterATableInOtherWordProcessors_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow("Word") << "tabla.doc";
    QTest::newRow("RTF") << "tabla.rtf";
    QTest::newRow("txm") << "tabla.txm";
}

// "Salto de página" at the start of the paragraph after a table: other word processors drop a
// page break written inside the paragraph that follows a table's last row, so the file has it
// elsewhere (\pagebb on that paragraph, or a \page that starts a later one); ours reads it back
// to the same document and pages.
void TestEditorPageBreaks::breakAfterATableInOtherWordProcessors()
{
    QFETCH(QString, nombre);
    QTemporaryDir dir;
    const QString path = dir.filePath(nombre);
    QString texto;
    {
        EditorFixture f;
        frmTXEditorDoc &w = f.mostrada();
        TxDocument *d = f.doc();
        d->setSelText(QStringLiteral("Antes de la tabla\r\n"));
        const int id = d->tables().insert(2, 2);
        d->tables().setCellText(id, 1, 1, QStringLiteral("celda"));
        d->setSelStart(d->textLength());
        w.menuItem(QStringLiteral("mnuSalto"))->trigger();
        d->setSelText(QStringLiteral("Después de la tabla"));
        QCOMPARE(d->pageCount(), 2);
        texto = d->text();
        f.prompter.chooseFile(path);
        w.boton(QStringLiteral("Save"))->trigger();
    }
    const QByteArray file = leer(path);
    const qsizetype finTabla = file.lastIndexOf("\\row");
    QVERIFY(finTabla > 0);
    const QByteArray siguiente = file.mid(finTabla,
        QString::fromLatin1(file).indexOf(QRegularExpression(QStringLiteral("\\\\par(?![a-z])")), finTabla)
            - finTabla);
    QCOMPARE(cuenta(siguiente, "\\\\page(?![a-z])"), 0);
    QCOMPARE(cuenta(file, "\\\\page(?![a-z])") + cuenta(file, "\\\\pagebb"), 1);
    QVERIFY(!file.contains("\\'0c"));

    EditorFixture f;
    f.editor().FileOpenProc(path);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
    if (!texto.isEmpty())
        QCOMPARE(f.doc()->text(), texto);
    QCOMPARE(f.doc()->pageCount(), 2);
}

void TestEditorPageBreaks::aTableAtThePageStartTakesTheTyping_data()
{
    QTest::addColumn<int>("diseno"); // the "Ver" menu's layout item
    QTest::addColumn<bool>("clic"); // the caret placed by a click on the page, or by the keys
    QTest::newRow("diseño de página, con las teclas") << 2 << false;
    QTest::newRow("diseño de página, con un clic en la tercera hoja") << 2 << true;
    QTest::newRow("vista normal, con las teclas") << 0 << false;
    QTest::newRow("vista normal, con un clic") << 0 << true;
}

// A table inserted at the start of a page's first paragraph, all of it as the user does it: the
// caret goes into its first cell, the typing and the Right arrow fill its cells, and the "Tabla"
// menu has the table's commands.
void TestEditorPageBreaks::aTableAtThePageStartTakesTheTyping()
{
    QFETCH(int, diseno);
    QFETCH(bool, clic);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    w.menuItem(QStringLiteral("mnuView_Layout%1").arg(diseno))->trigger();
    escribirTresHojas(w);
    TxPageView *view = w.Tx->view();
    TxDocument *d = f.doc();
    QApplication::processEvents();
    if (clic) {
        const Sitio tres = sitioDe(w, Tercera);
        view->centerOn(QPointF(tres.x, tres.y));
        QApplication::processEvents();
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(tres.x + 15, tres.y)));
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    }
    QCOMPARE(d->selStart(), int(d->text().indexOf(Tercera)));
    DialogoDePrueba::alAbrir<frmTableDlg>([](frmTableDlg *dialog) {
        DialogoDePrueba::escribirEnLista(dialog, "cboRows", QStringLiteral("3"));
        DialogoDePrueba::escribirEnLista(dialog, "cboColumns", QStringLiteral("3"));
        DialogoDePrueba::pulsar(dialog, "btnOK");
    });
    emit w.findChild<QMenu *>(QStringLiteral("mnuTable"))->aboutToShow();
    w.menuItem(QStringLiteral("mnuTable_Insert_Table"))->trigger();
    DialogoEditor::setEjecutor({});
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(w.Tx->isAncestorOf(QApplication::focusWidget()));
    auto teclear = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    teclear(QStringLiteral("Celda uno"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    teclear(QStringLiteral("Celda dos"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    teclear(QStringLiteral("Celda tres"));

    QVERIFY2(d->text().contains(Tercera), qPrintable(d->text()));
    QTextTable *table = d->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    const auto celda = [table](int column) {
        QTextCursor c = table->cellAt(0, column).firstCursorPosition();
        c.setPosition(table->cellAt(0, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText();
    };
    QCOMPARE(celda(0), QStringLiteral("Celda uno"));
    QCOMPARE(celda(1), QStringLiteral("Celda dos"));
    QCOMPARE(celda(2), QStringLiteral("Celda tres"));
    emit w.findChild<QMenu *>(QStringLiteral("mnuTable"))->aboutToShow();
    for (const char *name : {"mnuTable_Delete", "mnuTable_Select", "mnuTable_Properties"})
        QVERIFY2(w.menuItem(QString::fromLatin1(name))->isEnabled(), name);
}

void TestEditorPageBreaks::breaksInARowEachMakeAPage_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("saltos"); // between "Dos" and "Tres"
    const QByteArray cabecera(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Uno\\par\\pard Dos");
    QTest::newRow("rtf: dos \\page seguidos") << "otro.rtf" << cabecera + "\\page\\page Tres\\par}" << 2;
    QTest::newRow("rtf: tres \\page seguidos")
        << "otro.rtf" << cabecera + "\\page\\page\\page Tres\\par}" << 3;
    QTest::newRow("rtf: dos \\page antes de otro párrafo")
        << "otro.rtf" << cabecera + "\\page\\page\\pard Tres\\par}" << 2;
    QTest::newRow("rtf: \\page en su párrafo y al empezar el siguiente")
        << "otro.rtf" << cabecera + "\\par\\page\\page\\pard Tres\\par}" << 2;
    QTest::newRow("txm: dos avances de página seguidos")
        << "antiguo.txm" << cabecera + "\\'0c\\'0cTres\\par}" << 2;
    QTest::newRow("texto: dos avances de página seguidos")
        << "hojas.txt" << QByteArray("Uno\nDos\f\fTres") << 2;
}

// Page breaks in a row each make a page, the empty ones included, as other word processors show
// them: on screen, in the count, in the text (a form feed each) and in every file written from
// it, read back the same.
void TestEditorPageBreaks::breaksInARowEachMakeAPage()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    QFETCH(int, saltos);
    QTemporaryDir dir;
    const QString path = dir.filePath(nombre);
    QVERIFY(escribir(path, contenido));
    const QString texto = QStringLiteral("Uno\nDos") + QString(saltos, QChar(12)) + QStringLiteral("Tres");
    const QString uno = QStringLiteral("Uno");
    const QString dos = QStringLiteral("Dos");
    const QString tres = QStringLiteral("Tres");
    {
        EditorFixture f;
        frmTXEditorDoc &w = f.mostrada();
        w.FileOpenProc(path);
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
        QCOMPARE(f.doc()->text(), texto);
        QCOMPARE(f.doc()->pageCount(), saltos + 1);
        QCOMPARE(hojasDe(w, {uno, dos, tres}), QList<int>({saltos + 1, 1, 1, saltos + 1}));
    }
    for (const char *escrito : {"escrito.rtf", "escrito.doc", "escrito.txm"}) {
        const QString otro = dir.filePath(QString::fromLatin1(escrito));
        {
            EditorFixture f;
            f.editor().FileOpenProc(path);
            f.prompter.chooseFile(otro);
            f.editor().boton(QStringLiteral("Save"))->trigger();
        }
        QCOMPARE(cuenta(leer(otro), "\\\\page(?![a-z])|\\\\pagebb"), saltos);
        EditorFixture f;
        frmTXEditorDoc &w = f.mostrada();
        w.FileOpenProc(otro);
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join('|')));
        QCOMPARE(f.doc()->text(), texto);
        QCOMPARE(f.doc()->pageCount(), saltos + 1);
        QCOMPARE(hojasDe(w, {uno, dos, tres}), QList<int>({saltos + 1, 1, 1, saltos + 1}));
    }
}

QTEST_MAIN(TestEditorPageBreaks)
#include "tst_editorpagebreaks.moc"
