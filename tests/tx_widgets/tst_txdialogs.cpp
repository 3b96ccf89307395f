/*
 * Exercises the text-editor dialogs from the outside, finding each control by its object name,
 * setting values as a user would, pressing the accept or cancel button and comparing the resulting
 * settings structures. Most tests then push those settings through the dialogs' static apply and
 * fromFormat, fromCursor or fromTable helpers onto a QTextDocument or a TxDocument and read them
 * back, so each dialog is checked both as a widget and as a converter between centimetres, points
 * and twips. Dialog values are entered in centimetres or points and stored in twips: one
 * centimetre is about 567 twips and one point is 20.
 */
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/widgets/TxCmSpinBox.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxFindReplaceDialog.h"
#include "platform/tx/widgets/TxListDialog.h"
#include "platform/tx/widgets/TxParagraphDialog.h"
#include "platform/tx/widgets/TxStyleDialog.h"
#include "platform/tx/widgets/TxTableDialog.h"
#include "platform/tx/widgets/TxTabsDialog.h"
#include "platform/tx/widgets/TxUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

// These registrations let the settings structures serve as data-driven columns in QTest::addColumn
// and be read back with QFETCH.
Q_DECLARE_METATYPE(TxParagraphSettings)
Q_DECLARE_METATYPE(TxListSettings)
Q_DECLARE_METATYPE(TxTableSettings)

namespace {
// Looks a child widget up by object name and aborts the whole test run with qFatal when it is
// missing, so every caller can use the pointer without checking it.
template <class W> W *field(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(name);
    if (!w)
        qFatal("no field %s", name);
    return w;
}

void setCm(QWidget *dialog, const char *name, double cm) { field<TxCmSpinBox>(dialog, name)->setValue(cm); }

// Clicks the accept button rather than calling accept(), so whatever the dialog does in its button
// handler before closing is run as well.
void pressAceptar(QDialog *dialog)
{
    QTest::mouseClick(field<QPushButton>(dialog, "btnAceptar"), Qt::LeftButton);
}
} // namespace

// Each private slot is a Qt Test case; the ones ending in _data supply the rows for the case of
// the same name.
class TstTxDialogs : public QObject
{
    Q_OBJECT
private slots:
    void everyFieldIsNamed();
    void paragraphRoundTrip_data();
    void paragraphRoundTrip();
    void paragraphKeepsWhatWasNotChanged();
    void paragraphCancelKeepsSettings();
    void paragraphIndentsLandInTwips();
    void listRoundTrip_data();
    void listRoundTrip();
    void listOnDocument();
    void tabsEditing();
    void tabsOnParagraph();
    void styleChosenAndApplied();
    void tableRoundTrip_data();
    void tableRoundTrip();
    void tablePropertiesOnTable();
    void tablePropertiesResize_data();
    void tablePropertiesResize();
    void tablePropertiesKeepLargeTable();
};

void TstTxDialogs::everyFieldIsNamed()
{
    QList<QDialog *> dialogs {
        new TxParagraphDialog, new TxListDialog, new TxTabsDialog, new TxStyleDialog, new TxTableDialog};
    // For every dialog, each editable control (spin box, combo box, list or line edit) must carry
    // an object name, which the other tests depend on, and an accessible name.
    for (QDialog *d : dialogs) {
        QVERIFY(!d->windowTitle().isEmpty());
        for (QWidget *w : d->findChildren<QWidget *>()) {
            if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QListWidget *>(w) || qobject_cast<QLineEdit *>(w)) {
                // Combo boxes and spin boxes hold their own line edits, which have no names of
                // their own, so those children are skipped.
                if (qobject_cast<QComboBox *>(w->parentWidget())
                    || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                    continue; // the parts inside a combo or a spin box
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(d->objectName() + "." + w->objectName()));
                QVERIFY2(!w->objectName().isEmpty(), qPrintable(d->objectName()));
            }
        }
        if (!qobject_cast<TxFindReplaceDialog *>(d)) {
            // The buttons are looked up by name and must show the Spanish captions.
            QCOMPARE(field<QPushButton>(d, "btnAceptar")->text(), QString("Aceptar"));
            QCOMPARE(field<QPushButton>(d, "btnCancelar")->text(), QString("Cancelar"));
        }
        delete d;
    }
}

