/*
 * Checks the editing model behind the text control through TxDocument's own calls: cells addressed
 * by 1-based row and column, selections and caret positions, breaks and page counts, sticky
 * formats, tables and their frame tree, table and field ids, content made ready on another thread,
 * header and footer parts, undo, lists, paragraph frames, images, loading, the clipboard and the
 * error signal. Most checks read the result back both through the document and through Qt's own
 * objects (blocks, cursors, frames, layouts), so a model that drifts from Qt's view of the text
 * fails. The helpers abTable and Tablas build small documents with known positions, and frameTree
 * with frameTreeFromScratch compares the live frame tree with the one Qt builds when it copies the
 * document. Each test makes its own TxDocument, so no state passes from one test to the next.
 */
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxTables.h"
#include "platform/tx/TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <type_traits>

// Whoever holds the document const reads its parts and cannot edit them behind its back (past its
// undo, its notices and its pages): neither through the document nor through its content.
static_assert(std::is_same_v<decltype(std::declval<const TxDocument &>().part(TxDocument::Body)),
    const QTextDocument *>);
// The content's body pointer must also hand out a const document when the TxDocument is const, so
// content() is no way round the rule above.
static_assert(
    std::is_same_v<decltype(std::declval<const TxDocument &>().content().body.get()), const QTextDocument *>);
// The same holds for any part read through the content by its kind.
static_assert(std::is_same_v<decltype(std::declval<const TxDocument &>().content().part(TxContent::Header)),
    const QTextDocument *>);

// Each slot is one test; a slot with a matching _data slot runs once per row added there, reading
// the row's columns with QFETCH or QTEST.
class TstTxDocument : public QObject
{
    Q_OBJECT

private slots:
    void cellPositions_data();
    void cellPositions();
    void caretInTable();
    void selectionAcrossTableReadsBack();
    void reportFragmentInsertedAtCaret();
    void selTextBreaks_data();
    void selTextBreaks();
    void formFeedBreaksPage();
    void stickyFormat();
    void alignment_data();
    void alignment();
    void colours();
    void selectionClamps_data();
    void selectionClamps();
    void tableIds();
    void newTableFiledInPlace_data();
    void newTableFiledInPlace();
    void undoFilesTablesInPlace_data();
    void undoFilesTablesInPlace();
    void nothingToUndoChangesNothing();
    void fragmentTableIds();
    void tableIdsAfterTextCameAndWent_data();
    void tableIdsAfterTextCameAndWent();
    void contentPreparedElsewhere();
    void columnWidthsInTwips();
    void rowAndColumnEditing();
    void deleteLinesOfWholeTableRemovesIt();
    void defaultPageHeader();
    void fieldKindAndText();
    void headerFooterActivation();
    void droppingKindsClearsParts();
    void undoRedo();
    void lists_data();
    void lists();
    void frameStyleHalves();
    void imageInsertAndScale();
    void plainTextLoadFailureKeepsDocument();
    void copyAndPasteKeepFormat();
    void errorEventCarriesNumber();
};

namespace {
// "ab" followed by a 2x3 table whose cells read rRcC.
int abTable(TxDocument &doc)
{
    // The caret is then after "ab", which is where the table goes.
    doc.setSelText(QStringLiteral("ab"));
    // Called without an id, so the document numbers the table itself (1000 for the first, as
    // tableIds shows).
    const int id = doc.tables().insert(2, 3);
    // Rows and columns are counted from 1 here, but the text names them from 0, so cell (1,1)
    // reads "r0c0".
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            doc.tables().setCellText(id, r, c, QStringLiteral("r%1c%2").arg(r - 1).arg(c - 1));
    return id;
}
}

void TstTxDocument::cellPositions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // Each cell holds four characters and cells of a row start five apart (4, 9, 14), the fifth
    // being the cell's end mark; row 2 goes on from there (19), and its third cell starts at 29.
    QTest::newRow("first cell") << 1 << 1 << 4 << 4 << "r0c0";
    QTest::newRow("second cell after the end mark") << 1 << 2 << 9 << 4 << "r0c1";
    QTest::newRow("last cell of row 1") << 1 << 3 << 14 << 4 << "r0c2";
    QTest::newRow("first cell of row 2") << 2 << 1 << 19 << 4 << "r1c0";
    QTest::newRow("last cell") << 2 << 3 << 29 << 4 << "r1c2";
    // Outside the table's two rows every reading is empty: start 0, length 0, no text.
    QTest::newRow("row out of range") << 3 << 1 << 0 << 0 << "";
    // Columns are counted from 1, so column 0 names no cell.
    QTest::newRow("column 0") << 1 << 0 << 0 << 0 << "";
}

void TstTxDocument::cellPositions()
{
    QFETCH(int, row);
    QFETCH(int, column);
    TxDocument doc;
    const int id = abTable(doc);
    QFETCH(int, start);
    QCOMPARE(doc.tables().cellStart(id, row, column), start);
    QTEST(doc.tables().cellLength(id, row, column), "length");
    QTEST(doc.tables().cellText(id, row, column), "text");
    if (start > 0) // the cell's text sits where the start says, counted from 1
        QCOMPARE(doc.text().mid(start - 1, doc.tables().cellLength(id, row, column)),
            doc.tables().cellText(id, row, column));
    QCOMPARE(doc.tables().rows(id), 2);
    QCOMPARE(doc.tables().columns(id), 3);
}

void TstTxDocument::caretInTable()
{
    TxDocument doc;
    const int id = abTable(doc);
    // Position 1 is inside "ab", before the table: no table and no row at the caret.
    doc.setSelStart(1);
    QCOMPARE(doc.tables().atInputPos(), 0);
    QCOMPARE(doc.tables().rowAtInputPos(), 0);
    // cellStart counts from 1 while the caret counts from 0, so one is taken off to put the caret
    // at the start of cell (2,2).
    doc.setSelStart(doc.tables().cellStart(id, 2, 2) - 1);
    QCOMPARE(doc.tables().atInputPos(), id);
    QCOMPARE(doc.tables().rowAtInputPos(), 2);
    QCOMPARE(doc.tables().colAtInputPos(), 2);
    QVERIFY(doc.tables().canInsertLines());
    QVERIFY(doc.tables().canDeleteColumn());
}

// Qt widens a selection that leaves a table to the whole table; the control reports what was set.
void TstTxDocument::selectionAcrossTableReadsBack()
{
    TxDocument doc;
    const int id = abTable(doc);
    doc.setSelText(QStringLiteral("fin"));
    // The caret position just before the first character of cell (1,1).
    const int start = doc.tables().cellStart(id, 1, 1) - 1;
    doc.setSelStart(start);
    QCOMPARE(doc.selStart(), start);
    // The selection ends one past the text of cell (2,3), past its end mark and so outside the
    // table.
    const int length = doc.tables().cellStart(id, 2, 3) + doc.tables().cellLength(id, 2, 3) - doc.selStart();
    doc.setSelLength(length);
    QCOMPARE(doc.selStart(), start);
    QCOMPARE(doc.selLength(), length);
    QCOMPARE(doc.tables().atInputPos(), id);
    // The caret has left the table: the selection's first cell stands for it.
    QCOMPARE(doc.tables().rowAtInputPos(), 1);
    QCOMPARE(doc.tables().colAtInputPos(), 1);
    // Row editing still works off the first cell: one row goes in before row 1, making three.
    doc.tables().insertLines(Tx::InsertBefore, 1);
    QCOMPARE(doc.tables().rows(id), 3);
}

