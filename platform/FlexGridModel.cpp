#include "FlexGridModel.h"

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : gridRows() - 1;
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valid(index.row() + 1, index.column()))
        return {};
    const Cell &c = cell(index.row() + 1, index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c.text;
    case Qt::BackgroundRole:
        return c.back.isValid() ? QVariant(c.back) : QVariant();
    case Qt::ForegroundRole:
        return c.fore.isValid() ? QVariant(c.fore) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(size_t(index.column()) < m_alignment.size()
                                       ? m_alignment[index.column()] | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        return c.value;
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && valid(0, section))
        return cell(0, section).text;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FlexGridModel::resize(int rows, int cols)
{
    rows = qMax(1, rows);
    cols = qMax(0, cols);
    if (rows == gridRows() && cols == m_cols)
        return;
    beginResetModel();
    m_cells.resize(size_t(rows));
    for (auto &row : m_cells)
        row.resize(size_t(cols));
    m_cols = cols;
    endResetModel();
}

bool FlexGridModel::valid(int row, int col) const
{
    return row >= 0 && row < gridRows() && col >= 0 && col < m_cols;
}

const FlexGridModel::Cell &FlexGridModel::cell(int row, int col) const
{
    return m_cells[size_t(row)][size_t(col)];
}

FlexGridModel::Cell &FlexGridModel::editCell(int row, int col)
{
    return m_cells[size_t(row)][size_t(col)];
}

void FlexGridModel::cellChanged(int row, int col)
{
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void FlexGridModel::setAlignment(int col, Qt::Alignment alignment)
{
    if (size_t(col) >= m_alignment.size())
        m_alignment.resize(size_t(col) + 1, Qt::AlignLeft);
    m_alignment[size_t(col)] = alignment;
}

void FlexGridModel::replaceData(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values)
{
    beginResetModel();
    m_cells.resize(rows.size() + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        auto &line = m_cells[r + 1];
        line.assign(size_t(m_cols), Cell());
        const QStringList &texts = rows[r];
        const int n = qMin(int(texts.size()), m_cols);
        for (int c = 0; c < n; ++c)
            line[size_t(c)].text = texts.at(c);
        if (r < values.size()) {
            const QVariantList &cells = values[r];
            const int m = qMin(int(cells.size()), m_cols);
            for (int c = 0; c < m; ++c)
                line[size_t(c)].value = cells.at(c);
        }
    }
    endResetModel();
}

void FlexGridModel::clearAll()
{
    beginResetModel();
    for (auto &row : m_cells)
        for (auto &c : row)
            c = Cell();
    endResetModel();
}
