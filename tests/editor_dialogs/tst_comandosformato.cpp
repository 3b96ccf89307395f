/*
 * Tests the editor's formatting commands directly on a TxDocument, without showing any window. The
 * commands covered are list levels through ListaNivel, colour choice through ColorFormato, table
 * selections and menu states through SeleccionTabla, and image insertion through InsertarImagen.
 * Colour answers come from a callback, and file choice and messages come from a ScriptedPrompter.
 * Each test builds the document state, calls one command, then checks both its return value and
 * the document afterwards, including undo depth where nothing should be written.
 */
#include "editor/dialogs/ColorFormato.h"
#include "editor/dialogs/InsertarImagen.h"
#include "editor/dialogs/ListaNivel.h"
#include "editor/dialogs/SeleccionTabla.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TstComandosFormato : public QObject
{
    Q_OBJECT
private slots:
    void listLevel_data();
    void listLevel();
    void colour_data();
    void colour();
    void tableSelections();
    void tableMenuStates();
    void insertImage_data();
    void insertImage();
    void dialogFilter_data();
    void dialogFilter();
};

void TstComandosFormato::listLevel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("before"); // level, first indent, second indent
    QTest::addColumn<int>("signo");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("changed");

    // In these rows, each level step moves both indents by the same amount: 300 for bullets and
    // 400 for numbers. For example, bullets 3/600/900 lowered become 2/300/600.
    QTest::newRow("bullets down") << 2 << QList<int> {3, 600, 900} << -1 << QList<int> {2, 300, 600} << true;
    QTest::newRow("bullets up") << 2 << QList<int> {3, 600, 900} << 1 << QList<int> {4, 900, 1200} << true;
    QTest::newRow("numbers down") << 4 << QList<int> {2, 400, 800} << -1 << QList<int> {1, 0, 400} << true;
    QTest::newRow("numbers up") << 4 << QList<int> {1, 0, 400} << 1 << QList<int> {2, 400, 800} << true;
    // Level 1 cannot go lower, so the call returns false and all three settings stay as they were.
    QTest::newRow("no level below 1")
        << 2 << QList<int> {1, 300, 600} << -1 << QList<int> {1, 300, 600} << false;
    // Lowering by 400 would take the first indent from 200 to -200. Nothing changes and false
    // comes back, even though the level alone could drop to 1.
    QTest::newRow("no negative indent")
        << 4 << QList<int> {2, 200, 600} << -1 << QList<int> {2, 200, 600} << false;
}

void TstComandosFormato::listLevel()
{
    QFETCH(int, type);
    QFETCH(QList<int>, before);
    QFETCH(int, signo);
    QFETCH(QList<int>, after);
    QFETCH(bool, changed);

    TxDocument doc;
    doc.setSelText(QStringLiteral("Uno"));
    // Bullets and numbering keep these settings at different indices. Each index list pairs
    // position by position with the before and after triples.
    const QList<int> index = type == Tx::ListBullets ? QList<int> {2, 3, 5} : QList<int> {3, 4, 9};
    // Member-function pointers let the same loops write and read either kind of list.
    auto set = type == Tx::ListBullets ? &TxDocument::setBulletSetting : &TxDocument::setNumberingSetting;
    auto get = type == Tx::ListBullets ? &TxDocument::bulletSetting : &TxDocument::numberingSetting;
    for (int i = 0; i < 3; ++i)
        (doc.*set)(index[i], before[i]);
    doc.setListType(type);

    // Besides the return value and the new settings, the list's type must survive the level
    // change.
    QCOMPARE(ListaNivel::cambiar(&doc, signo), changed);
    QList<int> now;
    for (int i = 0; i < 3; ++i)
        now << (doc.*get)(index[i]);
    QCOMPARE(now, after);
    QCOMPARE(doc.listType(), type);
}

void TstComandosFormato::colour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("mixed");
    // Cancel is encoded as -2 because -1 already means a mixed selection in the colour column.
    QTest::addColumn<int>("answer"); // -2: the dialog is cancelled
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("colour"); // the selection's afterwards; -1 still mixed
    QTest::addColumn<bool>("written");

    // Colours are BGR, as the lambda's parameter name says, so red sits in the lowest byte.
    const int red = 0x0000FF;
    const int blue = 0xFF0000;
    QTest::newRow("one colour, cancelled") << 1 << false << -2 << red << red << false;
    // Choosing the colour the selection already has writes nothing and returns false.
    QTest::newRow("one colour, same chosen") << 1 << false << red << red << red << false;
    QTest::newRow("one colour, another chosen") << 1 << false << blue << red << blue << true;
    // On a mixed selection the picker is offered 0 (black), and after a cancel the selection still
    // reads -1.
    QTest::newRow("mixed, cancelled") << 1 << true << -2 << 0 << -1 << false;
    QTest::newRow("mixed, black chosen") << 1 << true << 0 << 0 << 0 << true;
    QTest::newRow("background, cancelled") << 2 << false << -2 << red << red << false;
    QTest::newRow("background, another chosen") << 2 << false << blue << red << blue << true;
    QTest::newRow("background mixed, cancelled") << 2 << true << -2 << 0 << -1 << false;
}

