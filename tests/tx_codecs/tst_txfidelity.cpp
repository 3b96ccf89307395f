// Fidelity to documents that other word processors write and read: page fields, the report
// fragment's paragraphs, the format's page defaults, table grids, lists, cell padding, border
// styles and tab leaders, and the save formats. One small fixture per fault (fidelity/).
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxContent.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxTextDocument.h"
#include "platform/tx/TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TX_FIDELITY_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Field
{
    QString text;
    int id;
    int kind;
};

QList<Field> fieldsOf(const QTextDocument &doc)
{
    QList<Field> fields;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.intProperty(TxProp::FieldId))
                fields.append(
                    {it.fragment().text(), f.intProperty(TxProp::FieldId), f.intProperty(TxProp::FieldKind)});
        }
    }
    return fields;
}

// The report fragment as the reports build it, one row per label and value.
QByteArray reportFragment(const QList<QPair<QString, QString>> &rows)
{
    const QByteArray rowDef
        = "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50\\trpaddfl3\\trpaddft3"
          "\\trpaddfr3\\trpaddfb3\r\n"
          "\\clcbpat1\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb"
          "\\brdrw10\\brdrs\\cellx2256\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10"
          "\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx9026\\pard\\b\\intbl\\  ";
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab1134{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
          "Arial;}}\r\n{\\colortbl ;\\red192\\green192\\blue192;}\r\n"
          "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\lang3082\\f0\\fs16\\par\r\n";
    for (const auto &row : rows)
        rtf += rowDef + row.first.toUtf8() + " \\b0\\cell " + row.second.toUtf8() + " \\cell\\row";
    return rtf + "\\pard\\b\\par\r\n\\par\r\n}";
}

QTextTable *firstTable(const QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    }
    return nullptr;
}

QString cellText(const QTextTableCell &cell)
{
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selection().toPlainText();
}

// Each cell where it starts: "row,column rows x columns: text".
QStringList gridOf(QTextTable *table)
{
    QStringList cells;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                cells << QStringLiteral("%1,%2 %3x%4: %5")
                             .arg(r)
                             .arg(c)
                             .arg(cell.rowSpan())
                             .arg(cell.columnSpan())
                             .arg(cellText(cell));
        }
    }
    return cells;
}

QList<int> columnWidths(QTextTable *table)
{
    QList<int> widths;
    for (const QTextLength &l : table->format().columnWidthConstraints())
        widths << qRound(TxTwips::fromFormat(l.rawValue()));
    return widths;
}

// Each paragraph with its list: "text style level start number list", the list as the order in
// which the document's lists first appear.
QStringList listsOf(const QTextDocument &doc)
{
    QStringList out;
    QList<const QTextList *> seen;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (!list) {
            out << b.text();
            continue;
        }
        if (!seen.contains(list))
            seen << list;
        const QTextListFormat f = list->format();
        const int level = f.hasProperty(TxProp::ListLevel) ? f.intProperty(TxProp::ListLevel) : f.indent();
        const int start = f.hasProperty(TxProp::ListStart) ? f.intProperty(TxProp::ListStart) : 1;
        out << QStringLiteral("%1 %2 %3 %4 %5 L%6")
                   .arg(b.text())
                   .arg(int(f.style()))
                   .arg(level)
                   .arg(start)
                   .arg(start + list->itemNumber(b))
                   .arg(seen.indexOf(list));
    }
    return out;
}

// A fixture as read, or read, written in a format of ours and read again (format 0: as read).
// The file written goes to written.
bool readThrough(const QString &name, Tx::Format format, TxContent &out, QByteArray *written = nullptr)
{
    TxContent first;
    if (!TxCodecs::load(fixture(qPrintable(name)), TxCodecs::Rtf, format ? first : out, nullptr))
        return false;
    if (!format)
        return true;
    QByteArray file;
    if (!TxCodecs::save(first, format, &file, nullptr))
        return false;
    if (written)
        *written = file;
    return TxCodecs::load(file, format, out, nullptr);
}

