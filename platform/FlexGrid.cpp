/*
 * Shows a FlexGridModel in a QTableView as a grid addressed by row and column, where grid row r is
 * model row r-1 and row 0 is the header. Each accessor checks the cell with the model's valid()
 * and answers an empty value outside it, so callers may read past the edges. Text and fore colour
 * writes are followed by the model's cellChanged for that cell. The selection model's
 * currentChanged feeds onCurrentChanged, which remembers the column and raises RowColChange and
 * EnterCell.
 */
#include "FlexGrid.h"

#include "FlexGridModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control, as on the form's other controls; the arrows move
    // between rows.
    setTabKeyNavigation(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::onCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelChange(); });
    // A reset (new row count, bulk fill) drops the selection model's current index silently.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Runs after every reset; UniqueConnection keeps a selection model that is still the same
        // one from getting a second connection, which would raise each signal twice.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::onCurrentChanged,
            Qt::UniqueConnection);
    });
}

int FlexGrid::Rows() const { return m_model->gridRows(); }

void FlexGrid::setRows(int rows) { m_model->resize(rows, m_model->gridCols()); }

int FlexGrid::Cols() const { return m_model->gridCols(); }

void FlexGrid::setCols(int cols) { m_model->resize(m_model->gridRows(), cols); }

QString FlexGrid::TextMatrix(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->text(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (!m_model->valid(row, col))
        return;
    m_model->setText(row, col, text);
    m_model->cellChanged(row, col);
}

QVariant FlexGrid::CellValue(int row, int col) const
{
    if (!m_model->valid(row, col))
        return {};
    const QVariant value = m_model->value(row, col);
    // A cell with no stored value answers its text, so a caller reading values still gets the text
    // of a cell filled with text only.
    return value.isValid() ? value : QVariant(m_model->text(row, col));
}

void FlexGrid::setCellValue(int row, int col, const QVariant &value)
{
    if (m_model->valid(row, col))
        m_model->setValue(row, col, value);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->back(row, col) : QColor();
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->fore(row, col) : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (!m_model->valid(row, col))
        return;
    m_model->setFore(row, col, color);
    m_model->cellChanged(row, col);
}

void FlexGrid::setRowColors(int row, const QColor &back, const QColor &fore, int from)
{
    if (!m_model->valid(row, 0))
        return;
    m_model->setRowColors(row, back, fore, from);
    // Grid row r is model row r-1, so the repaint covers that model row from column `from` on; the
    // header row 0 has none, a negative `from` counts as 0, and a `from` past the last column
    // repaints nothing.
    if (row > 0 && Cols() > qMax(0, from))
        emit m_model->dataChanged(
            m_model->index(row - 1, qMax(0, from)), m_model->index(row - 1, Cols() - 1));
}

void FlexGrid::setFormatString(const QString &format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    // One column per part: "<Nombre|^CIF" makes 2 columns, the second centred with header CIF; a
    // part with no prefix stays left aligned with its text whole.
    setCols(int(parts.size()));
    for (int c = 0; c < parts.size(); ++c) {
        QString text = parts.at(c);
        Qt::Alignment align = Qt::AlignLeft;
        if (text.startsWith(QLatin1Char('<'))) {
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('^'))) {
            align = Qt::AlignHCenter;
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('>'))) {
            align = Qt::AlignRight;
            text.remove(0, 1);
        }
        m_model->setAlignment(c, align);
        setTextMatrix(0, c, text);
    }
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    // Zero or negative widths hide the column instead of sizing it.
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    // 1500 twips give 100 pixels; 1 to 14 twips still give 1 pixel.
    setColumnWidth(col, qMax(1, twips / 15));
}

void FlexGrid::setDataRows(const std::vector<QStringList> &rows) { m_model->replaceData(rows, {}); }

void FlexGrid::setDataRows(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values)
{
    m_model->replaceData(rows, values);
}

void FlexGrid::setDataRows(TextosRejilla rows) { m_model->replaceData(std::move(rows)); }

int FlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // Model row 0 reads as grid row 1; no current index reads as 0.
    return current.isValid() ? current.row() + 1 : 0;
}

void FlexGrid::setRow(int row)
{
    // Only data rows: with Rows() 5, rows 1 to 4.
    if (row < 1 || row >= Rows())
        return;
    // The column last made current, clamped so a grid that has lost columns still gets a valid
    // index.
    const int col = qBound(0, m_col, qMax(0, Cols() - 1));
    const QModelIndex target = m_model->index(row - 1, col);
    // Making the same index current again raises no currentChanged, so the signals are raised here
    // to answer every setRow alike.
    if (currentIndex() == target) {
        emit RowColChange();
        emit EnterCell();
        return;
    }
    selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void FlexGrid::Clear() { m_model->clearAll(); }

void FlexGrid::onCurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // An invalid current, as after a reset, keeps the remembered column.
    if (current.isValid())
        m_col = current.column();
    if (current.row() != previous.row() || current.column() != previous.column()) {
        emit RowColChange();
        emit EnterCell();
    }
}
