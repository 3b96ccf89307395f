/*
 * Tests frmPropiedadesEncabezado, which edits a TxDocument's header and footer distances in whole
 * millimetres and whether the first page gets its own header and footer. init gives each test a
 * document with a header and a footer at 567 and 900 twips. Most tests queue steps with alAbrir,
 * call the static abrir, then read the distances and kinds back from the document. The refusal and
 * spinner tests build the dialog directly, so it can be inspected while still open. Refusals
 * arrive through ScriptedPrompter as Information messages.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/UpDown.h"
#include "editor/dialogs/frmPropiedadesEncabezado.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>

using namespace DialogoDePrueba;

class TstFrmPropiedadesEncabezado : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void distancesAndKinds_data();
    void distancesAndKinds();
    void refusals_data();
    void refusals();
    void boxesTakeDigitsAndSpinnerFollows();
    void cancelWritesNothing();

private:
    std::unique_ptr<TxDocument> m_doc;
};

void TstFrmPropiedadesEncabezado::init()
{
    m_doc = std::make_unique<TxDocument>();
    // Kinds are bit flags. The data rows use 5 for header and footer and 15 with the first-page
    // parts added, and bit 2 is read as "first page different".
    m_doc->setHeaderFooterKinds(Tx::HfHeader | Tx::HfFooter);
    // 567 twips is 10 mm, the header box's opening text.
    m_doc->setHeaderFooterPosition(Tx::HfHeader, 567);
    m_doc->setHeaderFooterPosition(Tx::HfFooter, 900);
}

void TstFrmPropiedadesEncabezado::cleanup()
{
    DialogoEditor::setEjecutor(nullptr);
    m_doc.reset();
}

void TstFrmPropiedadesEncabezado::distancesAndKinds_data()
{
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("header"); // typed; "" leaves the box as it opened
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("toggleFirst"); // the first-page box clicked
    QTest::addColumn<int>("headerTwips");
    QTest::addColumn<int>("footerTwips");
    QTest::addColumn<int>("kindsAfter");

    // 900 twips open as 16 mm and come back as 907: half a millimetre at most.
    QTest::newRow("unchanged") << 5 << ""
                               << "" << false << 567 << 907 << 5;
    // Clicking the box adds the first-page bits, turning 5 into 15, and clicking it with those
    // bits set clears them again.
    QTest::newRow("first page switched on") << 5 << ""
                                            << "" << true << 567 << 907 << 15;
    QTest::newRow("first page switched off drops its parts") << 15 << ""
                                                             << "" << true << 567 << 907 << 5;
    // At 56.7 twips per millimetre, 150 mm is 8505 twips. The box accepts it even though the
    // spinner stops at 100.
    QTest::newRow("150 mm, past the spinner's end") << 5 << "150"
                                                    << "" << false << 8505 << 907 << 5;
    QTest::newRow("both at 0") << 5 << "0"
                               << "0" << false << 0 << 0 << 5;
    // Kinds 1, a header alone, comes back as 5: the dialog writes a footer as well.
    QTest::newRow("header only gets a footer too") << 1 << ""
                                                   << "" << false << 567 << 907 << 5;
}

void TstFrmPropiedadesEncabezado::distancesAndKinds()
{
    QFETCH(int, kinds);
    QFETCH(QString, header);
    QFETCH(QString, footer);
    QFETCH(bool, toggleFirst);
    QFETCH(int, headerTwips);
    QFETCH(int, footerTwips);
    QFETCH(int, kindsAfter);

    m_doc->setHeaderFooterKinds(kinds);
    alAbrir<frmPropiedadesEncabezado>([&](frmPropiedadesEncabezado *d) {
        // Both boxes open from init's positions, whatever kinds the row set.
        QCOMPARE(campo<QLineEdit>(d, "txtHeader")->text(), QStringLiteral("10"));
        QCOMPARE(campo<QLineEdit>(d, "txtFooter")->text(), QStringLiteral("16"));
        QCOMPARE(campo<QCheckBox>(d, "chkFirstPageDifferent")->isChecked(), bool(kinds & 2));
        if (!header.isEmpty())
            escribir(d, "txtHeader", header);
        if (!footer.isEmpty())
            escribir(d, "txtFooter", footer);
        if (toggleFirst)
            marcar(campo<QCheckBox>(d, "chkFirstPageDifferent"));
        pulsar(d, "BtnAceptar");
    });
    frmPropiedadesEncabezado::abrir(m_doc.get());

    QCOMPARE(m_doc->headerFooterPosition(Tx::HfHeader), headerTwips);
    QCOMPARE(m_doc->headerFooterPosition(Tx::HfFooter), footerTwips);
    QCOMPARE(m_doc->headerFooterKinds(), kindsAfter);
}

void TstFrmPropiedadesEncabezado::refusals_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("message");

    const QString empty = "Escriba la distancia en milímetros, con cifras solamente.";
    // A new document's page is 297 mm high and the sum must be strictly less, so 297 + 0 is
    // already refused.
    const QString tooFar
        = "La suma de las distancias del encabezado y del pie de página debe ser menor que el "
          "alto de la página (297 mm).";
    QTest::newRow("empty header") << ""
                                  << "10" << empty;
    QTest::newRow("empty footer") << "10"
                                  << "" << empty;
    QTest::newRow("header off the page") << "297"
                                         << "0" << tooFar;
    QTest::newRow("header and footer cross") << "200"
                                             << "100" << tooFar;
    // 99999 + 10 gets the sum message, not the empty-box one.
    QTest::newRow("largest number typed") << "99999"
                                          << "10" << tooFar;
}

void TstFrmPropiedadesEncabezado::refusals()
{
    QFETCH(QString, header);
    QFETCH(QString, footer);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    frmPropiedadesEncabezado d(m_doc.get());
    QVERIFY(mostrar(&d));
    escribir(&d, "txtHeader", header);
    escribir(&d, "txtFooter", footer);
    pulsar(&d, "BtnAceptar");
    QCOMPARE(prompter.texts(), QStringList {message});
    QCOMPARE(prompter.shown.first().icon, Prompter::Information);
    // The dialog stays open with the typed text, and neither position is written.
    QVERIFY(d.isVisible());
    QCOMPARE(campo<QLineEdit>(&d, "txtHeader")->text(), header);
    QCOMPARE(m_doc->headerFooterPosition(Tx::HfHeader), 567);
    QCOMPARE(m_doc->headerFooterPosition(Tx::HfFooter), 900);
}

void TstFrmPropiedadesEncabezado::boxesTakeDigitsAndSpinnerFollows()
{
    frmPropiedadesEncabezado d(m_doc.get());
    QVERIFY(mostrar(&d));
    // The letter and the comma are dropped as they are typed, leaving 125.
    escribir(&d, "txtHeader", QStringLiteral("1a2,5"));
    auto *txtHeader = campo<QLineEdit>(&d, "txtHeader");
    QCOMPARE(txtHeader->text(), QStringLiteral("125"));
    auto *updown = campo<UpDown>(&d, "updownHeader");
    QCOMPARE(updown->value(), 100); // a typed number beyond the spinner's end
    // Stepping the spinner down from its end writes 99 into the box, so the text follows the
    // spinner.
    updown->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(txtHeader->text(), QStringLiteral("99"));
    escribir(&d, "txtFooter", QStringLiteral("7"), false);
    // Up in the box raises the footer by one millimetre, and the spinner moves with it.
    QTest::keyClick(campo<QLineEdit>(&d, "txtFooter"), Qt::Key_Up);
    QCOMPARE(campo<QLineEdit>(&d, "txtFooter")->text(), QStringLiteral("8"));
    QCOMPARE(campo<UpDown>(&d, "updownFooter")->value(), 8);
}

void TstFrmPropiedadesEncabezado::cancelWritesNothing()
{
    // HfAll plus a click on the first-page box, so Cancel must also drop a change of kinds.
    m_doc->setHeaderFooterKinds(Tx::HfAll);
    alAbrir<frmPropiedadesEncabezado>([](frmPropiedadesEncabezado *d) {
        escribir(d, "txtHeader", QStringLiteral("30"));
        escribir(d, "txtFooter", QStringLiteral("40"));
        marcar(campo<QCheckBox>(d, "chkFirstPageDifferent"));
        pulsar(d, "BtnCancelar");
    });
    frmPropiedadesEncabezado::abrir(m_doc.get());
    QCOMPARE(m_doc->headerFooterPosition(Tx::HfHeader), 567);
    QCOMPARE(m_doc->headerFooterPosition(Tx::HfFooter), 900);
    QCOMPARE(m_doc->headerFooterKinds(), int(Tx::HfAll));
}

QTEST_MAIN(TstFrmPropiedadesEncabezado)
#include "tst_frmpropiedadesencabezado.moc"
