// The RTF reader against the table fragment the reports insert and the RTF word processors write.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

namespace {

// Tests the RTF reader of TxCodecs by feeding it RTF text, either loaded into a TxContent or
// inserted at a QTextCursor, and checking the QTextDocument it produces: tables and cell formats,
// paragraph and character formats, decoded characters, lists, headers, footers, page settings and
// pictures. buildFragment assembles a report table fragment row by row, using escaped to prefix
// each backslash and brace in cell text with a backslash. onlyTable and cellText then read that
// table back. Most lengths come back divided by 15, so the tests multiply by 15 and round before
// comparing with the twips written in the source.
QString escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        // These three characters are RTF syntax. The backslash in front makes the reader keep them
        // as text, so "C:\datos\{obra}" is written as "C:\\datos\\\{obra\}".
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The fragment exactly as the reports build it: header, one row definition per row, footer.
QString buildFragment(const QList<QStringList> &rows, const QStringList &widths)
{
    const QString crlf = QStringLiteral("\r\n");
    // \ansicpg1252 sets the code page and f0 is Arial; \fs16 gives 8-point text. The trailing \par
    // makes the empty paragraph that comes before the table.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab1134{\\fonttbl{\\f0\\fswiss\\fprq2"
                                 "\\fcharset0 Arial;}}")
        + crlf + QStringLiteral("{\\colortbl ;\\red192\\green192\\blue192;}") + crlf
        + QStringLiteral("{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard"
                         "\\lang3082\\f0\\fs16\\par")
        + crlf;
    // Each cell gets all four borders, single and 10 twips wide. The string ends in \cellx so that
    // the cell's right edge can be appended directly.
    const QString border = QStringLiteral(
        "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb"
        "\\brdrw10\\brdrs\\cellx");
    // Padding is 100 twips left and right and 50 top and bottom; the \trpaddf*3 words make those
    // values twips. reportFragmentFormats checks these four numbers.
    QString rowDef = QStringLiteral("\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100"
                                    "\\trpaddb50\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3")
        + crlf;
    // Only the first cell gets \clcbpat1, which is colour 1 of the table: the gray. The last cell
    // always ends at 9026, whatever the last width says. For example, {"2256", "5000"} writes
    // \cellx2256 and then \cellx9026, and a single width writes only \cellx9026.
    if (widths.size() > 1) {
        rowDef += QStringLiteral("\\clcbpat1") + border + widths.first();
        for (int i = 1; i < widths.size() - 1; ++i)
            rowDef += border + widths[i];
        rowDef += border + QStringLiteral("9026");
    } else {
        rowDef += QStringLiteral("\\clcbpat1") + border + QStringLiteral("9026");
    }
    // Every row starts in bold, and the first separator turns bold off. So only column 0 is bold,
    // in every row.
    rowDef += QStringLiteral("\\pard\\b\\intbl\\  ");
    for (const QStringList &row : rows) {
        rtf += rowDef;
        for (int c = 0; c < row.size(); ++c) {
            rtf += escaped(row[c]);
            rtf += c + 1 < row.size() ? QStringLiteral(" \\b0\\cell ") : QStringLiteral(" \\cell\\row");
        }
    }
    // The closing \pard\b\par adds a bold empty paragraph, and the following \par adds one more
    // empty paragraph after the table.
    rtf += QStringLiteral("\\pard\\b\\par") + crlf + QStringLiteral("\\par") + crlf + QStringLiteral("}");
    return rtf;
}

// Only direct children of the root frame are searched. The result is null when there is no table
// and also when there are two or more.
QTextTable *onlyTable(QTextDocument &doc)
{
    QTextTable *found = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(frame)) {
            if (found)
                return nullptr;
            found = t;
        }
    }
    return found;
}

QString cellText(QTextTable *table, int r, int c)
{
    // The selection runs from the cell's first position to its last. selectedText keeps U+2028
    // line separators as they are, so breaks inside a cell can be compared.
    QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
    cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

// QTEST_MAIN runs each private slot as a test, and each *_data slot supplies the rows for the test
// of the same name.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void reportFragment_data();
    void reportFragment();
    void reportFragmentFormats();
    void lineBreaksInCells();
    void lineEndsOfTheSourceElsewhere();
    void cellShadingAndAlignment();
    void eachParagraphHasItsOwnFormat_data();
    void eachParagraphHasItsOwnFormat();
    void eachRowHasItsOwnCellFormats_data();
    void eachRowHasItsOwnCellFormats();
    void insertLeavesCaretAfterFragment();
    void characters_data();
    void characters();
    void tabStopsCountFromThePageMargin();
    void commonRtf();
    void lastParagraphWithoutMark();
    void wordLists();
    void headerFooterAndPage();
    void pictures();
};

