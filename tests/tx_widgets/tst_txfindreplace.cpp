/*
 * Tests the find and replace dialog against a plain QTextEdit. Each test builds a Fixture that
 * ties the dialog to the edit through two callbacks, one reading and one setting the edit's
 * cursor. It then fills the dialog's fields, ticks its boxes and clicks its buttons by object
 * name, and checks the edit's selection and text. A ScriptedPrompter made at the start of a test
 * records each message the dialog shows, so tests can check what was reported: nothing, a
 * not-found notice, or a count. The find and replace-all tests run once per data row.
 */
#include "platform/tx/widgets/TxFindReplaceDialog.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

class TstTxFindReplace : public QObject
{
    Q_OBJECT
private slots:
    void findNext_data();
    void findNext();
    void findWrapsAndReportsNothing();
    void replaceAllCounts_data();
    void replaceAllCounts();
    void replaceStepsThroughOccurrences();
    void kindShowsReplaceFields();

private:
    // The edit is declared before the dialog, so it is built first and destroyed last; the
    // callbacks capture `this` and reach the edit only while both exist.
    struct Fixture
    {
        QTextEdit edit;
        TxFindReplaceDialog dialog;
        explicit Fixture(const QString &text)
        {
            edit.setPlainText(text);
            dialog.setTarget([this] { return edit.textCursor(); },
                [this](const QTextCursor &c) { edit.setTextCursor(c); });
        }
        // Widgets are found by object name, so these names must match the ones the dialog gives
        // its fields, boxes and buttons.
        void type(const char *name, const QString &text)
        {
            dialog.findChild<QLineEdit *>(name)->setText(text);
        }
        void check(const char *name, bool on) { dialog.findChild<QCheckBox *>(name)->setChecked(on); }
        void press(const char *name)
        {
            // A real mouse click emits the button's clicked signal, as a user's press would.
            QTest::mouseClick(dialog.findChild<QPushButton *>(name), Qt::LeftButton);
        }
    };
};

void TstTxFindReplace::findNext_data()
{
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("expectedStart");

    // "Casa casa casamiento CASA"
    //  0    5    10         21
    QTest::newRow("any case, from start") << "casa" << false << false << false << 0 << 0;
    // "Casa" spans 0 to 3, so from a caret at 4 the first match forward is at 5.
    QTest::newRow("any case, after first") << "casa" << false << false << false << 4 << 5;
    QTest::newRow("match case skips Casa") << "casa" << true << false << false << 0 << 5;
    // From 9, "casamiento" at 10 is only a prefix match, so whole words passes it and stops at
    // "CASA" at 21.
    QTest::newRow("whole words skip casamiento") << "casa" << false << true << false << 9 << 21;
    QTest::newRow("inside a word without whole words") << "casa" << false << false << false << 9 << 10;
    // Backwards from the end at 25, the nearest match is "CASA" at 21.
    QTest::newRow("backwards from end") << "casa" << false << false << true << 25 << 21;
    // Backwards from 21, whole words skips "casamiento" at 10 and lands on "casa" at 5.
    QTest::newRow("backwards whole words") << "casa" << false << true << true << 21 << 5;
    // From 22 no case-matching "CASA" lies ahead, so the search wraps to the start and finds 21
    // again.
    QTest::newRow("wraps round the end") << "CASA" << true << false << false << 22 << 21;
}

void TstTxFindReplace::findNext()
{
    QFETCH(QString, searched);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(bool, backwards);
    QFETCH(int, caret);
    QFETCH(int, expectedStart);

    ScriptedPrompter prompter;
    Fixture f("Casa casa casamiento CASA");
    QTextCursor c = f.edit.textCursor();
    c.setPosition(caret);
    f.edit.setTextCursor(c);
    f.type("txtBuscar", searched);
    f.check("chkMayusculas", matchCase);
    f.check("chkPalabras", wholeWords);
    f.check("chkArriba", backwards);
    f.press("btnBuscarSiguiente");

    QCOMPARE(f.edit.textCursor().selectionStart(), expectedStart);
    QCOMPARE(f.edit.textCursor().selectedText().toLower(), searched.toLower());
    // A wrap that still finds a match shows no message.
    QVERIFY(prompter.shown.isEmpty());
}

void TstTxFindReplace::findWrapsAndReportsNothing()
{
    ScriptedPrompter prompter;
    Fixture f("uno dos tres");
    f.type("txtBuscar", "cuatro");
    f.press("btnBuscarSiguiente");
    // A search with no match anywhere shows exactly one notice, built by notFoundText, under the
    // title "Buscar".
    QCOMPARE(prompter.texts(), QStringList {TxFindReplaceDialog::notFoundText("cuatro")});
    QCOMPARE(prompter.shown.first().title, QString("Buscar"));
    // A failed search leaves no selection in the edit.
    QVERIFY(!f.edit.textCursor().hasSelection());
}

