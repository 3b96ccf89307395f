#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <vector>

// Storage behind FlexGrid: row 0 (the header) and the data rows in one table of cells.
class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Cell
    {
        QString text;
        QVariant value;
        QColor back;
        QColor fore;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int gridRows() const { return int(m_cells.size()); }
    int gridCols() const { return m_cols; }
    void resize(int rows, int cols);
    bool valid(int row, int col) const;
    const Cell &cell(int row, int col) const;
    Cell &editCell(int row, int col);
    void cellChanged(int row, int col);
    void setAlignment(int col, Qt::Alignment alignment);
    void replaceData(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values);
    void clearAll();

private:
    std::vector<std::vector<Cell>> m_cells{1};
    std::vector<Qt::Alignment> m_alignment;
    int m_cols = 0;
};
