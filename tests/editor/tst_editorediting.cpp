/*
 * Qt Test cases that drive the editor window through keys, menu items, context-menu items and
 * toolbar buttons, then check the document text, character formats, the system clipboard and the
 * states of menus and buttons. Each test builds its own EditorFixture and takes the window and its
 * TxDocument from it. The clipboard is shared by the whole process, so cleanup empties it after
 * every test function. The paste tests share one table of routes, and pegarPor turns each route
 * into a key press or a triggered action. Messages the window shows are read back from the
 * fixture's prompter.
 */
#include "EditorFixture.h"
#include "tests/support/EsperaVentana.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxRuler.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QtTest>

namespace {

// MIME name under which the rich-text form is stored and looked up, so the forms the tests set and
// the forms they check always match.
const char *const Rtf = "text/rtf";

// What another program leaves on the clipboard: its plain text, maybe a web form, maybe RTF.
void portapapelesAjeno(const QString &text, const QByteArray &rtf = QByteArray())
{
    // Built on the heap because QClipboard::setMimeData takes ownership of the object it is given.
    auto *mime = new QMimeData;
    mime->setText(text);
    // The web form is the text wrapped in a paragraph, so noKeyChangesTheClipboard can compare it
    // exactly, e.g. "copiado" gives "<p>copiado</p>".
    mime->setHtml(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    // An empty rtf argument leaves out the rich-text form altogether, so only text/plain and
    // text/html are offered.
    if (!rtf.isEmpty())
        mime->setData(QString::fromLatin1(Rtf), rtf);
    QApplication::clipboard()->setMimeData(mime);
}

// Read an action's enabled or checked state by the object name that menuItem looks up.
bool enabled(frmTXEditorDoc &w, const QString &name) { return w.menuItem(name)->isEnabled(); }
bool checked(frmTXEditorDoc &w, const QString &name) { return w.menuItem(name)->isChecked(); }

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that the slot of the same
// name without the suffix reads with QFETCH.
class TestEditorEditing : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls cleanup after each test function, so every test starts with an empty clipboard.
    void cleanup() { QApplication::clipboard()->clear(); }
    void typingWithShiftKeepsTheClipboard();
    void noKeyChangesTheClipboard_data();
    void noKeyChangesTheClipboard();
    void pasteTakesTheRichTextForm_data();
    void pasteTakesTheRichTextForm();
    void copiedTextStaysOnTheClipboardAfterPaste_data();
    void copiedTextStaysOnTheClipboardAfterPaste();
    void plainTextClipboardPastesItsText_data();
    void plainTextClipboardPastesItsText();
    void unreadableRichTextIsReported_data();
    void unreadableRichTextIsReported();
    void plainTextGoesOutAsOtherProgramsShowIt_data();
    void plainTextGoesOutAsOtherProgramsShowIt();
    void editMenusFollowTheControl_data();
    void editMenusFollowTheControl();
    void editingKeysReachTheText_data();
    void editingKeysReachTheText();
    void formatKeysAreNoMenuShortcut_data();
    void formatKeysAreNoMenuShortcut();
    void tabWalksATableInTheWindow();
    void rightClickOpensTheContextMenu();
    void selectAll_data();
    void selectAll();
    void toolbarFollowsTheControl();
    void headerFooterModeFromTheMenu_data();
    void headerFooterModeFromTheMenu();
    void switchBetweenHeaderAndFooter();
    void viewMenu();
    void barsHideAndShow_data();
    void barsHideAndShow();
};

// Shift+A types "A" and Shift+Home only selects it; neither key may write the selection or
// anything else over the foreign clipboard content.
void TestEditorEditing::typingWithShiftKeepsTheClipboard()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    portapapelesAjeno(QStringLiteral("copiado en otro programa"), QByteArray("{\\rtf1 copiado}"));
    QTest::keyClick(w.Tx->view(), 'A', Qt::ShiftModifier);
    QTest::keyClick(w.Tx->view(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(f.doc()->text(), QStringLiteral("A"));
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QCOMPARE(mime->text(), QStringLiteral("copiado en otro programa"));
    QVERIFY(mime->hasHtml());
    QVERIFY(mime->hasFormat(QString::fromLatin1(Rtf)));
}

void TestEditorEditing::noKeyChangesTheClipboard_data()
{
    // Key and modifiers are stored as int and cast back to Qt::Key and Qt::KeyboardModifiers when
    // the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("rtf"); // the other program's copy has a rich-text form

    QTest::newRow("capital letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("plain V") << int(Qt::Key_V) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << true;
    // The only row with no RTF form, so the expected list of formats has just the web and plain
    // forms.
    QTest::newRow("Ctrl+V with a web page's copy") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
}

// Whatever key the user types, pastes included, what another program copied stays on the
// clipboard as it was, every form of it, for the next paste anywhere.
void TestEditorEditing::noKeyChangesTheClipboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, rtf);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    const QByteArray form("{\\rtf1\\ansi {\\b copiado}}");
    portapapelesAjeno(QStringLiteral("copiado"), rtf ? form : QByteArray());
    QTest::keyClick(w.Tx->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // QMimeData::formats gives no fixed order, so the list is sorted; the expected list is already
    // in that order: text/html, text/plain, text/rtf.
    QStringList after = mime->formats();
    after.sort();
    QStringList formats {"text/html", "text/plain"};
    if (rtf)
        formats << QString::fromLatin1(Rtf);
    QCOMPARE(after, formats);
    QCOMPARE(mime->text(), QStringLiteral("copiado"));
    QCOMPARE(mime->html(), QStringLiteral("<p>copiado</p>"));
    if (rtf)
        QCOMPARE(mime->data(QString::fromLatin1(Rtf)), form);
}

// Route names go to pegarPor: two key combinations, menu items whose names start with "mnu", and
// otherwise a toolbar button's key.
void TestEditorEditing::pasteTakesTheRichTextForm_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("Ctrl+V") << "ctrl+v";
    QTest::newRow("Shift+Insert") << "shift+insert";
    QTest::newRow("Edicion > Pegar") << "mnuEdicionPegar";
    QTest::newRow("context menu > Pegar") << "mnuContexPegar";
    QTest::newRow("toolbar Paste") << "Paste";
}

static void pegarPor(frmTXEditorDoc &w, const QString &route)
{
    // The two key routes are tested first; "Paste" does not start with "mnu", so it falls through
    // to the toolbar button.
    if (route == QLatin1String("ctrl+v"))
        QTest::keyClick(w.Tx->view(), Qt::Key_V, Qt::ControlModifier);
    else if (route == QLatin1String("shift+insert"))
        QTest::keyClick(w.Tx->view(), Qt::Key_Insert, Qt::ShiftModifier);
    else if (route.startsWith(QLatin1String("mnu")))
        w.menuItem(route)->trigger();
    else
        w.boton(route)->trigger();
}

void TestEditorEditing::pasteTakesTheRichTextForm()
{
    QFETCH(QString, route);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    // "Antes: " is 7 characters long, so the pasted word takes positions 7 to 13.
    f.doc()->setSelText(QStringLiteral("Antes: "));
    portapapelesAjeno(QStringLiteral("sin formato"), QByteArray("{\\rtf1\\ansi {\\b negrita}}"));
    pegarPor(w, route);

    QCOMPARE(f.doc()->text(), QStringLiteral("Antes: negrita"));
    QTextCursor at(f.doc()->activeDocument()->firstBlock());
    // QTextCursor::charFormat gives the format of the character before the position, here index 9,
    // the "g" of "negrita", which must come out bold.
    at.setPosition(10);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // The plain form says "sin formato" while the document got "negrita", which proves the paste
    // took the RTF form, and the clipboard still holds its own text.
    QCOMPARE(mime->text(), QStringLiteral("sin formato"));
    QVERIFY(mime->hasHtml());
    QVERIFY(f.prompter.shown.isEmpty());
}

// Runs over the same five paste routes.
void TestEditorEditing::copiedTextStaysOnTheClipboardAfterPaste_data() { pasteTakesTheRichTextForm_data(); }

// Copied here, pasted here: the paste inserts the formatted copy and leaves all three forms on
// the clipboard as the copy put them, for a terminal, a plain text box or a word processor.
void TestEditorEditing::copiedTextStaysOnTheClipboardAfterPaste()
{
    QFETCH(QString, route);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    QTest::keyClicks(w.Tx->view(), QStringLiteral("Hola "));
    // Turns bold on between the two typed runs, so "Hola " is plain and "mundo" is bold.
    f.doc()->setFontBold(1);
    QTest::keyClicks(w.Tx->view(), QStringLiteral("mundo"));
    f.doc()->setSelStart(0);
    // Starting from 0, this length makes the copy that follows take the whole "Hola mundo", as the
    // comparisons after the paste expect.
    f.doc()->setSelLength(-1);
    QTest::keyClick(w.Tx->view(), Qt::Key_C, Qt::ControlModifier);
    const QStringList forms {"text/html", "text/plain", QString::fromLatin1(Rtf)};
    QHash<QString, QByteArray> copied;
    // Keeps the bytes of each of the three forms the copy wrote; every one must be non-empty, or
    // the later byte comparisons would prove nothing.
    for (const QString &form : forms) {
        copied.insert(form, QApplication::clipboard()->mimeData()->data(form));
        QVERIFY2(!copied.value(form).isEmpty(), qPrintable(form));
    }

    // Puts the caret at the end so the paste appends instead of replacing the selection.
    f.doc()->setSelStart(f.doc()->textLength());
    pegarPor(w, route);
    QCOMPARE(f.doc()->text(), QStringLiteral("Hola mundoHola mundo"));
    QTextCursor at(f.doc()->activeDocument()->firstBlock());
    // The character before position 18 is index 17, the "n" of the second "mundo", so the bold
    // format must have come through the paste.
    at.setPosition(18);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));

    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QStringList after = mime->formats();
    after.sort();
    QCOMPARE(after, forms);
    for (const QString &form : forms)
        QCOMPARE(mime->data(form), copied.value(form));
    QCOMPARE(mime->text(), QStringLiteral("Hola mundo"));
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestEditorEditing::plainTextClipboardPastesItsText_data() { pasteTakesTheRichTextForm_data(); }

