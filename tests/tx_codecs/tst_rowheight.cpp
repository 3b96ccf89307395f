// Row heights (\trrh) of the RTF reader and writer, measured on the twips layout.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

// A table whose first row has the given row words and cell text, and a plain second row that
// marks where the first one ends.
QByteArray twoRows(const QByteArray &rowWords, const QByteArray &firstCell)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs20 antes\\par"
           "\\trowd\\trgaph70\\trpaddl70\\trpaddr70\\trpaddt40\\trpaddb40\\trpaddft3\\trpaddfb3"
        + rowWords + "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\cellx6000"
        + "\\pard\\intbl\\fs20 " + firstCell + "\\cell\\pard\\intbl\\fs20 \\cell\\row"
        + "\\trowd\\trgaph70\\trpaddl70\\trpaddr70\\trpaddt40\\trpaddb40\\trpaddft3\\trpaddfb3"
          "\\cellx3000\\cellx6000\\pard\\intbl\\fs20 fin\\cell\\pard\\intbl\\fs20 \\cell\\row"
          "\\pard\\par}";
}

QTextTable *firstTable(QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(frame))
            return t;
    }
    return nullptr;
}

// Height of the table's first row in twips: from its top to the top of the second row. Both
// cells start their first line below the same padding, so the difference is the row itself.
double firstRowHeight(QTextDocument &doc)
{
    TxTwips::attach(&doc);
    doc.setPageSize(QSizeF(11906, 16837));
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    layout->documentSize();
    QTextTable *table = firstTable(doc);
    if (!table || table->rows() < 2)
        return -1;
    const double top = layout->blockBoundingRect(table->cellAt(0, 1).firstCursorPosition().block()).top();
    const double next = layout->blockBoundingRect(table->cellAt(1, 1).firstCursorPosition().block()).top();
    return next - top;
}

double oneLineRow()
{
    TxContent plain;
    if (!TxCodecs::load(twoRows("", ""), TxCodecs::Rtf, plain, nullptr))
        return -1;
    return firstRowHeight(*plain.body);
}

} // namespace

class TestRowHeight : public QObject
{
    Q_OBJECT

private slots:
    void honouredAndKept_data();
    void honouredAndKept();
    void ownLineSpacingSurvives();
};

void TestRowHeight::honouredAndKept_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TxCodecs::Format>(
        "format"); // none (0) = as read, else saved in this format and read again
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    // The top and bottom cell lines (10 twips each) come on top of the row's own height.
    const struct
    {
        const char *name;
        QByteArray words;
        QByteArray text;
        double least;
        double most;
    } rows[] = {
        {"at least, blank", "\\trrh600", "", 600, 625},
        {"at least, one line", "\\trrh600", "Fdo.:", 600, 625},
        {"at least, text taller than the row", "\\trrh600", "a\\par b\\par c\\par d", 900, 2000},
        {"exactly, blank", "\\trrh-600", "", 600, 625},
        {"exactly, one line", "\\trrh-600", "Fdo.:", 600, 625},
        {"signature space", "\\trrh800", "", 800, 825},
    };
    const struct
    {
        const char *name;
        TxCodecs::Format format;
    } formats[] = {{"read", TxCodecs::Format {}}, {"rtf", TxCodecs::Rtf}, {"txm", TxCodecs::Txm}};
    for (const auto &f : formats) {
        for (const auto &r : rows)
            QTest::addRow("%s, %s", r.name, f.name) << r.words << r.text << f.format << r.least << r.most;
    }
}

void TestRowHeight::honouredAndKept()
{
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, text);
    QFETCH(TxCodecs::Format, format);
    QFETCH(double, least);
    QFETCH(double, most);

    QString error;
    TxContent content;
    QVERIFY2(TxCodecs::load(twoRows(words, text), TxCodecs::Rtf, content, &error), qPrintable(error));
    if (format) {
        QByteArray saved;
        QVERIFY2(TxCodecs::save(content, format, &saved, &error), qPrintable(error));
        const QRegularExpression written(
            QRegularExpression::escape(QString::fromLatin1(words)) + "(?![0-9])");
        QVERIFY2(QString::fromLatin1(saved).contains(written), saved.constData());
        QVERIFY(!saved.contains("\\sl")); // the stretch is the row's, not the paragraph's
        TxContent again;
        QVERIFY2(TxCodecs::load(saved, format, again, &error), qPrintable(error));
        content = std::move(again);
    }
    const double plain = oneLineRow();
    QVERIFY(plain > 0 && plain < 500);
    const double height = firstRowHeight(*content.body);
    QVERIFY2(height >= least && height <= most, qPrintable(QString::number(height)));
}

void TestRowHeight::ownLineSpacingSurvives()
{
    // A paragraph's own minimum line spacing stays its own whether or not the row stretches it.
    for (const QByteArray &spacing : {QByteArray("\\sl300\\slmult0"), QByteArray("\\sl900\\slmult0")}) {
        TxContent content;
        QVERIFY(TxCodecs::load(twoRows("\\trrh800", spacing + " x"), TxCodecs::Rtf, content, nullptr));
        QByteArray saved;
        QVERIFY(TxCodecs::save(content, TxCodecs::Rtf, &saved, nullptr));
        QVERIFY2(saved.contains(spacing), saved.constData());
        QCOMPARE(saved.count("\\slmult"), 1);
        TxContent again;
        QVERIFY(TxCodecs::load(saved, TxCodecs::Rtf, again, nullptr));
        const double height = firstRowHeight(*again.body);
        QVERIFY2(height >= 800 && height <= 1000, qPrintable(QString::number(height)));
    }
}

QTEST_MAIN(TestRowHeight)
#include "tst_rowheight.moc"