void TstTxDocument::reportFragmentInsertedAtCaret()
{
    // The row header both rows share: a row of two bordered cells whose right edges sit at 2256
    // and 9026 twips, the first with a background from colour 1 of the colour table, then a bold
    // paragraph inside the table.
    const QByteArray row
        = "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50\\trpaddfl3\\trpaddft3"
          "\\trpaddfr3\\trpaddfb3\r\n"
          "\\clcbpat1\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\br"
          "drw10"
          "\\brdrs\\cellx2256\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
          "\\clbrdrb\\brdrw10\\brdrs\\cellx9026\\pard\\b\\intbl\\  ";
    // A whole RTF document as a report hands it over: an empty paragraph, two rows read "Nombre |
    // Obras S.L." and "CIF | B12345678", then two more paragraphs.
    const QByteArray fragment
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab1134{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
          "Arial;}}\r\n"
          "{\\colortbl ;\\red192\\green192\\blue192;}\r\n"
          "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\lang3082\\f0\\fs16\\par\r\n"
        + row + "Nombre \\b0\\cell Obras S.L. \\cell\\row" + row + "CIF \\b0\\cell B12345678 \\cell\\row"
        + "\\pard\\b\\par\r\n\\par\r\n}";
    TxDocument doc;
    doc.setSelText(QStringLiteral("DATOS\r\n"));
    // The last argument true inserts the fragment at the caret instead of replacing the text; the
    // caret is left after what came in.
    QVERIFY2(doc.loadFromMemory(fragment, TxCodecs::Rtf, true), qPrintable(doc.lastErrorMessage()));
    const int after = doc.selStart();
    doc.setSelText(QStringLiteral("siguiente"));
    // The typed word lands after the fragment's text, at the end or before a paragraph that
    // follows it, never inside the table.
    QVERIFY(
        doc.text().endsWith(QLatin1String("siguiente")) || doc.text().contains(QLatin1String("siguiente\n")));
    QCOMPARE(doc.text().mid(after, 9), QStringLiteral("siguiente"));
    // The table read from the fragment is addressable like one the control made.
    doc.setSelStart(doc.text().indexOf(QLatin1String("B123")));
    const int id = doc.tables().atInputPos();
    // The table read from RTF carries no id of its own, so it gets one from the document's range,
    // which starts at 1000.
    QVERIFY2(id >= 1000, qPrintable(QString::number(id) + doc.text()));
    QCOMPARE(doc.tables().rows(id), 2);
    QCOMPARE(doc.tables().cellText(id, 2, 2).trimmed(), QStringLiteral("B12345678"));
    // A fragment that fails to read leaves what is already there as it was.
    QVERIFY(!doc.loadFromMemory(QByteArray("esto no es rtf"), TxCodecs::Rtf, true));
    QVERIFY(doc.text().contains(QLatin1String("siguiente")));
}

void TstTxDocument::selTextBreaks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << "a\r\nb" << 2 << "a\nb";
    QTest::newRow("CR alone") << "a\rb" << 2 << "a\nb";
    QTest::newRow("LF alone") << "a\nb" << 2 << "a\nb";
    // Only CR followed by LF is taken as one break; LF followed by CR is two.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << 3 << "a\n\nb";
    QTest::newRow("two CR LF") << "a\r\n\r\nb" << 3 << "a\n\nb";
    QTest::newRow("trailing CR LF") << "title\r\n" << 2 << "title\n";
    // A page break ends its paragraph, so that the screen breaks the page there too; the text
    // still holds the one character.
    QTest::newRow("form feed stays one character")
        << QString("a") + QChar(12) + "b" << 2 << QString("a") + QChar(12) + "b";
}

void TstTxDocument::selTextBreaks()
{
    QFETCH(QString, input);
    TxDocument doc;
    doc.setSelText(input);
    // A break opens a new paragraph, so "title" with a trailing break makes two paragraphs, the
    // second empty.
    QTEST(doc.activeDocument()->blockCount(), "blocks");
    QTEST(doc.text(), "text");
    // The caret is after the insertion and the end position is the text's length.
    QCOMPARE(doc.selStart(), doc.text().size());
    // The end position equals the length of text(), so each break counts as one character there.
    QCOMPARE(doc.textLength(), doc.text().size());
}

void TstTxDocument::formFeedBreaksPage()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("uno\r\n"));
    // One paragraph fits on one page.
    QCOMPARE(doc.pageCount(), 1);
    doc.setSelText(QString(QChar(12)) + QStringLiteral("\r\ndos\r\ntres\r\ncuatro"));
    // "uno" and its break are 4, the form feed and the break after it 2, "dos" 4, "tres" 5 and
    // "cuatro" 6: CR LF counts once each time.
    QCOMPARE(doc.textLength(), 4 + 2 + 4 + 5 + 6);
    QCOMPARE(doc.pageCount(), 2); // the paragraphs after the break stay together
    // A feed in the middle of a paragraph breaks there too; deleting it joins the pages again.
    TxDocument inLine;
    // The form feed sits at position 3, inside a single typed paragraph.
    inLine.setSelText(QStringLiteral("uno") + QChar(12) + QStringLiteral("dos"));
    QCOMPARE(inLine.pageCount(), 2);
    inLine.setSelStart(3);
    inLine.setSelLength(1);
    // Replacing the one selected character with nothing removes the feed.
    inLine.setSelText(QString());
    QCOMPARE(inLine.pageCount(), 1);
}

void TstTxDocument::stickyFormat()
{
    TxDocument doc;
    // From here a format set with nothing selected stays in force for the text typed next, as the
    // checks below rely on.
    doc.setFormatSelection(true);
    doc.setFontBold(-1); // VB's True
    doc.setFontSize(8);
    doc.setSelText(QStringLiteral("Título\r\n"));
    doc.setSelStart(doc.textLength());
    doc.setSelLength(0);
    doc.setSelText(QStringLiteral("sigue"));
    doc.setFontBold(0);
    doc.setSelText(QStringLiteral("fino"));

    // Positions are counted as in text(); a cursor reads the format of the character before it, so
    // the cursor goes one past the position asked for.
    auto formatAt = [&](int position) {
        QTextCursor c(doc.activeDocument()->firstBlock());
        c.setPosition(position + 1);
        return c.charFormat();
    };
    QCOMPARE(formatAt(0).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(0).fontPointSize(), 8.0);
    // "Título" and its break take positions 0 to 6, so 7 is the first letter of "sigue".
    QCOMPARE(formatAt(7).fontWeight(), int(QFont::Bold)); // "sigue": still in force after moving
    QCOMPARE(formatAt(7).fontPointSize(), 8.0);
    // "sigue" takes 7 to 11, so 12 is the first letter of "fino", typed after bold was turned off;
    // the size of 8 still holds.
    QCOMPARE(formatAt(12).fontWeight(), int(QFont::Normal));
    QCOMPARE(formatAt(12).fontPointSize(), 8.0);
    QCOMPARE(doc.fontBold(), 0);

    // With a selection the format goes onto it.
    doc.setSelStart(0);
    // The first six characters are "Título"; the italic goes only there, and position 8 in "sigue"
    // stays upright.
    doc.setSelLength(6);
    doc.setFontItalic(true);
    QVERIFY(formatAt(2).fontItalic());
    QVERIFY(!formatAt(8).fontItalic());
}

void TstTxDocument::alignment_data()
{
    QTest::addColumn<Tx::Alignment>("value");
    QTest::addColumn<int>("qt");
    QTest::newRow("left") << Tx::AlignLeft << int(Qt::AlignLeft);
    QTest::newRow("right") << Tx::AlignRight << int(Qt::AlignRight);
    QTest::newRow("centred") << Tx::AlignCenter << int(Qt::AlignHCenter);
    QTest::newRow("justified") << Tx::AlignJustify << int(Qt::AlignJustify);
}

