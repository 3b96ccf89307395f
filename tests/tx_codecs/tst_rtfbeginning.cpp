// Where the beginning of a long RTF file is cut, and that what is cut reads as a document.
#include "platform/tx/RtfBeginning.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"

#include <QTest>
#include <QTextDocument>

// Each data row gives an RTF file, a size to cut from and the beginning that RtfBeginning::of must
// return. The slot then checks that the beginning loads as RTF.
class TestRtfBeginning : public QObject
{
    Q_OBJECT
private slots:
    void cutsAtAParagraphOrRowOfTheDocumentItself_data();
    void cutsAtAParagraphOrRowOfTheDocumentItself();
};

void TestRtfBeginning::cutsAtAParagraphOrRowOfTheDocumentItself_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("desde");
    QTest::addColumn<QByteArray>("principio"); // empty: none, the file is read only whole

    const QByteArray cabecera = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    // The size points past "Uno\par D", so the cut comes after the next paragraph end, "Dos\par",
    // and a closing brace is added.
    QTest::newRow("first paragraph end past the size")
        << cabecera + "Uno\\par Dos\\par Tres\\par}" << int(cabecera.size()) + 9
        << cabecera + "Uno\\par Dos\\par }";
    // The paragraph ends inside the {\b ...} group are skipped, so the first cut lies after
    // "Tres\par".
    QTest::newRow("never in a nested group") << cabecera + "{\\b Uno\\par Dos\\par}Tres\\par Cuatro\\par}"
                                             << 1 << cabecera + "{\\b Uno\\par Dos\\par}Tres\\par }";
    // Paragraph ends between \trowd and \row are skipped, so the cut falls right after the row.
    QTest::newRow("never inside a row")
        << cabecera + "\\trowd\\cellx3000\\intbl A\\par B\\cell\\row\\pard C\\par}" << 1
        << cabecera + "\\trowd\\cellx3000\\intbl A\\par B\\cell\\row}";
    // An escaped backslash followed by "par", an escaped brace and \pararsid1 are not paragraph
    // ends. The only real one closes the file, so the result is the whole input.
    QTest::newRow("not fooled by escapes or words that begin alike")
        << cabecera + "\\\\par \\{ \\pard\\pararsid1 Uno\\par}" << 1
        << cabecera + "\\\\par \\{ \\pard\\pararsid1 Uno\\par}";
    // The 6 bytes after \bin6 are "}\par{", which look like a group end and a paragraph but are
    // data. The cut comes after "Uno\par".
    QTest::newRow("binary data holds no marks") << cabecera + "{\\*\\blip\\bin6 }\\par{}Uno\\par Dos\\par}"
                                                << 1 << cabecera + "{\\*\\blip\\bin6 }\\par{}Uno\\par }";
    // An empty expected beginning means no cut point exists and the file can only be read whole.
    QTest::newRow("no end past the size")
        << cabecera + "Uno\\par Dos}" << int(cabecera.size()) + 9 << QByteArray();
    QTest::newRow("binary data past the end") << cabecera + "\\bin999 Uno\\par}" << 1 << QByteArray();
    QTest::newRow("not RTF") << QByteArray("Uno\\par Dos\\par") << 1 << QByteArray();
}

void TestRtfBeginning::cutsAtAParagraphOrRowOfTheDocumentItself()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, desde);
    QFETCH(QByteArray, principio);
    const QByteArray cortado = RtfBeginning::of(rtf, desde);
    QCOMPARE(cortado, principio);
    // Only a beginning that was actually cut has to load. The reader's error text is shown when it
    // fails.
    if (cortado.isEmpty())
        return;
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(cortado, TxCodecs::Rtf, content, &error), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestRtfBeginning)
#include "tst_rtfbeginning.moc"
