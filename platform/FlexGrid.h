#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <vector>

#include "TextosRejilla.h"

class FlexGridModel;

// A grid addressed by row and column like the registers expect: row 0 is the header, data rows
// start at 1; Rows() counts the header. Making a cell current from code raises RowColChange just
// as a click does, and the selected row follows the current row (one row at a time). Clear()
// empties text, values and colours but keeps the counts. Each cell can carry its real value
// (a date, a key) beside the text it shows.
class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const;
    void setRows(int rows); // at least 1 (the header)
    int Cols() const;
    void setCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QVariant CellValue(int row, int col) const; // the real value, or the text when none
    void setCellValue(int row, int col, const QVariant &value);
    QColor CellBackColor(int row, int col) const;
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    // Colours of a whole row, or of its cells from column `from` on (one repaint either way).
    void setRowColors(int row, const QColor &back, const QColor &fore, int from = 0);

    // "<Nombre|^CIF|>Importe": one header text per column, '<' left, '^' centre, '>' right.
    void setFormatString(const QString &format);
    void setColWidth(int col, int twips);

    // Replaces every data row at once (fast path for large fills); the header stays.
    void setDataRows(const std::vector<QStringList> &rows);
    // The same, with the real value of each cell beside its text (values[r][c]; a null value, a
    // short row or an empty `values` leave the text as the cell's value).
    void setDataRows(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values);
    // The same from rows read into one block (the fill of a register from its database).
    void setDataRows(TextosRejilla rows);

    int Row() const; // 0 when there is no data row
    void setRow(int row);

    void Clear();

signals:
    void RowColChange();
    void SelChange();
    void EnterCell();

private:
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    FlexGridModel *m_model;
    int m_col = 0;
};