void TstTxDialogs::paragraphRoundTrip_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("leftCm");
    QTest::addColumn<double>("rightCm");
    QTest::addColumn<double>("firstCm");
    QTest::addColumn<double>("beforeCm");
    QTest::addColumn<double>("afterCm");
    QTest::addColumn<int>("lineSpacing");

    // The alignment column is the combo index and is expected to come back unchanged as the
    // alignment value; line spacing is a percentage passed straight through.
    QTest::newRow("left, nothing set") << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 100;
    QTest::newRow("right with indents") << 1 << 1.5 << 2.0 << 0.5 << 0.0 << 0.0 << 100;
    QTest::newRow("centred, spaced") << 2 << 0.0 << 0.0 << 0.0 << 0.42 << 0.21 << 150;
    // A negative first-line value gives a hanging indent: -1.25 cm becomes about -709 twips
    // through cmToTwips.
    QTest::newRow("justified, hanging") << 3 << 2.5 << 0.0 << -1.25 << 0.0 << 0.0 << 200;
}

void TstTxDialogs::paragraphRoundTrip()
{
    QFETCH(int, alignment);
    QFETCH(double, leftCm);
    QFETCH(double, rightCm);
    QFETCH(double, firstCm);
    QFETCH(double, beforeCm);
    QFETCH(double, afterCm);
    QFETCH(int, lineSpacing);

    TxParagraphDialog d;
    // The dialog is shown so that the mouse click reaches a visible button.
    d.show();
    field<QComboBox>(&d, "cboAlineacion")->setCurrentIndex(alignment);
    setCm(&d, "txtSangriaIzquierda", leftCm);
    setCm(&d, "txtSangriaDerecha", rightCm);
    setCm(&d, "txtPrimeraLinea", firstCm);
    setCm(&d, "txtEspacioAnterior", beforeCm);
    setCm(&d, "txtEspacioPosterior", afterCm);
    field<QSpinBox>(&d, "txtInterlineado")->setValue(lineSpacing);
    pressAceptar(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));

    const TxParagraphSettings s = d.settings();
    QCOMPARE(s.alignment, alignment);
    // The expected twips are computed with the same cmToTwips the dialog is expected to use, so
    // this checks the conversion path rather than fixed numbers.
    QCOMPARE(s.leftIndent, TxUnits::cmToTwips(leftCm));
    QCOMPARE(s.rightIndent, TxUnits::cmToTwips(rightCm));
    QCOMPARE(s.firstIndent, TxUnits::cmToTwips(firstCm));
    QCOMPARE(s.spaceBefore, TxUnits::cmToTwips(beforeCm));
    QCOMPARE(s.spaceAfter, TxUnits::cmToTwips(afterCm));
    QCOMPARE(s.lineSpacing, lineSpacing);

    // Through a paragraph and back, the settings come out as they went in.
    QTextDocument doc;
    doc.setPlainText("párrafo");
    QTextCursor c(&doc);
    // Passing default settings as the previous state makes every field in s count as changed, so
    // all of them are written to the block.
    TxParagraphDialog::apply(c, TxParagraphSettings(), s);
    QCOMPARE(TxParagraphDialog::fromFormat(doc.begin().blockFormat()), s);
}