void TestRtfReader::reportFragment_data()
{
    QTest::addColumn<QStringList>("widths");
    QTest::addColumn<int>("columns");
    // "rights" holds the expected cumulative right edge of each column in twips, matching the
    // \cellx values the fragment really writes.
    QTest::addColumn<QList<int>>("rights");

    QTest::newRow("reports' widths") << QStringList {"2256", "9026"} << 2 << QList<int> {2256, 9026};
    // The fragment replaces the last width with 9026, so 5000 never reaches the RTF.
    QTest::newRow("last entry ignored") << QStringList {"2256", "5000"} << 2 << QList<int> {2256, 9026};
    QTest::newRow("three columns") << QStringList {"1000", "2000", "3000"} << 3
                                   << QList<int> {1000, 2000, 9026};
    // With one width the given value goes unused and the single cell spans the full 9026.
    QTest::newRow("single width") << QStringList {"500"} << 1 << QList<int> {9026};
}

void TestRtfReader::reportFragment()
{
    QFETCH(QStringList, widths);
    QFETCH(int, columns);
    QFETCH(QList<int>, rights);

    QList<QStringList> rows;
    // Nine rows, each cell named after its row and column, so that a misplaced cell shows which
    // one went wrong.
    for (int r = 0; r < 9; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        rows << row;
    }
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(buildFragment(rows, widths).toUtf8(), TxCodecs::Rtf, content, &error),
        qPrintable(error));
    QTextTable *table = onlyTable(*content.body);
    QVERIFY(table);
    QCOMPARE(table->rows(), 9);
    QCOMPARE(table->columns(), columns);
    const QList<QTextLength> lengths = table->format().columnWidthConstraints();
    QCOMPARE(lengths.size(), columns);
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        QCOMPARE(lengths[c].type(), QTextLength::FixedLength);
        // Widths are per column, so adding them up rebuilds the \cellx edges. For three columns:
        // 1000, then 1000+1000=2000, then 2000+7026=9026.
        right += qRound(lengths[c].rawValue() * 15);
        QCOMPARE(right, rights[c]);
    }
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < columns; ++c) {
            QCOMPARE(cellText(table, r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
            const QTextTableCellFormat f = table->cellAt(r, c).format().toTableCellFormat();
            // Only column 0 is shaded, and with colour 1 of the colour table, which is
            // 192,192,192.
            QCOMPARE(f.background().style() != Qt::NoBrush, c == 0);
            if (c == 0)
                QCOMPARE(f.background().color(), QColor(192, 192, 192));
        }
    }
    // An empty paragraph before the table, a bold empty one and one more after it.
    QCOMPARE(content.body->blockCount() - 9 * columns, 3);
    // This empty block comes from the \par at the end of the fragment's header.
    QCOMPARE(content.body->firstBlock().text(), QString());
    const QTextBlock last = content.body->lastBlock();
    QCOMPARE(last.text(), QString());
    // The bold empty paragraph from the footer sits just before the final empty block.
    QVERIFY(last.previous().charFormat().fontWeight() >= QFont::Bold);
}