void TstTxDocument::alignment()
{
    QFETCH(Tx::Alignment, value);
    QFETCH(int, qt);
    TxDocument doc;
    doc.setAlignment(value);
    doc.setSelText(QStringLiteral("uno\r\ndos")); // the new paragraph keeps the alignment
    QCOMPARE(doc.alignment(), value);
    // Only the flag the row names is compared, since Qt's alignment may carry other bits with it.
    QCOMPARE(int(doc.activeDocument()->begin().blockFormat().alignment() & qt), qt);
    // 7 is none of Tx::Alignment's values.
    doc.setAlignment(Tx::Alignment(7)); // out of range: nothing changes
    QCOMPARE(doc.alignment(), value);
}

void TstTxDocument::colours()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("rojo azul"));
    doc.setSelStart(0);
    doc.setSelLength(4);
    doc.setForeColor(0x0000FF); // red as 0x00BBGGRR
    QCOMPARE(doc.foreColor(), 0x0000FF);
    QTextCursor probe(doc.activeDocument()->firstBlock());
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::red));
    // A length of -1 runs the selection to the end of the text, over red and black text.
    doc.setSelLength(-1); // red and black together
    QCOMPARE(doc.foreColor(), -1);
    doc.setSelStart(5);
    doc.setSelLength(4);
    // Text with no background of its own reads as white.
    QCOMPARE(doc.textBackColor(), 0xFFFFFF);
    doc.setTextBackColor(0xFF0000);
    QCOMPARE(doc.textBackColor(), 0xFF0000);
}

void TstTxDocument::selectionClamps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantLength");
    // The text is "hola", a break, "mundo" and "!": 11 characters, the end position being 11.
    QTest::newRow("inside") << 1 << 2 << 1 << 2;
    QTest::newRow("zero collapses") << 3 << 0 << 3 << 0;
    // From 2 to the end is 9 characters.
    QTest::newRow("minus one to the end") << 2 << -1 << 2 << 9;
    // From 8 only 3 characters are left.
    QTest::newRow("too long ends at the end") << 8 << 300000 << 8 << 3;
    // A start past the end falls back to the end, and the length to 0.
    QTest::newRow("start past the end") << 99 << 5 << 11 << 0;
    QTest::newRow("negative start") << -4 << 1 << 0 << 1;
}

void TstTxDocument::selectionClamps()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("hola\r\nmundo"));
    QCOMPARE(doc.textLength(), 10 + 0); // "hola" + break + "mundo" is 10, end position 10
    // The caret is after "mundo", so "!" goes at the end.
    doc.setSelText(QStringLiteral("!"));
    QFETCH(int, start);
    QFETCH(int, length);
    doc.setSelStart(start);
    doc.setSelLength(length);
    QTEST(doc.selStart(), "wantStart");
    QTEST(doc.selLength(), "wantLength");
}

void TstTxDocument::tableIds()
{
    TxDocument doc;
    // The fourth argument names the table; a given id is kept as it is.
    QCOMPARE(doc.tables().insert(1, 2, -1, 10), 10);
    doc.setSelStart(doc.textLength());
    // Ids the document picks start at 1000 whatever smaller ids exist, and go up by one.
    QCOMPARE(doc.tables().insert(2, 2), 1000);
    doc.setSelStart(doc.textLength());
    QCOMPARE(doc.tables().insert(1, 1), 1001);
    QCOMPARE(doc.tables().find(10)->format().intProperty(TxProp::TableId), 10);
    QCOMPARE(doc.tables().rows(1000), 2);
    // An id no table carries reads as zero rows.
    QCOMPARE(doc.tables().rows(77), 0);
    // A table of no rows is refused with id 0, and so is one of 64 columns.
    QCOMPARE(doc.tables().insert(0, 2), 0);
    QCOMPARE(doc.tables().insert(1, 64), 0);
}

namespace {
// The frames of a document as Qt files them: each with its depth, its span and, for a table, its
// rows and columns, in the order of the tree.
QStringList frameTree(QTextFrame *frame, int depth = 0)
{
    // One line per frame, the root included; a frame that is no table shows 0x0.
    QStringList out;
    const auto *table = qobject_cast<QTextTable *>(frame);
    out << QStringLiteral("%1 %2-%3 %4x%5")
               .arg(depth)
               .arg(frame->firstPosition())
               .arg(frame->lastPosition())
               .arg(table ? table->rows() : 0)
               .arg(table ? table->columns() : 0);
    for (QTextFrame *child : frame->childFrames()) {
        // A child that names another parent adds a line no correct tree has, so any comparison
        // with it fails.
        if (child->parentFrame() != frame)
            out << QStringLiteral("wrong parent");
        out << frameTree(child, depth + 1);
    }
    return out;
}

// The same tree, as Qt files it from scratch when it copies the document.
QStringList frameTreeFromScratch(const QTextDocument *doc)
{
    // The clone is built from the text alone, so its tree is the one Qt would make; the unique_ptr
    // frees it on return.
    std::unique_ptr<QTextDocument> copy(doc->clone());
    return frameTree(copy->rootFrame());
}

// "uno", a 2x2 table, "tres", a 1x2 table with another inside its second cell, "cuatro".
struct Tablas
{
    // The fixture's document and the ids of its two outer tables.
    TxDocument doc;
    int primera = 0;
    int segunda = 0;
    Tablas()
    {
        doc.setSelText(QStringLiteral("uno\r\n"));
        // The third argument is the position: the end of the text, after "uno" and its break.
        primera = doc.tables().insert(2, 2, doc.textLength());
        doc.setSelStart(doc.textLength());
        doc.setSelText(QStringLiteral("tres\r\n"));
        segunda = doc.tables().insert(1, 2, doc.textLength());
        // Inserted at cell (1,2) of the second table, one taken off cellStart to turn it into a
        // caret position; this is the inner table.
        doc.tables().insert(1, 1, doc.tables().cellStart(segunda, 1, 2) - 1);
        doc.setSelStart(doc.textLength());
        doc.setSelText(QStringLiteral("cuatro"));
    }
};
} // namespace

void TstTxDocument::newTableFiledInPlace_data()
{
    QTest::addColumn<int>("lugar"); // see below
    QTest::addColumn<int>("largo"); // of the selection the table replaces
    // lugar picks one of the positions listed in the test below.
    QTest::newRow("al principio") << 0 << 0;
    QTest::newRow("entre las tablas") << 1 << 0;
    QTest::newRow("en una celda") << 2 << 0;
    QTest::newRow("en la tabla de dentro") << 3 << 0;
    QTest::newRow("al final") << 4 << 0;
    // A length of -1 selects from the start to the end, over both tables.
    QTest::newRow("sobre una selección con tablas") << 0 << -1;
}