// The fixture read, and read through each of our formats; then the same document as another word
// processor wrote it (office/), read.
void throughOurFormats(const QString &name)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Tx::Format>("format"); // of the second reading, after our own writing (none: as read)
    QTest::newRow("as read") << name << Tx::Format {};
    QTest::newRow("rtf written and read") << name << Tx::FormatRtf;
    QTest::newRow("word written and read") << name << Tx::FormatWord;
    QTest::newRow("txm written and read") << name << Tx::FormatTxm;
    if (QFile::exists(QStringLiteral(TX_FIDELITY_FIXTURES "/office/") + name))
        QTest::newRow("as another word processor wrote it")
            << QStringLiteral("office/") + name << Tx::Format {};
}

bool isBold(const QTextBlock &b) { return b.charFormat().fontWeight() >= QFont::Bold; }

} // namespace

class TestTxFidelity : public QObject
{
    Q_OBJECT

private slots:
    void pageFieldsRead();
    void pageFieldsWritten_data();
    void pageFieldsWritten();
    void insertedFieldsAreNewFields();
    void reportFragmentParagraphs_data();
    void reportFragmentParagraphs();
    void emptyParagraphBeforeTableTakesItsSpace();
    void pasteAddsNoParagraph();
    void tableFragmentKeepsTheCaretParagraph();
    void rtfPageDefaults_data();
    void rtfPageDefaults();
    void tableGrid_data();
    void tableGrid();
    void nestedTableStaysReadable();
    void wordLists_data();
    void wordLists();
    void cellPaddingAndLines_data();
    void cellPaddingAndLines();
    void cellPaddingTakesItsPlace();
    void tabLeadersRead_data();
    void tabLeadersRead();
    void tabLeadersDrawn();
    void everySaveFormatWritesIt_data();
    void everySaveFormatWritesIt();
    void unknownSaveFormatFails();
};

void TestTxFidelity::pageFieldsRead()
{
    TxContent content;
    QString error;
    QVERIFY2(TxCodecs::load(fixture("page-fields.rtf"), TxCodecs::Rtf, content, &error), qPrintable(error));
    const QList<Field> fields = fieldsOf(*content.footer);
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0].kind, int(Tx::FieldPageNumber));
    QCOMPARE(fields[1].kind, int(Tx::FieldPageCount));
    QVERIFY(fields[0].id != fields[1].id);
    // An empty stored result still leaves a character to draw the count in.
    QCOMPARE(fields[1].text, QStringLiteral("1"));
    QCOMPARE(content.footer->toPlainText(), QStringLiteral("Página 1 de 1"));
    // Other fields keep their result as plain text.
    QVERIFY(fieldsOf(*content.body).isEmpty());
    QVERIFY(content.body->toPlainText().endsWith(QLatin1String("ver enlace")));

    TxDocument doc;
    QVERIFY(doc.loadFromMemory(fixture("page-fields.rtf"), Tx::FormatRtf, false));
    QCOMPARE(doc.pageCount(), 3);

    // The same footer as another word processor writes it: still the page and the count.
    TxContent office;
    QVERIFY(TxCodecs::load(fixture("office/page-fields.rtf"), TxCodecs::Rtf, office, nullptr));
    const QList<Field> officeFields = fieldsOf(*office.footer);
    QCOMPARE(officeFields.size(), 2);
    QCOMPARE(officeFields[0].kind, int(Tx::FieldPageNumber));
    QCOMPARE(officeFields[1].kind, int(Tx::FieldPageCount));
}

void TestTxFidelity::pageFieldsWritten_data()
{
    QTest::addColumn<Tx::Format>("format");
    QTest::addColumn<bool>("keepsIds");
    QTest::newRow("rtf") << Tx::FormatRtf << false;
    QTest::newRow("word") << Tx::FormatWord << false;
    QTest::newRow("txm") << Tx::FormatTxm << true;
}