void TestRtfReader::reportFragmentFormats()
{
    // Accented text goes in as UTF-8 bytes under a cp1252 header; "Vacío" has an empty cell, and
    // "Ruta" uses characters that need escaping.
    const QList<QStringList> rows
        = {{"Razón social", "Construcciones Pérez, S.L."}, {"Vacío", ""}, {"Ruta", "C:\\datos\\{obra}"}};
    TxContent content;
    QVERIFY(TxCodecs::load(buildFragment(rows, {"2256", "9026"}).toUtf8(), TxCodecs::Rtf, content, nullptr));
    QTextTable *table = onlyTable(*content.body);
    QVERIFY(table);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Razón social"));
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("Construcciones Pérez, S.L."));
    QCOMPARE(cellText(table, 1, 1), QString());
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("C:\\datos\\{obra}"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 2; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            // Each side's width comes from \brdrw10.
            QCOMPARE(qRound(f.leftBorder() * 15), 10);
            QCOMPARE(qRound(f.topBorder() * 15), 10);
            QCOMPARE(qRound(f.rightBorder() * 15), 10);
            QCOMPARE(qRound(f.bottomBorder() * 15), 10);
            QCOMPARE(f.leftBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
            QCOMPARE(qRound(f.leftPadding() * 15), 100);
            QCOMPARE(qRound(f.rightPadding() * 15), 100);
            QCOMPARE(qRound(f.topPadding() * 15), 50);
            QCOMPARE(qRound(f.bottomPadding() * 15), 50);
            const QTextCharFormat text = cell.firstCursorPosition().block().charFormat();
            // The cursor is moved one character into the cell because charFormat reports the
            // character before the position. Without the move it would read the cell's block start
            // and not the text.
            QTextCursor inCell = cell.firstCursorPosition();
            inCell.movePosition(QTextCursor::NextCharacter);
            const QTextCharFormat chars = inCell.charFormat();
            // An empty cell has no character whose format could be read.
            if (!cellText(table, r, c).isEmpty()) {
                QCOMPARE(chars.fontWeight() >= QFont::Bold, c == 0);
                // \fs16 counts half-points, giving 8.0.
                QCOMPARE(chars.fontPointSize(), 8.0);
                QCOMPARE(chars.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
            }
            Q_UNUSED(text);
        }
    }
    // Border collapse is expected on the table.
    QVERIFY(table->format().borderCollapse());
}

void TestRtfReader::lineBreaksInCells()
{
    // The three kinds of line end are CR LF, lone LF and lone CR. Each is expected to become one
    // U+2028 in the cell text.
    const QList<QStringList> rows
        = {{"Dirección", "Calle Mayor 1\r\n28001 Madrid\r\nEspaña"}, {"Notas\nuna", "dos\rtres"}};
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // insert goes into a plain QTextDocument at a cursor rather than into a TxContent.
    QVERIFY(TxCodecs::insert(buildFragment(rows, {"2256", "9026"}).toUtf8(), TxCodecs::Rtf, cursor, nullptr));
    QTextTable *table = onlyTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    const QChar br = QChar::LineSeparator;
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("Calle Mayor 1") + br + "28001 Madrid" + br + "España");
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("Notas") + br + "una");
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("dos") + br + "tres");
    // The line ends stay within the cell: one paragraph per cell.
    QCOMPARE(
        table->cellAt(0, 1).firstCursorPosition().block(), table->cellAt(0, 1).lastCursorPosition().block());
}

void TestRtfReader::lineEndsOfTheSourceElsewhere()
{
    // Word processors break their RTF lines between control words: no line breaks come of it.
    const QByteArray rtf = "{\\rtf1\r\n\\pard un\r\nido\\par\r\n"
                           "\\trowd\\cellx1000\\cellx2000\r\n\\pard\\intbl\r\n{a}\r\n\\cell\r\n"
                           "{\\b b}\r\n{\\cell }\r\n\\row\r\n}";
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(TxCodecs::insert(rtf, TxCodecs::Rtf, cursor, nullptr));
    QTextTable *table = onlyTable(doc);
    QVERIFY(table);
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("unido"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("a"));
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("b"));
}

