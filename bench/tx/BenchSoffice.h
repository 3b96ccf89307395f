#pragma once

#include <QString>

// LibreOffice converting a document to PDF, for comparison: its wall time and the peak of the
// summed resident memory of its whole process tree (the launcher and soffice.bin).
class BenchSoffice
{
public:
    struct Result
    {
        bool ok = false;
        double milliseconds = 0;
        long peakKilobytes = 0;
        int pages = 0;
        QString error;
    };

    // The soffice program on PATH, empty when LibreOffice is not installed.
    static QString program();
    // Converts `input` into a PDF in a temporary folder. A first conversion of a one-line document
    // starts the profile, so that the measured run is a warm start.
    static Result convertToPdf(const QString &input);
};