void TestTxFidelity::pageFieldsWritten()
{
    QFETCH(Tx::Format, format);
    QFETCH(bool, keepsIds);
    // The control's own fields, as the editor's default header makes them.
    TxDocument doc;
    doc.setHeaderFooterKinds(Tx::HfHeaderAndFooter);
    doc.activateHeaderFooter(Tx::HfFooter);
    doc.setSelText(QStringLiteral("Página "));
    const int page = doc.fields().insert(QString());
    doc.fields().setKind(page, Tx::FieldPageNumber);
    doc.setSelStart(doc.textLength());
    doc.setSelText(QStringLiteral(" de "));
    const int count = doc.fields().insert(QStringLiteral("9"));
    doc.fields().setKind(count, Tx::FieldPageCount);
    QByteArray file;
    QVERIFY(TxCodecs::save(doc.content(), format, &file, nullptr));
    // Other word processors number the pages themselves.
    QVERIFY2(file.contains("{\\field{\\*\\fldinst PAGE }{\\fldrslt "), file.constData());
    QVERIFY(file.contains("{\\field{\\*\\fldinst NUMPAGES }{\\fldrslt "));
    QVERIFY(!file.contains("\\fldinst PAGE }{\\fldrslt }"));

    TxContent read;
    QVERIFY(TxCodecs::load(file, format, read, nullptr));
    const QList<Field> fields = fieldsOf(*read.footer);
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0].kind, int(Tx::FieldPageNumber));
    QCOMPARE(fields[1].kind, int(Tx::FieldPageCount));
    QCOMPARE(fields[1].text, QStringLiteral("9"));
    if (keepsIds) {
        QCOMPARE(fields[0].id, page);
        QCOMPARE(fields[1].id, count);
    }
    // Written again, nothing drifts.
    QByteArray again;
    QVERIFY(TxCodecs::save(read, format, &again, nullptr));
    QCOMPARE(again.count("\\fldinst"), 2);
}

void TestTxFidelity::insertedFieldsAreNewFields()
{
    // The same fragment twice (a paste, a report block): four fields, each its own.
    const QByteArray fragment = "{\\rtf1 P\\'e1gina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} de "
                                "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 2}}}";
    TxDocument doc;
    QVERIFY(doc.loadFromMemory(fragment, Tx::FormatRtf, true));
    doc.setSelText(QStringLiteral("\r\n"));
    QVERIFY(doc.loadFromMemory(fragment, Tx::FormatRtf, true));
    const QList<Field> fields = fieldsOf(*doc.activeDocument());
    QCOMPARE(fields.size(), 4);
    QList<int> ids;
    for (const Field &f : fields) {
        QVERIFY(!ids.contains(f.id));
        ids << f.id;
        QCOMPARE(doc.fields().kind(f.id), f.kind);
    }
    QCOMPARE(fields[2].kind, int(Tx::FieldPageNumber));
    QCOMPARE(fields[3].kind, int(Tx::FieldPageCount));
    // A field inserted afterwards gets an id of its own too.
    QVERIFY(!ids.contains(doc.fields().insert(QStringLiteral("x"))));
}

void TestTxFidelity::reportFragmentParagraphs_data()
{
    QTest::addColumn<QString>("after"); // text after the caret
    QTest::newRow("at the end") << QString();
    QTest::newRow("before a paragraph") << QStringLiteral("Siguiente");
}

void TestTxFidelity::reportFragmentParagraphs()
{
    QFETCH(QString, after);
    TxDocument doc;
    doc.setFormatSelection(true);
    doc.setFontBold(1);
    doc.setFontSize(10);
    doc.setSelText(QStringLiteral("DATOS DE LA EMPRESA\r\n") + after);
    doc.setSelStart(20);
    QVERIFY(doc.loadFromMemory(
        reportFragment({{"Nombre", "Obras S.L."}, {"CIF", "B12345678"}}), TxCodecs::Rtf, true));

    // The heading, the fragment's empty 8-point paragraph, the table, its bold empty paragraph
    // and its plain one, then the paragraph the caret was in, as it was.
    const QTextDocument *d = doc.activeDocument();
    QTextBlock b = d->firstBlock();
    QCOMPARE(b.text(), QStringLiteral("DATOS DE LA EMPRESA"));
    b = b.next();
    QCOMPARE(b.text(), QString());
    QCOMPARE(b.charFormat().fontPointSize(), 8.0);
    QVERIFY(!isBold(b));
    b = b.next();
    QTextTable *table = QTextCursor(b).currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    b = table->lastCursorPosition().block().next();
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(b.text(), QString());
        QCOMPARE(b.charFormat().fontPointSize(), 8.0);
        QVERIFY(isBold(b)); // \b stays on for the second \par
        b = b.next();
    }
    QCOMPARE(b.text(), after);
    QCOMPARE(b.charFormat().fontPointSize(), 10.0);
    QVERIFY(!b.next().isValid());
    QCOMPARE(doc.selStart(), b.position());
}

