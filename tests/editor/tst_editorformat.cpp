/*
 * Tests the editor window's formatting commands: each test triggers a menu item or toolbar button
 * on an EditorFixture document and checks the effect through TxDocument, covering the control's
 * own dialogs, find and replace, inserting, deleting and selecting in tables, the table menu away
 * from a table, list levels and numbering formats, text and background colour, page breaks, images
 * and items kept hidden. tablaConCaret builds the 3 x 3 table most table tests share, and abrir
 * emits a menu's aboutToShow the way opening it does, which the tests call before reading items'
 * enabled or checked state. cleanup removes the colour prompt and dialog runner hooks so one
 * test's answers never reach the next.
 */
#include "EditorFixture.h"

#include "editor/ColorPrompt.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxFindReplaceDialog.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>
#include <optional>

namespace {

// A 3 x 3 table after a first paragraph, each cell holding "r<row>c<column>", the caret at the
// start of cell (2, 2). Answers the table's id.
int tablaConCaret(TxDocument *d)
{
    d->setSelText(QStringLiteral("Antes\r\n"));
    // The table goes in after the "Antes" paragraph.
    const int id = d->tables().insert(3, 3, -1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            d->tables().setCellText(id, r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    // cellStart answers a position one greater than the selStart for the same place, hence the -1;
    // the other table tests use the same offset.
    d->setSelStart(d->tables().cellStart(id, 2, 2) - 1);
    return id;
}

void abrir(frmTXEditorDoc &w, const char *menu)
{
    // Only the signal is emitted; the menu is never shown, but its items are brought up to date as
    // when the user opens it.
    emit w.findChild<QMenu *>(QString::fromLatin1(menu))->aboutToShow();
}

bool enabled(frmTXEditorDoc &w, const QString &name) { return w.menuItem(name)->isEnabled(); }

} // namespace

class TestEditorFormat : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        ColorPrompt::install({});
        TxControl::setDialogRunner({});
    }
    void controlDialogs_data();
    void controlDialogs();
    void findAndReplace_data();
    void findAndReplace();
    void tableCommands_data();
    void tableCommands();
    void tableSelections_data();
    void tableSelections();
    void tableMenuOutsideATable();
    void listLevel_data();
    void listLevel();
    void numberingFormats_data();
    void numberingFormats();
    void colour_data();
    void colour();
    void pageBreakReplacesTheSelection();
    void insertImage_data();
    void insertImage();
    void hiddenItemsStayHidden();
};

void TestEditorFormat::pageBreakReplacesTheSelection()
{
    EditorFixture f;
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("abc"));
    // Selects the "b" of "abc"; the break replaces it and the caret ends after the break, at 2.
    d->setSelStart(1);
    d->setSelLength(1);
    f.editor().menuItem(QStringLiteral("mnuSalto"))->trigger();
    QCOMPARE(d->text(), QStringLiteral("a\fc"));
    QCOMPARE(d->selStart(), 2);
}

void TestEditorFormat::controlDialogs_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("character") << "mnuFormat_Character"
                               << "TxFontDialog";
    QTest::newRow("paragraph") << "mnuFormat_Paragraph"
                               << "TxParagraphDialog";
    QTest::newRow("list attributes") << "mnuFormat_BulletsAndNumbering_Attributes"
                                     << "TxListDialog";
    QTest::newRow("tabs (hidden)") << "mnuFormat_Tabs"
                                   << "TxTabsDialog";
    QTest::newRow("style (hidden)") << "mnuFormat_Style"
                                    << "TxStyleDialog";
    QTest::newRow("table properties") << "mnuTable_Properties"
                                      << "TxTableDialog";
}

// Each item opens the control's own dialog; cancelling it leaves the document as it was.
void TestEditorFormat::controlDialogs()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    tablaConCaret(d);
    const QString text = d->text();
    // The undo count proves that cancelling recorded no change, even one that leaves the text the
    // same.
    const int steps = d->activeDocument()->availableUndoSteps();
    QStringList shown;
    // Every dialog the control runs is recorded by object name and rejected at once.
    TxControl::setDialogRunner([&](QDialog *dlg) {
        shown << dlg->objectName();
        return int(QDialog::Rejected);
    });
    w.menuItem(item)->trigger();
    // Exactly one dialog, the expected one, even for the hidden Tabs and Style items, which still
    // work when triggered.
    QCOMPARE(shown, QStringList {dialog});
    QCOMPARE(d->text(), text);
    QCOMPARE(d->activeDocument()->availableUndoSteps(), steps);
}