void TestRtfReader::cellShadingAndAlignment()
{
    // \trqc centres the row and \trleft300 indents it. The first cell has only \clshdng2500; the
    // second has \clcbpat1, which is green here because this colour table's first entry is empty,
    // plus a double bottom border in that colour.
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\trowd\\trqc\\trleft300"
                           "\\clshdng2500\\cellx1300\\clcbpat1\\clbrdrb\\brdrdb\\brdrw30\\brdrcf1"
                           "\\cellx2300\\pard\\intbl a\\cell b\\cell\\row}";
    TxContent content;
    QVERIFY(TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr));
    QTextTable *table = onlyTable(*content.body);
    QVERIFY(table);
    QCOMPARE(table->format().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(qRound(table->format().leftMargin() * 15), 300);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    // Column widths are measured from the previous edge, so they are 1300-300=1000 and then
    // 2300-1300=1000.
    QCOMPARE(qRound(widths[0].rawValue() * 15), 1000);
    QCOMPARE(qRound(widths[1].rawValue() * 15), 1000);
    const QTextTableCellFormat gray = table->cellAt(0, 0).format().toTableCellFormat();
    // The first cell has shading but no pattern colour, and it is expected to come out gray.
    QCOMPARE(gray.background().color(), QColor(192, 192, 192));
    QCOMPARE(gray.bottomBorderStyle(), QTextFrameFormat::BorderStyle_None);
    const QTextTableCellFormat green = table->cellAt(0, 1).format().toTableCellFormat();
    QCOMPARE(green.background().color(), QColor(0, 128, 0));
    QCOMPARE(green.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    // Word and LibreOffice read \brdrw of a double line as the width of each of its two strokes,
    // with a gap as wide between them: Qt's border is the whole band, three times as wide.
    QCOMPARE(qRound(green.bottomBorder() * 15), 90);
    QCOMPARE(green.bottomBorderBrush().color(), QColor(0, 128, 0));
    // Only a bottom border is defined, so the top border has no width.
    QCOMPARE(green.topBorder(), 0.0);
}

void TestRtfReader::eachParagraphHasItsOwnFormat_data()
{
    QTest::addColumn<QByteArray>("base"); // of every paragraph
    QTest::addColumn<QByteArray>("other"); // what the middle one adds, before its tab stop
    const QByteArray base("\\sa100");
    QTest::newRow("the same") << base << QByteArray();
    QTest::newRow("alignment") << base << QByteArray("\\qc");
    QTest::newRow("left indent") << base << QByteArray("\\li400");
    QTest::newRow("right indent") << base << QByteArray("\\ri300");
    QTest::newRow("first line") << base << QByteArray("\\fi200");
    QTest::newRow("space before") << base << QByteArray("\\sb120");
    QTest::newRow("space after") << base << QByteArray("\\sa240");
    QTest::newRow("line spacing") << base << QByteArray("\\sl360");
    // \slmult only qualifies an \sl value, so this row puts \sl360 in the base and adds only
    // \slmult1 to the middle paragraph.
    QTest::newRow("proportional line") << QByteArray("\\sl360") << QByteArray("\\slmult1");
    QTest::newRow("exact line") << base << QByteArray("\\sl-300");
    QTest::newRow("tab stop") << base << QByteArray("\\tx1440");
    QTest::newRow("tab leader") << base << QByteArray("\\tldot");
    QTest::newRow("page break") << base << QByteArray("\\pagebb");
}

// Paragraphs read one after another, each with its own properties: one that differs from the one
// before in one thing has the format it has in a document of its own.
void TestRtfReader::eachParagraphHasItsOwnFormat()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, other);
    const auto paragraph = [&base](const QByteArray &own, const QByteArray &text) {
        // Every paragraph starts with \pard and carries the same \tx800, so any difference must
        // come from "own" or from properties leaking between paragraphs.
        return "\\pard" + base + own + "\\tx800 " + text + "\\par";
    };
    const QList<QByteArray> paragraphs
        = {paragraph(QByteArray(), "a"), paragraph(other, "b"), paragraph(QByteArray(), "c")};
    const auto blockFormats = [](const QByteArray &rtf) {
        TxContent content;
        QList<QTextBlockFormat> formats;
        // A failed load gives an empty list, which then fails the size comparison below.
        if (!TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr))
            return formats;
        for (QTextBlock b = content.body->begin(); b.isValid(); b = b.next()) {
            // Empty blocks, such as one left after the last \par, are skipped so that only the
            // three text paragraphs are compared.
            if (!b.text().isEmpty())
                formats << b.blockFormat();
        }
        return formats;
    };
    const QList<QTextBlockFormat> together = blockFormats("{\\rtf1 " + paragraphs.join() + "}");
    QCOMPARE(together.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QList<QTextBlockFormat> alone = blockFormats("{\\rtf1 " + paragraphs[p] + "}");
        QCOMPARE(alone.size(), 1);
        // Comparing each paragraph with the same paragraph loaded alone catches both a property
        // missing from the middle one and one carried over from it into "c".
        QVERIFY2(together[p] == alone[0], qPrintable(QStringLiteral("paragraph %1").arg(p + 1)));
    }
    // Without this check, an extra property the reader ignored would make every row pass without
    // testing anything.
    if (!other.isEmpty())
        QVERIFY(together[1] != together[0]);
}

