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
        grid.setFormatString(QStringLiteral("<|<CIF|^Nombre"));
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("CIF"));
        QCOMPARE(grid.Row(), 0);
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
        grid.setDataRows({{"", "A"}, {"", "B"}, {"", "C"}});
        QSignalSpy spy(&grid, &FlexGrid::RowColChange);
        grid.setRow(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().first().row(), 1);
        // Setting the same row again still tells the listeners, as a search that finds the
        // current row must refresh the record shown.
        grid.setRow(2);
        QCOMPARE(spy.count(), 2);
        grid.setRow(0);
        grid.setRow(9);
        QCOMPARE(grid.Row(), 2);
    }

    void clearKeepsCountsAndDropsColours()
    {
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<|<CIF"));
        grid.setDataRows({{"", "A"}, {"", "B"}});
        grid.setRowColors(1, Qt::darkRed, Qt::white);
        grid.setCellValue(2, 1, QDate(2020, 1, 2));
        QCOMPARE(grid.CellBackColor(1, 1), QColor(Qt::darkRed));
        QCOMPARE(grid.CellValue(2, 1), QVariant(QDate(2020, 1, 2)));
        grid.Clear();
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.TextMatrix(1, 1), QString());
        QVERIFY(!grid.CellBackColor(1, 1).isValid());
        QCOMPARE(grid.CellValue(2, 1), QVariant(QString()));
    }
};

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
