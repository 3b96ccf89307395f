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
    // LibreOffice Writer opening `input` in a window, as a user opens it: the time until its
    // document window is up (its first page is drawn as the window comes up) and the peak memory
    // until then. Needs a display and xdotool; a warm start, as above.
    static Result openInWriter(const QString &input);
    // Why openInWriter cannot run here, empty when it can.
    static QString writerUnavailable();
};