void TestEditorEditing::plainTextClipboardPastesItsText()
{
    QFETCH(QString, route);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    // setText offers only text/plain, so the paste has no rich form to use.
    QApplication::clipboard()->setText(QStringLiteral("texto ajeno"));
    pegarPor(w, route);
    QCOMPARE(f.doc()->text(), QStringLiteral("texto ajeno"));
    // The paste must not add forms of its own to the clipboard.
    QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList {"text/plain"});
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("texto ajeno"));
}

void TestEditorEditing::unreadableRichTextIsReported_data() { pasteTakesTheRichTextForm_data(); }

void TestEditorEditing::unreadableRichTextIsReported()
{
    QFETCH(QString, route);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    f.doc()->setSelText(QStringLiteral("Igual"));
    auto *mime = new QMimeData;
    // Only an RTF form is offered, and its bytes do not parse as RTF, so there is nothing else to
    // fall back on.
    mime->setData(QString::fromLatin1(Rtf), QByteArray("esto no es rtf"));
    QApplication::clipboard()->setMimeData(mime);
    pegarPor(w, route);
    QCOMPARE(f.doc()->text(), QStringLiteral("Igual"));
    // The document keeps "Igual" unchanged and exactly one message is shown.
    QCOMPARE(f.prompter.texts(), QStringList {"No se puede pegar el contenido del portapapeles."});
}