// A new table goes where Qt's own walk over the text puts it, at the head, between tables, in a
// cell, in a table inside a cell and at the end; in place of a selection that took tables away
// too. Typing in it, undoing it and redoing it keep the tree right.
void TstTxDocument::newTableFiledInPlace()
{
    QFETCH(int, lugar);
    QFETCH(int, largo);
    Tablas t;
    // The inner table is the second table's first child frame.
    QTextFrame *dentro = t.doc.tables().find(t.segunda)->childFrames().value(0);
    QVERIFY(qobject_cast<QTextTable *>(dentro));
    // In order: the head of the text, just before the second table, the start of cell (2,1) of the
    // first table, the start of the inner table and the end.
    const int posiciones[] = {0, t.doc.tables().find(t.segunda)->firstPosition() - 1,
        t.doc.tables().cellStart(t.primera, 2, 1) - 1, dentro->firstPosition(), t.doc.textLength()};
    t.doc.setSelStart(posiciones[lugar]);
    if (largo < 0)
        t.doc.setSelLength(t.doc.textLength());
    const int id = t.doc.tables().insert(3, 3);
    QVERIFY(id > 0);
    const QTextDocument *body = t.doc.part(TxDocument::Body);
    const QStringList tree = frameTree(body->rootFrame());
    QCOMPARE(tree, frameTreeFromScratch(body));
    // The expected depth is lugar itself for a cell of the first table (2) and for the inner table
    // (3), and 1 elsewhere, right under the root.
    QVERIFY(tree.contains(QStringLiteral("%1 %2-%3 3x3")
                              .arg(lugar == 2 || lugar == 3 ? lugar : 1)
                              .arg(t.doc.tables().find(id)->firstPosition())
                              .arg(t.doc.tables().find(id)->lastPosition())));
    t.doc.setSelStart(t.doc.tables().cellStart(id, 2, 2) - 1);
    t.doc.setSelText(QStringLiteral("centro"));
    QCOMPARE(t.doc.tables().cellText(id, 2, 2), QStringLiteral("centro"));
    QCOMPARE(frameTree(body->rootFrame()), frameTreeFromScratch(body));
    // Two undos: the first takes back "centro", the second the table.
    t.doc.undo();
    t.doc.undo();
    QVERIFY(!t.doc.tables().find(id));
    QCOMPARE(frameTree(body->rootFrame()), frameTreeFromScratch(body));
    t.doc.redo();
    QVERIFY(t.doc.tables().find(id));
    QCOMPARE(frameTree(body->rootFrame()), frameTreeFromScratch(body));
}

void TstTxDocument::undoFilesTablesInPlace_data()
{
    using Edicion = std::function<void(Tablas &)>;
    QTest::addColumn<Edicion>("edicion");
    // Each row is an edit made on a fresh Tablas fixture.
    QTest::newRow("tabla con otra dentro borrada") << Edicion([](Tablas &t) {
        const QTextTable *segunda = t.doc.tables().find(t.segunda);
        t.doc.setSelStart(segunda->firstPosition() - 5);
        // The selection spans a few characters either side of the second table, so clearing it
        // takes that table and the one inside it.
        t.doc.setSelLength(segunda->lastPosition() + 3 - (segunda->firstPosition() - 5));
        t.doc.setSelText(QString());
    });
    QTest::newRow("todo borrado") << Edicion([](Tablas &t) {
        t.doc.setSelStart(0);
        t.doc.setSelLength(t.doc.textLength());
        t.doc.setSelText(QString());
    });
    QTest::newRow("filas añadidas") << Edicion([](Tablas &t) {
        t.doc.setSelStart(t.doc.tables().cellStart(t.primera, 1, 1) - 1);
        // Two rows go in after the first row of the first table.
        t.doc.tables().insertLines(Tx::InsertAfter, 2);
    });
    QTest::newRow("primera fila borrada") << Edicion([](Tablas &t) {
        t.doc.setSelStart(t.doc.tables().cellStart(t.primera, 1, 2) - 1);
        // The caret in row 1, so the first row goes.
        t.doc.tables().deleteLines();
    });
    QTest::newRow("columna borrada") << Edicion([](Tablas &t) {
        t.doc.setSelStart(t.doc.tables().cellStart(t.segunda, 1, 1) - 1);
        // The caret in column 1 of the second table, so that column goes.
        t.doc.tables().deleteColumn();
    });
    QTest::newRow("tablas pegadas") << Edicion([](Tablas &t) {
        // Position 4 is right after "uno" and its break.
        t.doc.setSelStart(4);
        // Rows of two cells and of one, pasted at the caret as with the report fragment.
        QVERIFY(t.doc.loadFromMemory(
            "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
            "\\trowd\\cellx2000\\pard\\intbl c\\cell\\row\\pard\\par}",
            TxCodecs::Rtf, true));
    });
}

// Undone and redone, a table that comes back goes where Qt's own walk over the text puts it, and
// one that goes leaves the tree, whatever the edit: the tree stays right after each step.
void TstTxDocument::undoFilesTablesInPlace()
{
    QFETCH(std::function<void(Tablas &)>, edicion);
    Tablas t;
    const QTextDocument *body = t.doc.part(TxDocument::Body);
    const QStringList antes = frameTree(body->rootFrame());
    edicion(t);
    // A failed QVERIFY inside the edit returns only from the edit, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    const QStringList despues = frameTree(body->rootFrame());
    QCOMPARE(despues, frameTreeFromScratch(body));
    // Each edit must change the tree, or the undo steps below would prove nothing.
    QVERIFY(despues != antes);
    // Undo, redo, undo: after each step the tree must match both Qt's own and the one it had
    // before or after the edit.
    for (const bool deshacer : {true, false, true}) {
        deshacer ? t.doc.undo() : t.doc.redo();
        const QStringList arbol = frameTree(body->rootFrame());
        QCOMPARE(arbol, frameTreeFromScratch(body));
        QCOMPARE(arbol, deshacer ? antes : despues);
    }
}

// Ctrl+Z with nothing to undo, or Ctrl+Y with nothing to redo, tells no change of the text: a
// change lets the page count of a long document go and begins it again.
void TstTxDocument::nothingToUndoChangesNothing()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("Obra de la calle Mayor"));
    const QTextDocument *body = doc.part(TxDocument::Body);
    QSignalSpy changed(body, &QTextDocument::contentsChanged);
    // Nothing has been undone yet, so nothing is there to redo.
    doc.redo();
    QCOMPARE(changed.count(), 0);
    doc.undo();
    // Undoing the typed text is a change, signalled once.
    QCOMPARE(changed.count(), 1);
    doc.undo();
    doc.redo();
    doc.redo();
    // Of undo with nothing left, redo and redo with nothing left, only the redo in the middle
    // changes the text.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(doc.text(), QStringLiteral("Obra de la calle Mayor"));
}

// Fragments inserted inside an edit the caller keeps open, and after it, name their tables in
// document order without a repeat; an undone insert frees its id again.
void TstTxDocument::fragmentTableIds()
{
    const QByteArray fragment
        = "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\\pard\\par}";
    TxDocument doc;
    {
        // An edit block held open on the document's own cursor around three inserts.
        QTextCursor group(doc.textCursor());
        group.beginEditBlock();
        for (int i = 0; i < 3; ++i)
            QVERIFY2(doc.loadFromMemory(fragment, TxCodecs::Rtf, true), qPrintable(doc.lastErrorMessage()));
        group.endEditBlock();
    }
    QVERIFY(doc.loadFromMemory(fragment, TxCodecs::Rtf, true));
    QList<int> ids;
    for (QTextFrame *f : doc.activeDocument()->rootFrame()->childFrames())
        ids << f->format().intProperty(TxProp::TableId);
    // The three inserted inside the open edit and the one after it are numbered in order, none
    // twice.
    QCOMPARE(ids, QList<int>({1000, 1001, 1002, 1003}));
    // Undo takes back the last insert, so its id 1003 is free and the next insert gets it again.
    doc.undo();
    QVERIFY(doc.loadFromMemory(fragment, TxCodecs::Rtf, true));
    QCOMPARE(
        doc.activeDocument()->rootFrame()->childFrames().last()->format().intProperty(TxProp::TableId), 1003);
}