void TestRtfReader::eachRowHasItsOwnCellFormats_data()
{
    QTest::addColumn<QByteArray>("other"); // what the middle row's cells add to the others'
    QTest::addColumn<QByteArray>("otherRow"); // and what the row itself adds
    QTest::newRow("the same") << QByteArray() << QByteArray();
    QTest::newRow("background") << QByteArray("\\clcbpat1") << QByteArray();
    QTest::newRow("shading") << QByteArray("\\clshdng2500") << QByteArray();
    QTest::newRow("vertical alignment") << QByteArray("\\clvertalc") << QByteArray();
    QTest::newRow("a border more") << QByteArray("\\clbrdrl\\brdrs\\brdrw10") << QByteArray();
    QTest::newRow("border width") << QByteArray("\\clbrdrb\\brdrs\\brdrw30") << QByteArray();
    QTest::newRow("border colour") << QByteArray("\\clbrdrb\\brdrs\\brdrw10\\brdrcf1") << QByteArray();
    QTest::newRow("border style") << QByteArray("\\clbrdrb\\brdrdb\\brdrw10") << QByteArray();
    QTest::newRow("cell padding") << QByteArray("\\clpadl200\\clpadfl3") << QByteArray();
    QTest::newRow("row gap") << QByteArray() << QByteArray("\\trgaph300");
    QTest::newRow("row height") << QByteArray() << QByteArray("\\trrh500");
}

// The rows of a table, read one after another, each with its own cell definitions: a row that
// differs from the one before in one thing has cells as a table of that row alone has them.
void TestRtfReader::eachRowHasItsOwnCellFormats()
{
    QFETCH(QByteArray, other);
    QFETCH(QByteArray, otherRow);
    const QByteArray head = "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}";
    // Each row has two cells with right edges at 2000 and 4000, both with a single bottom border.
    // The extra cell words are added to both cells, and the extra row words follow \trgaph100.
    const auto row = [](const QByteArray &cells, const QByteArray &own, const QByteArray &text) {
        QByteArray def = "\\trowd\\trgaph100" + own;
        for (const int right : {2000, 4000})
            def += "\\clbrdrb\\brdrs\\brdrw10" + cells + "\\cellx" + QByteArray::number(right);
        return def + "\\pard\\intbl " + text + "\\cell " + text + "\\cell\\row";
    };
    const QList<QByteArray> rows = {row(QByteArray(), QByteArray(), "a"), row(other, otherRow, "b"),
        row(QByteArray(), QByteArray(), "c")};
    const auto cellFormats = [](const QByteArray &rtf, int expectedRows) {
        TxContent content;
        QList<QTextFormat> formats;
        if (!TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr))
            return formats;
        QTextTable *table = onlyTable(*content.body);
        // A missing table or a wrong row count gives an empty list, so the size comparison fails.
        if (!table || table->rows() != expectedRows)
            return formats;
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                QTextFormat f = table->cellAt(r, c).format();
                // ObjectIndex ties a cell's format to its table object within its own document.
                // Clearing it leaves only the cell properties to compare between documents.
                f.clearProperty(QTextFormat::ObjectIndex);
                formats << f;
            }
        }
        return formats;
    };
    // Three rows of two cells give six formats, stored row by row: row r is at 2r and 2r+1.
    const QList<QTextFormat> together = cellFormats(head + rows.join() + "}", 3);
    QCOMPARE(together.size(), 6);
    for (int r = 0; r < 3; ++r) {
        const QList<QTextFormat> alone = cellFormats(head + rows[r] + "}", 1);
        QCOMPARE(alone.size(), 2);
        QVERIFY2(together[2 * r] == alone[0], qPrintable(QStringLiteral("row %1, cell 1").arg(r)));
        QVERIFY2(together[2 * r + 1] == alone[1], qPrintable(QStringLiteral("row %1, cell 2").arg(r)));
    }
    // The middle row's first cell must differ from the first row's, so each data row really
    // exercises its property, including the two that change only the row definition.
    if (!other.isEmpty() || !otherRow.isEmpty())
        QVERIFY(together[2] != together[0]);
}