void TestEditorEditing::plainTextGoesOutAsOtherProgramsShowIt_data()
{
    QTest::addColumn<QString>("forma"); // what the document holds
    QTest::addColumn<QString>("seleccion"); // "todo", or "celdas": a block of two by two cells
    QTest::addColumn<QString>("texto");
    // A three-column table between "Obra" and "Fin", copied whole: cells apart by tabs, rows
    // ending in line ends.
    QTest::newRow("una tabla entre dos párrafos") << "tabla"
                                                  << "todo"
                                                  << "Obra\nNombre\tDNI\tPuesto\nAna\t1234\tEncargada\nFin";
    // The "\r\n" in a cell's text gives that cell two paragraphs, which come out as "Ana\nLópez"
    // within the row.
    QTest::newRow("una celda de dos párrafos") << "celda doble"
                                               << "todo"
                                               << "Obra\nNombre\tDNI\nAna\nLópez\t1234\nFin";
    QTest::newRow("celdas elegidas de la tabla") << "tabla"
                                                 << "celdas"
                                                 << "DNI\tPuesto\n1234\tEncargada";
    // A Shift+Return line break and a paragraph end both become "\n"; the page break becomes "\f".
    QTest::newRow("saltos de línea y de página") << "saltos"
                                                 << "todo"
                                                 << "Primera línea\nsegunda línea\nfin de hoja\fOtra hoja";
}

