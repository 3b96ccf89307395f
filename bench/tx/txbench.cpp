// Loads a document with the text layer's readers, paginates it and writes what is asked, printing
// the time of each step, the page count and the peak memory; with a PDF asked for and LibreOffice
// installed, also LibreOffice's time and peak memory converting the same file, and the ratios.
#include "BenchRtfGenerator.h"
#include "BenchSoffice.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxContentCopier.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

void usage()
{
    std::fprintf(stderr,
        "uso: txbench ENTRADA [--pdf SALIDA.pdf] [--rtf SALIDA.rtf] [--txm SALIDA.txm]"
        " [--txt SALIDA.txt] [--pdf-un-hilo SALIDA.pdf]\n"
        " [--sin-libreoffice] [--recuento]\n"
        "     txbench --generate PAGINAS SALIDA.rtf [TABLAS]\n"
        "     txbench --generate-communication REGISTROS SALIDA.rtf\n");
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Counts this process only, while LibreOffice's figure is the peak of its whole process tree.
    return usage.ru_maxrss; // kilobytes on Linux
}

double report(const char *step, const QElapsedTimer &timer)
{
    // Nanoseconds to milliseconds; for example, 1,500,000 ns prints as 1.5 ms.
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%-10s %8.1f ms\n", step, ms);
    // Flushed so each step shows before the next, possibly long, step starts.
    std::fflush(stdout);
    return ms;
}

void compareWithLibreOffice(const QString &input, double ourMs, long ourKb)
{
    // An empty program path means no LibreOffice was found, and the comparison is skipped.
    if (BenchSoffice::program().isEmpty()) {
        std::printf("LibreOffice no está instalado: sin comparación\n");
        return;
    }
    const BenchSoffice::Result lo = BenchSoffice::convertToPdf(input);
    if (!lo.ok) {
        std::printf("LibreOffice falló: %s\n", qPrintable(lo.error));
        return;
    }
    std::printf("libreoffice %7.1f ms  %ld KB (pico del árbol de procesos)  %d páginas\n", lo.milliseconds,
        lo.peakKilobytes, lo.pages);
    // The floor of 1 ms keeps the ratio finite for tiny times; for example, 2000 ms against ours
    // of 500 ms prints 4.00.
    std::printf("razón tiempo  %.2f (LibreOffice / nuestro)\n", lo.milliseconds / std::max(1.0, ourMs));
    // This ratio runs the other way, ours over theirs; for example, 80000 KB against 400000 KB
    // prints 0.20.
    std::printf(
        "razón memoria %.2f (nuestro / LibreOffice)\n", double(ourKb) / std::max(1L, lo.peakKilobytes));
}

// The editor's count: the body copied a slice at a time on this thread, then paginated whole.
void countAsTheEditorDoes(const TxContent &content)
{
    QElapsedTimer timer;
    timer.start();
    TxContentCopier copier(content);
    qint64 worst = 0;
    int slices = 0;
    // `slices` ends equal to the number of `copyMore` calls, the last one included, and `worst`
    // holds the longest single call.
    for (bool more = true; more; ++slices) {
        QElapsedTimer slice;
        slice.start();
        more = copier.copyMore();
        worst = std::max(worst, slice.nsecsElapsed());
    }
    std::shared_ptr<TxContent> copy = copier.take(true);
    std::printf("copia      %8.1f ms (%d porciones, la peor %.1f ms)\n", timer.nsecsElapsed() / 1e6, slices,
        worst / 1e6);
    timer.restart();
    // Finishing is timed as its own step, between the copy and the count.
    TxContentCopier::finish(*copy);
    report("cierre", timer);
    timer.restart();
    const int pages = TxPager::count(*copy).pages;
    report("recuento", timer);
    timer.restart();
    // Dropping the pointer here lets the timer measure the release as its own step.
    copy.reset();
    report("liberado", timer);
    std::printf("paginas    %8d (recuento)\n", pages);
}

