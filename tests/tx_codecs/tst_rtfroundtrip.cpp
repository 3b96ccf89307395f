// Write -> read gives the same document, feature by feature, in RTF and in our own format.
#include "DocumentDescription.h"
#include "RoundTripDocuments.h"

#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"

#include <QTest>

// Each slot builds a TxContent, saves it to bytes, loads those bytes back and compares the two
// through describeDocument. The descriptions are split into lines so that a failing QCOMPARE
// points at the first line that differs, not at one long string.
class TestRtfRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // Gives one row per feature in each of RTF, Word and Txm. With N features that is 3N rows,
    // named like "rtf: <feature>".
    void roundTrip_data();
    void roundTrip();
    void txmKeepsEverything();
    void plainRtfRenamedTxm();
    void txmReadAsPlainRtfKeepsTheText();
};

void TestRtfRoundTrip::roundTrip_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<TxCodecs::Format>("format");
    for (const QString &feature : RoundTripDocuments::features()) {
        QTest::newRow(qPrintable(QStringLiteral("rtf: ") + feature)) << feature << TxCodecs::Rtf;
        QTest::newRow(qPrintable(QStringLiteral("doc: ") + feature)) << feature << TxCodecs::Word;
        QTest::newRow(qPrintable(QStringLiteral("txm: ") + feature)) << feature << TxCodecs::Txm;
    }
}

void TestRtfRoundTrip::roundTrip()
{
    QFETCH(QString, feature);
    QFETCH(TxCodecs::Format, format);
    TxContent original;
    RoundTripDocuments::build(feature, original);
    QByteArray file;
    QString error;
    QVERIFY2(TxCodecs::save(original, format, &file, &error), qPrintable(error));
    TxContent read;
    QVERIFY2(TxCodecs::load(file, format, read, &error), qPrintable(error));
    // The fuller description is used only for Txm. RTF and Word rows are compared on what plain
    // RTF carries, and Txm rows also on the properties only that format keeps.
    const bool own = format == TxCodecs::Txm;
    QCOMPARE(describeDocument(read, own).split(QLatin1Char(10)),
        describeDocument(original, own).split(QLatin1Char(10)));

    // Writing what was read gives the same file: nothing drifts from one save to the next.
    QByteArray again;
    QVERIFY(TxCodecs::save(read, format, &again, &error));
    // The bytes are compared, not descriptions, so even a change that describeDocument would not
    // show fails here.
    QCOMPARE(again, file);
}

// The description must match the original and also hold each listed fragment. This way a
// describeDocument that dropped a property on both sides would still fail.
void TestRtfRoundTrip::txmKeepsEverything()
{
    TxContent original;
    RoundTripDocuments::buildEverything(original);
    QByteArray file;
    QVERIFY(TxCodecs::save(original, TxCodecs::Txm, &file, nullptr));
    TxContent read;
    QString error;
    QVERIFY2(TxCodecs::load(file, TxCodecs::Txm, read, &error), qPrintable(error));
    const QString description = describeDocument(read, true);
    QCOMPARE(description.split(QLatin1Char(10)), describeDocument(original, true).split(QLatin1Char(10)));
    for (const char *kept : {"field=7/3", "id=11 attr=10 attr=0 attr=0 attr=50 attr=50",
             "frame0=15 frame1=20 frame2=120", "file=/home/obra/logo.png", "kinds 15",
             "25% 75% width=100% id=1000", "own{56=2,58=120}", "own{61=42}", "own{62=1.25}"})
        QVERIFY2(description.contains(QLatin1String(kept)), kept);
}

// The Txm reader must also take plain RTF: a file saved as RTF and loaded as Txm describes like
// the original.
void TestRtfRoundTrip::plainRtfRenamedTxm()
{
    TxContent original;
    RoundTripDocuments::buildEverything(original);
    QByteArray rtf;
    QVERIFY(TxCodecs::save(original, TxCodecs::Rtf, &rtf, nullptr));
    // The RTF save must write none of the groups the Txm save marks with this name, so the load
    // below sees input with none of them.
    QVERIFY(!rtf.contains("astrevia"));
    TxContent read;
    QString error;
    QVERIFY2(TxCodecs::load(rtf, TxCodecs::Txm, read, &error), qPrintable(error));
    QCOMPARE(describeDocument(read, false).split(QLatin1Char(10)),
        describeDocument(original, false).split(QLatin1Char(10)));
}

void TestRtfRoundTrip::txmReadAsPlainRtfKeepsTheText()
{
    // Another word processor skips our groups: the .txm still reads as the same text.
    TxContent original;
    RoundTripDocuments::buildEverything(original);
    QByteArray txm;
    QVERIFY(TxCodecs::save(original, TxCodecs::Txm, &txm, nullptr));
    QVERIFY(txm.contains("{\\*\\astrevia"));
    // Renaming the group's destination leaves the \* prefix, which RTF readers use to skip a
    // destination they do not know. The RTF reader therefore drops these groups, and only the
    // plain text is compared.
    txm.replace("\\*\\astrevia", "\\*\\unknownto");
    TxContent read;
    QVERIFY(TxCodecs::load(txm, TxCodecs::Rtf, read, nullptr));
    QCOMPARE(read.body->toPlainText(), original.body->toPlainText());
}

QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"