// The clipboard's text form (what a mail or a terminal pastes) and the ".txt" export hold the
// text as other programs show it: a table's cells apart by tabs and its rows by line ends, every
// paragraph and line ending in a line end, a page break as its form feed, and none of Qt's marks
// of where tables and paragraphs begin and end.
void TestEditorEditing::plainTextGoesOutAsOtherProgramsShowIt()
{
    QFETCH(QString, forma);
    QFETCH(QString, seleccion);
    QFETCH(QString, texto);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    TxDocument *d = f.doc();
    if (forma == QLatin1String("saltos")) {
        d->setSelText(QStringLiteral("Primera línea"));
        // Shift+Return gives a line break within the paragraph, not a new paragraph.
        QTest::keyClick(w.Tx->view(), Qt::Key_Return, Qt::ShiftModifier); // a line break
        d->setSelText(QStringLiteral("segunda línea\r\nfin de hoja"));
        // The menu's page break must come out as a form feed between "fin de hoja" and "Otra
        // hoja".
        w.menuItem(QStringLiteral("mnuSalto"))->trigger();
        d->setSelText(QStringLiteral("Otra hoja"));
    } else {
        const bool dosParrafos = forma == QLatin1String("celda doble");
        // The two-paragraph case uses a 2-column table (4 cells), the others a 3-column one (6
        // cells).
        const int columnas = dosParrafos ? 2 : 3;
        d->setSelText(QStringLiteral("Obra"));
        const int id = d->tables().insert(2, columnas);
        const QStringList celdas = dosParrafos
            ? QStringList {"Nombre", "DNI", "Ana\r\nLópez", "1234"}
            : QStringList {"Nombre", "DNI", "Puesto", "Ana", "1234", "Encargada"};
        for (int i = 0; i < celdas.size(); ++i)
            d->tables().setCellText(id, i / columnas + 1, i % columnas + 1, celdas.at(i));
        // Moves the caret past the table so "Fin" becomes the paragraph after it.
        d->setSelStart(d->textLength());
        d->setSelText(QStringLiteral("Fin"));
        if (seleccion == QLatin1String("celdas")) {
            // Selects from the start of row 1, column 2 to the start of row 2, column 3; the
            // expected text holds the four cells of that block whole, including "Encargada".
            d->setSelStart(d->tables().cellStart(id, 1, 2) - 1);
            d->setSelLength(d->tables().cellStart(id, 2, 3) - d->tables().cellStart(id, 1, 2));
        }
    }
    if (seleccion == QLatin1String("todo"))
        w.menuItem(QStringLiteral("mnuEdicionSeleccionarTodo"))->trigger();
    QTest::keyClick(w.Tx->view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), texto);
    QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(Rtf)));
    // The .txt export holds the whole document, so it is compared only when the whole document was
    // copied.
    if (seleccion != QLatin1String("todo"))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("documento.txt"));
    // The file name is queued in the prompter before Save, so the save dialog takes this path.
    f.prompter.chooseFile(path);
    w.boton(QStringLiteral("Save"))->trigger();
    // The exported file, read back as UTF-8, must match the clipboard's plain text exactly.
    QCOMPARE(QString::fromUtf8(leer(path)), texto);
}

void TestEditorEditing::editMenusFollowTheControl_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Edicion") << "mnuEdicion";
    QTest::newRow("context menu") << "mnuContex";
}

