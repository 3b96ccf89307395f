// The room the empty paragraphs next to a table take: as other word processors lay out the RTF we
// write (an empty paragraph after a table is a line), on our screen and pages alike, and no
// paragraph written that we do not lay out.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// A report table as the reports write it: an 8-point paragraph before it, rows of two bordered
// cells with 50-twip padding.
QByteArray table(int rows)
{
    QByteArray rtf = "\\pard\\f0\\fs16\\par\r\n";
    for (int r = 0; r < rows; ++r)
        rtf += "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50"
               "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3"
               "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10"
               "\\brdrs\\cellx2256\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
               "\\clbrdrb\\brdrw10\\brdrs\\cellx9026\r\n\\pard\\intbl Etiqueta\\cell Valor\\cell\\row\r\n";
    return rtf;
}

QByteArray document(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\r\n"
           "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n"
        + body + "}";
}

bool read(const QByteArray &rtf, TxContent &content)
{
    QString error;
    const bool ok = TxCodecs::load(rtf, TxCodecs::Rtf, content, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

QByteArray written(const TxContent &content)
{
    QByteArray rtf;
    QString error;
    if (!TxCodecs::save(content, TxCodecs::Rtf, &rtf, &error))
        qWarning("%s", qPrintable(error));
    return rtf;
}

// Where the paragraph holding `text` starts in the body laid out on the layout device, in twips.
double topOf(QTextDocument *body, const QString &text)
{
    TxTwips::attach(body);
    body->setTextWidth(9638);
    for (QTextBlock b = body->begin(); b.isValid(); b = b.next()) {
        if (b.text() == text)
            return body->documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
    }
    return -1;
}

}

class TestTableSpacing : public QObject
{
    Q_OBJECT

private slots:
    void roomBesideTable_data();
    void roomBesideTable();
    void pagesOfReportTables();
    void hiddenParagraphNotWritten_data();
    void hiddenParagraphNotWritten();
};

void TestTableSpacing::roomBesideTable_data()
{
    QTest::addColumn<QByteArray>("with");
    QTest::addColumn<QByteArray>("without");
    QTest::addColumn<double>("room"); // twips the first puts above "Fin" more than the second
    // A 10-point line of Liberation Sans is 230 twips on the layout device.
    QTest::newRow("empty paragraph after a table")
        << table(2) + "\\pard\\fs20\\par\\pard Fin\\par" << table(2) + "\\pard\\fs20 Fin\\par" << 230.0;
    QTest::newRow("two empty paragraphs after a table")
        << table(2) + "\\pard\\fs20\\par\\par\\pard Fin\\par" << table(2) + "\\pard\\fs20 Fin\\par" << 460.0;
    QTest::newRow("empty paragraph with space before it")
        << table(2) + "\\pard\\sb120\\fs20\\par\\pard Fin\\par" << table(2) + "\\pard\\fs20 Fin\\par"
        << 350.0;
    QTest::newRow("8-point empty paragraph")
        << table(2) + "\\pard\\fs16\\par\\pard\\fs20 Fin\\par" << table(2) + "\\pard\\fs20 Fin\\par" << 184.0;
}

// What the RTF says is laid out: the screen lays out the body itself, the pager a copy of it.
void TestTableSpacing::roomBesideTable()
{
    QFETCH(QByteArray, with);
    QFETCH(QByteArray, without);
    QFETCH(double, room);
    TxContent a, b;
    QVERIFY(read(document(with), a));
    QVERIFY(read(document(without), b));
    const double more
        = topOf(a.body.get(), QStringLiteral("Fin")) - topOf(b.body.get(), QStringLiteral("Fin"));
    QVERIFY2(qAbs(more - room) <= 2, qPrintable(QStringLiteral("%1 twips more, not %2").arg(more).arg(room)));
    // The same after the RTF we write of it is read again.
    TxContent again;
    QVERIFY(read(written(a), again));
    const double after
        = topOf(again.body.get(), QStringLiteral("Fin")) - topOf(b.body.get(), QStringLiteral("Fin"));
    QVERIFY2(
        qAbs(after - room) <= 2, qPrintable(QStringLiteral("%1 twips more, not %2").arg(after).arg(room)));
}

// Fifteen report tables of five rows, each followed by two empty paragraphs as the reports write
// them: with a line for the first of the two, as word processors lay it out (LibreOffice makes
// three pages of it), three pages where without it two would do. Our count, the same whichever of
// the screen or the pager asks.
void TestTableSpacing::pagesOfReportTables()
{
    QByteArray body;
    for (int i = 0; i < 15; ++i)
        body += table(5) + "\\pard\\b\\par\r\n\\par\r\n";
    TxContent content;
    QVERIFY(read(document(body), content));
    QCOMPARE(TxPager(content).pageCount(), 3);
    QTextDocument *shown = content.body.get();
    TxTwips::attach(shown);
    QTextFrameFormat f = shown->rootFrame()->frameFormat();
    f.setTopMargin(TxTwips::toFormat(1134));
    f.setBottomMargin(TxTwips::toFormat(1134));
    shown->rootFrame()->setFrameFormat(f);
    shown->setPageSize(QSizeF(11906, 16838));
    QCOMPARE(shown->pageCount(), 3);
}

void TestTableSpacing::hiddenParagraphNotWritten_data()
{
    QTest::addColumn<bool>("header");
    QTest::newRow("body") << false;
    QTest::newRow("header") << true;
}

// A table put into an empty part has the empty paragraph Qt keeps in front of it, which no
// layout of ours shows: in the RTF nothing before the table's first row takes a line (a paragraph
// with a hidden mark is nothing to word processors).
void TestTableSpacing::hiddenParagraphNotWritten()
{
    QFETCH(bool, header);
    TxContent content;
    content.headerFooterKinds = header ? TxContent::Header : 0;
    QTextDocument *part = header ? content.part(TxContent::Header) : content.body.get();
    QTextCursor c(part);
    c.insertTable(1, 2);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Fin"));
    const QString rtf = QString::fromLatin1(written(content));
    const QString group = header ? QStringLiteral("{\\header ") : QStringLiteral("\\footery");
    const qsizetype from = rtf.indexOf(group);
    QVERIFY(from >= 0);
    const QString start = rtf.mid(from, rtf.indexOf(QLatin1String("\\trowd"), from) - from);
    static const QRegularExpression shownMark(QStringLiteral("(?<!\\\\v)\\\\par(?![a-z])"));
    QVERIFY2(!start.contains(shownMark), qPrintable(start));
    // A paragraph read before a table is one the file has: it is written back.
    TxContent read2;
    QVERIFY(read(document("\\pard\\fs20\\par" + table(1) + "\\pard Fin\\par"), read2));
    const QString again = QString::fromLatin1(written(read2));
    const qsizetype body = again.indexOf(QLatin1String("\\footery"));
    QVERIFY(again.mid(body, again.indexOf(QLatin1String("\\trowd")) - body).contains(QLatin1String("\\par")));
}

QTEST_MAIN(TestTableSpacing)
#include "tst_tablespacing.moc"
