/*
 * Tests frmPageDlg, the page size and margins dialog, against a TxDocument whose four margins are
 * 1134 twips (2 cm) and whose stylesheet settings are option 3 with the file estilos.css. Some
 * tests build the dialog directly and drive it with mostrar, escribir and pulsar. Others queue
 * steps with alAbrir and call the static FormatDocProc, which opens the dialog itself and writes
 * to the document on OK but not on Cancel. m_indice is the flag shown in chkIndice and written
 * back on OK. Sizes use unit 2, centimetres, with a Spanish decimal comma, at 567 twips per
 * centimetre.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/Medidas.h"
#include "editor/dialogs/frmPageDlg.h"

#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace DialogoDePrueba;

namespace {
// The paper size and the four margins, in the order of the sizes column: width, height, left, top,
// right, bottom.
const char *const SizeBoxes[6] = {
    "txtPaperWidth", "txtPaperHeight", "txtLeftMargin", "txtTopMargin", "txtRightMargin", "txtBottomMargin"};

// Chooses a paper as the user does: the list opened from the keyboard, moved to the entry and
// the choice confirmed.
void elegirPapel(QDialog *d, int index)
{
    auto *list = campo<QComboBox>(d, "cboPaperSize");
    list->setFocus(Qt::TabFocusReason);
    // Home comes first, so the number of Down presses equals the index whatever entry the list
    // showed before.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}
} // namespace

class TstFrmPageDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnLandscapeA4();
    void paperChosen_data();
    void paperChosen();
    void typedSizeRecognised_data();
    void typedSizeRecognised();
    void okFollowsValidity_data();
    void okFollowsValidity();
    void okWritesEverything();
    void adjustedPageIsReported();
    void cancelWritesNothing();
    void unknownUnitIsReported();

private:
    std::unique_ptr<TxDocument> m_doc;
    // Passed by pointer to every dialog; init sets it back to false.
    bool m_indice = false;
};

void TstFrmPageDlg::initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

void TstFrmPageDlg::init()
{
    m_doc = std::make_unique<TxDocument>();
    // Member-function pointers set all four margins to 1134 twips, 2 cm, in one loop.
    for (auto set : {&TxDocument::setPageMarginL, &TxDocument::setPageMarginT, &TxDocument::setPageMarginR,
             &TxDocument::setPageMarginB})
        (m_doc.get()->*set)(1134);
    // Stylesheet settings the dialog must carry through unchanged. They are checked after both OK
    // and Cancel.
    m_doc->setSaveSettings(Tx::SaveStylesheetOption, 3);
    m_doc->setSaveSettings(Tx::SaveStylesheetFile, QStringLiteral("estilos.css"));
    m_indice = false;
}

void TstFrmPageDlg::cleanup()
{
    DialogoEditor::setEjecutor(nullptr);
    m_doc.reset();
}

void TstFrmPageDlg::opensOnLandscapeA4()
{
    frmPageDlg d(m_doc.get(), &m_indice, 2);
    // The new document's page is 11906 × 16837 twips. The form shows 16837 in the width box and
    // 11906 in the height box, hence 29,69 × 21,00, which the list names User Defined.
    QCOMPARE(campo<QLineEdit>(&d, "txtPaperWidth")->text(), QStringLiteral("29,69"));
    QCOMPARE(campo<QLineEdit>(&d, "txtPaperHeight")->text(), QStringLiteral("21,00"));
    QCOMPARE(campo<QLineEdit>(&d, "txtLeftMargin")->text(), QStringLiteral("2,00"));
    QCOMPARE(campo<QComboBox>(&d, "cboPaperSize")->currentText(), QStringLiteral("User Defined"));
    QVERIFY(!campo<QPushButton>(&d, "btnOK")->isEnabled()); // 16837 twips wide is too wide
    QCOMPARE(campo<QPushButton>(&d, "btnOK")->text(), QStringLiteral("Ok"));
    QCOMPARE(campo<QPushButton>(&d, "btnCancel")->text(), QStringLiteral("Cancel"));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(campo<QLabel>(&d, QStringLiteral("lblMeasurement(%1)").arg(i).toLatin1())->text(), "cm");
    // The stylesheet settings are on the form, hidden, as read from the document.
    QVERIFY(campo<QGroupBox>(&d, "frm3D(2)")->isHidden());
    QVERIFY(campo<QRadioButton>(&d, "optStylesheetOptions(3)")->isChecked());
    QVERIFY(campo<QLineEdit>(&d, "txtStylesheetFile")->isEnabled());
    QCOMPARE(campo<QLineEdit>(&d, "txtStylesheetFile")->text(), QStringLiteral("estilos.css"));
}

void TstFrmPageDlg::paperChosen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("ok");

    // Indices 0 to 4 fill in each paper's size. Index 5, User Defined, reached after passing
    // through Legal, puts back the size the dialog opened with, whose 16837-twip width keeps OK
    // disabled.
    QTest::newRow("A4") << 0 << "21,00"
                        << "29,69" << true;
    QTest::newRow("A5") << 1 << "14,85"
                        << "21,00" << true;
    QTest::newRow("B5") << 2 << "17,60"
                        << "25,00" << true;
    QTest::newRow("Letter") << 3 << "21,59"
                            << "27,94" << true;
    QTest::newRow("Legal") << 4 << "21,59"
                           << "35,56" << true;
    QTest::newRow("User Defined is too wide") << 5 << "29,69"
                                              << "21,00" << false;
}

void TstFrmPageDlg::paperChosen()
{
    QFETCH(int, index);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, ok);

    frmPageDlg d(m_doc.get(), &m_indice, 2);
    QVERIFY(mostrar(&d));
    elegirPapel(&d, index);
    QCOMPARE(campo<QComboBox>(&d, "cboPaperSize")->currentIndex(), index);
    QCOMPARE(campo<QLineEdit>(&d, "txtPaperWidth")->text(), width);
    QCOMPARE(campo<QLineEdit>(&d, "txtPaperHeight")->text(), height);
    QCOMPARE(campo<QPushButton>(&d, "btnOK")->isEnabled(), ok);
}

void TstFrmPageDlg::typedSizeRecognised_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("paper");

    // Typing both boxes selects the matching paper. 21 × 29,7 is 11907 × 16840 twips, close enough
    // to A4, while a width of 21,1 is 11964 twips and matches nothing.
    QTest::newRow("21 x 29,7 is A4") << "21"
                                     << "29,7"
                                     << "A4";
    QTest::newRow("21,1 x 29,7 is not") << "21,1"
                                        << "29,7"
                                        << "User Defined";
    QTest::newRow("A5 within 10 twips") << "14,86"
                                        << "21"
                                        << "A5";
    QTest::newRow("Letter in inches typed as cm") << "21,59"
                                                  << "27,94"
                                                  << "Letter";
    QTest::newRow("not a number") << "ancho"
                                  << "29,7"
                                  << "User Defined";
    // 100 cm is 56700 twips, more than a signed 16-bit value holds, so no paper is matched.
    QTest::newRow("beyond 16 bits") << "21"
                                    << "100"
                                    << "User Defined";
}

void TstFrmPageDlg::typedSizeRecognised()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, paper);

    frmPageDlg d(m_doc.get(), &m_indice, 2);
    QVERIFY(mostrar(&d));
    escribir(&d, "txtPaperWidth", width);
    escribir(&d, "txtPaperHeight", height);
    QCOMPARE(campo<QComboBox>(&d, "cboPaperSize")->currentText(), paper);
    // Recognising a paper leaves the size as typed.
    QCOMPARE(campo<QLineEdit>(&d, "txtPaperWidth")->text(), width);
}

void TstFrmPageDlg::okFollowsValidity_data()
{
    QTest::addColumn<QStringList>("sizes"); // width, height, left, top, right, bottom
    QTest::addColumn<bool>("ok");

    QTest::newRow("A4 with 2 cm margins") << QStringList {"21", "29,7", "2", "2", "2", "2"} << true;
    // A margin equal to the paper's width is accepted. A margin wider than the paper is refused,
    // and a margin must be above zero.
    QTest::newRow("left margin as wide as the paper")
        << QStringList {"21", "29,7", "21", "2", "2", "2"} << true;
    QTest::newRow("right margin wider than the paper")
        << QStringList {"21", "29,7", "2", "2", "21,1", "2"} << false;
    QTest::newRow("bottom margin taller than the paper")
        << QStringList {"21", "29,7", "2", "2", "2", "29,8"} << false;
    QTest::newRow("margin of 0") << QStringList {"21", "29,7", "0", "2", "2", "2"} << false;
    QTest::newRow("negative margin") << QStringList {"21", "29,7", "2", "-1", "2", "2"} << false;
    QTest::newRow("empty margin") << QStringList {"21", "29,7", "2", "2", "", "2"} << false;
    QTest::newRow("margin not a number") << QStringList {"21", "29,7", "2", "2", "dos", "2"} << false;
    // 57,79 cm rounds to 32767 twips and 57,7919 to 32768, which puts the height limit at 32767.
    // The width pair 28,8942 and 28,896 puts the width limit at 16383.
    QTest::newRow("height 32767 twips") << QStringList {"21", "57,79", "2", "2", "2", "2"} << true;
    QTest::newRow("height 32768 twips") << QStringList {"21", "57,7919", "2", "2", "2", "2"} << false;
    QTest::newRow("width 16383 twips") << QStringList {"28,8942", "29,7", "2", "2", "2", "2"} << true;
    QTest::newRow("width 16384 twips") << QStringList {"28,896", "29,7", "2", "2", "2", "2"} << false;
    QTest::newRow("empty width") << QStringList {"", "29,7", "2", "2", "2", "2"} << false;
}

void TstFrmPageDlg::okFollowsValidity()
{
    QFETCH(QStringList, sizes);
    QFETCH(bool, ok);

    frmPageDlg d(m_doc.get(), &m_indice, 2);
    QVERIFY(mostrar(&d));
    // All six boxes are overwritten, empty strings included, so each row sets the whole form.
    for (int i = 0; i < 6; ++i)
        escribir(&d, SizeBoxes[i], sizes[i]);
    QCOMPARE(campo<QPushButton>(&d, "btnOK")->isEnabled(), ok);

    // Enter presses the default button only when it is enabled.
    QTest::keyClick(campo<QLineEdit>(&d, "txtTopMargin"), Qt::Key_Return);
    QCOMPARE(d.isVisible(), !ok);
    // With OK enabled, Enter closes the dialog and writes the typed values. Otherwise the document
    // keeps its 1134-twip top margin and 11906-twip width.
    QCOMPARE(m_doc->pageMarginT(), ok ? *Medidas::dlgString2Twips(sizes[3], 2) : 1134);
    QCOMPARE(m_doc->pageWidth(), ok ? *Medidas::dlgString2Twips(sizes[0], 2) : 11906);
}

void TstFrmPageDlg::okWritesEverything()
{
    // alAbrir queues these steps to run on the dialog that FormatDocProc opens below.
    alAbrir<frmPageDlg>([](frmPageDlg *d) {
        elegirPapel(d, 0);
        escribir(d, "txtLeftMargin", QStringLiteral("2,5"));
        escribir(d, "txtTopMargin", QStringLiteral("1"));
        escribir(d, "txtRightMargin", QStringLiteral("1,5"));
        marcar(campo<QCheckBox>(d, "chkIndice"));
        pulsar(d, "btnOK");
    });
    frmPageDlg::FormatDocProc(m_doc.get(), &m_indice, 2);

    // The two-decimal texts converted back.
    QCOMPARE(m_doc->pageWidth(), 11907);
    QCOMPARE(m_doc->pageHeight(), 16834);
    QCOMPARE(m_doc->pageMarginL(), 1418);
    QCOMPARE(m_doc->pageMarginT(), 567);
    QCOMPARE(m_doc->pageMarginR(), 850);
    QCOMPARE(m_doc->pageMarginB(), 1134);
    // OK keeps the hidden stylesheet settings as they were read.
    QCOMPARE(m_doc->saveSettings(Tx::SaveStylesheetOption).toInt(), 3);
    QCOMPARE(m_doc->saveSettings(Tx::SaveStylesheetFile).toString(), QStringLiteral("estilos.css"));
    QVERIFY(m_indice);
}

// The document takes pages of 1 to 22 inches: what it had to adjust is said, never passed off as
// the size typed.
void TstFrmPageDlg::adjustedPageIsReported()
{
    ScriptedPrompter prompter;
    alAbrir<frmPageDlg>([](frmPageDlg *d) {
        escribir(d, "txtPaperWidth", QStringLiteral("21"));
        escribir(d, "txtPaperHeight", QStringLiteral("57,79"));
        pulsar(d, "btnOK");
    });
    frmPageDlg::FormatDocProc(m_doc.get(), &m_indice, 2);
    // 57,79 cm is 32767 twips, beyond the 22-inch cap of 31680 twips. The height therefore becomes
    // 31680, which the message gives as 55,87 cm.
    QCOMPARE(m_doc->pageHeight(), 31680);
    QCOMPARE(prompter.texts(),
        QStringList {"El documento no admite ese tamaño de página: se ha ajustado a 21,00 × 55,87 cm."});

    // A4 needs no adjustment, so a second OK shows no message.
    prompter.clear();
    alAbrir<frmPageDlg>([](frmPageDlg *d) {
        elegirPapel(d, 0);
        pulsar(d, "btnOK");
    });
    frmPageDlg::FormatDocProc(m_doc.get(), &m_indice, 2);
    QVERIFY(prompter.shown.isEmpty());
}

void TstFrmPageDlg::cancelWritesNothing()
{
    // Opened with the flag set, so unchecking chkIndice below is a change Cancel must drop.
    m_indice = true;
    alAbrir<frmPageDlg>([](frmPageDlg *d) {
        QVERIFY(campo<QCheckBox>(d, "chkIndice")->isChecked());
        // Every kind of setting is changed before Cancel: the paper, a margin, the stylesheet
        // option and file, and the index flag.
        elegirPapel(d, 1);
        escribir(d, "txtLeftMargin", QStringLiteral("3"));
        campo<QRadioButton>(d, "optStylesheetOptions(0)")->setChecked(true);
        campo<QLineEdit>(d, "txtStylesheetFile")->setText(QStringLiteral("otro.css"));
        marcar(campo<QCheckBox>(d, "chkIndice"));
        pulsar(d, "btnCancel");
    });
    frmPageDlg::FormatDocProc(m_doc.get(), &m_indice, 2);
    QCOMPARE(m_doc->pageWidth(), 11906);
    QCOMPARE(m_doc->pageHeight(), 16837);
    QCOMPARE(m_doc->pageMarginL(), 1134);
    QCOMPARE(m_doc->saveSettings(Tx::SaveStylesheetOption).toInt(), 3);
    QCOMPARE(m_doc->saveSettings(Tx::SaveStylesheetFile).toString(), QStringLiteral("estilos.css"));
    QVERIFY(m_indice);
}

void TstFrmPageDlg::unknownUnitIsReported()
{
    ScriptedPrompter prompter;
    // Unit 3 is not one the dialog knows. The constructor reports it with no icon and the default
    // title, leaves the boxes empty, and OK stays disabled.
    frmPageDlg d(m_doc.get(), &m_indice, 3);
    QCOMPARE(prompter.texts(), QStringList {"Internal Error in Twips2DlgString()"});
    QCOMPARE(prompter.shown.first().icon, Prompter::NoIcon);
    QCOMPARE(prompter.shown.first().title, Prompter::defaultTitle());
    QVERIFY(campo<QLineEdit>(&d, "txtPaperWidth")->text().isEmpty());
    QVERIFY(!campo<QPushButton>(&d, "btnOK")->isEnabled());
}

QTEST_MAIN(TstFrmPageDlg)
#include "tst_frmpagedlg.moc"