void TestEditorEditing::editMenusFollowTheControl()
{
    QFETCH(QString, prefix);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // Emitting aboutToShow runs the menu's update of its items' states without showing the menu on
    // screen; the context menu's object is "mnuContextual", while its items use the prefix
    // "mnuContex".
    auto abrir = [&] {
        if (prefix == QLatin1String("mnuEdicion"))
            emit w.findChild<QMenu *>(QStringLiteral("mnuEdicion"))->aboutToShow();
        else
            emit w.findChild<QMenu *>(QStringLiteral("mnuContextual"))->aboutToShow();
    };
    auto is = [&](const char *name) { return enabled(w, prefix + QString::fromLatin1(name)); };

    // A fresh document has nothing to undo or redo and no selection, and cleanup left the
    // clipboard empty, so all five items must be off.
    abrir();
    QVERIFY(!is("Deshacer"));
    QVERIFY(!is("Rehacer"));
    QVERIFY(!is("Cortar"));
    QVERIFY(!is("Copiar"));
    QVERIFY(!is("Pegar"));
    // These four items stay enabled even on an empty document.
    for (const char *always : {"Borrar", "Buscar", "Reemplazar", "SeleccionarTodo"})
        QVERIFY2(is(always), always);

    f.doc()->setSelText(QStringLiteral("texto"));
    f.doc()->setSelStart(0);
    // Selects "tex", the first three characters of "texto".
    f.doc()->setSelLength(3);
    portapapelesAjeno(QStringLiteral("algo"));
    abrir();
    QVERIFY(is("Deshacer"));
    QVERIFY(is("Cortar"));
    QVERIFY(is("Copiar"));
    QVERIFY(is("Pegar"));

    // Cutting "tex" leaves "to" and puts "tex" on the clipboard.
    w.menuItem(prefix + QStringLiteral("Cortar"))->trigger();
    QCOMPARE(f.doc()->text(), QStringLiteral("to"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("tex"));
    w.menuItem(prefix + QStringLiteral("Deshacer"))->trigger();
    QCOMPARE(f.doc()->text(), QStringLiteral("texto"));
    // The menu must be shown again before the check, since the item states are only refreshed when
    // it opens.
    abrir();
    QVERIFY(is("Rehacer"));
    w.menuItem(prefix + QStringLiteral("Rehacer"))->trigger();
    QCOMPARE(f.doc()->text(), QStringLiteral("to"));
    f.doc()->setSelStart(0);
    f.doc()->setSelLength(1);
    // Deleting the selected "t" from "to" leaves "o".
    w.menuItem(prefix + QStringLiteral("Borrar"))->trigger();
    QCOMPARE(f.doc()->text(), QStringLiteral("o"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("tex")); // delete keeps the clipboard
}

void TestEditorEditing::editingKeysReachTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("menuOpenedFirst");
    // With the caret at Home, Delete removes "a" and leaves "bc"; Ctrl+Z undoes the whole typed
    // "abc" in one step.
    QTest::newRow("Delete without a selection") << int(Qt::Key_Delete) << 0 << "bc" << false;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "" << false;
    // The Edit menu showed Rehacer disabled, then an undo made something to redo; Ctrl+Y must
    // still redo it back to "abc".
    QTest::newRow("Ctrl+Y after the menu showed nothing to redo")
        << int(Qt::Key_Y) << int(Qt::ControlModifier) << "abc" << true;
}

// The menu's shortcuts never take a key the text needs, and a menu that once found nothing to
// do leaves its shortcuts working.
void TestEditorEditing::editingKeysReachTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, menuOpenedFirst);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    QTest::keyClicks(w.Tx->view(), QStringLiteral("abc"));
    QTest::keyClick(w.Tx->view(), Qt::Key_Home);
    // Opening and hiding the Edit menu while Rehacer is off must not leave its shortcut dead once
    // a redo becomes possible.
    if (menuOpenedFirst) {
        QMenu *edicion = w.findChild<QMenu *>(QStringLiteral("mnuEdicion"));
        emit edicion->aboutToShow();
        QVERIFY(!enabled(w, QStringLiteral("mnuEdicionRehacer")));
        emit edicion->aboutToHide();
        QTest::keyClick(w.Tx->view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.doc()->text(), QString());
    }
    QTest::keyClick(w.Tx->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.doc()->text(), text);
}

void TestEditorEditing::formatKeysAreNoMenuShortcut_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B);
    QTest::newRow("Ctrl+I") << int(Qt::Key_I);
    QTest::newRow("Ctrl+U") << int(Qt::Key_U);
}

// In the window the format keys reach the text: no menu item of the window takes them.
void TestEditorEditing::formatKeysAreNoMenuShortcut()
{
    QFETCH(int, key);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    // Builds Ctrl plus the row's key, the combination no action of the window may take as a
    // shortcut.
    const QKeySequence sequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
    // Checks every QAction under the window; the failure message names the action that holds the
    // key.
    for (const QAction *a : w.findChildren<QAction *>())
        QVERIFY2(!a->shortcuts().contains(sequence), qPrintable(a->objectName()));
    QTest::keyClicks(w.Tx->view(), QStringLiteral("abc"));
    f.doc()->setSelStart(0);
    f.doc()->setSelLength(3);
    QApplication::processEvents();
    QTest::keyClick(w.Tx->view(), Qt::Key(key), Qt::ControlModifier);
    QTextCursor at(f.doc()->activeDocument()->firstBlock());
    // The character before position 2 is "b", inside the selected "abc".
    at.setPosition(2);
    const QTextCharFormat format = at.charFormat();
    // Bold is tested as at least QFont::Bold, so a heavier weight also passes.
    QVERIFY(key == Qt::Key_B   ? format.fontWeight() >= QFont::Bold
            : key == Qt::Key_I ? format.fontItalic()
                               : format.fontUnderline());
}

