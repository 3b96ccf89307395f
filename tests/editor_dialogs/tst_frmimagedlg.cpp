/*
 * Drives frmImageDlg through Qt Test with a TxDocument whose selection covers one inserted image,
 * checking what the dialog shows and what it writes back. init builds a fresh document before
 * every test and cleanup drops it, so each case starts from the same four distances and the
 * embedded save mode. ScriptedPrompter collects the messages the dialog would show, so refusals
 * can be compared as text, icon and title. Each dialog is opened with mostrar, edited with
 * escribir, marcar and pulsar, and its effect is read back from the document. The static
 * entradasFiltro is checked on its own, with no dialog.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/frmImageDlg.h"

#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace DialogoDePrueba;

namespace {
// Names of the four distance boxes in left, top, right, bottom order. This is the same order as
// the Side loops and the typed and twips columns, so index i pairs a box with its side.
const char *const Boxes[4] = {"txtLeftBorder", "txtTopBorder", "txtRightBorder", "txtBottomBorder"};
}

class TstFrmImageDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void distancesApplied_data();
    void distancesApplied();
    void unitCaptions_data();
    void unitCaptions();
    void noObjectSelected();
    void saveMode_data();
    void saveMode();
    void cancelWritesNothing();
    void unknownUnitIsReported();
    void filterEntries_data();
    void filterEntries();

private:
    std::unique_ptr<TxDocument> m_doc;
    // Folder handed to imagen() in init. As a member it lives as long as the test object, across
    // every test.
    QTemporaryDir m_dir;
};

// Spanish locale, so numbers are read and printed with a decimal comma. Every expected text such
// as "1,00" and every typed value such as "0,5" depends on it.
void TstFrmImageDlg::initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

void TstFrmImageDlg::init()
{
    m_doc = std::make_unique<TxDocument>();
    // The text has six characters, so the selection set below, start 6 and length 1, covers the
    // one character after it: the image the dialog edits.
    m_doc->setSelText(QStringLiteral("Foto: "));
    QVERIFY(m_doc->objects().insertAsChar(Tx::ObjectImage, imagen(m_dir), -1, 100, 100));
    m_doc->setSelStart(6);
    m_doc->setSelLength(1);
    // 567 twips is one centimetre, so the sides get 1 to 4 cm. The data rows expect left to bottom
    // to be 567, 1134, 1701 and 2268.
    for (Tx::Side side : {Tx::SideLeft, Tx::SideTop, Tx::SideRight, Tx::SideBottom})
        m_doc->objects().setDistance(side, 567 * side);
}

void TstFrmImageDlg::cleanup() { m_doc.reset(); }

void TstFrmImageDlg::distancesApplied_data()
{
    QTest::addColumn<QStringList>("typed"); // left, top, right, bottom; "" leaves a box as shown
    QTest::addColumn<QList<int>>("twips"); // the distances afterwards
    QTest::addColumn<QString>("message");

    // What every refused row expects: the distances init set.
    const QList<int> before {567, 1134, 1701, 2268};
    QTest::newRow("shown values come back") << QStringList {"", "", "", ""} << before << "";
    // At 567 twips per centimetre, 0,5 is 283.5 and comes back as 284, and 1,25 is 708.75 and
    // comes back as 709.
    QTest::newRow("typed in centimetres")
        << QStringList {"0,5", "2", "0", "1,25"} << QList<int> {284, 1134, 0, 709} << "";
    // One bad box refuses the whole entry: the valid "1" typed into the left box is not written
    // either, so all four distances stay as before. The upper bound of 57,79 cm is 32767 twips
    // divided by 567.
    QTest::newRow("not a number refused") << QStringList {"1", "abc", "", ""} << before
                                          << "La distancia debe ser un número entre 0 y 57,79 cm.";
    QTest::newRow("negative refused")
        << QStringList {"", "", "-1", ""} << before << "La distancia debe ser un número entre 0 y 57,79 cm.";
    QTest::newRow("too far refused") << QStringList {"", "", "", "100"} << before
                                     << "La distancia debe ser un número entre 0 y 57,79 cm.";
}

void TstFrmImageDlg::distancesApplied()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, twips);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    // Unit 2 is centimetres, so the left box opens showing 567 twips as "1,00".
    frmImageDlg d(m_doc.get(), 2);
    QVERIFY(mostrar(&d));
    QCOMPARE(campo<QLineEdit>(&d, "txtLeftBorder")->text(), QStringLiteral("1,00"));
    for (int i = 0; i < 4; ++i)
        if (!typed[i].isEmpty())
            escribir(&d, Boxes[i], typed[i]);
    pulsar(&d, "btnOK");

    QList<int> after;
    for (Tx::Side side : {Tx::SideLeft, Tx::SideTop, Tx::SideRight, Tx::SideBottom})
        after << m_doc->objects().distance(side);
    QCOMPARE(after, twips);
    if (message.isEmpty()) {
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    } else {
        // A refusal gives exactly one Information message and leaves the document untouched, as
        // the comparison above already showed.
        QCOMPARE(prompter.texts(), QStringList {message});
        QCOMPARE(prompter.shown.first().icon, Prompter::Information);
        QCOMPARE(prompter.shown.first().title, QStringLiteral("Información"));
        QVERIFY(d.isVisible()); // still open, with what was typed
    }
}

void TstFrmImageDlg::unitCaptions_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("left");
    // Unit 2 labels the boxes "cm" and unit 1 labels them "inch"; 567 twips is 567/1440 of an
    // inch, shown as 0,39.
    QTest::newRow("centimetres") << 2 << "cm"
                                 << "1,00";
    QTest::newRow("inches") << 1 << "inch"
                            << "0,39";
}

void TstFrmImageDlg::unitCaptions()
{
    QFETCH(int, unidad);
    QFETCH(QString, caption);
    QFETCH(QString, left);
    // No mostrar here: the constructor already fills in the captions and box texts.
    frmImageDlg d(m_doc.get(), unidad);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(campo<QLabel>(&d, QStringLiteral("lblMeasurement(%1)").arg(i).toLatin1())->text(), caption);
    QCOMPARE(campo<QLineEdit>(&d, "txtLeftBorder")->text(), left);
}

void TstFrmImageDlg::noObjectSelected()
{
    // Moving the start to 0 puts the selection on the text, so the dialog has no object to edit
    // and disables the distance and save controls.
    m_doc->setSelStart(0);
    frmImageDlg d(m_doc.get(), 2);
    QVERIFY(mostrar(&d));
    QVERIFY(!campo<QGroupBox>(&d, "frm3D(1)")->isEnabled());
    for (int i = 0; i < 4; ++i) {
        auto *box = campo<QLineEdit>(&d, Boxes[i]);
        QVERIFY(box->text().isEmpty());
        QVERIFY(!box->isEnabled());
        QVERIFY(!campo<QLabel>(&d, QStringLiteral("lblBorder(%1)").arg(i).toLatin1())->isEnabled());
    }
    // Images are the only objects with save options.
    QVERIFY(!campo<QRadioButton>(&d, "optEmbed")->isEnabled());
    QVERIFY(!campo<QRadioButton>(&d, "optSaveToFile")->isEnabled());
    // Changed in the document after the dialog opened. The last check shows that, with the save
    // options disabled, OK leaves this mode alone.
    m_doc->objects().setSaveMode(Tx::ObjectSaveToFile);

    auto *formats = campo<QComboBox>(&d, "cboFileFormats");
    // The format list starts with no entry chosen. Picking index 1 writes export filter 2, so the
    // filter written is the list index plus one.
    QVERIFY(formats->count() >= 2);
    QCOMPARE(formats->currentIndex(), -1);
    formats->setCurrentIndex(1);
    pulsar(&d, "btnOK");
    QCOMPARE(m_doc->objects().exportFilter(), 2);
    QCOMPARE(m_doc->objects().saveMode(), Tx::ObjectSaveToFile);
}

void TstFrmImageDlg::saveMode_data()
{
    QTest::addColumn<Tx::ObjectSaveMode>("mode");
    QTest::addColumn<QString>("click"); // the option clicked, "" none
    QTest::addColumn<Tx::ObjectSaveMode>("written");

    QTest::newRow("embedded stays") << Tx::ObjectEmbed << "" << Tx::ObjectEmbed;
    QTest::newRow("in a file stays") << Tx::ObjectSaveToFile << "" << Tx::ObjectSaveToFile;
    QTest::newRow("to a file") << Tx::ObjectEmbed << "optSaveToFile" << Tx::ObjectSaveToFile;
    QTest::newRow("into the document") << Tx::ObjectSaveToFile << "optEmbed" << Tx::ObjectEmbed;
}

void TstFrmImageDlg::saveMode()
{
    QFETCH(Tx::ObjectSaveMode, mode);
    QFETCH(QString, click);
    QFETCH(Tx::ObjectSaveMode, written);
    m_doc->objects().setSaveMode(mode);
    frmImageDlg d(m_doc.get(), 2);
    QVERIFY(mostrar(&d));
    // Compared against 0, so these checks treat ObjectSaveToFile as mode 0 and show any other mode
    // as embedded.
    QCOMPARE(campo<QRadioButton>(&d, "optSaveToFile")->isChecked(), mode == 0);
    QCOMPARE(campo<QRadioButton>(&d, "optEmbed")->isChecked(), mode != 0);
    if (!click.isEmpty())
        marcar(campo<QRadioButton>(&d, click.toLatin1()));
    pulsar(&d, "btnOK");
    QCOMPARE(m_doc->objects().saveMode(), written);
    // A list left at index -1 writes back -1 plus one, which is 0.
    QCOMPARE(m_doc->objects().exportFilter(), 0); // no entry chosen
}

void TstFrmImageDlg::cancelWritesNothing()
{
    // Filter 2 opens the list on index 1, as checked below. Every control is then changed, so that
    // Cancel has something to throw away.
    m_doc->objects().setExportFilter(2);
    // Recorded so the last check shows that Cancel leaves the undo state as it was.
    const int undo = m_doc->canUndo();
    frmImageDlg d(m_doc.get(), 2);
    QVERIFY(mostrar(&d));
    QCOMPARE(campo<QComboBox>(&d, "cboFileFormats")->currentIndex(), 1);
    for (const char *box : Boxes)
        escribir(&d, box, QStringLiteral("3"));
    marcar(campo<QRadioButton>(&d, "optSaveToFile"));
    campo<QComboBox>(&d, "cboFileFormats")->setCurrentIndex(0);
    pulsar(&d, "btnCancel");
    QCOMPARE(d.result(), int(QDialog::Rejected));
    for (Tx::Side side : {Tx::SideLeft, Tx::SideTop, Tx::SideRight, Tx::SideBottom})
        QCOMPARE(m_doc->objects().distance(side), 567 * side);
    // Embed is the mode init left, so clicking optSaveToFile never reached the document.
    QCOMPARE(m_doc->objects().saveMode(), Tx::ObjectEmbed);
    QCOMPARE(m_doc->objects().exportFilter(), 2);
    QCOMPARE(m_doc->canUndo(), undo);
}

void TstFrmImageDlg::unknownUnitIsReported()
{
    ScriptedPrompter prompter;
    // Unit 0 is not one the dialog knows. The constructor reports it with no icon and leaves the
    // boxes empty and disabled.
    frmImageDlg d(m_doc.get(), 0);
    QCOMPARE(prompter.texts(), QStringList {"Internal Error in Twips2DlgString()"});
    QCOMPARE(prompter.shown.first().icon, Prompter::NoIcon);
    for (const char *box : Boxes) {
        QVERIFY(campo<QLineEdit>(&d, box)->text().isEmpty());
        QVERIFY(!campo<QLineEdit>(&d, box)->isEnabled());
    }
    QVERIFY(mostrar(&d));
    // OK with the boxes empty and disabled shows no second message and writes no distance.
    pulsar(&d, "btnOK");
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(m_doc->objects().distance(Tx::SideLeft), 567);
    QCOMPARE(m_doc->objects().distance(Tx::SideBottom), 2268);
}

void TstFrmImageDlg::filterEntries_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("entries");
    // entradasFiltro pairs the "|"-separated parts into description|pattern entries. A trailing
    // description with no pattern stays as its own entry, and an empty filter gives no entries.
    QTest::newRow("two pairs") << "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"
                               << QStringList {"PNG (*.png)|*.png", "JPEG (*.jpg)|*.jpg"};
    QTest::newRow("one pair") << "BMP|*.bmp" << QStringList {"BMP|*.bmp"};
    QTest::newRow("a lone description") << "BMP|*.bmp|Otro" << QStringList {"BMP|*.bmp", "Otro"};
    QTest::newRow("empty") << "" << QStringList {};
}

void TstFrmImageDlg::filterEntries()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, entries);
    QCOMPARE(frmImageDlg::entradasFiltro(filter), entries);
}

QTEST_MAIN(TstFrmImageDlg)
#include "tst_frmimagedlg.moc"