// args[0] is the mode, args[1] the page or record count, args[2] the output path and the optional
// args[3] the table count. It returns 2 on bad usage, 1 when the file cannot be written and 0
// otherwise.
int generate(const QStringList &args)
{
    if (args.size() < 3) {
        usage();
        return 2;
    }
    bool ok = false;
    const int count = args.at(1).toInt(&ok);
    // Only the plain generator uses this value; the default is 50, and text that is not a number
    // reads as 0.
    const int tables = args.size() > 3 ? args.at(3).toInt() : 50;
    if (!ok || count < 1) {
        usage();
        return 2;
    }
    const QByteArray rtf = args.first() == QLatin1String("--generate-communication")
        ? BenchRtfGenerator::generateCommunication(count)
        : BenchRtfGenerator::generate(count, tables);
    QFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf) < 0) {
        std::fprintf(stderr, "no se puede escribir %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}

}

int main(int argc, char **argv)
{
    // Set before the application object exists, because that is when the platform is chosen; the
    // offscreen platform lets the tool run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()
        && (args.first() == QLatin1String("--generate")
            || args.first() == QLatin1String("--generate-communication")))
        return generate(args);
    // The input path must come first; an option in its place is a usage error.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        usage();
        return 2;
    }
    const QString input = args.takeFirst();
    QList<QPair<QString, QString>> outputs; // option, path
    bool compare = true;
    bool count = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--sin-libreoffice")) {
            compare = false;
            continue;
        }
        if (option == QLatin1String("--recuento")) {
            count = true;
            continue;
        }
        // Each remaining option other than the two flags needs a path after it. Outputs are kept
        // in command-line order, so they are written and reported in that order.
        if (args.isEmpty()
            || !QStringList {"--pdf", "--pdf-un-hilo", "--rtf", "--txm", "--txt"}.contains(option)) {
            usage();
            return 2;
        }
        outputs.append({option, args.takeFirst()});
    }

    TxDocument doc;
    QElapsedTimer total;
    total.start();
    QElapsedTimer timer;
    timer.start();
    if (!doc.load(input, 0, TxCodecs::formatForFileName(input), false)) {
        std::fprintf(stderr, "error al leer %s: %s\n", qPrintable(input), qPrintable(doc.lastErrorMessage()));
        return 1;
    }
    report("carga", timer);

    // The editor-style count runs on the loaded content before the pagination is timed.
    if (count)
        countAsTheEditorDoes(doc.content());

    timer.restart();
    const int pages = doc.pager()->pageCount();
    report("paginado", timer);

    for (const auto &[option, path] : outputs) {
        timer.restart();
        if (option == QLatin1String("--pdf-un-hilo")) { // the same PDF drawn on one thread, to compare
            QString error;
            // This call gives its error text through the out-parameter, not through
            // `lastErrorMessage`.
            if (!doc.pager()->printToPdf(path, 1, -1, &error, 1)) {
                std::fprintf(stderr, "error al escribir %s: %s\n", qPrintable(path), qPrintable(error));
                return 1;
            }
            report("pdf-un-hilo", timer);
            continue;
        }
        // Only "--txt" can still reach this point, so it falls through to plain text.
        const TxCodecs::Format format = option == QLatin1String("--pdf") ? TxCodecs::Pdf
            : option == QLatin1String("--rtf")                           ? TxCodecs::Rtf
            : option == QLatin1String("--txm")                           ? TxCodecs::Txm
                                                                         : TxCodecs::Text;
        if (!doc.save(path, 0, format, false)) {
            std::fprintf(
                stderr, "error al escribir %s: %s\n", qPrintable(path), qPrintable(doc.lastErrorMessage()));
            return 1;
        }
        // The step label is the option without its leading dashes; for example, "--rtf" prints as
        // "rtf".
        report(qPrintable(option.mid(2)), timer);
    }
    // The total runs from the start of loading to the last output, including the optional count,
    // and is the time compared with LibreOffice.
    const double ours = report("total", total);
    const long ourKb = peakKilobytes();
    std::printf("paginas    %8d\n", pages);
    std::printf("memoria    %8ld KB (pico)\n", ourKb);
    // Only "--pdf" triggers the comparison; "--pdf-un-hilo" does not.
    const bool pdf = std::any_of(
        outputs.cbegin(), outputs.cend(), [](const auto &o) { return o.first == QLatin1String("--pdf"); });
    if (pdf && compare)
        compareWithLibreOffice(input, ours, ourKb);
    return 0;
}