void TestEditorFormat::findAndReplace_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("kind");
    QTest::newRow("Edicion > Buscar") << "mnuEdicionBuscar" << 1;
    QTest::newRow("Edicion > Reemplazar") << "mnuEdicionReemplazar" << 2;
    QTest::newRow("context menu > Reemplazar") << "mnuContexReemplazar" << 2;
    QTest::newRow("toolbar Find") << "Find" << 1;
}

void TestEditorFormat::findAndReplace()
{
    QFETCH(QString, route);
    QFETCH(int, kind);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // Routes whose name starts with "mnu" are menu items; the others are toolbar buttons.
    if (route.startsWith(QLatin1String("mnu")))
        w.menuItem(route)->trigger();
    else
        w.boton(route)->trigger();
    TxFindReplaceDialog *find = w.Tx->findReplaceDialog();
    QVERIFY(find && find->isVisible());
    // The rows expect kind 1 for find and 2 for replace.
    QCOMPARE(find->kind(), kind);
    // Closed so no visible dialog is left behind for the next test.
    find->close();
}

void TestEditorFormat::tableCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QPoint>("cell"); // (column, row) of a cell to look at afterwards
    QTest::addColumn<QString>("text");
    // The caret is in cell (2, 2). A column to the left shifts r2c2 into column 3, and one to the
    // right puts the new column at 3, so r2c3 moves to column 4; a row below pushes r3c2 down to
    // row 4; deleting column 2 brings r2c3 into its place, and deleting row 2 brings up r3c2.
    QTest::newRow("column to the left")
        << "mnuTable_Insert_Table_ColumnToTheLeft" << 3 << 4 << QPoint(3, 2) << "r2c2";
    QTest::newRow("column to the right")
        << "mnuTable_Insert_Table_ColumnToTheRight" << 3 << 4 << QPoint(4, 2) << "r2c3";
    QTest::newRow("row above") << "mnuTable_Insert_Table_RowAbove" << 4 << 3 << QPoint(2, 3) << "r2c2";
    QTest::newRow("row below") << "mnuTable_Insert_Table_RowBelow" << 4 << 3 << QPoint(2, 4) << "r3c2";
    QTest::newRow("delete column") << "mnuTable_Delete_Column" << 3 << 2 << QPoint(2, 2) << "r2c3";
    QTest::newRow("delete rows") << "mnuTable_Delete_Rows" << 2 << 3 << QPoint(2, 2) << "r3c2";
    QTest::newRow("delete table") << "mnuTable_Delete_Table" << 0 << 0 << QPoint() << QString();
}

void TestEditorFormat::tableCommands()
{
    QFETCH(QString, item);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    const int id = tablaConCaret(d);
    // The menu is refreshed first, as the user opening it would, and the item must then be
    // enabled.
    abrir(w, "mnuTable");
    QVERIFY(enabled(w, item));
    w.menuItem(item)->trigger();

    QCOMPARE(d->tables().rows(id), rows);
    QCOMPARE(d->tables().columns(id), columns);
    // Deleting the table leaves zero rows and columns; its text goes and "Antes" stays.
    if (rows == 0) {
        QVERIFY(!d->tables().find(id));
        QVERIFY(!d->text().contains(QStringLiteral("r1c1")));
        QVERIFY(d->text().startsWith(QStringLiteral("Antes")));
    } else {
        QCOMPARE(d->tables().cellText(id, cell.y(), cell.x()), text);
    }
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestEditorFormat::tableSelections_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("selected"); // the cells' texts the selection covers
    QTest::newRow("cell") << "mnuTable_Select_Cell"
                          << "r2c2";
    QTest::newRow("row") << "mnuTable_Select_Row"
                         << "r2c1 r2c2 r2c3";
    QTest::newRow("table") << "mnuTable_Select_Table"
                           << "r1c1 r1c2 r1c3 r2c1 r2c2 r2c3 r3c1 r3c2 r3c3";
}

void TestEditorFormat::tableSelections()
{
    QFETCH(QString, item);
    QFETCH(QString, selected);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    const int id = tablaConCaret(d);
    const QStringList cells = selected.split(QLatin1Char(' '));
    auto startOf = [&](const QString &cell) {
        // The cell names have the form "r<row>c<column>", so single-digit rows and columns are
        // read from fixed places: "r2c3" gives row 2, column 3.
        return d->tables().cellStart(id, cell.mid(1, 1).toInt(), cell.mid(3, 1).toInt());
    };
    w.menuItem(item)->trigger();
    // From the first character of the first cell to one past the text of the last (its end mark).
    QCOMPARE(d->selStart(), startOf(cells.first()) - 1);
    // Each cell text is four characters, so for the row selection the end is the position of
    // "r2c3" plus 4 plus its end mark.
    QCOMPARE(d->selStart() + d->selLength(), startOf(cells.last()) - 1 + 4 + 1);
    const QString text = d->text().mid(d->selStart(), d->selLength());
    for (const QString &cell : cells)
        QVERIFY2(text.contains(cell), qPrintable(cell));
}