void TstTxDialogs::paragraphKeepsWhatWasNotChanged()
{
    QTextDocument doc;
    doc.setPlainText("uno\ndos");
    QTextCursor c(&doc);
    QTextBlockFormat f;
    f.setLeftMargin(567); // block indents are plain twips on the layout device
    c.setBlockFormat(f);
    // The selection now covers both paragraphs, while the dialog is filled from the first one
    // only.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);

    // The dialog shows the first paragraph; only the alignment is changed.
    const TxParagraphSettings before = TxParagraphDialog::fromFormat(doc.begin().blockFormat());
    TxParagraphDialog d;
    d.setSettings(before);
    QCOMPARE(d.settings(), before);
    field<QComboBox>(&d, "cboAlineacion")->setCurrentIndex(2);
    // apply receives both the settings shown and the settings returned, and the assertions below
    // show that only fields differing between the two are written to each selected block.
    TxParagraphDialog::apply(c, before, d.settings());

    QCOMPARE(TxParagraphDialog::fromFormat(doc.begin().blockFormat()).leftIndent, 567);
    // The second paragraph keeps its own zero indent instead of taking the first paragraph's 567,
    // while it does take the new alignment.
    QCOMPARE(TxParagraphDialog::fromFormat(doc.lastBlock().blockFormat()).leftIndent, 0);
    QCOMPARE(TxParagraphDialog::fromFormat(doc.lastBlock().blockFormat()).alignment, 2);
}

void TstTxDialogs::paragraphIndentsLandInTwips()
{
    // On the twips layout device a 2 cm left indent must start the text 1134 twips in, and the
    // first line 567 twips further.
    QTextDocument doc;
    // Attaching the twips layout device makes layout coordinates come out in twips, which the
    // position check below relies on.
    TxTwips::attach(&doc);
    // The page size is given in the same twips units as the indents.
    doc.setPageSize(QSizeF(11906, 16837));
    doc.setPlainText(QStringLiteral("uno dos tres"));
    QTextCursor c(&doc);
    TxParagraphSettings s;
    s.leftIndent = 1134;
    s.firstIndent = 567;
    TxParagraphDialog::apply(c, TxParagraphSettings(), s);
    // Asking for the document size forces a layout pass so the block rectangle and line positions
    // below are filled in.
    doc.documentLayout()->documentSize();
    const QTextBlock block = doc.begin();
    const double x
        = doc.documentLayout()->blockBoundingRect(block).x() + block.layout()->lineAt(0).cursorToX(0);
    // 1134 plus 567 is 1701 twips; the document margin is converted from format units and
    // subtracted, and a difference under 2 twips is accepted for rounding.
    QVERIFY2(qAbs(x - TxTwips::fromFormat(doc.documentMargin()) - 1701) < 2, qPrintable(QString::number(x)));
}

