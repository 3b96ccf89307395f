/*
 * Tests the table dialog against a two-paragraph document whose caret sits at the start of the
 * second paragraph. Each case registers a script with alAbrir before frmTableDlg::abrir opens the
 * dialog, so the script is ready when the dialog shows. The script checks the lists' starting
 * state, types into them and presses OK, or Cancel when a refusal keeps the dialog open. The test
 * then compares the messages the ScriptedPrompter recorded and the table found at the document's
 * input position. init and cleanup give every case its own document.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/frmTableDlg.h"

#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>

using namespace DialogoDePrueba;

class TstFrmTableDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertsAtCaret_data();
    void insertsAtCaret();
    void cancelInsertsNothing();

private:
    // Built fresh in init and dropped in cleanup, so a table inserted by one case never reaches
    // the next.
    std::unique_ptr<TxDocument> m_doc;
};

void TstFrmTableDlg::init()
{
    m_doc = std::make_unique<TxDocument>();
    m_doc->setSelText(QStringLiteral("Antes\r\nDespués"));
    // text() reads the content back as "Antes\nDespués", so offset 6 falls just after the line
    // break: the caret is at the start of "Después" and a table goes between the two paragraphs.
    m_doc->setSelStart(6);
}

void TstFrmTableDlg::cleanup() { m_doc.reset(); }

void TstFrmTableDlg::insertsAtCaret_data()
{
    QTest::addColumn<QString>("rows"); // typed; "" leaves the list as it opens
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("tableRows"); // 0: no table
    QTest::addColumn<int>("tableColumns");
    QTest::addColumn<QString>("message");

    const QString rowsMessage = "El número de filas debe estar entre 1 y 100.";
    const QString columnsMessage = "El número de columnas debe estar entre 1 y 12.";
    QTest::newRow("opened and confirmed") << ""
                                          << "" << 2 << 2 << "";
    QTest::newRow("largest") << "100"
                             << "12" << 100 << 12 << "";
    // A half rounds to the even neighbour, so 2,5 gives 2 and 3.5 gives 4; a decimal comma and a
    // decimal point are both accepted.
    QTest::newRow("halves to the even number") << "2,5"
                                               << "3.5" << 2 << 4 << "";
    // Only the leading number is read, so "7 filas" gives 7 rows.
    QTest::newRow("number then text") << "7 filas"
                                      << "1" << 7 << 1 << "";
    QTest::newRow("0 rows refused") << "0"
                                    << "" << 0 << 0 << rowsMessage;
    QTest::newRow("1000 rows refused") << "1000"
                                       << "" << 0 << 0 << rowsMessage;
    QTest::newRow("abc rows refused") << "abc"
                                      << "" << 0 << 0 << rowsMessage;
    // A single blank is not an empty string, so it is typed and refused, while "" leaves the list
    // as it opened.
    QTest::newRow("empty rows refused") << " "
                                        << "" << 0 << 0 << rowsMessage;
    QTest::newRow("13 columns refused") << ""
                                        << "13" << 0 << 0 << columnsMessage;
    QTest::newRow("negative columns refused") << ""
                                              << "-2" << 0 << 0 << columnsMessage;
}

void TstFrmTableDlg::insertsAtCaret()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(int, tableRows);
    QFETCH(int, tableColumns);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    alAbrir<frmTableDlg>([&](frmTableDlg *d) {
        // The lists offer 1 to 100 rows and 1 to 12 columns and both open on 2, which is why the
        // first row expects a 2 by 2 table.
        QCOMPARE(campo<QComboBox>(d, "cboRows")->count(), 100);
        QCOMPARE(campo<QComboBox>(d, "cboColumns")->count(), 12);
        QCOMPARE(campo<QComboBox>(d, "cboRows")->currentText(), QStringLiteral("2"));
        QCOMPARE(campo<QComboBox>(d, "cboColumns")->currentText(), QStringLiteral("2"));
        if (!rows.isEmpty())
            escribirEnLista(d, "cboRows", rows);
        if (!columns.isEmpty())
            escribirEnLista(d, "cboColumns", columns);
        pulsar(d, "btnOK");
        // On a refusal the dialog stays open with the typed text, so the script has to close it
        // with Cancel.
        if (!message.isEmpty()) {
            QVERIFY(d->isVisible()); // open, with what was typed
            pulsar(d, "btnCancel");
        }
    });
    frmTableDlg::abrir(m_doc.get());

    // A refusal shows exactly one message and a success shows none.
    QCOMPARE(prompter.texts(), message.isEmpty() ? QStringList() : QStringList {message});
    const int id = m_doc->tables().atInputPos();
    // atInputPos gives 0 when no table sits at the caret, so a nonzero id must appear exactly when
    // a table is expected.
    QCOMPARE(id != 0, tableRows != 0);
    if (id) {
        QCOMPARE(m_doc->tables().rows(id), tableRows);
        QCOMPARE(m_doc->tables().columns(id), tableColumns);
        QVERIFY(m_doc->text().startsWith(QStringLiteral("Antes\n")));
    } else {
        QCOMPARE(m_doc->text(), QStringLiteral("Antes\nDespués"));
    }
}

void TstFrmTableDlg::cancelInsertsNothing()
{
    // The undo state is taken before the dialog opens, so the last compare proves that a cancel
    // adds nothing to the undo history.
    const int undo = m_doc->canUndo();
    alAbrir<frmTableDlg>([](frmTableDlg *d) {
        // A changed selection is discarded by Cancel.
        campo<QComboBox>(d, "cboRows")->setCurrentIndex(9);
        pulsar(d, "btnCancel");
    });
    frmTableDlg::abrir(m_doc.get());
    QCOMPARE(m_doc->text(), QStringLiteral("Antes\nDespués"));
    QCOMPARE(m_doc->canUndo(), undo);
}

QTEST_MAIN(TstFrmTableDlg)
#include "tst_frmtabledlg.moc"
