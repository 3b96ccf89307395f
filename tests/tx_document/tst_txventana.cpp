// The window over a long body: after every edit of the body, its undo and its redo, the window
// holds what the body holds over the window's range (text, character and paragraph formats,
// lists and tables), and a change reaches it by the cheapest road that keeps it so.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "tests/support/DocumentosLargos.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest>
#include <functional>

using Copy = TxVentana::Copy;
// QFETCH and QTest::addColumn need each data column's type registered as a metatype, so the edit
// lambdas can travel as table data.
Q_DECLARE_METATYPE(std::function<void(TxDocument &)>)
Q_DECLARE_METATYPE(TxVentana::Copy)

class TstTxVentana : public QObject
{
    Q_OBJECT

private slots:
    void windowFollowsTheBody_data();
    void windowFollowsTheBody();
    void elementsAreWholeParagraphsAndTables();
};

namespace {

// A format's object index points into its own document's list of objects, so window and body can
// tie the same list or table to different indexes; it is cleared so that only the real properties
// are compared.
QTextCharFormat withoutObject(QTextCharFormat f)
{
    f.clearProperty(QTextFormat::ObjectIndex);
    return f;
}

QTextBlockFormat withoutObject(QTextBlockFormat f)
{
    f.clearProperty(QTextFormat::ObjectIndex);
    return f;
}

// A paragraph's text as runs of one character format each, however Qt splits it into fragments.
QList<QPair<QString, QTextCharFormat>> runs(const QTextBlock &block)
{
    // Qt may split one run of equal formatting into several fragments depending on how it was
    // edited, so comparing raw fragments would fail for equal text.
    QList<QPair<QString, QTextCharFormat>> out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // Adjacent fragments with equal formats merge: fragments "ab" and "c" of one format come
        // out as the single run "abc".
        if (!out.isEmpty() && out.last().second == f.charFormat())
            out.last().first += f.text();
        else
            out.append({f.text(), f.charFormat()});
    }
    return out;
}

// Writes the range through the program's own RTF writer, so window and body are compared as the
// saved file would see them.
QByteArray rtfOf(QTextDocument *doc, int from, int to)
{
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QByteArray rtf;
    TxCodecs::saveSelection(c, TxCodecs::Rtf, &rtf);
    return rtf;
}

QString blockPlace(const QTextBlock &b) { return QStringLiteral("paragraph at %1").arg(b.position()); }

