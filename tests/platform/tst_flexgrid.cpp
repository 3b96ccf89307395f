/*
 * Checks FlexGrid's addressing, in which row 0 is the header built from the format string and grid
 * row n is model row n-1. Also checks setRow's RowColChange signal and selection, Clear, bulk
 * filling through setDataRows, and row and cell colours. Each slot builds its own grid, so no
 * state carries between them.
 */
#include "platform/FlexGrid.h"

#include <QSignalSpy>
#include <QtTest>

// The grid's row and column addressing, its notifications and its clear.
class TestFlexGrid : public QObject
{
    Q_OBJECT

private slots:
    void headerIsRowZero()
    {
        FlexGrid grid;
        // The format string has three '|'-separated fields, giving 3 columns, the first with an
        // empty header. With no data the header alone makes Rows() 1.
        grid.setFormatString(QStringLiteral("<|<CIF|^Nombre"));
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("CIF"));
        QCOMPARE(grid.Row(), 0);
        // Rows 3 means the header plus two data rows, so the model reports 2. Reading row 5, past
        // the end, gives an empty string rather than failing.
        grid.setRows(3);
        grid.setTextMatrix(2, 1, QStringLiteral("B2"));
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("B2"));
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.TextMatrix(5, 1), QString());
    }

    void rowFromCodeRaisesRowColChange()
    {
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<|<CIF"));
        // Three data rows become grid rows 1 to 3; each list's first entry fills the unnamed
        // column 0.
        grid.setDataRows({{"", "A"}, {"", "B"}, {"", "C"}});
        QSignalSpy spy(&grid, &FlexGrid::RowColChange);
        grid.setRow(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        // Grid row 2 is selected as model row 1, the one-row header offset.
        QCOMPARE(grid.selectionModel()->selectedRows().first().row(), 1);
        // Setting the same row again still tells the listeners, as a search that finds the
        // current row must refresh the record shown.
        grid.setRow(2);
        QCOMPARE(spy.count(), 2);
        // Row 0 is the header and row 9 is past the last row, so neither moves the current row off
        // 2.
        grid.setRow(0);
        grid.setRow(9);
        QCOMPARE(grid.Row(), 2);
    }

    void clearKeepsCountsAndDropsColours()
    {
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<|<CIF"));
        grid.setDataRows({{"", "A"}, {"", "B"}});
        // Colours all of row 1; reading cell (1,1) shows the back colour was stored per cell.
        grid.setRowColors(1, Qt::darkRed, Qt::white);
        grid.setCellValue(2, 1, QDate(2020, 1, 2));
        QCOMPARE(grid.CellBackColor(1, 1), QColor(Qt::darkRed));
        QCOMPARE(grid.CellValue(2, 1), QVariant(QDate(2020, 1, 2)));
        // Clear empties texts, values and colours but keeps 3 rows and 2 columns. A cleared value
        // reads as an empty-string QVariant, not an invalid one.
        grid.Clear();
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.TextMatrix(1, 1), QString());
        QVERIFY(!grid.CellBackColor(1, 1).isValid());
        QCOMPARE(grid.CellValue(2, 1), QVariant(QString()));
    }

    // A bulk fill keeps each cell's text and value; rows may come short or long, and a cell
    // written afterwards changes that cell only, never the lists the grid was filled from.
    void bulkFillCells()
    {
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<|<CIF|<Alta|<Nombre"));
        const std::vector<QStringList> textos {
            {"", "A", "01/02/2020", "Ana"}, {"", "B"}, {"", "C", "", "Carla", "sobra"}};
        // Values are given only for the first row and only for three cells. Where a value is
        // missing or invalid, CellValue falls back to the text: (1,3) gives "Ana" and (2,1) gives
        // "B", while (1,2) gives the QDate although its text is "01/02/2020".
        const std::vector<QVariantList> valores {{QVariant(), QVariant(), QDate(2020, 2, 1)}};
        grid.setDataRows(textos, valores);
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("01/02/2020"));
        QCOMPARE(grid.CellValue(1, 2), QVariant(QDate(2020, 2, 1)));
        QCOMPARE(grid.CellValue(1, 3), QVariant(QStringLiteral("Ana")));
        QCOMPARE(grid.TextMatrix(2, 3), QString());
        QCOMPARE(grid.CellValue(2, 1), QVariant(QStringLiteral("B")));
        QCOMPARE(grid.TextMatrix(3, 3), QStringLiteral("Carla"));
        // Model row 2 is grid row 3, so this reads the same cell through the view's model.
        QCOMPARE(grid.model()->index(2, 3).data(Qt::DisplayRole).toString(), QStringLiteral("Carla"));
        grid.setTextMatrix(1, 1, QStringLiteral("Z"));
        grid.setTextMatrix(2, 3, QStringLiteral("Berta"));
        grid.setCellValue(2, 2, 7);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("Z"));
        QCOMPARE(grid.TextMatrix(2, 3), QStringLiteral("Berta"));
        QCOMPARE(grid.CellValue(2, 2), QVariant(7));
        QCOMPARE(textos[0].at(1), QStringLiteral("A"));
        QCOMPARE(textos[1].size(), 2);
        QCOMPARE(valores[0].size(), 3);
        // Columns cut off are gone: growing the grid again shows them empty.
        grid.setCols(2);
        grid.setCols(5);
        QCOMPARE(grid.TextMatrix(1, 3), QString());
        QCOMPARE(grid.TextMatrix(3, 4), QString());
        // Values in cut columns go as well: the date at (1,2) reads back as an empty string.
        QCOMPARE(grid.CellValue(1, 2), QVariant(QString()));
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("Z"));
    }

    // Row colours cover the cells from the given column on; a later fill starts uncoloured.
    void rowColoursAndRefill()
    {
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<|<CIF|<Nombre"));
        grid.setDataRows({{"", "A", "Ana"}, {"", "B", "Berta"}});
        // The last argument starts the colouring at column 1, so column 0 of row 2 stays without a
        // colour.
        grid.setRowColors(2, Qt::red, Qt::white, 1);
        QVERIFY(!grid.CellBackColor(2, 0).isValid());
        QCOMPARE(grid.CellBackColor(2, 2), QColor(Qt::red));
        QCOMPARE(grid.CellForeColor(2, 1), QColor(Qt::white));
        // Model row 1 is grid row 2, so the colour also reaches the view through BackgroundRole.
        QCOMPARE(grid.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!grid.CellBackColor(1, 2).isValid());
        grid.setCellForeColor(1, 2, Qt::blue);
        QCOMPARE(grid.CellForeColor(1, 2), QColor(Qt::blue));
        // Refilling with three rows drops every row and cell colour, including the one set on
        // (1,2).
        grid.setDataRows({{"", "C", "Carla"}, {"", "D", "Dora"}, {"", "E", "Eva"}});
        QVERIFY(!grid.CellBackColor(2, 2).isValid());
        QVERIFY(!grid.CellForeColor(1, 2).isValid());
        QCOMPARE(grid.TextMatrix(3, 2), QStringLiteral("Eva"));
    }
};

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