// A new table's id stays above every table of the parts, however the others came or went: text
// brought in around the document's own calls, a table removed, a removal undone, a header's table.
namespace {
// A body with a named table, an unnamed one holding another and one more after some text; a header
// with an unnamed table; in another font than the control's.
std::unique_ptr<TxContent> contentToTakeIn()
{
    // Built straight on the content's parts, with no TxDocument to number anything.
    auto content = std::make_unique<TxContent>();
    QTextTableFormat named;
    // Only this table is named; the others carry no id.
    named.setProperty(TxProp::TableId, 1500);
    QTextCursor body(content->body.get());
    body.insertTable(1, 1, named);
    body.movePosition(QTextCursor::End);
    QTextTable *outer = body.insertTable(1, 2, QTextTableFormat());
    // A table inside the second cell of the outer one.
    outer->cellAt(0, 1).firstCursorPosition().insertTable(1, 1, QTextTableFormat());
    body.movePosition(QTextCursor::End);
    body.insertText(QStringLiteral("texto"));
    body.insertTable(2, 2, QTextTableFormat());
    QTextCursor(content->header.get()).insertTable(1, 1, QTextTableFormat());
    // A field in each part, the header's with the higher id.
    for (auto [part, id] : {std::pair {content->body.get(), 77}, std::pair {content->header.get(), 90}}) {
        QTextCharFormat field;
        field.setProperty(TxProp::FieldId, id);
        field.setProperty(TxProp::FieldKind, Tx::FieldPlain);
        QTextCursor end(part);
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("campo"), field);
    }
    // Both parts set in Courier 13, which is not the font taking them in must leave.
    for (QTextDocument *part : {content->body.get(), content->header.get()})
        part->setDefaultFont(QFont(QStringLiteral("Courier"), 13));
    return content;
}

// Each part's table ids, outer tables before those they hold, and its default font.
QStringList idsAndFont(const TxDocument &doc)
{
    QStringList out;
    for (TxDocument::Part kind : TxDocument::Parts) {
        QStringList ids;
        // A std::function so that the lambda can call itself for frames inside frames.
        std::function<void(QTextFrame *)> walk = [&](QTextFrame *frame) {
            for (QTextFrame *child : frame->childFrames()) {
                // A table's id is listed before those of the tables it holds, as the walk goes
                // down into each frame after naming it.
                if (qobject_cast<QTextTable *>(child))
                    ids << QString::number(child->format().intProperty(TxProp::TableId));
                walk(child);
            }
        };
        walk(doc.part(kind)->rootFrame());
        // One line per part: its ids joined by commas, then its default font's family.
        out << ids.join(QLatin1Char(',')) + QLatin1Char(' ') + doc.part(kind)->defaultFont().family();
    }
    return out;
}
} // namespace

// A content made ready on the thread that read it is taken in as one taken in as it came: the
// same table ids, the control's font, and new fields numbered past those it has.
void TstTxDocument::contentPreparedElsewhere()
{
    TxDocument asItCame;
    asItCame.adoptContent(std::move(*contentToTakeIn()));
    const QStringList want = idsAndFont(asItCame);
    // The named table keeps 1500 and the others follow it in document order, outer before inner;
    // the fonts are replaced by Arial.
    QCOMPARE(want.first(), QStringLiteral("1500,1501,1502,1503 Arial"));
    // The header's table is numbered after the body's.
    QCOMPARE(want.at(1), QStringLiteral("1504 Arial"));

    std::unique_ptr<TxContent> prepared;
    QThread *here = QThread::currentThread();
    // QThread::create runs the lambda on the new thread, so the content is built and made ready
    // there and then handed to the test's thread before the thread ends.
    std::unique_ptr<QThread> reader(QThread::create([&prepared, here] {
        prepared = contentToTakeIn();
        TxDocument::prepareContent(*prepared);
        prepared->moveToThread(here);
    }));
    reader->start();
    // wait returns only once the thread is over, so prepared is set by then; ten seconds at most.
    QVERIFY(reader->wait(10000));
    // prepareContent marks the content as made ready.
    QVERIFY(prepared->partsPrepared);
    // The body's layout was made there, at a null page size, and is the one the document keeps:
    // a layout made anew on this thread would go over every paragraph of a long body.
    const auto layoutOf = [](const QTextDocument *doc) {
        // The layout is looked for among the document's direct QObject children.
        return doc->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly);
    };
    // The QPointer goes null if that layout is deleted, so a layout made anew would not match
    // below.
    QPointer<QAbstractTextDocumentLayout> made = layoutOf(prepared->body.get());
    QVERIFY(made);
    QVERIFY(prepared->body->pageSize().isNull());
    TxDocument taken;
    taken.adoptContent(std::move(*prepared));
    // Taking in the content keeps the layout made on the other thread.
    QCOMPARE(layoutOf(taken.part(TxDocument::Body)), made.data());
    QCOMPARE(idsAndFont(taken), want);
    QCOMPARE(asItCame.fields().insert(QStringLiteral("nuevo")), 91);
    // Both ways give the next field 91, one past the header's 90.
    QCOMPARE(taken.fields().insert(QStringLiteral("nuevo")), 91);
}

void TstTxDocument::tableIdsAfterTextCameAndWent_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("wantId");
    // A table of 5000 put in through Qt must push the next id past it.
    QTest::newRow("table brought in by Qt itself") << "brought" << 5001;
    // With 1001 gone the highest left is 1000, so 1001 is given again.
    QTest::newRow("last table removed") << "removed" << 1001;
    // The undo brings 1001 back, so the next is 1002.
    QTest::newRow("removal undone") << "undone" << 1002;
    // A header's table counts too: 3000 there gives 3001 in the body.
    QTest::newRow("table in the header") << "header" << 3001;
}

void TstTxDocument::tableIdsAfterTextCameAndWent()
{
    QFETCH(QString, road);
    TxDocument doc;
    QCOMPARE(doc.tables().insert(1, 1), 1000);
    doc.setSelStart(doc.textLength());
    QCOMPARE(doc.tables().insert(1, 1), 1001);
    auto tableWithId = [](int id) {
        QTextTableFormat f;
        f.setProperty(TxProp::TableId, id);
        return f;
    };
    if (road == "brought") {
        // As a text item's own drop or paste brings a table of another document's.
        QTextCursor end(doc.partForView(doc.activePart()));
        end.movePosition(QTextCursor::End);
        end.insertTable(1, 1, tableWithId(5000));
    } else if (road == "removed" || road == "undone") {
        const QTextTable *last = doc.tables().find(1001);
        QTextCursor c(doc.activeDocument()->firstBlock());
        // From just before the table to just after it, set as the document's cursor and then
        // cleared.
        c.setPosition(last->firstPosition() - 1);
        c.setPosition(last->lastPosition() + 1, QTextCursor::KeepAnchor);
        doc.setTextCursor(c);
        doc.setSelText(QString());
        QVERIFY(!doc.tables().find(1001));
        if (road == "undone") {
            doc.undo();
            QVERIFY(doc.tables().find(1001));
        }
    } else {
        // A table named 3000 goes into the header, again straight through Qt.
        QTextCursor(doc.partForView(TxDocument::Header)).insertTable(1, 1, tableWithId(3000));
    }
    doc.setSelStart(doc.textLength());
    QTEST(doc.tables().insert(1, 1), "wantId");
}