void TstTxDialogs::paragraphCancelKeepsSettings()
{
    TxParagraphSettings in;
    // 1000 twips is about 1.764 cm, so a dialog that kept only centimetres to two decimals and
    // converted back would return 1000 as some other value, and the comparison below would fail.
    in.leftIndent = 1000; // not a whole number of hundredths of a centimetre
    in.alignment = 3;
    TxParagraphDialog d;
    d.setSettings(in);
    d.show();
    QTest::mouseClick(field<QPushButton>(&d, "btnCancelar"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // After cancelling, settings() must return exactly what setSettings received.
    QCOMPARE(d.settings(), in);
}

void TstTxDialogs::listRoundTrip_data()
{
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<int>("formatIndex");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("firstCm");
    QTest::addColumn<double>("secondCm");
    QTest::addColumn<TxListSettings>("expected");

    QTest::newRow("no list") << 0 << 0 << 1 << 0.0 << 0.0
                             << TxListSettings {Tx::ListNone, Tx::NumberDecimal, 1, 0, 0};
    QTest::newRow("bullets level 3") << 1 << 0 << 3 << 1.06 << 1.59
                                     << TxListSettings {Tx::ListBullets, Tx::NumberDecimal, 3, 601, 901};
    QTest::newRow("A, B, C") << 2 << 2 << 1 << 0.0 << 0.7
                             << TxListSettings {Tx::ListNumbers, Tx::NumberUpperAlpha, 1, 0, 397};
    QTest::newRow("i, ii, iii") << 2 << 4 << 2 << 0.5 << 1.0
                                << TxListSettings {Tx::ListNumbers, Tx::NumberLowerRoman, 2, 283, 567};
}

void TstTxDialogs::listRoundTrip()
{
    QFETCH(int, typeIndex);
    QFETCH(int, formatIndex);
    QFETCH(int, level);
    QFETCH(double, firstCm);
    QFETCH(double, secondCm);
    QFETCH(TxListSettings, expected);

    TxListDialog d;
    QCOMPARE(d.windowTitle(), QString("Numeración y viñetas"));
    d.show();
    field<QComboBox>(&d, "cboTipoLista")->setCurrentIndex(typeIndex);
    // The number-format combo is enabled only for type index 2, the numbered list.
    QCOMPARE(field<QComboBox>(&d, "cboFormatoNumero")->isEnabled(), typeIndex == 2);
    field<QComboBox>(&d, "cboFormatoNumero")->setCurrentIndex(formatIndex);
    field<QSpinBox>(&d, "txtNivel")->setValue(level);
    setCm(&d, "txtSangriaMarca", firstCm);
    setCm(&d, "txtSangriaTexto", secondCm);
    pressAceptar(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.settings(), expected);

    // A fresh dialog fed the expected settings must hand them back unchanged.
    TxListDialog again;
    again.setSettings(expected);
    QCOMPARE(again.settings(), expected);
}

void TstTxDialogs::listOnDocument()
{
    QTextDocument doc;
    doc.setPlainText("uno\ndos\ntres");
    QTextCursor c(&doc);
    // The whole document is selected, so the list is applied to all three paragraphs.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    TxListDialog::apply(c, TxListSettings {Tx::ListNumbers, Tx::NumberUpperRoman, 2, 0, 360});
    QVERIFY(doc.lastBlock().textList());
    QCOMPARE(doc.lastBlock().textList()->format().style(), QTextListFormat::ListUpperRoman);
    // Reading back from a cursor in the last paragraph recovers the type, number format and level,
    // showing the list reached that paragraph too.
    const TxListSettings back = TxListDialog::fromCursor(QTextCursor(doc.lastBlock()));
    QCOMPARE(back.type, Tx::ListNumbers);
    QCOMPARE(back.numberFormat, Tx::NumberUpperRoman);
    QCOMPARE(back.level, 2);

    // Applying the no-list type to the same selection must take every block out of its list while
    // leaving the text unchanged.
    TxListDialog::apply(c, TxListSettings {Tx::ListNone, Tx::NumberDecimal, 1, 0, 0});
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        QVERIFY(!b.textList());
    QCOMPARE(doc.toPlainText(), QString("uno\ndos\ntres"));
}

void TstTxDialogs::tabsEditing()
{
    TxTabsDialog d;
    d.show();
    auto *position = field<TxCmSpinBox>(&d, "txtPosicion");
    auto *type = field<QComboBox>(&d, "cboAlineacionTab");
    auto *set = field<QPushButton>(&d, "btnEstablecer");
    // Each press of the set button adds a stop at the current position with the current alignment
    // index.
    position->setValue(5.0);
    type->setCurrentIndex(1);
    QTest::mouseClick(set, Qt::LeftButton);
    position->setValue(2.5);
    type->setCurrentIndex(3);
    QTest::mouseClick(set, Qt::LeftButton);
    // The same position again replaces the stop there.
    position->setValue(5.0);
    type->setCurrentIndex(2);
    QTest::mouseClick(set, Qt::LeftButton);
    // 2.5 cm and 5.0 cm become 1417 and 2835 twips; the list comes back sorted by position, and
    // the third press changed the 5 cm stop's type from 1 to 2.
    QCOMPARE(d.tabs(), (QList<TxTabStop> {{1417, 3}, {2835, 2}}));
    // The list shows the position with a decimal comma followed by the alignment name; type 3 is
    // shown as Decimal.
    QCOMPARE(field<QListWidget>(&d, "lstTabulaciones")->item(0)->text(), QString("2,50 cm  Decimal"));

    field<QListWidget>(&d, "lstTabulaciones")->setCurrentRow(0);
    QTest::mouseClick(field<QPushButton>(&d, "btnEliminar"), Qt::LeftButton);
    QCOMPARE(d.tabs(), (QList<TxTabStop> {{2835, 2}}));
    QTest::mouseClick(field<QPushButton>(&d, "btnEliminarTodas"), Qt::LeftButton);
    QVERIFY(d.tabs().isEmpty());
    // With no stops left, the remove-all button is disabled.
    QVERIFY(!field<QPushButton>(&d, "btnEliminarTodas")->isEnabled());
}

void TstTxDialogs::tabsOnParagraph()
{
    // Each stop is a position in twips and an alignment index from 0 to 3, the same indices the
    // tabs dialog's alignment combo uses.
    const QList<TxTabStop> stops {{567, 0}, {2000, 1}, {4000, 2}, {6000, 3}};
    QTextDocument doc;
    doc.setPlainText("a\tb");
    QTextCursor c(&doc);
    TxTabsDialog::apply(c, stops);
    QCOMPARE(TxTabsDialog::fromFormat(doc.begin().blockFormat()), stops);
    // The decimal stop aligns on the Spanish decimal comma.
    QCOMPARE(doc.begin().blockFormat().tabPositions().last().delimiter, QChar(','));

    TxTabsDialog d;
    // setTabs also sorts the stops by position, whatever order they arrive in.
    d.setTabs({{4000, 2}, {567, 0}});
    QCOMPARE(d.tabs(), (QList<TxTabStop> {{567, 0}, {4000, 2}}));
}

void TstTxDialogs::styleChosenAndApplied()
{
    TxStyleDialog d;
    d.show();
    // The list holds one entry per default style.
    QCOMPARE(field<QListWidget>(&d, "lstEstilos")->count(), TxStyleSettings::defaults().styles.size());
    field<QListWidget>(&d, "lstEstilos")->setCurrentRow(2);
    // Selecting a row loads that style's font and size into the editing controls.
    QCOMPARE(field<QComboBox>(&d, "cboFuente")->currentText(), QString("Arial"));
    QCOMPARE(field<QSpinBox>(&d, "txtTamano")->value(), 14);
    field<QSpinBox>(&d, "txtTamano")->setValue(18);
    field<QCheckBox>(&d, "chkCursiva")->setChecked(true);
    pressAceptar(&d);

    const TxStyleSettings s = d.settings();
    QCOMPARE(s.current, 2);
    QCOMPARE(s.styles[2].name, QString("Título 2"));
    QCOMPARE(s.styles[2].pointSize, 18);
    // Italic was switched on here, while bold is kept from the default style, which is otherwise
    // unchanged apart from the new size.
    QVERIFY(s.styles[2].italic && s.styles[2].bold);
    // Edits to one style leave the other styles as they were.
    QCOMPARE(s.styles[1], TxStyleSettings::defaults().styles[1]);

    QTextDocument doc;
    doc.setPlainText("Capítulo\nTexto");
    QTextCursor c(&doc);
    c.setPosition(3); // the caret inside the paragraph is enough
    // The style is applied to the paragraph that holds the caret, with no selection needed.
    TxStyleDialog::apply(c, s.styles[2]);
    const QTextBlock first = doc.begin();
    QCOMPARE(first.blockFormat().headingLevel(), 2);
    // The heading's space before comes from the style and is checked in twips after converting
    // from format units.
    QCOMPARE(TxUnits::formatToTwips(first.blockFormat().topMargin()), 240);
    const QTextCharFormat cf = first.begin().fragment().charFormat();
    // The character format is applied across the paragraph's text, so the first fragment covers
    // the whole word.
    QCOMPARE(first.begin().fragment().text(), QString("Capítulo"));
    QCOMPARE(cf.fontPointSize(), 18.0);
    QVERIFY(cf.fontItalic());
    QCOMPARE(cf.fontWeight(), int(QFont::Bold));
    // The second paragraph was not under the caret and gets no heading level.
    QCOMPARE(doc.lastBlock().blockFormat().headingLevel(), 0);
}

void TstTxDialogs::tableRoundTrip_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("widthCm");
    QTest::addColumn<double>("paddingCm");
    QTest::addColumn<double>("borderPt");
    QTest::addColumn<TxTableSettings>("expected");

    QTest::newRow("small, automatic width")
        << 2 << 3 << 0.0 << 0.1 << 0.5 << TxTableSettings {2, 3, 0, 57, 10};
    QTest::newRow("wide column, thick lines")
        << 10 << 1 << 8.5 << 0.25 << 2.0 << TxTableSettings {10, 1, 4819, 142, 40};
    // 4.0 cm rounds to 2268 twips; zero padding and zero line width are kept as zero.
    QTest::newRow("no lines") << 1 << 2 << 4.0 << 0.0 << 0.0 << TxTableSettings {1, 2, 2268, 0, 0};
}

void TstTxDialogs::tableRoundTrip()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(double, widthCm);
    QFETCH(double, paddingCm);
    QFETCH(double, borderPt);
    QFETCH(TxTableSettings, expected);

    // The Insert mode gives the dialog the title checked below.
    TxTableDialog d(TxTableDialog::Insert);
    QCOMPARE(d.windowTitle(), QString("Insertar tabla"));
    d.show();
    field<QSpinBox>(&d, "txtFilas")->setValue(rows);
    field<QSpinBox>(&d, "txtColumnas")->setValue(columns);
    setCm(&d, "txtAnchoColumna", widthCm);
    setCm(&d, "txtDistancia", paddingCm);
    field<QDoubleSpinBox>(&d, "txtGrosorLinea")->setValue(borderPt);
    pressAceptar(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.settings(), expected);
}