void TestTxFidelity::emptyParagraphBeforeTableTakesItsSpace()
{
    TxContent content;
    TxTwips::attach(content.body.get());
    QVERIFY(TxCodecs::load(reportFragment({{"CIF", "B12345678"}}), TxCodecs::Rtf, content, nullptr));
    QAbstractTextDocumentLayout *layout = content.body->documentLayout();
    const QTextBlock empty = content.body->firstBlock();
    QTextTable *table = QTextCursor(empty.next()).currentTable();
    QVERIFY(table);
    const QRectF line = layout->blockBoundingRect(empty);
    QVERIFY2(line.height() > 150, qPrintable(QString::number(line.height()))); // 8 points in twips
    QVERIFY2(layout->frameBoundingRect(table).top() >= line.bottom() - 1,
        qPrintable(QString::number(layout->frameBoundingRect(table).top())));
}

void TestTxFidelity::pasteAddsNoParagraph()
{
    TxContent content;
    QTextCursor c(content.body.get());
    c.insertText(QStringLiteral("uno dos\ntres"));
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    QByteArray rtf;
    QVERIFY(TxCodecs::saveSelection(c, TxCodecs::Rtf, &rtf, nullptr));
    QTextDocument target;
    QTextCursor at(&target);
    at.insertText(QStringLiteral("[]"));
    at.setPosition(1);
    QVERIFY(TxCodecs::insert(rtf, TxCodecs::Rtf, at, nullptr));
    QCOMPARE(target.toPlainText(), QStringLiteral("[dos]"));

    // A selection that takes the paragraph end takes exactly one.
    c.setPosition(4);
    c.setPosition(9, QTextCursor::KeepAnchor);
    QVERIFY(TxCodecs::saveSelection(c, TxCodecs::Rtf, &rtf, nullptr));
    at.setPosition(1);
    QVERIFY(TxCodecs::insert(rtf, TxCodecs::Rtf, at, nullptr));
    QCOMPARE(target.toPlainText(), QStringLiteral("[dos\ntdos]"));
}

void TestTxFidelity::tableFragmentKeepsTheCaretParagraph()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText(QStringLiteral("Cabecera"));
    QVERIFY(
        TxCodecs::insert("{\\rtf1\\trowd\\cellx2000\\pard\\intbl x\\cell\\row}", TxCodecs::Rtf, c, nullptr));
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("Cabecera"));
    QCOMPARE(doc.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(firstTable(doc));
}

void TestTxFidelity::rtfPageDefaults_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // width, height, header, footer, left and top margin, default tab distance
    QTest::addColumn<QList<int>>("page");
    QTest::newRow("nothing stated") << fixture("no-paper.rtf")
                                    << QList<int> {12240, 15840, 720, 720, 1800, 1440, 720};
    QTest::newRow("stated") << QByteArray("{\\rtf1\\deftab1134\\paperw11906\\paperh16837\\headery500"
                                          "\\footery400\\margl1000\\margt900 a\\par}")
                            << QList<int> {11906, 16837, 500, 400, 1000, 900, 1134};
}

void TestTxFidelity::rtfPageDefaults()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<int>, page);
    TxContent content;
    QVERIFY(TxCodecs::load(rtf, TxCodecs::Rtf, content, nullptr));
    const TxPageSettings &p = content.page;
    const int tab = qRound(TxTwips::fromFormat(content.body->defaultTextOption().tabStopDistance()));
    QCOMPARE((QList<int> {
                 p.pageWidth, p.pageHeight, p.headerPosition, p.footerPosition, p.marginL, p.marginT, tab}),
        page);
    // Written out, the page and the tab distance are stated.
    QByteArray written;
    QVERIFY(TxCodecs::save(content, TxCodecs::Rtf, &written, nullptr));
    QVERIFY(written.contains("\\deftab" + QByteArray::number(page.last())));
    QVERIFY(written.contains("\\paperw" + QByteArray::number(page.first())));
}