void TstComandosFormato::colour()
{
    QFETCH(int, index);
    QFETCH(bool, mixed);
    QFETCH(int, answer);
    QFETCH(int, preset);
    QFETCH(int, colour);
    QFETCH(bool, written);

    TxDocument doc;
    doc.setSelText(QStringLiteral("rojo verde"));
    auto paint = [&](int from, int length, int bgr) {
        doc.setSelStart(from);
        doc.setSelLength(length);
        // Index 1 paints the text colour, and any other index paints the text background.
        index == 1 ? doc.setForeColor(bgr) : doc.setTextBackColor(bgr);
    };
    paint(0, 10, 0x0000FF);
    if (mixed)
        paint(5, 5, 0x00FF00);
    doc.setSelStart(0);
    // Starting at 0 with length -1 selects the whole text, so the second run painted green makes
    // the selection read as mixed.
    doc.setSelLength(-1);
    // Snapshot of the undo depth, so the test can prove that a cancelled or unchanged choice
    // records no undo step.
    const int undo = doc.canUndo();

    // The -99 sentinel shows that the picker was really asked. Every row expects a real preset,
    // including the cancelled rows.
    int shown = -99;
    const bool result = ColorFormato::FormatColorProc(&doc, index, [&](int p) {
        shown = p;
        // Returning nullopt is how the callback cancels the dialog.
        return answer == -2 ? std::nullopt : std::optional<int>(answer);
    });
    QCOMPARE(result, written);
    QCOMPARE(shown, preset);
    QCOMPARE(index == 1 ? doc.foreColor() : doc.textBackColor(), colour);
    if (!written)
        QCOMPARE(doc.canUndo(), undo);
}

void TstComandosFormato::tableSelections()
{
    TxDocument doc;
    // Text before the table lets the delete check show that the text outside the table survives.
    doc.setSelText(QStringLiteral("ab\r\n"));
    const int id = doc.insertTable(3, 3, -1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            doc.setTableCellText(id, r, c, QStringLiteral("c%1%2").arg(r).arg(c));
    auto caretIn = [&](int r, int c) { doc.setSelStart(doc.tableCellStart(id, r, c)); };

    caretIn(2, 2);
    QVERIFY(SeleccionTabla::SeleccionarCelda(&doc));
    // A cell selection starts one character before the cell's text and is one longer. For example,
    // a cell whose text starts at 10 with length 3 is selected from 9 to 13.
    QCOMPARE(doc.selStart(), doc.tableCellStart(id, 2, 2) - 1);
    QCOMPARE(doc.selLength(), doc.tableCellLength(id, 2, 2) + 1);

    caretIn(2, 2);
    QVERIFY(SeleccionTabla::SeleccionarFila(&doc));
    QCOMPARE(doc.selStart(), doc.tableCellStart(id, 2, 1) - 1);
    // A row selection runs from one character before cell (2,1) to the end of cell (2,3)'s text.
    QCOMPARE(doc.selStart() + doc.selLength(), doc.tableCellStart(id, 2, 3) + doc.tableCellLength(id, 2, 3));

    caretIn(3, 1);
    QVERIFY(SeleccionTabla::SeleccionarTabla(&doc));
    // The whole table is selected even though the caret sits in the last row.
    QCOMPARE(doc.selStart(), doc.tableCellStart(id, 1, 1) - 1);
    QCOMPARE(doc.selStart() + doc.selLength(), doc.tableCellStart(id, 3, 3) + doc.tableCellLength(id, 3, 3));

    caretIn(1, 3);
    // With the caret in any cell, the whole table goes: it is no longer found, its cell text is
    // gone, and the leading "ab" remains.
    QVERIFY(SeleccionTabla::BorrarTabla(&doc));
    QCOMPARE(doc.findTable(id), nullptr);
    QVERIFY(!doc.text().contains(QStringLiteral("c11")));
    QVERIFY(doc.text().startsWith(QStringLiteral("ab")));

    // Outside any table the commands select nothing.
    doc.setSelStart(1);
    for (auto select : {&SeleccionTabla::SeleccionarCelda, &SeleccionTabla::SeleccionarFila,
             &SeleccionTabla::SeleccionarTabla, &SeleccionTabla::BorrarTabla}) {
        QVERIFY(!select(&doc));
        QCOMPARE(doc.selStart(), 1);
        QCOMPARE(doc.selLength(), 0);
    }
}

void TstComandosFormato::tableMenuStates()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("ab\r\n"));
    const int id = doc.insertTable(2, 2, -1);
    // Grid lines are a document-wide switch, so they show as on even with the caret outside the
    // table.
    doc.setTableGridLines(true);

    doc.setSelStart(1);
    SeleccionTabla::EstadoMenu outside = SeleccionTabla::estadoMenu(&doc);
    QVERIFY(outside.gridLines);
    QVERIFY(!outside.inTable);
    QVERIFY(!outside.deleteMenu);
    // Outside the table, the delete-rows and insert-table states are expected to mirror the
    // document's own queries.
    QCOMPARE(outside.deleteRows, doc.tableCanDeleteLines());
    QVERIFY(!outside.deleteRows);
    QCOMPARE(outside.insertTable, doc.tableCanInsert());

    doc.setSelStart(doc.tableCellStart(id, 1, 2));
    // Grid lines are turned off before the second read, to show that estadoMenu reads them afresh
    // each time.
    doc.setTableGridLines(false);
    SeleccionTabla::EstadoMenu inside = SeleccionTabla::estadoMenu(&doc);
    QVERIFY(!inside.gridLines);
    QVERIFY(inside.inTable);
    QVERIFY(inside.deleteMenu);
    QVERIFY(inside.deleteRows);
    QVERIFY(inside.deleteColumn);
    QCOMPARE(inside.insertColumn, doc.tableCanInsertColumn());
    QCOMPARE(inside.insertRow, doc.tableCanInsertLines());
}