// The window against the body's range: every character, every paragraph with its formats, its
// list and its place in the list, every run of text with its format, every table cell with its
// format, and the RTF either writes.
void compare(const TxVentana &v)
{
    QTextDocument *w = v.document();
    QTextDocument *body = v.body();
    // characterCount counts the document's final paragraph separator, hence the minus one; the
    // window must hold at least the body range, from up to end-1, plus the lead in front of it.
    QCOMPARE(w->characterCount() - 1 >= v.end() - 1 - v.from() + v.lead(), true);
    // (Its control takes a window that does not follow for one the user typed in.)
    QVERIFY(v.followsBody());
    // The last position, end-1, is left out: it is the separator that ends the range's last
    // paragraph.
    for (int p = v.from(); p < v.end() - 1; ++p) {
        if (w->characterAt(v.toWindow(p)) != body->characterAt(p))
            QFAIL(qPrintable(
                QStringLiteral("character %1 of the body differs: %2 in the window, %3 in the body")
                    .arg(p)
                    .arg(w->characterAt(v.toWindow(p)).unicode(), 0, 16)
                    .arg(body->characterAt(p).unicode(), 0, 16)));
    }
    // Walks the window's paragraphs from the one at the lead until they map past the range's end,
    // pairing each with the body paragraph at the same mapped place.
    for (QTextBlock wb = w->findBlock(v.lead()); wb.isValid() && v.toBody(wb.position()) < v.end();
         wb = wb.next()) {
        const QTextBlock bb = body->findBlock(v.toBody(wb.position()));
        // The window paragraph must begin exactly where a body paragraph begins, not merely inside
        // one.
        QCOMPARE(v.toBody(wb.position()), bb.position());
        const QString where = blockPlace(bb);
        QTextBlockFormat expected = withoutObject(bb.blockFormat());
        // Only the AlwaysBefore bit is masked, so a break after the paragraph must still match.
        if (wb.position() == v.lead()) // the window begins on its first page, as a piece does
            expected.setPageBreakPolicy(expected.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        QVERIFY2(withoutObject(wb.blockFormat()) == expected, qPrintable(where));
        // A character format carrying an object index is left out, as that index belongs to each
        // document.
        if (!bb.charFormat().hasProperty(QTextFormat::ObjectIndex))
            QVERIFY2(wb.charFormat() == bb.charFormat(), qPrintable(where));
        QCOMPARE(bool(wb.textList()), bool(bb.textList()));
        if (bb.textList()) {
            QVERIFY2(wb.textList()->format() == bb.textList()->format(), qPrintable(where));
            // itemText holds the shown number, so this checks the item's place in its list as well
            // as the list.
            QVERIFY2(wb.textList()->itemText(wb) == bb.textList()->itemText(bb), qPrintable(where));
        }
        QVERIFY2(runs(wb) == runs(bb), qPrintable(where));
        QTextTable *wt = QTextCursor(wb).currentTable();
        QTextTable *bt = QTextCursor(bb).currentTable();
        QCOMPARE(bool(wt), bool(bt));
        // A table's size and formats are checked once, at the paragraph of its first cell; later
        // cells only repeat the presence check above.
        if (bt && bt->firstPosition() == bb.position()) {
            QCOMPARE(wt->rows(), bt->rows());
            QCOMPARE(wt->columns(), bt->columns());
            QVERIFY2(wt->format() == bt->format(), qPrintable(where));
            for (int r = 0; r < bt->rows(); ++r) {
                for (int c = 0; c < bt->columns(); ++c) {
                    // Each cell's start, mapped back through toBody, must fall on the body cell's
                    // start.
                    QCOMPARE(v.toBody(wt->cellAt(r, c).firstPosition()), bt->cellAt(r, c).firstPosition());
                    QVERIFY(
                        withoutObject(wt->cellAt(r, c).format()) == withoutObject(bt->cellAt(r, c).format()));
                }
            }
        }
    }
    QByteArray bodyRtf = rtfOf(body, v.from(), v.end() - 1);
    // The counterpart of the masking above: seven characters are the length of "\pagebb", removed
    // once from the body's RTF when its first paragraph breaks a page before.
    if (body->findBlock(v.from()).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        bodyRtf.replace(bodyRtf.indexOf("\\pagebb"), 7, "");
    QCOMPARE(rtfOf(w, v.lead(), v.toWindow(v.end() - 1)), bodyRtf);
}

int find(const TxDocument &doc, const QString &text)
{
    // Answers where the first occurrence of the text in the body part begins.
    return doc.part(TxDocument::Body)->find(text).selectionStart();
}

// Turns a range into a start and a length: select(d, 10, 15) selects five characters.
void select(TxDocument &doc, int from, int to)
{
    doc.setSelStart(from);
    doc.setSelLength(to - from);
}

// Six companies, each a heading, a paragraph and a bordered, shaded table of four rows, with a
// numbered list of three items after the third company's heading.
void fill(TxDocument &doc)
{
    QVERIFY(doc.loadFromMemory(DocumentosLargos::tablesRtf(6, 4), TxCodecs::Rtf, false));
    // Nine is the length of "Empresa 3", so the three items begin right after that heading, each
    // "\r\n" opening a new paragraph.
    doc.setSelStart(find(doc, QStringLiteral("Empresa 3")) + 9);
    doc.setSelText(QStringLiteral("\r\nElemento A\r\nElemento B\r\nElemento C"));
    // Ten is the length of "Elemento C", so the selection spans all three items before they become
    // a numbered list.
    select(doc, find(doc, QStringLiteral("Elemento A")), find(doc, QStringLiteral("Elemento C")) + 10);
    doc.paragraphs().setListType(Tx::ListNumbers);
    doc.setSelStart(0);
}

}

// Each row is an edit and the road the window must report having taken for it: plain text changes,
// table changes, changes before the window, after it and across its edges.
void TstTxVentana::windowFollowsTheBody_data()
{
    using Edit = std::function<void(TxDocument &)>;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Copy>("road");

    // Places the cursor offset characters into the first occurrence of text and types there:
    // "Valor 3.2" with 9 puts it after the "2", at the cell's end.
    auto typeAt = [](const QString &text, int offset, const QString &typed) {
        return Edit([=](TxDocument &d) {
            d.setSelStart(find(d, text) + offset);
            d.setSelText(typed);
        });
    };
    QTest::newRow("letter in a paragraph") << typeAt("Texto previo a la tabla 3", 6, "x") << Copy::Text;
    QTest::newRow("letter in a cell") << typeAt("Valor 3.2", 5, "x") << Copy::Text;
    QTest::newRow("letter at a cell's end") << typeAt("Valor 3.2", 9, "x") << Copy::Text;
    QTest::newRow("Enter in a paragraph") << typeAt("Texto previo a la tabla 3", 6, "\r\n") << Copy::Text;
    QTest::newRow("Enter in a list item") << typeAt("Elemento B", 10, "\r\n") << Copy::Text;
    QTest::newRow("Enter in a cell") << typeAt("Valor 4.1", 3, "\r\n") << Copy::Text;
    QTest::newRow("paragraphs pasted") << typeAt("Empresa 4", 7, "uno\r\ndos\r\ntres") << Copy::Text;
    QTest::newRow("delete across paragraphs") << Edit([](TxDocument &d) {
        select(d, find(d, "Empresa 4") + 3, find(d, "Texto previo a la tabla 4") + 5);
        d.setSelText(QString());
    }) << Copy::Text;
    QTest::newRow("delete out of a list") << Edit([](TxDocument &d) {
        select(d, find(d, "Elemento B") + 3, find(d, "Texto previo a la tabla 3") + 2);
        d.setSelText(QString());
    }) << Copy::Text;
    QTest::newRow("word in bold") << Edit([](TxDocument &d) {
        select(d, find(d, "previo a la tabla 4"), find(d, "previo a la tabla 4") + 6);
        d.setFontBold(1);
    }) << Copy::Text;
    QTest::newRow("paragraph centred") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Empresa 3") + 2);
        d.setAlignment(Tx::AlignCenter);
    }) << Copy::Text;
    QTest::newRow("list ended") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Elemento C") + 2);
        d.paragraphs().setListType(Tx::ListNone);
    }) << Copy::Text;
    QTest::newRow("list started") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Empresa 4") + 2);
        d.paragraphs().setListType(Tx::ListBullets);
    }) << Copy::Text;
    QTest::newRow("column widened") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Valor 3.2") + 2);
        d.tables().setCellAttribute(d.tables().atInputPos(), 0, 2, Tx::CellWidth, 4000);
    }) << Copy::Elements;
    QTest::newRow("cells padded") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Valor 3.2") + 2);
        d.tables().setCellAttribute(d.tables().atInputPos(), 0, 0, Tx::CellTopPadding, 200);
    }) << Copy::Elements;
    QTest::newRow("table of one cell widened") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Texto previo a la tabla 4") + 5);
        const int id = d.tables().insert(1, 1);
        d.tables().setCellText(id, 1, 1, QStringLiteral("celda"));
        d.tables().setCellAttribute(id, 0, 1, Tx::CellWidth, 3000);
    }) << Copy::Elements;
    QTest::newRow("table inserted") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Texto previo a la tabla 3") + 5);
        d.tables().insert(2, 2);
    }) << Copy::Elements;
    QTest::newRow("row added") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Valor 3.2") + 2);
        d.tables().insertLines(Tx::InsertAfter, 1);
    }) << Copy::Elements;
    QTest::newRow("column deleted") << Edit([](TxDocument &d) {
        d.setSelStart(find(d, "Valor 4.3") + 2);
        d.tables().deleteColumn();
    }) << Copy::Elements;
    QTest::newRow("delete across a table") << Edit([](TxDocument &d) {
        select(d, find(d, "Texto previo a la tabla 3") + 4, find(d, "Empresa 4") + 3);
        d.setSelText(QString());
    }) << Copy::Elements;
    // "Empresa 1" lies before the window, which begins at "Empresa 2".
    QTest::newRow("letter before the window") << typeAt("Empresa 1", 3, "x") << Copy::Shifted;
    // "Empresa 6" lies after the window, which ends where "Empresa 5" begins.
    QTest::newRow("letter after the window") << typeAt("Empresa 6", 3, "x") << Copy::None;
    // Deletes the separator before "Empresa 2" and its first letter, so the window's first
    // paragraph joins one outside it.
    QTest::newRow("join across the window's start") << Edit([](TxDocument &d) {
        select(d, find(d, "Empresa 2") - 1, find(d, "Empresa 2") + 1);
        d.setSelText(QString());
    }) << Copy::Whole;
    // The same join at the far edge, merging the range's last paragraph with "Empresa 5".
    QTest::newRow("join across the window's end") << Edit([](TxDocument &d) {
        select(d, find(d, "Empresa 5") - 1, find(d, "Empresa 5") + 1);
        d.setSelText(QString());
    }) << Copy::Whole;
}