void TestTxFidelity::tableGrid_data() { throughOurFormats(QStringLiteral("merged-grid.rtf")); }

void TestTxFidelity::tableGrid()
{
    QFETCH(QString, file);
    QFETCH(Tx::Format, format);
    TxContent content;
    QByteArray written;
    QVERIFY(readThrough(file, format, content, &written));
    // Written as word processors write merged cells: one cell as wide as its span, merges down.
    QVERIFY(!format
        || (!written.contains("\\clmrg") && written.contains("\\clvmgf") && written.contains("\\clvmrg")));
    QTextTable *table = firstTable(*content.body);
    QVERIFY(table);
    // The union of the rows' boundaries 0, 3000, 4500, 6000, 9000.
    QCOMPARE(columnWidths(table), (QList<int> {3000, 1500, 1500, 3000}));
    const QStringList expected = {QStringLiteral("0,0 1x4: Título"), QStringLiteral("1,0 1x1: a"),
        QStringLiteral("1,1 1x2: b"), QStringLiteral("1,3 1x1: c"), QStringLiteral("2,0 1x2: izquierda"),
        QStringLiteral("2,2 1x2: derecha"), QStringLiteral("3,0 2x1: Alta"), QStringLiteral("3,1 1x3: x"),
        QStringLiteral("4,1 1x3: y")};
    QCOMPARE(gridOf(table), expected);
}

void TestTxFidelity::nestedTableStaysReadable()
{
    TxContent content;
    QVERIFY(TxCodecs::load(fixture("nested-table.rtf"), TxCodecs::Rtf, content, nullptr));
    QTextTable *table = firstTable(*content.body);
    QVERIFY(table);
    QCOMPARE(table->rows(), 1);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(columnWidths(table), (QList<int> {4000, 5000}));
    QCOMPARE(cellText(table->cellAt(0, 0)), QStringLiteral("Exterior"));
    // The inner rows as lines of the outer cell, their cells apart.
    const QString inner = cellText(table->cellAt(0, 1));
    QVERIFY2(inner.contains(QLatin1String("uno\tdos")) && inner.contains(QLatin1String("tres\tcuatro")),
        qPrintable(inner));
    QVERIFY(inner.indexOf(QLatin1String("tres")) > inner.indexOf(QLatin1String("dos")));
    QVERIFY(content.body->toPlainText().endsWith(QLatin1String("Fin")));
}

void TestTxFidelity::wordLists_data() { throughOurFormats(QStringLiteral("lists.rtf")); }

void TestTxFidelity::wordLists()
{
    QFETCH(QString, file);
    QFETCH(Tx::Format, format);
    TxContent content;
    QByteArray written;
    QVERIFY(readThrough(file, format, content, &written));
    // The lists go out as the word processors' list table, the level at each paragraph.
    for (const char *word : {"{\\*\\listtable", "{\\*\\listoverridetable", "\\levelnfc4", "\\levelnfc2",
             "\\levelnfc3", "\\levelstartat3", "\\ls2\\ilvl1", "\\ls4\\ilvl0", "{\\pntext d.\\tab}"})
        QVERIFY2(!format || written.contains(word), word);
    const int alpha = QTextListFormat::ListLowerAlpha;
    const int roman = QTextListFormat::ListLowerRoman;
    const int upper = QTextListFormat::ListUpperAlpha;
    // One list goes on past a paragraph outside it; a deeper level starts again after an item
    // of a higher one.
    const QStringList expected
        = {QStringLiteral("uno %1 1 3 3 L0").arg(alpha), QStringLiteral("uno-a %1 2 1 1 L1").arg(roman),
            QStringLiteral("uno-b %1 2 1 2 L1").arg(roman), QStringLiteral("dos %1 1 3 4 L0").arg(alpha),
            QStringLiteral("dos-a %1 2 1 1 L2").arg(roman), QStringLiteral("Aparte"),
            QStringLiteral("tres %1 1 3 5 L0").arg(alpha), QStringLiteral("otra %1 1 1 1 L3").arg(upper)};
    QCOMPARE(listsOf(*content.body), expected);
}

