#include "TxTableDialog.h"

#include "TxFormRow.h"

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
    setWindowTitle(mode == Insert ? "Insertar tabla" : "Propiedades de tabla");

    auto *sizeBox = new QGroupBox("Tamaño de la tabla");
    auto *size = new QFormLayout(sizeBox);
    m_rows = addRow(size, "&Filas:", new QSpinBox, "txtFilas");
    m_rows->setRange(1, 500);
    m_rows->setAlignment(Qt::AlignRight);
    m_columns = addRow(size, "&Columnas:", new QSpinBox, "txtColumnas");
    m_columns->setRange(1, 63);
    m_columns->setAlignment(Qt::AlignRight);
    m_rows->setEnabled(mode == Insert);
    m_columns->setEnabled(mode == Insert);

    auto *cellBox = new QGroupBox("Celdas");
    auto *cells = new QFormLayout(cellBox);
    m_width = addRow(cells, "&Ancho de columna:", new TxCmSpinBox(0.0, 50.0), "txtAnchoColumna");
    m_width->setSpecialValueText("Automático");
    m_padding = addRow(cells, "&Distancia al texto:", new TxCmSpinBox(0.0, 5.0), "txtDistancia");
    m_border = addRow(cells, "&Grosor de línea:", new QDoubleSpinBox, "txtGrosorLinea");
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
    setSettings(TxTableSettings());
}

void TxTableDialog::setSettings(const TxTableSettings &s)
{
    m_rows->setValue(s.rows);
    m_columns->setValue(s.columns);
    m_width->setTwips(s.columnWidth);
    m_padding->setTwips(s.cellPadding);
    m_border->setValue(s.borderWidth / 20.0);
}

TxTableSettings TxTableDialog::settings() const
{
    TxTableSettings s;
    s.rows = m_rows->value();
    s.columns = m_columns->value();
    s.columnWidth = m_width->twips();
    s.cellPadding = m_padding->twips();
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
    if (column >= 0 && column < widths.size() && widths[column].type() == QTextLength::FixedLength)
        s.columnWidth = TxUnits::formatToTwips(widths[column].rawValue());
    else
        s.columnWidth = 0;
    s.cellPadding = TxUnits::formatToTwips(f.cellPadding());
    s.borderWidth = TxUnits::formatToTwips(f.border());
    return s;
}

void TxTableDialog::apply(
    QTextTable *table, int column, const TxTableSettings &before, const TxTableSettings &after)
{
    if (!table)
        return;
    QTextTableFormat f = table->format();
    if (after.columnWidth != before.columnWidth && column >= 0 && column < table->columns()) {
        QList<QTextLength> widths = f.columnWidthConstraints();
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
        f.setBorderStyle(
            after.borderWidth > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    }
    table->setFormat(f);
}