void TestEditorFormat::tableMenuOutsideATable()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    tablaConCaret(d);
    d->setSelStart(1); // in "Antes"
    abrir(w, "mnuTable");
    // With the caret in "Antes", every item that needs a table is disabled, while inserting a
    // table stays enabled.
    for (const char *name :
        {"mnuTable_Delete", "mnuTable_Delete_Table", "mnuTable_Delete_Column", "mnuTable_Delete_Rows",
            "mnuTable_Select", "mnuTable_Select_Table", "mnuTable_Select_Row", "mnuTable_Select_Cell",
            "mnuTable_Properties", "mnuTable_Insert_Table_ColumnToTheLeft", "mnuTable_Insert_Table_RowBelow"})
        QVERIFY2(!enabled(w, QString::fromLatin1(name)), name);
    QVERIFY(enabled(w, QStringLiteral("mnuTable_Insert")));
    QVERIFY(enabled(w, QStringLiteral("mnuTable_Insert_Table")));

    // The grid lines item shows the control's setting each time the menu opens.
    QAction *lineas = w.menuItem(QStringLiteral("mnuTable_GridLines"));
    QVERIFY(lineas->isChecked()); // the start-up switched them on
    lineas->trigger();
    QVERIFY(!w.Tx->tableGridLines());
    // The setting is put back on the control directly, not through the item, so only reopening the
    // menu can check it again.
    w.Tx->setTableGridLines(true);
    abrir(w, "mnuTable");
    QVERIFY(lineas->isChecked());

    // A command that reaches a caret that has left the table since the menu opened says so and
    // changes nothing.
    d->setSelStart(d->text().indexOf(QStringLiteral("r2c2")));
    // The menu is opened with the caret in the table, so its items are enabled; only afterwards is
    // the caret moved out to "Antes".
    abrir(w, "mnuTable");
    d->setSelStart(1);
    const QString before = d->text();
    w.menuItem(QStringLiteral("mnuTable_Delete_Column"))->trigger();
    w.menuItem(QStringLiteral("mnuTable_Select_Row"))->trigger();
    QCOMPARE(d->text(), before);
    QCOMPARE(d->selStart(), 1);
    QCOMPARE(d->selLength(), 0);
    const QString why
        = QStringLiteral("No se puede realizar esta operación de tabla en la posición del cursor.");
    // Each of the two commands shows the same message once.
    QCOMPARE(f.prompter.texts(), QStringList({why, why}));
}

void TestEditorFormat::listLevel_data()
{
    QTest::addColumn<Tx::ListType>("type");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("before"); // level, first indent, second indent
    QTest::addColumn<QList<int>>("after");
    const QString down = QStringLiteral("mnuFormat_BulletsAndNumbering_DecreaseLevel");
    const QString up = QStringLiteral("mnuFormat_BulletsAndNumbering_IncreaseLevel");
    // Decreasing the level moves it one up, and both indents move by the list's step, second
    // indent minus first: bullets at 3, 600, 900 step by 300 to 2, 300, 600. Level 1 never goes
    // lower, and numbers at level 3 with a first indent of 200 and a step of 400 stay put, since
    // the first indent would fall below zero.
    QTest::newRow("bullets, one level up")
        << Tx::ListBullets << down << QList {3, 600, 900} << QList {2, 300, 600};
    QTest::newRow("bullets, one level down")
        << Tx::ListBullets << up << QList {3, 600, 900} << QList {4, 900, 1200};
    QTest::newRow("numbers, one level up")
        << Tx::ListNumbers << down << QList {2, 360, 720} << QList {1, 0, 360};
    QTest::newRow("numbers, one level down")
        << Tx::ListNumbers << up << QList {1, 0, 400} << QList {2, 400, 800};
    QTest::newRow("first level stays") << Tx::ListBullets << down << QList {1, 0, 360} << QList {1, 0, 360};
    QTest::newRow("first level stays, indented")
        << Tx::ListBullets << down << QList {1, 300, 600} << QList {1, 300, 600};
    QTest::newRow("indent never left of the margin")
        << Tx::ListNumbers << down << QList {3, 200, 600} << QList {3, 200, 600};
}

