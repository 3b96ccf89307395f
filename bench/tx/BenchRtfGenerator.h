#pragma once

#include <QByteArray>

// An RTF document of about `pages` A4 pages of 10-point text with `tables` bordered two-column
// tables spread through it, shaped like the program's reports.
class BenchRtfGenerator
{
public:
    static QByteArray generate(int pages, int tables = 50);
};