// The window's focus chain does not take Tab from a table: it goes to the next cell.
void TestEditorEditing::tabWalksATableInTheWindow()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    TxDocument *d = f.doc();
    const int id = d->tables().insert(1, 2, -1);
    d->setSelStart(d->tables().cellStart(id, 1, 1) - 1);
    QApplication::processEvents();
    // Keeps the widget that has focus, so the test can show that Tab and Backtab move between
    // cells without moving focus.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(w.Tx->view(), Qt::Key_Tab);
    QCOMPARE(d->tables().colAtInputPos(), 2);
    QTest::keyClick(w.Tx->view(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(d->tables().colAtInputPos(), 1);
    QCOMPARE(QApplication::focusWidget(), focus);
    // Tab must not have typed a tab character into the text either.
    QVERIFY(!d->text().contains(QLatin1Char('\t')));
}

void TestEditorEditing::rightClickOpensTheContextMenu()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    QMenu *contextual = w.findChild<QMenu *>(QStringLiteral("mnuContextual"));
    QVERIFY(!contextual->isVisible());
    // A right click in the page view's viewport, away from any text.
    QTest::mouseClick(w.Tx->view()->viewport(), Qt::RightButton, {}, QPoint(200, 150));
    // The popup appears through the event loop, so the check is retried until EsperaVentana::ms
    // runs out.
    QTRY_VERIFY_WITH_TIMEOUT(contextual->isVisible(), EsperaVentana::ms);
    // With no selection, Copy in the context menu is off while Select All is on.
    QVERIFY(!enabled(w, QStringLiteral("mnuContexCopiar")));
    QVERIFY(enabled(w, QStringLiteral("mnuContexSeleccionarTodo")));
    // Hidden so that the open popup does not carry over into the checks that follow.
    contextual->hide();
    // Never a menu of the bar.
    for (QAction *a : w.menuBar()->actions())
        QVERIFY(a->menu() != contextual);
}

void TestEditorEditing::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Tx::MousePointer>("pointer");
    // On an empty document, select all must give start 0 and length 0.
    QTest::newRow("empty document") << QString() << Tx::PointerDefault;
    // The wait pointer set before select all must still be there afterwards.
    QTest::newRow("two paragraphs, hourglass kept") << QStringLiteral("uno\r\ndos") << Tx::PointerWait;
}

void TestEditorEditing::selectAll()
{
    QFETCH(QString, text);
    QFETCH(Tx::MousePointer, pointer);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    f.doc()->setSelText(text);
    w.Tx->setMousePointer(pointer);
    w.menuItem(QStringLiteral("mnuEdicionSeleccionarTodo"))->trigger();
    QCOMPARE(f.doc()->selStart(), 0);
    QCOMPARE(f.doc()->selLength(), f.doc()->textLength());
    QCOMPARE(w.Tx->mousePointer(), pointer);
}

void TestEditorEditing::toolbarFollowsTheControl()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // Reads a toolbar button's enabled state by its key.
    auto on = [&](const char *key) { return w.boton(QString::fromLatin1(key))->isEnabled(); };
    f.doc()->setSelText(QStringLiteral("abc"));
    // After setSelText the caret is after "abc" with no selection, so Cut and Copy are off while
    // Undo is on.
    QVERIFY(!on("Cut"));
    QVERIFY(!on("Copy"));
    QVERIFY(on("Undo"));
    QVERIFY(!on("Redo"));
    QVERIFY(on("Print") && on("PrintPreview") && on("Find"));
    f.doc()->setSelStart(0);
    f.doc()->setSelLength(2);
    QVERIFY(on("Cut"));
    // Copying "ab" puts text on the clipboard, which turns Paste on.
    w.boton(QStringLiteral("Copy"))->trigger();
    QVERIFY(on("Paste"));
    // One undo removes all of "abc", because setSelText inserted it in a single step.
    w.boton(QStringLiteral("Undo"))->trigger();
    QCOMPARE(f.doc()->text(), QString());
    QVERIFY(on("Redo"));
    w.boton(QStringLiteral("Redo"))->trigger();
    QCOMPARE(f.doc()->text(), QStringLiteral("abc"));

    // These buttons must not change the text, show a message or open a dialog.
    for (const char *key : {"New", "Open", "btnmasinforme"})
        w.boton(QString::fromLatin1(key))->trigger();
    // boton gives null for a key that has no button.
    QVERIFY(!w.boton(QStringLiteral("NoExiste")));
    QCOMPARE(f.doc()->text(), QStringLiteral("abc"));
    QVERIFY(f.prompter.shown.isEmpty());
    QVERIFY(f.prompter.dialogs.isEmpty());
}