void TestTxFidelity::cellPaddingAndLines_data() { throughOurFormats(QStringLiteral("cell-lines.rtf")); }

void TestTxFidelity::cellPaddingAndLines()
{
    QFETCH(QString, file);
    QFETCH(Tx::Format, format);
    TxContent content;
    QVERIFY(readThrough(file, format, content));
    QTextTable *table = firstTable(*content.body);
    QVERIFY(table);
    // Per cell: left, top, right, bottom padding; top line width and style; bottom line style.
    QStringList cells;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCellFormat f = table->cellAt(0, c).format().toTableCellFormat();
        cells << QStringLiteral("%1/%2/%3/%4 %5 %6 %7")
                     .arg(qRound(TxTwips::fromFormat(f.leftPadding())))
                     .arg(qRound(TxTwips::fromFormat(f.topPadding())))
                     .arg(qRound(TxTwips::fromFormat(f.rightPadding())))
                     .arg(qRound(TxTwips::fromFormat(f.bottomPadding())))
                     .arg(qRound(TxTwips::fromFormat(f.topBorder())))
                     .arg(int(f.topBorderStyle()))
                     .arg(int(f.bottomBorderStyle()));
    }
    const int dotted = QTextFrameFormat::BorderStyle_Dotted;
    const int dashed = QTextFrameFormat::BorderStyle_Dashed;
    const int twice = QTextFrameFormat::BorderStyle_Double;
    const int solid = QTextFrameFormat::BorderStyle_Solid;
    // The second cell's own top and left padding (\clpadl is the top, as Word writes it) win over
    // the row's; a padding whose unit word says "none" does not; a shadow word leaves the line's
    // style alone; a double line's width is that of each stroke, so its band is three times it.
    const QStringList expected = {QStringLiteral("100/50/100/50 10 %1 %1").arg(dotted),
        QStringLiteral("200/300/100/50 15 %1 %1").arg(dashed),
        QStringLiteral("100/50/100/50 90 %1 %1").arg(twice),
        QStringLiteral("100/50/100/50 10 %1 %2").arg(dashed).arg(solid)};
    QCOMPARE(cells, expected);
}

void TestTxFidelity::cellPaddingTakesItsPlace()
{
    // Sixty rows padded 100 twips above and below need more room than unpadded ones.
    auto height = [](int padding) {
        QByteArray rtf = "{\\rtf1\\paperw11906\\paperh16837";
        const QByteArray pad = QByteArray::number(padding);
        for (int r = 0; r < 60; ++r)
            rtf += "\\trowd\\trpaddt" + pad + "\\trpaddft3\\clpadb" + pad + "\\clpadfb3\\cellx4000\\clpadb"
                + pad + "\\clpadfb3\\cellx8000\\pard\\intbl a\\cell b\\cell\\row";
        TxContent content;
        if (!TxCodecs::load(rtf + "\\pard fin\\par}", TxCodecs::Rtf, content, nullptr))
            return 0.0;
        // Laid out in twips once it is whole.
        std::unique_ptr<QTextDocument> laidOut = TxTextDocument::copyOf(content.body.get());
        TxTwips::attach(laidOut.get());
        laidOut->markContentsDirty(0, laidOut->characterCount());
        QTextTable *table = firstTable(*laidOut);
        return table ? laidOut->documentLayout()->frameBoundingRect(table).height() : 0.0;
    };
    const double plain = height(0);
    const double padded = height(100);
    QVERIFY(plain > 0);
    QVERIFY2(
        qAbs(padded - plain - 60 * 200) < 60 * 5, qPrintable(QStringLiteral("%1 %2").arg(plain).arg(padded)));
}

void TestTxFidelity::tabLeadersRead_data() { throughOurFormats(QStringLiteral("tab-leaders.rtf")); }

