/*
 * Tests the image scaling dialog in two ways: through frmEscalaImg::abrir with alAbrir scripting
 * the modal run, and by constructing the dialog directly. init builds a TxControl whose document
 * holds an image after "Foto: " and selects it. doubleClickApplies sets starting scales, scripts
 * typing, locking and closing, then checks both the values shown and the scales written back. The
 * direct tests cover how txtX filters typed input and how the proportion lock couples the two
 * spinners.
 */
#include "DialogoDePrueba.h"

#include "editor/dialogs/UpDown.h"
#include "editor/dialogs/frmEscalaImg.h"

#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QCheckBox>

using namespace DialogoDePrueba;

class TstFrmEscalaImg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doubleClickApplies_data();
    void doubleClickApplies();
    void boxShowsTypedNumber_data();
    void boxShowsTypedNumber();
    void lockMakesSpinnersFollow();

private:
    // A new control is built by init for every row and released by cleanup.
    std::unique_ptr<TxControl> m_tx;
    QTemporaryDir m_dir;
};

// An image at the scale given, selected as a double click leaves it.
void TstFrmEscalaImg::init()
{
    m_tx = std::make_unique<TxControl>();
    m_tx->document()->setSelText(QStringLiteral("Foto: "));
    QVERIFY(m_tx->document()->objects().insertAsChar(Tx::ObjectImage, imagen(m_dir), -1, 100, 100));
    // "Foto: " is 6 characters, so start 6 with length 1 selects the image that follows it.
    m_tx->document()->setSelStart(6);
    m_tx->document()->setSelLength(1);
    QVERIFY(m_tx->document()->objects().current() != 0);
}

void TstFrmEscalaImg::cleanup()
{
    // This clears the script that alAbrir installed, so dialogs run later in the test program are
    // not handed to a stale lambda that captured this row's locals.
    DialogoEditor::setEjecutor(nullptr);
    m_tx.reset();
}

void TstFrmEscalaImg::doubleClickApplies_data()
{
    QTest::addColumn<int>("startX");
    QTest::addColumn<int>("startY");
    QTest::addColumn<QString>("typeX"); // typed into txtX, then the box is left; "" types nothing
    QTest::addColumn<bool>("lock"); // the lock is clicked after typing
    QTest::addColumn<QString>("close"); // the button pressed, "Enter" or "" for the window box
    QTest::addColumn<int>("scaleX");
    QTest::addColumn<int>("scaleY");

    QTest::newRow("accepted unchanged") << 100 << 100 << "" << false << "Com_Aceptar" << 100 << 100;
    QTest::newRow("cancelled after typing") << 100 << 100 << "150" << false << "BtnCancelar" << 100 << 100;
    QTest::newRow("window box after typing") << 100 << 100 << "150" << false << "" << 100 << 100;
    // The scale is applied within 10 to 250: 300 becomes 250 and 5 becomes 10, while Y keeps 100.
    QTest::newRow("300 is applied as 250") << 100 << 100 << "300" << false << "Com_Aceptar" << 250 << 100;
    QTest::newRow("5 is applied as 10") << 100 << 100 << "5" << false << "Com_Aceptar" << 10 << 100;
    // Ticking the lock copies X into Y, so 80 and 150 become 80 and 80.
    QTest::newRow("lock ticked: Y takes X") << 80 << 150 << "" << true << "Com_Aceptar" << 80 << 80;
    // The lock is ticked after typing, so Y follows the typed 120 rather than the starting 100.
    QTest::newRow("typed then locked") << 100 << 60 << "120" << true << "Com_Aceptar" << 120 << 120;
    // Enter presses "Aceptar" without leaving the box: what was typed counts all the same.
    QTest::newRow("Enter in the box") << 100 << 100 << "60" << false << "Enter" << 60 << 100;
    // A scale the spinners cannot show is left as it is unless the user changes it.
    QTest::newRow("400 % left alone") << 400 << 100 << "" << false << "Com_Aceptar" << 400 << 100;
    QTest::newRow("400 % changed") << 400 << 100 << "200" << false << "Com_Aceptar" << 200 << 100;
}

