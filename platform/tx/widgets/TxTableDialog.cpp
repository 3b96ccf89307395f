/*
 * Edits a table's size, the width of the caret's column, the cell padding and the line width; each
 * is held in twips and the line width is shown in points. setSettings and settings move a
 * TxTableSettings into and out of the widgets, and fromTable reads one from a QTextTable. apply
 * writes to a table only the fields that differ between a before and an after settings, inside one
 * edit block, and calls resize to add or remove rows and columns at the end. A change is kept only
 * when before is what fromTable read and after is what settings() returned.
 */
#include "TxTableDialog.h"

#include "TxFormRow.h"

#include "platform/tx/TxFormat.h"

#include "TxCmSpinBox.h"
#include "TxDialogButtons.h"
#include "TxUnits.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextTable>
#include <QVBoxLayout>
#include <cmath>

namespace {
using TxFormRow::addRow;
} // namespace

TxTableDialog::TxTableDialog(Mode mode, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
{
    setObjectName("TxTableDialog");
    // The mode changes only the title here.
    setWindowTitle(mode == Insert ? "Insertar tabla" : "Propiedades de tabla");

    auto *sizeBox = new QGroupBox("Tamaño de la tabla");
    auto *size = new QFormLayout(sizeBox);
    m_rows = addRow(size, "&Filas:", new QSpinBox, "txtFilas");
    m_rows->setRange(1, 500);
    m_rows->setAlignment(Qt::AlignRight);
    m_columns = addRow(size, "&Columnas:", new QSpinBox, "txtColumnas");
    m_columns->setRange(1, 63);
    m_columns->setAlignment(Qt::AlignRight);

    auto *cellBox = new QGroupBox("Celdas");
    auto *cells = new QFormLayout(cellBox);
    m_width = addRow(cells, "&Ancho de columna:", new TxCmSpinBox(0.0, 50.0), "txtAnchoColumna");
    // The minimum, 0, shows as "Automático", which matches columnWidth 0 meaning no fixed width.
    m_width->setSpecialValueText("Automático");
    m_padding = addRow(cells, "&Distancia al texto:", new TxCmSpinBox(0.0, 5.0), "txtDistancia");
    m_border = addRow(cells, "&Grosor de línea:", new QDoubleSpinBox, "txtGrosorLinea");
    // A fixed Spanish locale gives a decimal comma whatever the system locale is.
    m_border->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    m_border->setRange(0.0, 6.0);
    m_border->setDecimals(1);
    m_border->setSingleStep(0.5);
    m_border->setSuffix(" pt");
    m_border->setAlignment(Qt::AlignRight);

    auto *main = new QVBoxLayout(this);
    main->addWidget(sizeBox);
    main->addWidget(cellBox);
    main->addWidget(TxDialogButtons::okCancel(this));
    TxDialogButtons::alignForms(this);
    // The defaults are 2 by 2, with 57 twips padding and a 10-twip line shown as 0.5 pt.
    setSettings(TxTableSettings());
}

void TxTableDialog::setSettings(const TxTableSettings &s)
{
    // A table larger than one can be made here must not shrink just because OK was pressed.
    m_rows->setMaximum(qMax(500, s.rows));
    m_columns->setMaximum(qMax(63, s.columns));
    // The values are set after the maxima, so a table with 700 rows shows 700 instead of being
    // clamped to 500.
    m_rows->setValue(s.rows);
    m_columns->setValue(s.columns);
    m_width->setTwips(s.columnWidth);
    m_padding->setTwips(s.cellPadding);
    // There are 20 twips to a point: 10 twips shows as 0.5.
    m_border->setValue(s.borderWidth / 20.0);
}

TxTableSettings TxTableDialog::settings() const
{
    TxTableSettings s;
    s.rows = m_rows->value();
    s.columns = m_columns->value();
    s.columnWidth = m_width->twips();
    s.cellPadding = m_padding->twips();
    // Rounding rather than truncating keeps values exact: 1.3 pt gives 26 twips even if 1.3 * 20
    // comes out a little below 26.
    s.borderWidth = int(std::lround(m_border->value() * 20));
    return s;
}

TxTableSettings TxTableDialog::fromTable(const QTextTable *table, int column)
{
    TxTableSettings s;
    if (!table)
        return s;
    const QTextTableFormat f = table->format();
    s.rows = table->rows();
    s.columns = table->columns();
    const QList<QTextLength> widths = f.columnWidthConstraints();
    // Only a fixed-length constraint gives a width. A percentage, a variable length or a missing
    // entry reads as 0, meaning automatic.
    if (column >= 0 && column < widths.size() && widths[column].type() == QTextLength::FixedLength)
        s.columnWidth = TxUnits::formatToTwips(widths[column].rawValue());
    else
        s.columnWidth = 0;
    s.cellPadding = TxUnits::formatToTwips(f.cellPadding());
    // Only the width is read from the border; its style is not.
    s.borderWidth = TxUnits::formatToTwips(f.border());
    return s;
}

void TxTableDialog::apply(
    QTextTable *table, int column, const TxTableSettings &before, const TxTableSettings &after)
{
    if (!table)
        return;
    // A cursor on the table's document groups the resize and the format changes into one undo
    // step.
    QTextCursor step(table->document());
    step.beginEditBlock();
    if (after.rows != before.rows || after.columns != before.columns)
        resize(table, qMax(1, after.rows), qMax(1, after.columns));
    QTextTableFormat f = table->format();
    if (after.columnWidth != before.columnWidth && column >= 0 && column < table->columns()) {
        QList<QTextLength> widths = f.columnWidthConstraints();
        // The constraint list is padded with variable lengths so the caret's column has an entry.
        // An empty list becomes all variable except that column.
        while (widths.size() < table->columns())
            widths.append(QTextLength());
        widths[column] = after.columnWidth > 0
            ? QTextLength(QTextLength::FixedLength, TxUnits::twipsToFormat(after.columnWidth))
            : QTextLength();
        f.setColumnWidthConstraints(widths);
    }
    if (after.cellPadding != before.cellPadding)
        f.setCellPadding(TxUnits::twipsToFormat(after.cellPadding));
    if (after.borderWidth != before.borderWidth) {
        f.setBorder(TxUnits::twipsToFormat(after.borderWidth));
        // A zero width also sets the border style to none, and a positive width sets it to solid.
        f.setBorderStyle(
            after.borderWidth > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    }
    // The format is written back even when only the size changed. It is read after resize, so it
    // holds the widths resize set.
    table->setFormat(f);
    step.endEditBlock();
}

void TxTableDialog::resize(QTextTable *table, int rows, int columns)
{
    const int oldRows = table->rows();
    const int oldColumns = table->columns();
    // Rows and columns are removed from the end first, so the later copy loops only use cells that
    // still exist.
    if (rows < oldRows)
        table->removeRows(rows, oldRows - rows);
    if (columns < oldColumns)
        table->removeColumns(columns, oldColumns - columns);
    // New cells look like the last ones before them: Qt gives them no lines, shading or font.
    // A row's height stays with the row it was read for.
    auto copyFormat = [table](int fromRow, int fromColumn, int row, int column) {
        // Each new cell takes its character format from a source cell. The row height property is
        // dropped so the new cell does not carry its source row's height.
        QTextCharFormat f = table->cellAt(fromRow, fromColumn).format();
        f.clearProperty(TxProp::RowHeight);
        table->cellAt(row, column).setFormat(f);
    };
    if (columns > oldColumns) {
        table->appendColumns(columns - oldColumns);
        // Columns are added before rows, so the new rows copy from a last old row that is already
        // at full width. For example, going from 2×2 to 3×3, column 2 copies column 1 in rows 0
        // and 1, then row 2 copies cells 0 to 2 of row 1.
        for (int r = 0; r < table->rows(); ++r)
            for (int c = oldColumns; c < columns; ++c)
                copyFormat(r, oldColumns - 1, r, c);
    }
    if (rows > oldRows) {
        table->appendRows(rows - oldRows);
        for (int r = oldRows; r < rows; ++r)
            for (int c = 0; c < table->columns(); ++c)
                copyFormat(oldRows - 1, c, r, c);
    }
    QTextTableFormat f = table->format();
    QList<QTextLength> widths = f.columnWidthConstraints();
    // An empty list means every column is automatic, and it is left that way.
    if (!widths.isEmpty() && widths.size() != columns) {
        // Added columns take the width of the last one there was.
        const QTextLength last = widths.size() >= oldColumns ? widths[oldColumns - 1] : widths.last();
        widths.resize(qMin(int(widths.size()), columns));
        while (widths.size() < columns)
            widths.append(last);
        f.setColumnWidthConstraints(widths);
        table->setFormat(f);
    }
}