void TstTxFindReplace::replaceAllCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");

    QTest::newRow("every case") << "Obra obra OBRA"
                                << "obra"
                                << "tajo" << false << 3 << "tajo tajo tajo";
    QTest::newRow("matching case") << "Obra obra OBRA"
                                   << "obra"
                                   << "tajo" << true << 1 << "Obra tajo OBRA";
    // With 2 replacements, the inserted "aa" is not searched again. Otherwise "a-a" would grow
    // without end.
    QTest::newRow("replacement holds the text") << "a-a"
                                                << "a"
                                                << "aa" << false << 2 << "aa-aa";
    // An empty replacement deletes each match: "x1x2x" loses its 3 x's and becomes "12".
    QTest::newRow("removal") << "x1x2x"
                             << "x"
                             << "" << false << 3 << "12";
    QTest::newRow("across paragraphs") << "uno\nuno"
                                       << "uno"
                                       << "dos" << false << 2 << "dos\ndos";
}

void TstTxFindReplace::replaceAllCounts()
{
    QFETCH(QString, text);
    QFETCH(QString, searched);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(int, count);
    QFETCH(QString, result);

    ScriptedPrompter prompter;
    Fixture f(text);
    f.dialog.setKind(TxFindReplaceDialog::Replace);
    f.type("txtBuscar", searched);
    f.type("txtReemplazar", replacement);
    f.check("chkMayusculas", matchCase);
    QCOMPARE(f.dialog.replaceAll(), count);
    QCOMPARE(f.edit.toPlainText(), result);
    // Replace all reports its count in a single message.
    QCOMPARE(prompter.shown.size(), 1);
    QVERIFY(prompter.shown.first().text.contains(QString::number(count)));

    // The whole replacement is one step back.
    f.edit.document()->undo();
    QCOMPARE(f.edit.toPlainText(), text);
}

void TstTxFindReplace::replaceStepsThroughOccurrences()
{
    ScriptedPrompter prompter;
    Fixture f("rojo verde rojo");
    f.dialog.setKind(TxFindReplaceDialog::Replace);
    f.type("txtBuscar", "rojo");
    f.type("txtReemplazar", "azul");
    // The first press only finds; the next ones replace what is selected and find on.
    f.press("btnReemplazar");
    QCOMPARE(f.edit.toPlainText(), QString("rojo verde rojo"));
    QCOMPARE(f.edit.textCursor().selectionStart(), 0);
    f.press("btnReemplazar");
    QCOMPARE(f.edit.toPlainText(), QString("azul verde rojo"));
    // After the first replacement, the next "rojo", at 11, is selected.
    QCOMPARE(f.edit.textCursor().selectionStart(), 11);
    f.press("btnReemplazar");
    QCOMPARE(f.edit.toPlainText(), QString("azul verde azul"));
    // The third press replaces the last match, then finds no other and reports not found.
    QCOMPARE(prompter.texts(), QStringList {TxFindReplaceDialog::notFoundText("rojo")});

    prompter.clear();
    f.press("btnReemplazarTodo");
    // Replace all with no match left shows the not-found notice, the same as find.
    QCOMPARE(prompter.texts(), QStringList {TxFindReplaceDialog::notFoundText("rojo")});
}

void TstTxFindReplace::kindShowsReplaceFields()
{
    Fixture f("x");
    // The dialog is shown first, so isVisible on the replace field depends only on the kind.
    f.dialog.show();
    auto *replacement = f.dialog.findChild<QLineEdit *>("txtReemplazar");
    QVERIFY(!replacement->isVisible());
    QCOMPARE(f.dialog.windowTitle(), QString("Buscar"));
    f.dialog.setKind(TxFindReplaceDialog::Replace);
    QVERIFY(replacement->isVisible());
    QCOMPARE(f.dialog.windowTitle(), QString("Reemplazar"));
    QCOMPARE(replacement->accessibleName(), QString("Reemplazar por"));
    // Nothing to search for: the search buttons wait for a text.
    f.type("txtBuscar", "");
    // An empty search text disables the find-next button.
    QVERIFY(!f.dialog.findChild<QPushButton *>("btnBuscarSiguiente")->isEnabled());
}

QTEST_MAIN(TstTxFindReplace)
#include "tst_txfindreplace.moc"