void TestRtfReader::insertLeavesCaretAfterFragment()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // The text ends with a newline, so the fragment is inserted into a new empty paragraph after
    // the heading.
    cursor.insertText(QStringLiteral("Datos de la empresa\n"));
    const QByteArray fragment = buildFragment({{"CIF", "B12345678"}}, {"2256", "9026"}).toUtf8();
    QVERIFY(TxCodecs::insert(fragment, TxCodecs::Rtf, cursor, nullptr));
    // characterCount includes the final paragraph separator, so characterCount - 1 is the last
    // cursor position: the caret is at the very end of the document.
    QCOMPARE(cursor.position(), doc.characterCount() - 1);
    // The caret is outside the table, so the text typed next lands in a paragraph of its own after
    // it.
    QVERIFY(!cursor.currentTable());
    cursor.insertText(QStringLiteral("Trabajadores"));
    QCOMPARE(doc.lastBlock().text(), QStringLiteral("Trabajadores"));
    QTextTable *table = onlyTable(doc);
    QVERIFY(table);
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("B12345678"));
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("Datos de la empresa"));

    // A fragment that is not RTF leaves the document as it was.
    const QString before = doc.toPlainText();
    QString error;
    // Bytes that do not start an RTF group are rejected with the reader's "not RTF" error.
    QVERIFY(!TxCodecs::insert("hola", TxCodecs::Rtf, cursor, &error));
    QCOMPARE(error, TxCodecs::errorNotRtf());
    QCOMPARE(doc.toPlainText(), before);
}

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // \'xx gives a byte in the declared code page 1252.
    QTest::newRow("cp1252 escapes") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'bfQu\\'e9 a\\'f1o? \\'80}")
                                    << QStringLiteral("¿Qué año? €");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1\\ansi\\uc1 \\u241?and\\'fa \\u8364\\'80 \\u-3913?}")
        << QStringLiteral("ñandú € \uF0B7");
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u191??\\u225\\'e1\\'e1b}")
                                   << QStringLiteral("¿áb");
    QTest::newRow("uc resets with the group")
        << QByteArray("{\\rtf1{\\uc0 \\u241}\\u241?x}") << QStringLiteral("ññx");
    QTest::newRow("raw utf-8") << QString("{\\rtf1\\ansi Año ¿Sí? €}").toUtf8()
                               << QStringLiteral("Año ¿Sí? €");
    // These bytes are not valid UTF-8 and are expected to be read as code page 1252.
    QTest::newRow("raw cp1252") << QByteArray("{\\rtf1\\ansi A\xf1o \x80}") << QStringLiteral("Año €");
    // \fcharset204 switches \' bytes to the Cyrillic code page while \f1 is active; back in \f0
    // the same kind of byte reads as á.
    QTest::newRow("cyrillic font charset") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c4\\'e0\\f0 \\'e1}")
                                           << QStringLiteral("Да\u00e1");
    // Symbol control words map to their characters, \tab to a tab and \line to U+2028.
    QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\~b\\emdash c\\ldblquote d\\rdblquote\\tab e\\line f}")
                             << QStringLiteral("a\u00a0b\u2014c\u201cd\u201d\te\u2028f");
    QTest::newRow("structure characters dropped")
        << QByteArray("{\\rtf1 a\\u-560?b\\u-559?c\\u8233?d\\u0?e}") << QStringLiteral("abc\u2028de");
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(rtf, TxCodecs::Rtf, content, &error), qPrintable(error));
    // Only the first block is compared; every row fits in one paragraph.
    QCOMPARE(content.body->firstBlock().text(), text);
}

void TestRtfReader::tabStopsCountFromThePageMargin()
{
    // The text after the tab lands 2880 twips from the margin whatever the paragraph's indent.
    for (const QByteArray &indent :
        {QByteArray("\\li0"), QByteArray("\\li1440"), QByteArray("\\li1440\\fi-720")}) {
        TxContent content;
        QString error;
        QVERIFY2(TxCodecs::load("{\\rtf1\\ansi\\pard" + indent + "\\tx2880 a\\tab b\\par}", TxCodecs::Rtf,
                     content, &error),
            qPrintable(error));
        QTextDocument &doc = *content.body;
        TxTwips::attach(&doc);
        // documentSize() forces the layout to run so that line and block positions exist before
        // they are read.
        doc.setPageSize(QSizeF(11906, 16837));
        doc.documentLayout()->documentSize();
        const QTextBlock block = doc.firstBlock();
        // Position 2 lies after "a" and the tab, where "b" starts. Adding the block's x and
        // subtracting the document margin gives the distance from the page margin.
        const double x = block.layout()->lineAt(0).cursorToX(2)
            + doc.documentLayout()->blockBoundingRect(block).x() - TxTwips::fromFormat(doc.documentMargin());
        // The tolerance of 2 absorbs rounding. The third indent starts the first line at
        // 1440-720=720, yet "b" must still land at 2880.
        QVERIFY2(qAbs(x - 2880) < 2, qPrintable(indent + " " + QByteArray::number(x)));
    }
}

