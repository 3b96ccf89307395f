// bench_comunicacion [FACTOR [--solo-construir] [--sin-libreoffice]]: the contractor's communication for one
// company with 2,000 workers, 500 machines, 500 auxiliary means and 500 documents (times FACTOR, default 1),
// and for half of that. Each size is built into a fresh editor document through the same report calls the
// program makes, exported to PDF by the text layer and saved as RTF; when LibreOffice is on the
// PATH, its conversion of that RTF to PDF is timed as well. Prints each step's time, the ratio
// full/half (2 means linear) and how many times faster building plus export is than LibreOffice.
// With --solo-construir after FACTOR only the building is timed (with the document's memory).
// The PDF's time is given whole (the pages are drawn on several threads as they are laid out) and,
// below it, what laying the pages out alone takes on one thread, timed apart afterwards. Beside each time,
// the processor time of all the process's threads in it: on a busy machine the time waited for a processor
// swamps what the work costs, and only the latter shows how it grows.
#include "bench/common/DatosComunicacion.h"
#include "bench/common/MemoriaProceso.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "reports/ComunicacionContratista.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

using bench::kCif;
using bench::Tamanyo;

struct Tiempos
{
    double construir = 0, pdf = 0, rtf = 0, libreoffice = -1;
    double cpuConstruir = 0, cpuPdf = 0;
    double paginar = 0, cpuPaginar = 0; // the part of the PDF's time that lays out the pages
    int paginas = 0;
    double documentoMb = 0; // what the built document added to the process
    double picoMb = 0; // the process's peak so far, after the PDF
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool medir(const Tamanyo &t, Tiempos &out, bool soloConstruir, bool sinLibreOffice)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("generalbien.mdb"));
    if (!QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/data/seguridad/original.mdb"), base)
        || !QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner)
        || !bench::llenarComunicacion(base, t)) {
        std::fprintf(stderr, "no se ha podido preparar la base de datos\n");
        return false;
    }

    TxDocument tx;
    ContextoInforme contexto;
    contexto.baseDatos = base;
    contexto.editor.Tx = [&tx](const OpcionesEditor &) { return &tx; };
    const double antes = memoriaMb("VmRSS:");
    QElapsedTimer reloj;
    double cpu = cpuMs();
    reloj.start();
    ComunicacionContratista(contexto).InformeComunicacion(2, QString::fromLatin1(kCif));
    out.construir = ms(reloj);
    out.cpuConstruir = cpuMs() - cpu;
    out.documentoMb = memoriaMb("VmRSS:") - antes;
    if (soloConstruir)
        return true;

    // The export as the user asks for it: the pages are laid out and drawn in one go.
    const QString pdf = dir.filePath(QStringLiteral("comunicacion.pdf"));
    cpu = cpuMs();
    reloj.restart();
    if (!tx.save(pdf, 0, TxCodecs::Pdf)) {
        std::fprintf(stderr, "PDF: %s\n", qPrintable(tx.lastErrorMessage()));
        return false;
    }
    out.pdf = ms(reloj);
    out.cpuPdf = cpuMs() - cpu;
    out.picoMb = memoriaMb("VmHWM:");
    out.paginas = tx.pageCount();

    // The laying out alone, on one thread, as the export did it among the rest.
    cpu = cpuMs();
    reloj.restart();
    out.paginas = std::max(out.paginas, TxPager(tx.content()).pageCount());
    out.paginar = ms(reloj);
    out.cpuPaginar = cpuMs() - cpu;

    const QString rtf = dir.filePath(QStringLiteral("comunicacion.rtf"));
    reloj.restart();
    if (!tx.save(rtf, 0, TxCodecs::Rtf)) {
        std::fprintf(stderr, "RTF: %s\n", qPrintable(tx.lastErrorMessage()));
        return false;
    }
    out.rtf = ms(reloj);

    const QString soffice
        = sinLibreOffice ? QString() : QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!soffice.isEmpty()) {
        const QString salida = dir.filePath(QStringLiteral("lo"));
        QDir().mkpath(salida);
        QProcess lo;
        reloj.restart();
        lo.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("perfil")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                QStringLiteral("--outdir"), salida, rtf});
        if (lo.waitForFinished(30 * 60 * 1000)
            && QFileInfo::exists(salida + QStringLiteral("/comunicacion.pdf")))
            out.libreoffice = ms(reloj);
        else
            std::fprintf(stderr, "LibreOffice no ha convertido el archivo\n");
    }
    return true;
}

void imprimir(const char *nombre, const Tamanyo &t, const Tiempos &r)
{
    std::printf("%-6s %5d trabajadores, %4d máquinas, %4d medios, %4d documentos: %5d páginas\n", nombre,
        t.trabajadores, t.maquinas, t.medios, t.documentos, r.paginas);
    std::printf("  construir %10.1f ms (procesador %.1f ms)\n  pdf       %10.1f ms (procesador %.1f ms)\n"
                "   paginar  %10.1f ms (procesador %.1f ms)\n  rtf       %10.1f ms\n",
        r.construir, r.cpuConstruir, r.pdf, r.cpuPdf, r.paginar, r.cpuPaginar, r.rtf);
    const int registros = t.trabajadores + t.maquinas + t.medios + t.documentos;
    std::printf("  documento %10.0f MB (%.1f KB por registro), pico del proceso tras el PDF %.0f MB\n",
        r.documentoMb, r.documentoMb * 1024 / std::max(1, registros), r.picoMb);
    if (r.libreoffice >= 0)
        std::printf("  libreoffice rtf->pdf %10.1f ms\n", r.libreoffice);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int factor = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    bool soloConstruir = false;
    bool sinLibreOffice = false;
    for (int i = 2; i < argc; ++i) {
        soloConstruir = soloConstruir || qstrcmp(argv[i], "--solo-construir") == 0;
        sinLibreOffice = sinLibreOffice || qstrcmp(argv[i], "--sin-libreoffice") == 0;
    }
    const Tamanyo completo = bench::kComunicacion.por(factor);
    const Tamanyo mitad = completo.mitad();
    Tiempos m, c;
    if (!medir(mitad, m, soloConstruir, sinLibreOffice))
        return 1;
    imprimir("mitad", mitad, m);
    if (!medir(completo, c, soloConstruir, sinLibreOffice))
        return 1;
    imprimir("entero", completo, c);
    std::printf(
        "entero / mitad: construir %.2f, pdf %.2f (2 = lineal); procesador: construir %.2f, pdf %.2f\n",
        c.construir / m.construir, c.pdf / m.pdf, c.cpuConstruir / std::max(1e-9, m.cpuConstruir),
        c.cpuPdf / std::max(1e-9, m.cpuPdf));
    if (c.libreoffice > 0)
        std::printf(
            "libreoffice / (construir + pdf): %.2f (objetivo >= 5)\n", c.libreoffice / (c.construir + c.pdf));
    return 0;
}