void TestEditorFormat::listLevel()
{
    QFETCH(Tx::ListType, type);
    QFETCH(QString, item);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("punto"));
    const bool bullets = type == Tx::ListBullets;
    // The three settings read and written, in the same order as the data lists.
    const QList<Tx::ListSettingIndex> at = bullets
        ? QList {Tx::BulletLevel, Tx::BulletFirstIndent, Tx::BulletSecondIndent}
        : QList {Tx::NumberingLevel, Tx::NumberingFirstIndent, Tx::NumberingSecondIndent};
    auto set = [&](Tx::ListSettingIndex i, int v) {
        bullets ? d->paragraphs().setBulletSetting(i, v) : d->paragraphs().setNumberingSetting(i, v);
    };
    auto get = [&](Tx::ListSettingIndex i) {
        return bullets ? d->paragraphs().bulletSetting(i) : d->paragraphs().numberingSetting(i);
    };
    // The settings are set before the list type, so switching the list on uses them.
    for (int i = 0; i < 3; ++i)
        set(at[i], before[i]);
    d->paragraphs().setListType(type);
    w.menuItem(item)->trigger();
    // Read back from the paragraph itself.
    d->setSelStart(0);
    QCOMPARE(d->paragraphs().listType(), type);
    QCOMPARE((QList<int> {get(at[0]), get(at[1]), get(at[2])}), after);
}

void TestEditorFormat::numberingFormats_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Tx::ListType>("type");
    QTest::addColumn<int>("format"); // 0: the format is left alone
    // Rows for the Symbols3 to Symbols7 items, each expected to set its own number as the format.
    for (int i = 3; i <= 7; ++i)
        QTest::addRow("format %d", i)
            << QStringLiteral("mnuFormat_BulletsAndNumbering_Symbols%1").arg(i) << Tx::ListNumbers << i;
    QTest::newRow("bullets") << "mnuFormat_BulletsAndNumbering_Bullets" << Tx::ListBullets << 0;
}

void TestEditorFormat::numberingFormats()
{
    QFETCH(QString, item);
    QFETCH(Tx::ListType, type);
    QFETCH(int, format);
    EditorFixture f;
    TxDocument *d = f.doc();
    // Two paragraphs, both selected, start out with upper Roman numbering before the command is
    // triggered.
    d->setSelText(QStringLiteral("uno\r\ndos"));
    d->setSelStart(0);
    d->setSelLength(-1);
    d->paragraphs().setNumberingSetting(Tx::NumberingFormatIndex, Tx::NumberUpperRoman);
    f.editor().menuItem(item)->trigger();
    QCOMPARE(d->paragraphs().listType(), type);
    QCOMPARE(d->paragraphs().numberingSetting(Tx::NumberingFormatIndex), format ? format : 6);
    // The last paragraph must be in a list too, so the command reaches the whole selection.
    QVERIFY(d->part(TxDocument::Body)->lastBlock().textList());
}

void TestEditorFormat::colour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length"); // of the selection from the start of "rojo azul"
    QTest::addColumn<int>("answer"); // -1: cancelled
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("result"); // as the control reads it back
    QTest::addColumn<bool>("changed");
    // Colours are written as BGR values, as ColorPrompt::fromBgr reads them.
    const int red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00;
    // Over a selection of one colour the prompt opens with that colour; over both words, which
    // differ, it opens with black and the control reads the colour back as -1. Even choosing black
    // for a mixed selection applies it, so an undo step is added.
    QTest::newRow("one colour, kept") << 1 << 4 << red << red << red << false;
    QTest::newRow("one colour, another chosen") << 1 << 4 << green << red << green << true;
    QTest::newRow("one colour, cancelled") << 1 << 4 << -1 << red << red << false;
    QTest::newRow("mixed, cancelled") << 1 << 9 << -1 << 0 << -1 << false;
    QTest::newRow("mixed, black kept") << 1 << 9 << 0 << 0 << 0 << true;
    QTest::newRow("background, cancelled") << 2 << 4 << -1 << 0xFFFFFF << 0xFFFFFF << false;
    QTest::newRow("background, chosen") << 2 << 4 << blue << 0xFFFFFF << blue << true;
    QTest::newRow("mixed background, cancelled") << 2 << 9 << -1 << 0 << -1 << false;
    QTest::newRow("mixed background, chosen") << 2 << 9 << blue << 0 << blue << true;
}