void TstTxDocument::columnWidthsInTwips()
{
    TxDocument doc;
    const int id = doc.tables().insert(1, 2, -1, 10);
    // The page width less margins of 1134 on each side and 100 more, in twips, as
    // defaultPageHeader works it out: 9538.
    const double w = 11906 - 1134 - 1134 - 100;
    // Row 0 addresses the whole column; columns count from 1.
    doc.tables().setCellAttribute(id, 0, 1, Tx::CellWidth, 0.85 * w);
    doc.tables().setCellAttribute(id, 0, 2, Tx::CellWidth, 0.15 * w);
    const QList<QTextLength> widths = doc.tables().find(id)->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths.at(0).type(), QTextLength::FixedLength);
    QCOMPARE(widths.at(0).rawValue(), 0.85 * w / 15.0); // format units are twips / 15
    QCOMPARE(doc.tables().cellAttribute(id, 0, 1, Tx::CellWidth), 0.85 * w);
    QCOMPARE(doc.tables().cellAttribute(id, 0, 2, Tx::CellWidth), 0.15 * w);
    // Laid out, the first column really is 85 % of the width in twips.
    const QTextTable *t = doc.tables().find(id);
    // Each cell's first paragraph gives its left edge, so the gap between the two is the first
    // column's width; the layout measures in twips here, as the comparison with 0.85 of w shows,
    // within 60 twips.
    const QRectF c1 = doc.activeDocument()->documentLayout()->blockBoundingRect(
        doc.activeDocument()->findBlock(t->cellAt(0, 0).firstPosition()));
    const QRectF c2 = doc.activeDocument()->documentLayout()->blockBoundingRect(
        doc.activeDocument()->findBlock(t->cellAt(0, 1).firstPosition()));
    QVERIFY2(
        qAbs((c2.left() - c1.left()) - 0.85 * w) < 60, qPrintable(QString::number(c2.left() - c1.left())));

    // Row 0 and column 0 reach every cell: cell (1,1) reads the padding back.
    doc.tables().setCellAttribute(id, 0, 0, Tx::CellTopPadding, 50);
    QCOMPARE(doc.tables().cellAttribute(id, 1, 1, Tx::CellTopPadding), 50.0);
    // Qt counts from 0, so its cell (0,1) is the control's (1,2); the format holds the padding in
    // twips divided by 15.
    QCOMPARE(doc.tables().find(id)->cellAt(0, 1).format().toTableCellFormat().topPadding(), 50 / 15.0);
}

void TstTxDocument::rowAndColumnEditing()
{
    TxDocument doc;
    const int id = abTable(doc);
    doc.setSelStart(doc.tables().cellStart(id, 1, 2) - 1);
    // A column goes in before column 2, so the old second column, "r0c1", becomes the third.
    doc.tables().insertColumn(Tx::InsertBefore);
    QCOMPARE(doc.tables().columns(id), 4);
    QCOMPARE(doc.tables().cellText(id, 1, 3), QStringLiteral("r0c1"));
    // Two rows go in after row 1, so the old second row is now row 4.
    doc.tables().insertLines(Tx::InsertAfter, 2);
    QCOMPARE(doc.tables().rows(id), 4);
    QCOMPARE(doc.tables().cellText(id, 4, 1), QStringLiteral("r1c0"));
    doc.setSelStart(doc.tables().cellStart(id, 1, 1) - 1);
    // The caret in column 1: the original first column goes, leaving the empty inserted column
    // first.
    doc.tables().deleteColumn();
    QCOMPARE(doc.tables().columns(id), 3);
    QCOMPARE(doc.tables().cellText(id, 1, 1), QString());
    QCOMPARE(doc.tables().cellText(id, 1, 2), QStringLiteral("r0c1"));
    // A selection that ends right after a cell's end mark touches that row only.
    doc.setSelStart(doc.tables().cellStart(id, 2, 1) - 1);
    doc.setSelLength(doc.tables().cellStart(id, 3, 3) + doc.tables().cellLength(id, 3, 3) - doc.selStart());
    // Only rows 2 and 3 are touched, the two inserted rows, leaving the original rows as rows 1
    // and 2.
    doc.tables().deleteLines();
    QCOMPARE(doc.tables().rows(id), 2);
    QCOMPARE(doc.tables().cellText(id, 2, 2), QStringLiteral("r1c1"));
}

void TstTxDocument::deleteLinesOfWholeTableRemovesIt()
{
    TxDocument doc;
    const int id = abTable(doc);
    const int rows = doc.tables().rows(id);
    const int columns = doc.tables().columns(id);
    doc.setSelStart(doc.tables().cellStart(id, 1, 1) - 1);
    // From the first cell to one past the last cell's text: every row of the table.
    doc.setSelLength(doc.tables().cellStart(id, rows, columns) + doc.tables().cellLength(id, rows, columns)
        - doc.selStart());
    QVERIFY(doc.tables().canDeleteLines());
    doc.tables().deleteLines();
    QVERIFY(!doc.tables().find(id));
    // Removing every row removes the table, leaving the text before it.
    QVERIFY(doc.text().startsWith(QLatin1String("ab")));
    QVERIFY(doc.canUndo());
    doc.undo();
    QVERIFY(doc.tables().find(id));
}

// The editor's default header, call for call.
void TstTxDocument::defaultPageHeader()
{
    TxDocument doc;
    // Counts the activations of a header or footer part, with their arguments.
    QSignalSpy activated(&doc, &TxDocument::headerFooterActivated);
    doc.setFormatSelection(true);
    doc.setAlignment(Tx::AlignLeft);
    doc.setPageWidth(11906);
    doc.setPageHeight(16837);
    if (doc.headerFooterKinds() == 0)
        doc.setHeaderFooterKinds(15);
    doc.setHeaderFooterMode(Tx::HfModeEdit);
    doc.activateHeaderFooter(Tx::HfHeader);
    doc.selectHeaderFooter(Tx::HfHeader);
    doc.setFormatSelection(true);
    doc.setFontBold(1);
    doc.setFontSize(8);
    // The width between the margins less 100, in twips.
    const int w = doc.pageWidth() - doc.pageMarginL() - doc.pageMarginR() - 100;
    doc.tables().setGridLines(true);
    const int id = 10;
    QCOMPARE(doc.tables().insert(1, 2, -1, id), id);
    // Row 0 and column 0 set each attribute on every cell.
    for (auto [attr, value] : {std::pair {Tx::CellBorderWidth, 10}, {Tx::CellLeftPadding, 0},
             {Tx::CellRightPadding, 0}, {Tx::CellTopPadding, 50}, {Tx::CellBottomPadding, 50}})
        doc.tables().setCellAttribute(id, 0, 0, attr, value);
    doc.tables().setCellAttribute(id, 0, 1, Tx::CellWidth, 0.85 * w);
    doc.tables().setCellAttribute(id, 0, 2, Tx::CellWidth, 0.15 * w);
    doc.tables().setCellText(id, 1, 1, QString());
    doc.tables().setCellText(id, 1, 2, QString());
    // Selects the text of cell (1,2), for the field to take its place.
    doc.setSelStart(doc.tables().cellStart(id, 1, 2) - 1);
    doc.setSelLength(doc.tables().cellLength(id, 1, 2));
    doc.fields().insert(QString());
    const int f = doc.fields().current();
    QVERIFY(f > 0);
    doc.fields().setKind(f, Tx::FieldPageNumber);
    // The right alignment goes onto the field's paragraph in that cell.
    doc.setAlignment(Tx::AlignRight);
    doc.setSelStart(doc.text().size());
    doc.setSelLength(0);
    doc.setFontSize(10);
    doc.activateHeaderFooter(Tx::HfBody);
    doc.selectHeaderFooter(Tx::HfNone);

    // Only the header's activation is signalled, carrying 1; going back to the body adds none.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QCOMPARE(doc.activePart(), TxDocument::Body);
    QCOMPARE(doc.fontSize(), 10.0); // the body has its own caret format
    const QTextTable *t = doc.tables().find(id);
    QVERIFY(t);
    // The table went into the header, the part that was active when it was made.
    QCOMPARE(t->document(), doc.part(TxDocument::Header));
    QCOMPARE(doc.fields().kind(f), Tx::FieldPageNumber);
    QCOMPARE(doc.fields().text(f), QString());
    const QTextTableCell right = t->cellAt(0, 1);
    const QTextBlock block = doc.part(TxDocument::Header)->findBlock(right.firstPosition());
    QVERIFY(block.blockFormat().alignment() & Qt::AlignRight);
    QTextCursor probe(doc.part(TxDocument::Header)->firstBlock());
    // One past the cell's first position reads the format of its first character, the field's.
    probe.setPosition(right.firstPosition() + 1);
    QCOMPARE(probe.charFormat().intProperty(TxProp::FieldId), f);
    QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(probe.charFormat().fontPointSize(), 8.0);
    QCOMPARE(doc.text(), QString()); // nothing went into the body
}

