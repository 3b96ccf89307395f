#pragma once

#include <QByteArray>

// Test documents for the text layer's benchmark.
class BenchRtfGenerator
{
public:
    // About `pages` A4 pages of 10-point text with `tables` bordered two-column tables spread
    // through it, shaped like the program's reports.
    static QByteArray generate(int pages, int tables = 50);
    // The contractor's communication at the size of a large site: for each of `records` records
    // a heading and one bordered, shaded two-column table of 15 rows, with page numbers in the
    // footer.
    static QByteArray generateCommunication(int records);
};