void TestRtfReader::commonRtf()
{
    const QByteArray rtf
        = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
          "{\\*\\unknowndest ignored {nested} text}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}\r\n"
          "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\tx1440\\tqr\\tx5000"
          " {\\b bold}{\\i italic}{\\ul under\\ulnone none}{\\strike s}\\par\r\n"
          "\\pard\\qj\\f1\\fs28\\cf1\\cb2 red on blue\\plain plain\\page\r\n"
          "\\pard after page{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}";
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(rtf, TxCodecs::Rtf, content, &error), qPrintable(error));
    QTextDocument &doc = *content.body;
    QCOMPARE(doc.blockCount(), 3);
    QTextBlock b = doc.firstBlock();
    QCOMPARE(b.text(), QStringLiteral("bolditalicundernones"));
    QTextBlockFormat bf = b.blockFormat();
    QCOMPARE(bf.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The indents are compared as they are, while space before and after are multiplied by 15.
    QCOMPARE(qRound(bf.leftMargin()), 720);
    QCOMPARE(qRound(bf.rightMargin()), 360);
    QCOMPARE(qRound(bf.textIndent()), -360);
    QCOMPARE(qRound(bf.topMargin() * 15), 120);
    QCOMPARE(qRound(bf.bottomMargin() * 15), 240);
    QCOMPARE(bf.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // \sl360 with \slmult1 is 360/240 = 1.5 lines, stored as a proportional height of 150.
    QCOMPARE(qRound(bf.lineHeight()), 150);
    QCOMPARE(bf.tabPositions().size(), 2);
    // Qt counts the stop from where the first line starts (720 - 360), RTF from the margin.
    QCOMPARE(qRound(bf.tabPositions()[1].position * 15), 5000 - 360);
    QCOMPARE(bf.tabPositions()[1].type, QTextOption::RightTab);
    auto formatAt = [&doc](const QString &word) {
        // find selects the word, and charFormat then reports the format of the match's last
        // character.
        QTextCursor c = doc.find(word);
        return c.charFormat();
    };
    QVERIFY(formatAt("bold").fontWeight() >= QFont::Bold);
    QVERIFY(formatAt("italic").fontItalic());
    QVERIFY(formatAt("under").fontUnderline());
    QVERIFY(!formatAt("none").fontUnderline());
    QVERIFY(formatAt("s").fontStrikeOut());
    QCOMPARE(formatAt("bold").fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    // No \fs is given, so the text keeps the 12-point default.
    QCOMPARE(formatAt("bold").fontPointSize(), 12.0);
    b = b.next();
    QCOMPARE(b.text(), QStringLiteral("red on blueplain"));
    QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    const QTextCharFormat red = formatAt("red on blue");
    // \cf1 and \cb2 index the colour table, whose entry 0 is empty: 1 is red and 2 is blue.
    QCOMPARE(red.foreground().color(), QColor(Qt::red));
    QCOMPARE(red.background().color(), QColor(Qt::blue));
    QCOMPARE(red.fontPointSize(), 14.0);
    QCOMPARE(red.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    // \plain drops the \f1, so the text returns to the default font \deff0, Times New Roman.
    QCOMPARE(formatAt("plain").fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    b = b.next();
    // The \fldrslt text "7" is kept and the \fldinst instruction is not.
    QCOMPARE(b.text(), QStringLiteral("after page7"));
    // \page ends the paragraph and gives the next one a page break before it.
    QCOMPARE(b.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

void TestRtfReader::lastParagraphWithoutMark()
{
    // Many writers end the text without a paragraph mark; its paragraph keeps its properties.
    TxContent content;
    QVERIFY(TxCodecs::load(
        "{\\rtf1 uno\\par\\page\\pard\\qc\\li300 {\\b dos}}", TxCodecs::Rtf, content, nullptr));
    // The \page right after \par does not add an empty block.
    QCOMPARE(content.body->blockCount(), 2);
    const QTextBlock last = content.body->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("dos"));
    QCOMPARE(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(qRound(last.blockFormat().leftMargin()), 300);
    // The page break from \page survives the \pard that follows it.
    QCOMPARE(last.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

void TestRtfReader::wordLists()
{
    // Lists of the list table: the kind shows in the text written for other readers.
    const QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list\\listid7{\\listlevel\\levelnfc23}}}"
                           "\\pard\\ls1\\fi-360\\li720{\\listtext\\f1\\'b7\\tab}uno\\par"
                           "\\pard\\ls1\\fi-360\\li720{\\listtext\\f1\\'b7\\tab}dos\\par"
                           "\\pard\\ls2\\ilvl1{\\listtext 1.\\tab}tres\\par"
                           "\\pard\\ls2\\ilvl1{\\listtext 2.\\tab}cuatro\\par"
                           "\\pard fuera\\par}";
    TxContent content;
    QVERIFY(TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr));
    // The \listtext groups are text for readers without lists and do not enter the body.
    QCOMPARE(content.body->toPlainText(), QStringLiteral("uno\ndos\ntres\ncuatro\nfuera"));
    QTextBlock b = content.body->firstBlock();
    QVERIFY(b.textList());
    // \ls1 uses a bullet in its \listtext, and the list is expected to be a disc list.
    QCOMPARE(b.textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(b.next().textList(), b.textList());
    QTextList *numbers = b.next().next().textList();
    QVERIFY(numbers && numbers != b.textList());
    // \ls2 has no list table entry and numbers its \listtext "1." and "2.", and the list is
    // expected to be decimal. \ilvl1 is expected to give indent 2.
    QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(numbers->format().indent(), 2);
    QCOMPARE(numbers->count(), 2);
    // "fuera" starts with a \pard without \ls, so it is outside any list.
    QVERIFY(!content.body->lastBlock().textList());
}

void TestRtfReader::headerFooterAndPage()
{
    const QByteArray rtf
        = "{\\rtf1\\ansi\\paperw16837\\paperh11906\\landscape\\margl1000\\margr1100\\margt1200"
          "\\margb1300\\headery500\\footery600\\titlepg"
          "{\\header \\pard\\qr Cabecera\\par}{\\footer \\pard P\\'e1gina\\par}"
          "{\\headerf \\pard Primera\\par}\\pard Cuerpo\\par}";
    TxContent content;
    QVERIFY(TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr));
    // Header and footer destinations go to their own documents and leave only "Cuerpo" in the
    // body.
    QCOMPARE(content.body->toPlainText(), QStringLiteral("Cuerpo"));
    QCOMPARE(content.header->toPlainText(), QStringLiteral("Cabecera"));
    QCOMPARE(content.footer->toPlainText(), QStringLiteral("Página"));
    QCOMPARE(content.firstHeader->toPlainText(), QStringLiteral("Primera"));
    // \titlepg together with \headerf is expected to add the first-page header to the kinds
    // present.
    QCOMPARE(content.headerFooterKinds, int(TxContent::Header | TxContent::Footer | TxContent::FirstHeader));
    // Page size and margins are kept as plain twips. The width is already the larger value, so it
    // is compared as written despite \landscape.
    QCOMPARE(content.page.pageWidth, 16837);
    QCOMPARE(content.page.pageHeight, 11906);
    QCOMPARE(content.page.marginL, 1000);
    QCOMPARE(content.page.marginR, 1100);
    QCOMPARE(content.page.marginT, 1200);
    QCOMPARE(content.page.marginB, 1300);
    QCOMPARE(content.page.headerPosition, 500);
    QCOMPARE(content.page.footerPosition, 600);
}

void TestRtfReader::pictures()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw4\\pich3\\picwgoal1500"
                           "\\pichgoal900\\picscalex50\\picscaley100{\\*\\blipuid 00ff}\r\n"
        + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}";
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(rtf, TxCodecs::Rtf, content, &error), qPrintable(error));
    QTextDocument &doc = *content.body;
    // The picture becomes one object replacement character between "a" and "b".
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\uFFFCb"));
    QTextCursor c(&doc);
    // Position 2 is after the object character, and charFormat reads the character before the
    // position.
    c.setPosition(2);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    QVERIFY(f.isValid());
    // \picwgoal1500 scaled by \picscalex50 gives 750 twips; the height stays at \pichgoal900 with
    // \picscaley100.
    QCOMPARE(qRound(f.width() * 15), 750);
    QCOMPARE(qRound(f.height() * 15), 900);
    // The decoded image is stored as a document resource under the format's name, with its own 4
    // by 3 pixels.
    const QImage stored = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    QCOMPARE(stored.size(), QSize(4, 3));
    QCOMPARE(stored.pixelColor(1, 1), QColor(Qt::red));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