void TstTxDialogs::tablePropertiesOnTable()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTable *table = c.insertTable(3, 2);
    // A freshly inserted table has no column width constraint, which is read back as width 0.
    const TxTableSettings before = TxTableDialog::fromTable(table, 1);
    QCOMPARE(before.rows, 3);
    QCOMPARE(before.columns, 2);
    QCOMPARE(before.columnWidth, 0);

    TxTableDialog d(TxTableDialog::Properties);
    d.setSettings(before);
    // In Properties mode the row and column counts stay editable.
    QVERIFY(field<QSpinBox>(&d, "txtFilas")->isEnabled());
    QVERIFY(field<QSpinBox>(&d, "txtColumnas")->isEnabled());
    setCm(&d, "txtAnchoColumna", 3.0);
    field<QDoubleSpinBox>(&d, "txtGrosorLinea")->setValue(1.5);
    // 3 cm becomes 1701 twips and 1.5 pt becomes 30 twips; the padding was not touched in the
    // dialog and must stay as it was.
    TxTableDialog::apply(table, 1, before, d.settings());

    const TxTableSettings after = TxTableDialog::fromTable(table, 1);
    QCOMPARE(after.columnWidth, 1701);
    QCOMPARE(after.borderWidth, 30);
    QCOMPARE(after.cellPadding, before.cellPadding);
    // Only the column passed as the second argument gets the new width; column 0 still has none
    // and the row count is unchanged.
    QCOMPARE(TxTableDialog::fromTable(table, 0).columnWidth, 0);
    QCOMPARE(table->rows(), 3);
}