void TestEditorEditing::headerFooterModeFromTheMenu_data()
{
    // kinds and kindsAfter are bit masks of header and footer kinds; part is the part the mode
    // edits.
    QTest::addColumn<int>("kinds");
    QTest::addColumn<int>("kindsAfter");
    QTest::addColumn<int>("part"); // the part being edited in the mode
    // With no header or footer, entering the mode adds a header and a footer and edits the header.
    QTest::newRow("no header or footer")
        << int(Tx::HfNone) << int(Tx::HfHeader | Tx::HfFooter) << int(TxDocument::Header);
    QTest::newRow("the default header") << int(Tx::HfAll) << int(Tx::HfAll) << int(TxDocument::Header);
    QTest::newRow("a footer only") << int(Tx::HfFooter) << int(Tx::HfFooter) << int(TxDocument::Footer);
    QTest::newRow("a first-page header only")
        << int(Tx::HfFirstHeader) << int(Tx::HfFirstHeader) << int(TxDocument::FirstHeader);
}

void TestEditorEditing::headerFooterModeFromTheMenu()
{
    QFETCH(int, kinds);
    QFETCH(int, kindsAfter);
    QFETCH(int, part);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    f.doc()->setHeaderFooterKinds(kinds);
    QAction *modo = w.menuItem(QStringLiteral("mnuEncabezadoPie"));
    modo->trigger();
    QCOMPARE(f.doc()->headerFooterKinds(), kindsAfter);
    QCOMPARE(f.doc()->headerFooterMode(), Tx::HfModeEdit);
    QVERIFY(modo->isChecked());
    QCOMPARE(f.doc()->activePart(), part);
    // Expected values: Footer gives HfFooter, Header gives HfHeader, and any other part, such as
    // FirstHeader, gives HfNone.
    QCOMPARE(w.encabezadoPieActivo(),
        part == TxDocument::Footer       ? Tx::HfFooter
            : part == TxDocument::Header ? Tx::HfHeader
                                         : Tx::HfNone);
    QVERIFY(w.boton(QStringLiteral("HeaderProperties"))->isEnabled());

    // A second trigger leaves the mode and goes back to the body, which turns the switch button
    // off.
    modo->trigger();
    QVERIFY(!modo->isChecked());
    QCOMPARE(f.doc()->activePart(), TxDocument::Body);
    QCOMPARE(w.encabezadoPieActivo(), Tx::HfNone);
    QVERIFY(!w.boton(QStringLiteral("SwitchBetweenHeaderAndFooter"))->isEnabled());
}

void TestEditorEditing::switchBetweenHeaderAndFooter()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // In the body the switch button changes nothing.
    w.boton(QStringLiteral("SwitchBetweenHeaderAndFooter"))->trigger(); // in the body: nothing
    QCOMPARE(f.doc()->activePart(), TxDocument::Body);

    w.menuItem(QStringLiteral("mnuEncabezadoPie"))->trigger();
    // Entering the mode edits the header, so each press alternates: footer, header, footer.
    const std::pair<int, int> presses[] = {{Tx::HfFooter, TxDocument::Footer},
        {Tx::HfHeader, TxDocument::Header}, {Tx::HfFooter, TxDocument::Footer}};
    for (const auto &[kind, part] : presses) {
        w.boton(QStringLiteral("SwitchBetweenHeaderAndFooter"))->trigger();
        QCOMPARE(w.encabezadoPieActivo(), Tx::HeaderFooterKind(kind));
        QCOMPARE(f.doc()->activePart(), part);
        QCOMPARE(f.doc()->selectedHeaderFooter(), kind);
        QVERIFY(w.boton(QStringLiteral("HeaderProperties"))->isEnabled());
    }
    // The first-page footer, then the default one, from the footer being edited.
    w.boton(QStringLiteral("GoToFirstPage"))->trigger();
    QCOMPARE(f.doc()->activePart(), TxDocument::FirstFooter);
    w.boton(QStringLiteral("GoToDefault"))->trigger();
    QCOMPARE(f.doc()->activePart(), TxDocument::Footer);
}