void TestEditorFormat::colour()
{
    QFETCH(int, index);
    QFETCH(int, length);
    QFETCH(int, answer);
    QFETCH(int, preset);
    QFETCH(int, result);
    QFETCH(bool, changed);
    EditorFixture f;
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("rojo azul"));
    d->setSelStart(0);
    d->setSelLength(4);
    d->setForeColor(0x0000FF);
    d->setSelStart(5);
    d->setSelLength(4);
    d->setForeColor(0xFF0000);
    // Only "azul" is given a background colour.
    d->setTextBackColor(0x00FF00); // "azul" on green, "rojo" on the page's white
    d->setSelStart(0);
    d->setSelLength(length);
    const int steps = d->activeDocument()->availableUndoSteps();

    QList<QColor> presets;
    // Each colour the prompt opens with is recorded; a negative answer cancels.
    ColorPrompt::install([&](const QColor &shown) -> std::optional<QColor> {
        presets << shown;
        if (answer < 0)
            return std::nullopt;
        return ColorPrompt::fromBgr(answer);
    });
    f.editor()
        .menuItem(index == 1 ? QStringLiteral("mnuFormat_TColor") : QStringLiteral("mnuFormat_BColor"))
        ->trigger();
    // The prompt opens exactly once, with the colour expected.
    QCOMPARE(presets, QList {ColorPrompt::fromBgr(preset)});
    QCOMPARE(index == 1 ? d->foreColor() : d->textBackColor(), result);
    // A new undo step is how the test tells that the colour was applied.
    QCOMPARE(d->activeDocument()->availableUndoSteps() != steps, changed);
}

void TestEditorFormat::insertImage_data()
{
    QTest::addColumn<QString>("file"); // "" cancels the dialog
    QTest::addColumn<bool>("valid");
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("a picture") << QStringLiteral("foto.png") << true;
    QTest::newRow("not a picture") << QStringLiteral("falsa.png") << false;
}

void TestEditorFormat::insertImage()
{
    QFETCH(QString, file);
    QFETCH(bool, valid);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    TxDocument *d = f.doc();
    QString path;
    if (!file.isEmpty()) {
        path = f.folder.path() + QLatin1Char('/') + file;
        if (valid) {
            // A 20 x 10 red picture is saved as PNG, the format taken from the file's ending.
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path));
        } else {
            QFile bad(path);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            // Text bytes in a file named .png, so the control cannot read it as a picture.
            bad.write("no soy una imagen");
        }
        f.prompter.chooseFile(path);
    }
    w.menuItem(QStringLiteral("mnuInsertarImagen"))->trigger();

    // With or without a file chosen, the dialog is asked for exactly once.
    QCOMPARE(f.prompter.dialogs.size(), 1);
    QCOMPARE(f.prompter.dialogs[0].title, QStringLiteral("Insert Image"));
    QVERIFY(f.prompter.dialogs[0].filter.contains(QStringLiteral("*.png")));
    // An inserted picture takes one character; a cancelled or failed insert leaves the document
    // empty.
    QCOMPARE(d->textLength(), valid ? 1 : 0);
    if (valid || file.isEmpty()) {
        QVERIFY(f.prompter.shown.isEmpty());
    } else {
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, Prompter::NoIcon);
        QCOMPARE(f.prompter.shown[0].title, Prompter::defaultTitle());
        // The control's reason keeps its own wording, without a second full stop.
        QCOMPARE(f.prompter.shown[0].text,
            QStringLiteral("No se puede insertar la imagen: %1. Error No se puede leer la imagen \"%1\".")
                .arg(path));
    }
    // The picture is one character: selecting it selects the object.
    d->setSelStart(0);
    d->setSelLength(1);
    QCOMPARE(d->objects().selected(), valid ? 1 : 0);
    abrir(w, "mnuFormat");
    // The image format item stays hidden even with a picture selected.
    QVERIFY(!w.menuItem(QStringLiteral("mnuFormat_Image"))->isVisible());
}

void TestEditorFormat::hiddenItemsStayHidden()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    // Both menus are refreshed first so their update has run before the items are checked.
    abrir(w, "mnuFormat");
    abrir(w, "mnuInsertar");
    for (const char *name : {"mnuFormat_Tabs", "mnuFormat_Style", "mnuFormat_Image", "mnuInsertarObjeto"})
        QVERIFY2(!w.menuItem(QString::fromLatin1(name))->isVisible(), name);
    // The report item is disabled, not merely hidden.
    QVERIFY(!enabled(w, QStringLiteral("mnuInsertarInforme")));
    // Embedded objects of other programs cannot go into the document: the user is told.
    w.menuItem(QStringLiteral("mnuInsertarObjetoCursor"))->trigger();
    QCOMPARE(
        f.prompter.texts(), QStringList {"No se pueden insertar objetos en el documento: solo imágenes."});
    QCOMPARE(f.doc()->textLength(), 0);
}

QTEST_MAIN(TestEditorFormat)
#include "tst_editorformat.moc"
