/*
 * Tests the paragraph frames dialog over two selected paragraphs framed left and right. The check
 * boxes mirror frame style bits. valorEstilo reports only what the user's clicks changed, and
 * cmdOK writes that together with the width and distance from the editable lists. Those lists show
 * and accept points while the document stores twips, 20 to the point. Invalid input keeps the
 * dialog open with a message through the ScriptedPrompter, and cancelling writes nothing and adds
 * no undo step.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/frmFramesDlg.h"

#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>

using namespace DialogoDePrueba;

class TstFrmFramesDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void styleSwitchesClickedBoxes_data();
    void styleSwitchesClickedBoxes();
    void widthAndDistance_data();
    void widthAndDistance();
    void mixedParagraphsOpenEmpty();
    void cancelWritesNothing();

private:
    // Rebuilt by init before every test function row and released by cleanup.
    std::unique_ptr<TxDocument> m_doc;
};

// The Spanish locale makes the decimal comma in "2,5" parse as a number.
void TstFrmFramesDlg::initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

// Two paragraphs, both selected, framed left and right with 1-point lines 2 points off the text.
void TstFrmFramesDlg::init()
{
    m_doc = std::make_unique<TxDocument>();
    m_doc->setSelText(QStringLiteral("Primero\r\nSegundo"));
    m_doc->setSelStart(0);
    m_doc->setSelLength(-1);
    m_doc->paragraphs().setFrameStyle(frmFramesDlg::Left | frmFramesDlg::Right);
    m_doc->paragraphs().setFrameLineWidth(20);
    m_doc->paragraphs().setFrameDistance(40);
}

void TstFrmFramesDlg::cleanup() { m_doc.reset(); }

void TstFrmFramesDlg::styleSwitchesClickedBoxes_data()
{
    QTest::addColumn<int>("start"); // extra bits set before opening
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("style"); // the paragraphs' frame afterwards

    const int lr = frmFramesDlg::Left | frmFramesDlg::Right;
    // Nothing clicked writes 0, and the paragraphs keep their left and right frame.
    QTest::newRow("nothing clicked writes 0") << 0 << QStringList {} << 0 << lr;
    QTest::newRow("ticking bottom") << 0 << QStringList {"chkBottom"} << 8 << (lr | 8);
    // A side being cleared is written as its own bit: left off is 256 and right off is 512.
    // Unticking left therefore leaves only right (2).
    QTest::newRow("unticking left") << 0 << QStringList {"chkLeft"} << 256 << 2;
    // Top on (4), right off (512) and tab lines on (16) are written together as 532, leaving left,
    // top and tab lines set.
    QTest::newRow("sides on and off together")
        << 0 << QStringList {"chkTop", "chkRight", "chkTabLines"} << (4 + 512 + 16) << (1 | 4 | 16);
    QTest::newRow("double lines") << 0 << QStringList {"chkDoubleLines"} << 64 << (lr | 64);
    // Clicking double lines twice does not cancel out. It writes 32, which the style then keeps
    // alongside left and right.
    QTest::newRow("double lines twice is single")
        << 0 << QStringList {"chkDoubleLines", "chkDoubleLines"} << 32 << (lr | 32);
    QTest::newRow("connected frames on") << 0 << QStringList {"chkConnectedFrames"} << 128 << (lr | 128);
    // Starting with connected frames on, unticking it writes nothing, and the style keeps 128.
    QTest::newRow("unticking connected frames writes nothing")
        << 128 << QStringList {"chkConnectedFrames"} << 0 << (lr | 128);
}

void TstFrmFramesDlg::styleSwitchesClickedBoxes()
{
    QFETCH(int, start);
    QFETCH(QStringList, clicks);
    QFETCH(int, written);
    QFETCH(int, style);

    // The checks below expect left and right still ticked after this, with double lines ticked
    // only when the start has 64.
    m_doc->paragraphs().setFrameStyle(start);
    frmFramesDlg d(m_doc.get());
    QVERIFY(mostrar(&d));
    QVERIFY(campo<QCheckBox>(&d, "chkLeft")->isChecked());
    QVERIFY(campo<QCheckBox>(&d, "chkRight")->isChecked());
    QVERIFY(!campo<QCheckBox>(&d, "chkTop")->isChecked());
    QCOMPARE(campo<QCheckBox>(&d, "chkDoubleLines")->isChecked(), bool(start & 64));
    // No changes are counted before the first click.
    QCOMPARE(d.cambios(), 0);
    for (const QString &name : clicks)
        marcar(campo<QCheckBox>(&d, name.toLatin1()));
    QCOMPARE(d.valorEstilo(), written);
    pulsar(&d, "cmdOK");
    QCOMPARE(m_doc->paragraphs().frameStyle(), style);
    // Clicking boxes leaves the stored width (1 pt) and distance (2 pt) untouched.
    QCOMPARE(m_doc->paragraphs().frameLineWidth(), 20);
    QCOMPARE(m_doc->paragraphs().frameDistance(), 40);
}

void TstFrmFramesDlg::widthAndDistance_data()
{
    QTest::addColumn<QString>("width"); // typed; "-" leaves the box as shown
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("distanceTwips");
    QTest::addColumn<QString>("message");

    QTest::newRow("shown values come back") << "-"
                                            << "-" << 20 << 40 << "";
    // Points are bounded to 1 to 12 for the width: 15 becomes 12, which is 240 twips.
    QTest::newRow("15 points is 12") << "15"
                                     << "-" << 240 << 40 << "";
    // A width of 0 becomes 1 pt (20 twips), while a distance of 0 is allowed.
    QTest::newRow("0 points is 1") << "0"
                                   << "0" << 20 << 0 << "";
    // A list entry's leading space and " pt" are accepted: 3 pt is 60 twips and 12 pt is 240.
    QTest::newRow("a list entry") << " 3 pt"
                                  << " 12 pt" << 60 << 240 << "";
    // Half points round to the even point: 2,5 gives 2 (40 twips) and 3.5 gives 4 (80). A dot is
    // read as well as a comma.
    QTest::newRow("halves to the even point") << "2,5"
                                              << "3.5 pt" << 40 << 80 << "";
    QTest::newRow("negative distance is 0") << "-"
                                            << "-4" << 20 << 0 << "";
    QTest::newRow("empty boxes leave both alone") << ""
                                                  << "" << 20 << 40 << "";
    // Input that is not a number shows this message and writes nothing, not even the ticked top.
    QTest::newRow("width not a number")
        << "ancho"
        << "-" << 20 << 40 << "El ancho de línea debe ser un número de puntos entre 1 y 12.";
    QTest::newRow("distance not a number")
        << "5"
        << "x" << 20 << 40 << "La distancia del texto debe ser un número de puntos entre 0 y 12.";
}

void TstFrmFramesDlg::widthAndDistance()
{
    QFETCH(QString, width);
    QFETCH(QString, distance);
    QFETCH(int, widthTwips);
    QFETCH(int, distanceTwips);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    frmFramesDlg d(m_doc.get());
    QVERIFY(mostrar(&d));
    // The current text has no leading space, but the list entries start with one.
    QCOMPARE(campo<QComboBox>(&d, "cboLineWidth")->currentText(), QStringLiteral("1 pt"));
    QCOMPARE(campo<QComboBox>(&d, "cboTextDistance")->currentText(), QStringLiteral("2 pt"));
    QCOMPARE(campo<QComboBox>(&d, "cboLineWidth")->itemText(0), QStringLiteral(" 1 pt"));
    QCOMPARE(campo<QComboBox>(&d, "cboTextDistance")->itemText(0), QStringLiteral(" 0 pt"));
    // Top is ticked in every row, so a write shows up as the Top bit and a refused OK as its
    // absence.
    marcar(campo<QCheckBox>(&d, "chkTop"));
    if (width != QLatin1String("-"))
        escribirEnLista(&d, "cboLineWidth", width);
    if (distance != QLatin1String("-"))
        escribirEnLista(&d, "cboTextDistance", distance);
    pulsar(&d, "cmdOK");

    QCOMPARE(m_doc->paragraphs().frameLineWidth(), widthTwips);
    QCOMPARE(m_doc->paragraphs().frameDistance(), distanceTwips);
    if (message.isEmpty()) {
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(m_doc->paragraphs().frameStyle() & frmFramesDlg::Top);
    } else {
        QCOMPARE(prompter.texts(), QStringList {message});
        // After the message the dialog stays open, so the user can correct the box.
        QVERIFY(d.isVisible());
        QVERIFY(!(m_doc->paragraphs().frameStyle() & frmFramesDlg::Top)); // nothing written at all
    }
}

// Paragraphs framed differently: no box claims a line, the boxes for width and distance are
// empty, and leaving them so leaves each paragraph as it was.
void TstFrmFramesDlg::mixedParagraphsOpenEmpty()
{
    // Collapsing the selection to the first paragraph gives it top, 3 pt lines and no distance.
    // Selecting everything afterwards then makes the width read as mixed (-1).
    m_doc->setSelStart(0);
    m_doc->paragraphs().setFrameStyle(frmFramesDlg::Top);
    m_doc->paragraphs().setFrameLineWidth(60);
    m_doc->paragraphs().setFrameDistance(0);
    m_doc->setSelLength(-1);
    QCOMPARE(m_doc->paragraphs().frameLineWidth(), -1);

    frmFramesDlg d(m_doc.get());
    QVERIFY(mostrar(&d));
    for (const char *name :
        {"chkLeft", "chkRight", "chkTop", "chkBottom", "chkTabLines", "chkDoubleLines", "chkConnectedFrames"})
        QVERIFY2(!campo<QCheckBox>(&d, name)->isChecked(), name);
    QVERIFY(campo<QComboBox>(&d, "cboLineWidth")->currentText().isEmpty());
    QVERIFY(campo<QComboBox>(&d, "cboTextDistance")->currentText().isEmpty());
    // Ticking bottom adds bit 8 to each paragraph while each keeps its own other bits and width:
    // top only for the first, 60 twips against 20.
    marcar(campo<QCheckBox>(&d, "chkBottom"));
    pulsar(&d, "cmdOK");

    m_doc->setSelStart(0);
    QCOMPARE(m_doc->paragraphs().frameStyle(), 1 | 2 | 4 | 8);
    QCOMPARE(m_doc->paragraphs().frameLineWidth(), 60);
    m_doc->setSelStart(m_doc->textLength());
    QCOMPARE(m_doc->paragraphs().frameStyle(), 1 | 2 | 8);
    QCOMPARE(m_doc->paragraphs().frameLineWidth(), 20);
}

void TstFrmFramesDlg::cancelWritesNothing()
{
    // Snapshot of the undo depth, so the test can prove that cancel records nothing.
    const int undo = m_doc->canUndo();
    frmFramesDlg d(m_doc.get());
    QVERIFY(mostrar(&d));
    marcar(campo<QCheckBox>(&d, "chkLeft"));
    marcar(campo<QCheckBox>(&d, "chkDoubleLines"));
    escribirEnLista(&d, "cboLineWidth", QStringLiteral("6"));
    pulsar(&d, "cmdCancel");
    // The style is still left plus right (3), despite the boxes clicked before the cancel.
    QCOMPARE(m_doc->paragraphs().frameStyle(), 3);
    QCOMPARE(m_doc->paragraphs().frameLineWidth(), 20);
    QCOMPARE(m_doc->canUndo(), undo);
}

QTEST_MAIN(TstFrmFramesDlg)
#include "tst_frmframesdlg.moc"