void TstTxDocument::fieldKindAndText()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("Fecha: "));
    const int f = doc.fields().insert(QStringLiteral("hoy"));
    // The new field is the current one while the caret is right after it.
    QCOMPARE(doc.fields().current(), f);
    doc.setSelText(QStringLiteral(" fin"));
    QCOMPARE(doc.fields().current(), 0); // typing after a field does not extend it
    QCOMPARE(doc.fields().text(f), QStringLiteral("hoy"));
    // The field's text changes in place, between the text before and after it.
    doc.fields().setText(f, QStringLiteral("mañana"));
    QCOMPARE(doc.text(), QStringLiteral("Fecha: mañana fin"));
    const int g = doc.fields().insert(QString());
    QVERIFY(g != f);
    QCOMPARE(doc.fields().kind(g), Tx::FieldPlain);
    doc.fields().setKind(g, Tx::FieldPageNumber);
    QCOMPARE(doc.fields().kind(g), Tx::FieldPageNumber);
    QCOMPARE(doc.fields().kind(f), Tx::FieldPlain);
    // An id no field carries reads as a plain field.
    QCOMPARE(doc.fields().kind(12345), Tx::FieldPlain);
}

void TstTxDocument::headerFooterActivation()
{
    TxDocument doc;
    QSignalSpy activated(&doc, &TxDocument::headerFooterActivated);
    QSignalSpy deactivated(&doc, &TxDocument::headerFooterDeactivated);
    doc.activateHeaderFooter(Tx::HfHeader); // no header yet: nothing to edit
    QCOMPARE(doc.activePart(), TxDocument::Body);
    doc.setHeaderFooterKinds(15);
    // Once header and footer kinds are set, the header can be activated.
    doc.activateHeaderFooter(Tx::HfHeader);
    doc.setSelText(QStringLiteral("cabecera"));
    doc.activateHeaderFooter(Tx::HfFooter);
    doc.setSelText(QStringLiteral("pie"));
    doc.activateHeaderFooter(Tx::HfFirstFooter); // the first-page footer, from the footer
    QCOMPARE(doc.activePart(), TxDocument::FirstFooter);
    doc.activateHeaderFooter(Tx::HfBody);
    QCOMPARE(doc.text(), QString());
    QCOMPARE(doc.part(TxDocument::Header)->toPlainText(), QStringLiteral("cabecera"));
    QCOMPARE(doc.part(TxDocument::Footer)->toPlainText(), QStringLiteral("pie"));
    // Header, footer and first-page footer each signal an activation; the second, the footer's,
    // carries 4.
    QCOMPARE(activated.count(), 3);
    QCOMPARE(activated.at(1).at(0).toInt(), 4);
    // Each move to another part, the last one to the body included, signals the one before as
    // deactivated.
    QCOMPARE(deactivated.count(), 3);
    doc.setHeaderFooterPosition(Tx::HfHeader, 400);
    doc.setHeaderFooterPosition(Tx::HfFooter, 300);
    QCOMPARE(doc.headerFooterPosition(Tx::HfHeader), 400);
    QCOMPARE(doc.headerFooterPosition(Tx::HfFooter), 300);
}

void TstTxDocument::droppingKindsClearsParts()
{
    TxDocument doc;
    doc.setHeaderFooterKinds(15);
    doc.activateHeaderFooter(Tx::HfHeader);
    doc.activateHeaderFooter(Tx::HfFirstFooter);
    doc.setSelText(QStringLiteral("primera"));
    // Fewer kinds send the caret back to the body and leave the dropped parts empty.
    doc.setHeaderFooterKinds(5);
    QCOMPARE(doc.activePart(), TxDocument::Body);
    QVERIFY(doc.part(TxDocument::FirstHeader)->isEmpty());
}

void TstTxDocument::undoRedo()
{
    TxDocument doc;
    // canUndo reads as a number, 0 or 1.
    QCOMPARE(doc.canUndo(), 0);
    doc.setSelText(QStringLiteral("uno\r\ndos"));
    doc.setSelText(QStringLiteral(" tres"));
    QCOMPARE(doc.canUndo(), 1);
    doc.undo();
    QCOMPARE(doc.text(), QStringLiteral("uno\ndos")); // one SelText is one step
    QCOMPARE(doc.canRedo(), 1);
    doc.redo();
    QCOMPARE(doc.text(), QStringLiteral("uno\ndos tres"));
    // The header keeps its own history.
    doc.setHeaderFooterKinds(1);
    doc.activateHeaderFooter(Tx::HfHeader);
    QCOMPARE(doc.canUndo(), 0);
}

void TstTxDocument::lists_data()
{
    QTest::addColumn<Tx::ListType>("type");
    QTest::addColumn<int>("format"); // 0: the numbering format is left as it is
    QTest::addColumn<int>("style");
    QTest::newRow("bullets") << Tx::ListBullets << 0 << int(QTextListFormat::ListDisc);
    QTest::newRow("1, 2, 3") << Tx::ListNumbers << int(Tx::NumberDecimal)
                             << int(QTextListFormat::ListDecimal);
    QTest::newRow("a, b, c") << Tx::ListNumbers << int(Tx::NumberLowerAlpha)
                             << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("I, II, III") << Tx::ListNumbers << int(Tx::NumberUpperRoman)
                                << int(QTextListFormat::ListUpperRoman);
    QTest::newRow("i, ii, iii") << Tx::ListNumbers << int(Tx::NumberLowerRoman)
                                << int(QTextListFormat::ListLowerRoman);
}