void TstComandosFormato::insertImage_data()
{
    QTest::addColumn<QString>("file"); // chosen in the dialog; "" cancels it
    QTest::addColumn<bool>("inserted");

    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("a picture") << "foto.png" << true;
    QTest::newRow("not a picture") << "nota.png" << false;
}

void TstComandosFormato::insertImage()
{
    QFETCH(QString, file);
    QFETCH(bool, inserted);

    // Both files are written fresh into a temporary directory for each row. nota.png has a
    // picture's extension but holds plain text.
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(dir.filePath(QStringLiteral("foto.png")));
    QFile text(dir.filePath(QStringLiteral("nota.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no soy una imagen");
    text.close();

    ScriptedPrompter prompter;
    const QString path = file.isEmpty() ? QString() : dir.filePath(file);
    // The prompter answers the file dialog with this path, and an empty QString stands for the
    // user cancelling.
    prompter.chooseFile(path);
    TxDocument doc;
    doc.setSelText(QStringLiteral("Foto: "));
    QCOMPARE(InsertarImagen::InsertImage(false, &doc, 1000, 1000), inserted);

    // The file dialog is asked exactly once in every row, cancel included, as an Open dialog whose
    // filter lists PNG.
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(prompter.dialogs.first().title, QStringLiteral("Insert Image"));
    QCOMPARE(prompter.dialogs.first().kind, FileDialogRequest::Open);
    QVERIFY(prompter.dialogs.first().filter.contains(QStringLiteral("(*.png)")));
    // The picture takes one character, so "Foto: " grows from 6 characters to 7 only when the
    // insertion succeeded.
    QCOMPARE(doc.textLength(), inserted ? 7 : 6);
    if (file == QLatin1String("nota.png")) {
        // The unreadable file gets a single message that names its path twice, with no icon and
        // the default title.
        QCOMPARE(prompter.texts(),
            QStringList {
                QStringLiteral("No se puede insertar la imagen: %1. Error No se puede leer la imagen \"%1\".")
                    .arg(path)});
        QCOMPARE(prompter.shown.first().icon, Prompter::NoIcon);
        QCOMPARE(prompter.shown.first().title, Prompter::defaultTitle());
    } else {
        // A successful insertion or a cancel shows no message at all.
        QVERIFY(prompter.shown.isEmpty());
    }
}

void TstComandosFormato::dialogFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("filter");
    // In the first pair the description gains its patterns in parentheses, joined by a space. "PNG
    // (*.png)" already names its pattern and gets nothing added. The entries are joined by ";;".
    QTest::newRow("descriptions with their patterns") << "Todas las imágenes|*.png;*.jpg|PNG (*.png)|*.png"
                                                      << "Todas las imágenes (*.png *.jpg);;PNG (*.png)";
    QTest::newRow("plain descriptions") << "BMP|*.bmp"
                                        << "BMP (*.bmp)";
    // An empty list of pairs gives an empty filter.
    QTest::newRow("empty") << ""
                           << "";
}

void TstComandosFormato::dialogFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, filter);
    QCOMPARE(InsertarImagen::filtroDialogo(pairs), filter);
}

QTEST_MAIN(TstComandosFormato)
#include "tst_comandosformato.moc"