void TestEditorEditing::viewMenu()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // Emits aboutToShow on the View menu to refresh its items' states.
    auto abrir = [&] { emit w.findChild<QMenu *>(QStringLiteral("mnuView"))->aboutToShow(); };

    // Layout0 is the normal view, where the header and footer item is off; Layout1 turns it on,
    // and only one layout item is checked at a time.
    w.menuItem(QStringLiteral("mnuView_Layout0"))->trigger();
    QCOMPARE(w.Tx->viewMode(), Tx::ViewNormal);
    QVERIFY(checked(w, QStringLiteral("mnuView_Layout0")));
    QVERIFY(!checked(w, QStringLiteral("mnuView_Layout2")));
    abrir();
    QVERIFY(!enabled(w, QStringLiteral("mnuEncabezadoPie")));
    w.menuItem(QStringLiteral("mnuView_Layout1"))->trigger();
    QVERIFY(checked(w, QStringLiteral("mnuView_Layout1")));
    QVERIFY(!checked(w, QStringLiteral("mnuView_Layout0")));
    abrir();
    QVERIFY(enabled(w, QStringLiteral("mnuEncabezadoPie")));

    w.menuItem(QStringLiteral("mnuView_ZoomItem7"))->trigger(); // "150%"
    QCOMPARE(w.Tx->zoomFactor(), 150);
    abrir();
    // Of the eleven zoom items, only the seventh may be checked.
    for (int i = 1; i <= 11; ++i)
        QCOMPARE(checked(w, QStringLiteral("mnuView_ZoomItem%1").arg(i)), i == 7);
    // A zoom set directly to 130 matches no item, so after a refresh none of the eleven is
    // checked.
    w.Tx->setZoomFactor(130);
    abrir();
    for (int i = 1; i <= 11; ++i)
        QVERIFY(!checked(w, QStringLiteral("mnuView_ZoomItem%1").arg(i)));

    QAction *control = w.menuItem(QStringLiteral("mnuView_ControlChars"));
    // Two triggers turn the control characters on and then off; the view and the item's check mark
    // must agree each time.
    for (bool expected : {true, false}) {
        control->trigger();
        QCOMPARE(w.Tx->controlChars(), expected);
        QCOMPARE(control->isChecked(), expected);
    }
}

void TestEditorEditing::barsHideAndShow_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("bar");
    // Each row pairs a View menu item with the object name of the bar it hides and shows.
    QTest::newRow("toolbar") << "mnuView_Toolbar"
                             << "Toolbar1";
    QTest::newRow("paragraph bar") << "mnuView_ParagraphBar"
                                   << "TXButtonBar1";
    QTest::newRow("ruler") << "mnuView_Ruler"
                           << "TXRuler1";
    QTest::newRow("status bar") << "mnuView_StatusBar"
                                << "TXStatusBar1";
}

void TestEditorEditing::barsHideAndShow()
{
    QFETCH(QString, item);
    QFETCH(QString, bar);
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    QWidget *widget = w.findChild<QWidget *>(bar);
    QAction *a = w.menuItem(item);
    // The text control's height with all bars shown, the value it must return to.
    const int height = w.Tx->height();
    QVERIFY(a->isChecked());
    a->trigger();
    QVERIFY(widget->isHidden());
    QVERIFY(!a->isChecked());
    // For every bar except the toolbar, the text control must grow by exactly the height of the
    // hidden bar.
    if (bar != QLatin1String("Toolbar1"))
        QTRY_COMPARE_WITH_TIMEOUT(
            w.Tx->height(), height + widget->height(), EsperaVentana::ms); // its place goes to the text
    a->trigger();
    QVERIFY(!widget->isHidden());
    QVERIFY(a->isChecked());
    // Showing the bar again must give the text control back its first height.
    QTRY_COMPARE_WITH_TIMEOUT(w.Tx->height(), height, EsperaVentana::ms);
}

// QTEST_MAIN creates the application and runs every test slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditorEditing)
#include "tst_editorediting.moc"