void TstFrmEscalaImg::doubleClickApplies()
{
    QFETCH(int, startX);
    QFETCH(int, startY);
    QFETCH(QString, typeX);
    QFETCH(bool, lock);
    QFETCH(QString, close);
    QFETCH(int, scaleX);
    QFETCH(int, scaleY);

    TxDocument *doc = m_tx->document();
    doc->objects().setScaleX(startX);
    doc->objects().setScaleY(startY);
    QString shownX;
    QString shownY;
    alAbrir<frmEscalaImg>([&](frmEscalaImg *d) {
        shownX = campo<QLineEdit>(d, "txtX")->text();
        shownY = campo<QLineEdit>(d, "txtY")->text();
        QVERIFY(!campo<QCheckBox>(d, "chkProporcion")->isChecked());
        if (!typeX.isEmpty())
            escribir(d, "txtX", typeX, close != QLatin1String("Enter"));
        if (lock)
            marcar(campo<QCheckBox>(d, "chkProporcion"));
        if (close == QLatin1String("Enter"))
            QTest::keyClick(campo<QLineEdit>(d, "txtX"), Qt::Key_Return);
        else if (!close.isEmpty())
            pulsar(d, close.toLatin1().constData());
    });
    // The dialog runs through the executor that alAbrir installed and is closed by the time abrir
    // returns.
    frmEscalaImg::abrir(m_tx.get());

    // The boxes show the starting scale bounded to 10 to 250. A starting 400 shows 250, yet the
    // "400 % left alone" row still expects 400 to be kept.
    QCOMPARE(shownX, QString::number(qBound(10, startX, 250)));
    QCOMPARE(shownY, QString::number(qBound(10, startY, 250)));
    QCOMPARE(doc->objects().scaleX(), scaleX);
    QCOMPARE(doc->objects().scaleY(), scaleY);
}

void TstFrmEscalaImg::boxShowsTypedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box"); // while typing
    QTest::addColumn<QString>("left"); // after leaving the box
    QTest::addColumn<int>("spinner");

    QTest::newRow("letters dropped") << "1a2b"
                                     << "12"
                                     << "12" << 12;
    // Leading zeros are dropped while typing, so "0070" shows as "70".
    QTest::newRow("leading zeros go") << "0070"
                                      << "70"
                                      << "70" << 70;
    // An emptied box shows 0, but the spinner behind it is bounded to 10.
    QTest::newRow("emptied shows 0") << ""
                                     << "0"
                                     << "0" << 10;
    // The box keeps what was typed even out of range, while the spinner is bounded to 250.
    QTest::newRow("300 stays in the box") << "300"
                                          << "300"
                                          << "300" << 250;
    QTest::newRow("5 stays in the box") << "5"
                                        << "5"
                                        << "5" << 10;
}

void TstFrmEscalaImg::boxShowsTypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, left);
    QFETCH(int, spinner);

    frmEscalaImg d;
    d.setUpDownX(100);
    d.setUpDownY(100);
    QVERIFY(mostrar(&d));
    // Typing without leaving the box, so the box can be checked before and after focus moves on.
    escribir(&d, "txtX", typed, false);
    auto *txtX = campo<QLineEdit>(&d, "txtX");
    QCOMPARE(txtX->text(), box);
    QTest::keyClick(txtX, Qt::Key_Tab);
    QCOMPARE(txtX->text(), left);
    QCOMPARE(d.upDownX(), spinner);
    // Changing X with the lock off leaves Y at 100.
    QCOMPARE(d.upDownY(), 100);
    QCOMPARE(d.tag(), QStringLiteral("0"));
}

void TstFrmEscalaImg::lockMakesSpinnersFollow()
{
    frmEscalaImg d;
    d.setUpDownX(119);
    d.setUpDownY(60);
    QVERIFY(mostrar(&d));
    // Ticking the lock with X at 119 and Y at 60 copies X into Y.
    marcar(campo<QCheckBox>(&d, "chkProporcion"));
    QCOMPARE(d.upDownY(), 119);

    // Up in X's box steps its spinner: Y and its box follow, and Y's own change leaves X where
    // it is.
    QTest::keyClick(campo<QLineEdit>(&d, "txtX"), Qt::Key_Up);
    QCOMPARE(d.upDownX(), 120);
    QCOMPARE(d.upDownY(), 120);
    QCOMPARE(campo<QLineEdit>(&d, "txtY")->text(), QStringLiteral("120"));
    QCOMPARE(campo<QLineEdit>(&d, "txtX")->text(), QStringLiteral("120"));

    // Unlocked, the spinners go their own ways again.
    marcar(campo<QCheckBox>(&d, "chkProporcion"));
    // Stepping Y's spinner down directly with the lock off leaves X at 120.
    campo<UpDown>(&d, "UpDownY")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(d.upDownX(), 120);
    QCOMPARE(d.upDownY(), 119);
}

QTEST_MAIN(TstFrmEscalaImg)
#include "tst_frmescalaimg.moc"