void TstTxVentana::windowFollowsTheBody()
{
    QFETCH(std::function<void(TxDocument &)>, edit);
    QFETCH(Copy, road);
    TxDocument doc;
    fill(doc);
    // The window: the second company's heading up to the fifth's.
    QTextDocument *body = doc.partForView(TxDocument::Body);
    // The window is built over the body part for view, the same document the edits below change,
    // so it sees each change as it happens.
    TxVentana v(body, find(doc, "Empresa 2"), find(doc, "Empresa 5"),
        {QSizeF(11906, 16838), 1134, 1134, 1134, 1134, 3000});
    // The range's first paragraph sits at window position 1, and every toWindow/toBody mapping in
    // compare shifts by this lead.
    QCOMPARE(v.lead(), 1);
    compare(v);
    // A failing check inside compare only returns from compare, so the test stops here rather than
    // editing a window already out of step.
    if (QTest::currentTestFailed())
        return;
    edit(doc);
    // The check is on the road taken, not only on the result, so a needless whole copy would fail
    // it.
    QCOMPARE(v.lastCopy(), road);
    compare(v);
    if (QTest::currentTestFailed())
        return;
    // canUndo confirms the edit was recorded, so undo and redo below really change the body and
    // the window must follow each.
    QVERIFY(doc.canUndo());
    doc.undo();
    compare(v);
    if (QTest::currentTestFailed())
        return;
    doc.redo();
    compare(v);
}