void TstTxDocument::lists()
{
    QFETCH(Tx::ListType, type);
    QFETCH(int, format);
    TxDocument doc;
    doc.setSelText(QStringLiteral("uno\r\ndos\r\ntres"));
    doc.setSelStart(0);
    doc.setSelLength(-1);
    // The numbering format is set before the list is made, so the list comes out in that style.
    if (format)
        doc.paragraphs().setNumberingSetting(Tx::NumberingFormatIndex, format);
    // The list goes over all three selected paragraphs.
    doc.paragraphs().setListType(type);
    QCOMPARE(doc.paragraphs().listType(), type);
    const QTextList *list = doc.activeDocument()->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QTEST(int(list->format().style()), "style");
    // One level deeper, as the editor's command does it.
    doc.setSelStart(4);
    const bool bullets = type == Tx::ListBullets;
    const Tx::ListSettingIndex firstIx = bullets ? Tx::BulletFirstIndent : Tx::NumberingFirstIndent;
    const Tx::ListSettingIndex secondIx = bullets ? Tx::BulletSecondIndent : Tx::NumberingSecondIndent;
    auto get = [&](Tx::ListSettingIndex i) {
        return bullets ? doc.paragraphs().bulletSetting(i) : doc.paragraphs().numberingSetting(i);
    };
    auto set = [&](Tx::ListSettingIndex i, int v) {
        bullets ? doc.paragraphs().setBulletSetting(i, v) : doc.paragraphs().setNumberingSetting(i, v);
    };
    // The step between the two indents; moving both by it, then applying the list type again, puts
    // the paragraph one level deeper.
    const int step = get(secondIx) - get(firstIx);
    set(firstIx, get(firstIx) + step);
    set(secondIx, get(secondIx) + step);
    doc.paragraphs().setListType(doc.paragraphs().listType());
    // The left margin is expected to come out at twice the step.
    QCOMPARE(qRound(doc.textCursor().blockFormat().leftMargin()), 2 * step);
    doc.paragraphs().setListType(Tx::ListNone);
    QCOMPARE(doc.paragraphs().listType(), Tx::ListNone);
}

void TstTxDocument::frameStyleHalves()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("uno\r\ndos"));
    doc.setSelStart(0);
    doc.setSelLength(-1);
    doc.paragraphs().setFrameStyle(1 | 2 | 64);
    QCOMPARE(doc.paragraphs().frameStyle(), 1 | 2 | 64);
    doc.paragraphs().setFrameStyle(4 | 32 | (1 << 8));
    QCOMPARE(doc.paragraphs().frameStyle(), 2 | 4 | 32); // left off, top on, single replaces double
    doc.paragraphs().setFrameStyle(0); // nothing named: nothing changes
    QCOMPARE(doc.paragraphs().frameStyle(), 2 | 4 | 32);
    // Both paragraphs are still selected, so both get this line width and distance.
    doc.paragraphs().setFrameLineWidth(40);
    doc.paragraphs().setFrameDistance(100);
    doc.setSelStart(0);
    // The caret alone, at the start, so only the first paragraph gets 60.
    doc.paragraphs().setFrameLineWidth(60);
    doc.setSelLength(-1);
    QCOMPARE(doc.paragraphs().frameLineWidth(), -1); // the paragraphs differ
    // The distance is the same for both, so it reads back as is.
    QCOMPARE(doc.paragraphs().frameDistance(), 100);
}

void TstTxDocument::imageInsertAndScale()
{
    QTemporaryDir dir;
    // A small red image saved where the test can load it again.
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("img.png"));
    QVERIFY(image.save(file));
    TxDocument doc;
    doc.setSelText(QStringLiteral("x"));
    QVERIFY(doc.objects().insertAsChar(Tx::ObjectImage, file, -1, 50, 200, 0, 1));
    // The image counts as one character after "x".
    QCOMPARE(doc.textLength(), 2);
    // The caret is after the image, so no object is selected.
    QCOMPARE(doc.objects().selected(), 0);
    doc.setSelStart(1);
    doc.setSelLength(1);
    // Selecting the image's character selects the image.
    QCOMPARE(doc.objects().selected(), 1);
    QCOMPARE(doc.objects().scaleX(), 50);
    QCOMPARE(doc.objects().scaleY(), 200);
    doc.objects().setScaleX(150);
    QCOMPARE(doc.objects().scaleX(), 150);
    // Only a selected object has a save setting; "x" has none and refuses one.
    QVERIFY(doc.objects().saveSetting().has_value());
    doc.setSelStart(0);
    doc.setSelLength(1);
    QVERIFY(!doc.objects().saveSetting().has_value());
    QVERIFY(!doc.objects().setSaveSetting(1));
    QVERIFY(
        doc.objects().insertAsChar(Tx::ObjectOle, QString(), -1, 100, 100, 0, 0)); // kind 1: nothing happens
    QCOMPARE(doc.textLength(), 2);
    // A file that is not there is refused.
    QVERIFY(!doc.objects().insertAsChar(
        Tx::ObjectImage, dir.filePath(QStringLiteral("missing.png")), -1, 100, 100));
    QVERIFY(doc.objects().filters().contains(QLatin1String("*.png")));
}

void TstTxDocument::plainTextLoadFailureKeepsDocument()
{
    TxDocument doc;
    doc.setSelText(QStringLiteral("conservar"));
    QSignalSpy errors(&doc, &TxDocument::error);
    // A load that fails raises the error signal once and keeps the text.
    QVERIFY(!doc.load(QStringLiteral("/nonexistent/dir/x.txt"), 0, TxCodecs::Text, false));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(doc.text(), QStringLiteral("conservar"));
    QVERIFY(!doc.lastErrorMessage().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // The text saved here is read back into a second document, which signals the replaced content
    // once.
    QVERIFY(doc.save(path, 0, TxCodecs::Text));
    TxDocument other;
    QSignalSpy replaced(&other, &TxDocument::contentReplaced);
    QVERIFY(other.load(path, 0, TxCodecs::Text, false));
    QCOMPARE(other.text(), QStringLiteral("conservar"));
    QCOMPARE(replaced.count(), 1);
}

void TstTxDocument::copyAndPasteKeepFormat()
{
    TxDocument doc;
    doc.setFormatSelection(true);
    doc.setFontBold(1);
    doc.setSelText(QStringLiteral("negrita"));
    doc.setFontBold(0);
    doc.setSelText(QStringLiteral(" normal"));
    // Nothing is selected, so nothing can be copied.
    QVERIFY(!doc.canCopy());
    doc.setSelStart(0);
    doc.setSelLength(7);
    // "negrita" is selected.
    QVERIFY(doc.canCopy());
    doc.clipboardAction(Tx::ClipCopy);
    QVERIFY(doc.canPaste());
    doc.setSelStart(doc.textLength());
    doc.clipboardAction(Tx::ClipPaste);
    // The paste goes at the end, right after "normal".
    QVERIFY2(doc.text().startsWith(QLatin1String("negrita normalnegrita")), qPrintable(doc.text()));
    QTextCursor probe(doc.activeDocument()->firstBlock());
    // The pasted word starts at 14, so the cursor at 16 reads its second letter, which must be
    // bold.
    probe.setPosition(16);
    QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
    doc.setSelStart(0);
    doc.setSelLength(8);
    // The first eight characters, "negrita" and the space, go to the clipboard and out of the
    // text.
    doc.clipboardAction(Tx::ClipCut); // cut
    QVERIFY(doc.text().startsWith(QLatin1String("normal")));
    doc.setSelStart(0);
    doc.setSelLength(6);
    // "normal" goes without reaching the clipboard, leaving the pasted "negrita".
    doc.clipboardAction(Tx::ClipDelete); // delete
    QVERIFY(doc.text().startsWith(QLatin1String("negrita")));
}

void TstTxDocument::errorEventCarriesNumber()
{
    TxDocument doc;
    int seen = 0;
    // The handler keeps the number it gets and asks for the error to be cancelled.
    connect(&doc, &TxDocument::error, this, [&](int number, bool *cancel) {
        seen = number;
        *cancel = true;
    });
    doc.raiseError(TxDocument::ErrorPdfTooLong);
    // The handler received 321 for ErrorPdfTooLong.
    QCOMPARE(seen, 321);
}

QTEST_MAIN(TstTxDocument)
#include "tst_txdocument.moc"