void TstTxDialogs::tablePropertiesResize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    // The table starts 3 x 3 with text in every cell, its columns 1000, 1500 and 2000 twips.
    QTest::newRow("rows added") << 5 << 3;
    // Taking rows or columns away removes cells that hold text, so these rows check that the text
    // in the cells that remain survives.
    QTest::newRow("rows with text taken away") << 1 << 3;
    QTest::newRow("columns added") << 3 << 5;
    QTest::newRow("columns with text taken away") << 3 << 1;
    QTest::newRow("rows added, columns taken away") << 4 << 2;
    QTest::newRow("nothing changed") << 3 << 3;
}

void TstTxDialogs::tablePropertiesResize()
{
    QFETCH(int, rows);
    QFETCH(int, columns);

    TxControl tx;
    TxDocument *doc = tx.document();
    doc->setSelText("antes\n");
    // The table is inserted after the paragraph written just before it; an id of 0 would mean the
    // insertion failed.
    const int id = doc->tables().insert(3, 3, -1);
    QVERIFY(id != 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            doc->tables().setCellText(id, r, c, QString("f%1c%2").arg(r).arg(c));
    const int widths[] = {1000, 1500, 2000};
    for (int c = 1; c <= 3; ++c)
        doc->tables().setCellAttribute(id, 0, c, Tx::CellWidth, widths[c - 1]);
    QTextTableCellFormat lined;
    lined.setBottomBorder(2);
    lined.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // Cell (2, 2), counted from zero, is the last cell of the last row; its bottom line is what
    // new rows are expected to copy.
    QVERIFY(doc->tables().change(id, [&lined](QTextTable &table) { table.cellAt(2, 2).setFormat(lined); }));
    const QTextTable *table = doc->tables().find(id);
    // Putting the input position inside the table makes the table dialog act on this table.
    doc->setSelStart(doc->tables().cellStart(id, 1, 1));
    QCOMPARE(doc->tables().atInputPos(), id);
    const QString text = doc->activeDocument()->toPlainText();

    // The runner replaces showing the dialog: it sets the counts, presses accept and returns the
    // result as the dialog's return code.
    TxControl::setDialogRunner([rows, columns](QDialog *d) {
        d->findChild<QSpinBox *>("txtFilas")->setValue(rows);
        d->findChild<QSpinBox *>("txtColumnas")->setValue(columns);
        pressAceptar(d);
        return int(d->result());
    });
    tx.tableDialog();
    // The runner is cleared so later code shows dialogs normally again.
    TxControl::setDialogRunner({});

    QCOMPARE(doc->tables().rows(id), rows);
    QCOMPARE(doc->tables().columns(id), columns);
    QCOMPARE(doc->tables().cellText(id, 1, 1), QString("f1c1"));
    if (rows > 3 && columns >= 3) {
        // Rows added below start empty.
        QCOMPARE(doc->tables().cellText(id, rows, 3), QString());
        // A new row takes the lines of the row above it.
        QCOMPARE(table->cellAt(rows - 1, 2).format().toTableCellFormat().bottomBorder(), 2.0);
    }
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    QCOMPARE(constraints.size(), columns);
    for (int c = 0; c < columns; ++c)
        QCOMPARE(TxUnits::formatToTwips(constraints[c].rawValue()), widths[qMin(c, 2)]);

    if (rows == 3 && columns == 3) {
        // Accepting without changing the counts leaves the document text as it was, so the undo
        // checks below are skipped.
        QCOMPARE(doc->activeDocument()->toPlainText(), text);
        return;
    }
    doc->undo(); // one step undoes the whole change
    QCOMPARE(doc->tables().rows(id), 3);
    QCOMPARE(doc->tables().columns(id), 3);
    QCOMPARE(doc->activeDocument()->toPlainText(), text);
    QCOMPARE(doc->tables().cellText(id, 3, 3), QString("f3c3"));
    // Undo also puts the column width constraints back, including the third column's 2000 twips.
    QCOMPARE(TxUnits::formatToTwips(table->format().columnWidthConstraints().value(2).rawValue()), 2000);
}

void TstTxDialogs::tablePropertiesKeepLargeTable()
{
    // More rows than a new table may have: accepting the dialog unchanged keeps them all.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTable *table = c.insertTable(600, 2);
    const TxTableSettings before = TxTableDialog::fromTable(table, 0);
    TxTableDialog d(TxTableDialog::Properties);
    d.setSettings(before);
    QCOMPARE(d.settings().rows, 600);
    // The unchanged row count is treated as no change, so apply keeps all 600 rows rather than
    // cutting the table to the dialog's limit.
    TxTableDialog::apply(table, 0, before, d.settings());
    QCOMPARE(table->rows(), 600);
}

QTEST_MAIN(TstTxDialogs)
#include "tst_txdialogs.moc"