// The ranges a change is copied over begin at a paragraph outside any table and end at one; a
// paragraph right before a table goes with it.
void TstTxVentana::elementsAreWholeParagraphsAndTables()
{
    TxDocument doc;
    fill(doc);
    const QTextDocument *body = doc.part(TxDocument::Body);
    const int heading = find(doc, "Empresa 4");
    const int before = find(doc, "Texto previo a la tabla 4");
    const int cell = find(doc, "Valor 4.2");
    // The table holding "Valor 4.2" supplies the end positions expected below.
    QTextTable *table = QTextCursor(body->findBlock(cell)).currentTable();
    QVERIFY(table);
    QCOMPARE(TxVentana::elementStart(body, heading + 3), heading);
    // A position in a cell starts its element at the paragraph before the table, not at the cell.
    QCOMPARE(TxVentana::elementStart(body, cell), before);
    // The heading's element ends where the next paragraph begins, the one just before the table.
    QCOMPARE(TxVentana::elementEnd(body, heading + 3), before);
    // That paragraph goes with the table, so its element ends one past the table's last position.
    QCOMPARE(TxVentana::elementEnd(body, before + 2), table->lastPosition() + 1);
    QCOMPARE(TxVentana::elementEnd(body, cell), table->lastPosition() + 1);
}

// QTEST_MAIN makes the application and runs every private slot; the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TstTxVentana)
#include "tst_txventana.moc"
