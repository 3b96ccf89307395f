/*
 * Tests Medidas' conversions between the text of a dialog box and twips. dlgString2Twips parses
 * locale text with a unit code into an optional int, and twips2DlgString formats twips to two
 * decimals. The round trip checks how much two shown decimals lose. numeroInicial reads the number
 * at the start of a list entry, and redondeoPar rounds halves to the even neighbour. Unit 1 is the
 * inch at 1440 twips, unit 2 the centimetre at 567 twips, and any other code gives 0.
 */
#include "editor/dialogs/Medidas.h"

#include <QtTest>

namespace {
// Spanish locale, so the decimal separator is a comma and a point is refused.
const QLocale Es(QLocale::Spanish, QLocale::Spain);
const QLocale C(QLocale::C);
} // namespace

class TstMedidas : public QObject
{
    Q_OBJECT
private slots:
    void textoATwips_data();
    void textoATwips();
    void twipsATexto_data();
    void twipsATexto();
    void idaYVuelta_data();
    void idaYVuelta();
    void numeroInicial_data();
    void numeroInicial();
    void redondeoPar_data();
    void redondeoPar();
};

void TstMedidas::textoATwips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unidad");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("twips");

    // 2.5 × 567 = 1417.5 is an exact half, so it goes to the even 1418; likewise 0.5 × 567 = 283.5
    // goes to 284.
    QTest::newRow("2,5 cm: half a twip to the even one") << "2,5" << 2 << Es << true << 1418;
    QTest::newRow("0,5 cm: 283.5 to 284") << "0,5" << 2 << Es << true << 284;
    QTest::newRow("1 inch") << "1" << 1 << Es << true << 1440;
    QTest::newRow("1,5 inch") << "1,5" << 1 << Es << true << 2160;
    // The factor is exactly 567 per centimetre: 21 × 567 = 11907, and 29.7 × 567 = 16839.9 rounds
    // to 16840.
    QTest::newRow("21 cm") << "21" << 2 << Es << true << 11907;
    QTest::newRow("29,7 cm") << "29,7" << 2 << Es << true << 16840;
    QTest::newRow("21,1 cm") << "21,1" << 2 << Es << true << 11964;
    // 57.79 × 567 = 32766.93, which rounds to 32767, the largest signed 16-bit value.
    QTest::newRow("57,79 cm: the largest page") << "57,79" << 2 << Es << true << 32767;
    QTest::newRow("blanks around") << " 2,00 " << 2 << Es << true << 1134;
    QTest::newRow("negative") << "-1" << 2 << Es << true << -567;
    QTest::newRow("point locale") << "2.5" << 2 << C << true << 1418;
    // Empty text and an unknown unit are accepted and give 0, not a refusal.
    QTest::newRow("empty is 0") << "" << 2 << Es << true << 0;
    QTest::newRow("unknown unit is 0") << "1" << 3 << Es << true << 0;
    // Apart from surrounding blanks, the whole text must be a number in the given locale: trailing
    // letters or the other decimal separator refuse it.
    QTest::newRow("not a number") << "abc" << 2 << Es << false << 0;
    QTest::newRow("number then letters") << "2cm" << 2 << Es << false << 0;
    QTest::newRow("point in a comma locale") << "2.5" << 2 << Es << false << 0;
    // 9999999 inches × 1440 is about 1.44e10 twips, beyond the int range, so it is refused.
    QTest::newRow("beyond a Long") << "9999999" << 1 << Es << false << 0;
}

void TstMedidas::textoATwips()
{
    QFETCH(QString, text);
    QFETCH(int, unidad);
    QFETCH(QLocale, locale);
    QFETCH(bool, valid);
    QFETCH(int, twips);
    const std::optional<int> got = Medidas::dlgString2Twips(text, unidad, locale);
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QCOMPARE(*got, twips);
}

void TstMedidas::twipsATexto_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("unidad");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // Twips are divided by the unit's factor and shown with two decimals and no thousands
    // grouping: 16837 / 567 = 29.695 gives "29,69", and 11906 / 1440 = 8.268 gives "8,27".
    QTest::newRow("1134 twips") << 1134.0 << 2 << Es << "2,00";
    QTest::newRow("A4 height") << 16837.0 << 2 << Es << "29,69";
    QTest::newRow("A4 width") << 11906.0 << 2 << Es << "21,00";
    QTest::newRow("one centimetre") << 567.0 << 2 << Es << "1,00";
    QTest::newRow("one inch") << 1440.0 << 1 << Es << "1,00";
    QTest::newRow("A4 width in inches") << 11906.0 << 1 << Es << "8,27";
    QTest::newRow("zero") << 0.0 << 2 << Es << "0,00";
    QTest::newRow("no thousands separator") << 1000000.0 << 2 << Es << "1763,67";
    QTest::newRow("point locale") << 11906.0 << 2 << C << "21.00";
}

void TstMedidas::twipsATexto()
{
    QFETCH(double, twips);
    QFETCH(int, unidad);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(Medidas::twips2DlgString(twips, unidad, locale), std::optional<QString>(text));
}

void TstMedidas::idaYVuelta_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("unidad");
    QTest::addColumn<int>("back");

    QTest::newRow("a centimetre comes back whole") << 567 << 2 << 567;
    QTest::newRow("an inch comes back whole") << 1440 << 1 << 1440;
    // Two decimals of a centimetre are 5.67 twips: a shown size comes back near, not equal.
    QTest::newRow("A4 height moves by 3 twips") << 16837 << 2 << 16834;
    // 11906 shows as "21,00" and reads back as 21 × 567 = 11907; the A4 height shows "29,69", and
    // 29.69 × 567 = 16834.23 reads back as 16834.
    QTest::newRow("A4 width moves by 1 twip") << 11906 << 2 << 11907;
}

void TstMedidas::idaYVuelta()
{
    QFETCH(int, twips);
    QFETCH(int, unidad);
    QFETCH(int, back);
    // The dereference relies on the format giving a value for both units used here.
    const QString shown = *Medidas::twips2DlgString(twips, unidad, Es);
    QCOMPARE(Medidas::dlgString2Twips(shown, unidad, Es), std::optional<int>(back));
}

void TstMedidas::numeroInicial_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // Leading blanks are skipped, the text after the number is ignored, and a comma or a point
    // both act as the decimal mark, since no locale is passed.
    QTest::newRow("list entry") << " 12 pt" << true << 12.0;
    QTest::newRow("decimal comma") << "1,5 pt" << true << 1.5;
    QTest::newRow("decimal point") << "2.5" << true << 2.5;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    QTest::newRow("sign") << "-3" << true << -3.0;
    QTest::newRow("letters first") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TstMedidas::numeroInicial()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> got = Medidas::numeroInicial(text);
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QCOMPARE(*got, value);
}

void TstMedidas::redondeoPar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("rounded");

    // Halves go to the even neighbour, so -2.5 goes to -2; other values go to the nearest integer,
    // as 15.87 to 16 and 907.2 to 907.
    QTest::newRow("2.5 down") << 2.5 << 2LL;
    QTest::newRow("3.5 up") << 3.5 << 4LL;
    QTest::newRow("-2.5 to -2") << -2.5 << -2LL;
    QTest::newRow("15.87 up") << 15.87 << 16LL;
    QTest::newRow("907.2 down") << 907.2 << 907LL;
}

void TstMedidas::redondeoPar()
{
    QFETCH(double, value);
    QFETCH(qlonglong, rounded);
    QCOMPARE(Medidas::redondeoPar(value), rounded);
}

QTEST_GUILESS_MAIN(TstMedidas)
#include "tst_medidas.moc"