void TestTxFidelity::tabLeadersRead()
{
    QFETCH(QString, file);
    QFETCH(Tx::Format, format);
    TxContent content;
    QVERIFY(readThrough(file, format, content));
    QTextBlock b = content.body->firstBlock();
    QCOMPARE(b.blockFormat().property(TxProp::TabLeaders).toList(), (QVariantList {9000, Tx::LeaderDots}));
    b = b.next();
    QCOMPARE(b.blockFormat().property(TxProp::TabLeaders).toList(),
        (QVariantList {4000, Tx::LeaderHyphens, 9000, Tx::LeaderUnderline}));
    QVERIFY(!b.next().blockFormat().hasProperty(TxProp::TabLeaders));
}

void TestTxFidelity::tabLeadersDrawn()
{
    TxContent content;
    QVERIFY(readThrough("tab-leaders.rtf", Tx::Format {}, content));
    const TxPager pager(content);
    const QImage page = pager.renderPage(1, 1.0);
    // Between 4500 and 7500 twips from the margin the text leaves only the leaders: dots on the
    // first line, a line on the second, nothing on the third.
    const int x0 = (1134 + 4500) / 15;
    const int x1 = (1134 + 7500) / 15;
    QList<double> bands; // the darkest share of each band of dark rows
    bool inBand = false;
    for (int y = 0; y < page.height() / 3; ++y) {
        int dark = 0;
        for (int x = x0; x < x1; ++x)
            dark += qGray(page.pixel(x, y)) < 160;
        if (dark && !inBand)
            bands << 0.0;
        if (dark)
            bands.last() = qMax(bands.last(), double(dark) / (x1 - x0));
        inBand = dark > 0;
    }
    QCOMPARE(bands.size(), 2);
    QVERIFY2(bands[0] > 0.2 && bands[0] < 0.7, qPrintable(QString::number(bands[0]))); // dots
    QVERIFY2(bands[1] > 0.95, qPrintable(QString::number(bands[1]))); // a line
}

void TestTxFidelity::everySaveFormatWritesIt_data()
{
    QTest::addColumn<Tx::Format>("format");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("text") << Tx::FormatText << QByteArray("Coordinaci\xc3\xb3n") << QByteArray("obra");
    QTest::newRow("txm") << Tx::FormatTxm << QByteArray("{\\rtf1") << QByteArray("\\astreviadoc");
    QTest::newRow("html") << Tx::FormatHtml << QByteArray("<!DOCTYPE") << QByteArray("Coordinaci");
    QTest::newRow("rtf") << Tx::FormatRtf << QByteArray("{\\rtf1") << QByteArray("Coordinaci\\'f3n");
    QTest::newRow("word") << Tx::FormatWord << QByteArray("{\\rtf1") << QByteArray("\\b ");
    QTest::newRow("xml") << Tx::FormatXml << QByteArray("<?xml") << QByteArray("<p>Coordinaci\xc3\xb3n");
    QTest::newRow("css") << Tx::FormatCss << QByteArray("body {") << QByteArray("font-weight: bold;");
    QTest::newRow("pdf") << Tx::FormatPdf << QByteArray("%PDF") << QByteArray("%%EOF");
}

void TestTxFidelity::everySaveFormatWritesIt()
{
    QFETCH(Tx::Format, format);
    QFETCH(QByteArray, begins);
    QFETCH(QByteArray, holds);
    TxDocument doc;
    doc.setFormatSelection(true);
    doc.setFontBold(1);
    doc.setSelText(QStringLiteral("Coordinación\r\n"));
    doc.setFontBold(0);
    doc.setSelText(QStringLiteral("de la obra"));
    QSignalSpy errors(&doc, &TxDocument::error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salida"));
    QVERIFY2(doc.save(path, 0, format), qPrintable(doc.lastErrorMessage()));
    QCOMPARE(errors.count(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.trimmed().startsWith(begins), bytes.left(80).constData());
    QVERIFY2(bytes.contains(holds), bytes.left(400).constData());
}

void TestTxFidelity::unknownSaveFormatFails()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("texto"));
    QSignalSpy errors(&doc, &TxDocument::error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salida"));
    QVERIFY(!doc.save(path, 0, Tx::Format(2))); // a number that is no format
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toInt(), int(Tx::ErrorSave));
    QCOMPARE(doc.lastErrorMessage(), TxCodecs::errorFormat());
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestTxFidelity)
#include "tst_txfidelity.moc"
