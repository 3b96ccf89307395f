#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>

#include "TextosRejilla.h"
#include <vector>

// Storage behind FlexGrid: row 0 (the header) and the data rows. A fill from the database keeps
// its rows as they were read, in one block of UTF-8 (TextosRejilla), and a cell becomes a string
// only when it is shown or asked for; a row is copied out of the block into lists of its own the
// first time one of its cells is written. Rows filled from lists keep the lists themselves
// (shared, not copied cell by cell); a row's lists may be shorter than the column count, the
// missing cells being empty. Colours are kept only for rows that have some.
class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int gridRows() const { return int(m_lines.size()); }
    int gridCols() const { return m_cols; }
    void resize(int rows, int cols);
    bool valid(int row, int col) const;

    // Cells of a valid row and column.
    QString text(int row, int col) const;
    QVariant value(int row, int col) const; // invalid when the cell holds no value of its own
    QColor back(int row, int col) const;
    QColor fore(int row, int col) const;
    void setText(int row, int col, const QString &text);
    void setValue(int row, int col, const QVariant &value);
    void setBack(int row, int col, const QColor &color);
    void setFore(int row, int col, const QColor &color);
    // Colours of the cells of `row` from column `from` on, without a change signal.
    void setRowColors(int row, const QColor &back, const QColor &fore, int from);

    void cellChanged(int row, int col);
    void setAlignment(int col, Qt::Alignment alignment);
    void replaceData(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values);
    void replaceData(TextosRejilla rows);
    void clearAll();

private:
    struct Colors
    {
        QColor back;
        QColor fore;
    };
    struct Line
    {
        QStringList texts;
        QVariantList values;
        std::vector<Colors> colors; // empty: no cell of the row has a colour
        bool inBlock = false; // the texts and values are the block's row (row - 1)
    };
    Colors &colorsOf(int row, int col);
    // A row of the block gets lists of its own before one of its cells is written.
    Line &ownLine(int row);

    TextosRejilla m_block;
    int m_blockCols = 0; // columns of the block still shown: a column cut off stays empty

    std::vector<Line> m_lines {1};
    std::vector<Qt::Alignment> m_alignment;
    int m_cols = 0;
};
