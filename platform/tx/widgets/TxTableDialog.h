#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTextTable;
class TxCmSpinBox;

// A table as the table dialog shows it: its size, the width of the caret's column (0 = shared
// out evenly), the distance of the text from the cell lines and the width of those lines, in
// twips.
struct TxTableSettings
{
    int rows = 2;
    int columns = 2;
    int columnWidth = 0;
    int cellPadding = 57; // 0.1 cm
    int borderWidth = 10; // half a point

    bool operator==(const TxTableSettings &o) const
    {
        return rows == o.rows && columns == o.columns && columnWidth == o.columnWidth
            && cellPadding == o.cellPadding && borderWidth == o.borderWidth;
    }
};

// The control's table dialog: "Insertar tabla" asks for a new table's size; "Propiedades de
// tabla" changes the table at the caret, its size included: rows and columns are added or taken
// away at the table's end.
class TxTableDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Insert, Properties };

    explicit TxTableDialog(Mode mode = Insert, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setSettings(const TxTableSettings &settings);
    TxTableSettings settings() const;

    static TxTableSettings fromTable(const QTextTable *table, int column);
    // Only what the user changed is written, as one undo step; the column width goes to the
    // caret's column. Rows and columns taken away go with their text.
    static void apply(
        QTextTable *table, int column, const TxTableSettings &before, const TxTableSettings &after);

private:
    static void resize(QTextTable *table, int rows, int columns);

    Mode m_mode;
    QSpinBox *m_rows;
    QSpinBox *m_columns;
    TxCmSpinBox *m_width;
    TxCmSpinBox *m_padding;
    QDoubleSpinBox *m_border;
};
