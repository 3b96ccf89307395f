// bench_editor [RECORDS] [--rtf FILE] [--screenshots DIR]
//
// Opens a contractor's-communication-shaped document (RECORDS records, 2,000 by default: a bold
// heading and one bordered, shaded two-column table of 15 rows each) in the editor window and in
// its print preview, and prints: the time until the preview shows its first page, the time to go
// to the last page, and the peak memory of each stage, against the time and peak memory of
// paginating the same document alone. --rtf uses a file instead (for instance the one
// `txbench --generate-communication` writes). --screenshots saves pictures of the window and of
// the preview into DIR.
#include "bench/common/MemoriaProceso.h"
#include "editor/MTXEditor.h"
#include "editor/PaginaPrevia.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

QByteArray comunicacion(int records)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl ;\\red230\\green230\\blue230;}\r\n"
                     "\\paperw11906\\paperh16837\\margl1134\\margr1134\\margt1134\\margb1134\r\n";
    for (int r = 1; r <= records; ++r) {
        out += "\\pard\\f0\\fs20\\b Trabajador " + QByteArray::number(r) + "\\b0\\par\r\n";
        for (int row = 1; row <= 15; ++row) {
            out += "\\trowd\\trgaph100\\trleft0"
                   "\\clcbpat1\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx3000"
                   "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx9026\\pard\\intbl\\b Dato "
                + QByteArray::number(row) + "\\b0\\cell Valor " + QByteArray::number(r) + "."
                + QByteArray::number(row) + " de la comunicaci\\'f3n\\cell\\row\r\n";
        }
        out += "\\pard\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

void reiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

double segundos(QElapsedTimer &t)
{
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int records = 2000;
    QString rtf;
    QString shots;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rtf") && i + 1 < args.size())
            rtf = args[++i];
        else if (args[i] == QLatin1String("--screenshots") && i + 1 < args.size())
            shots = args[++i];
        else
            records = args[i].toInt();
    }
    QTemporaryDir dir;
    if (rtf.isEmpty()) {
        rtf = dir.filePath(QStringLiteral("comunicacion.rtf"));
        QFile file(rtf);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(comunicacion(std::max(1, records)));
        std::printf("document: %d records, %lld bytes\n", records, (long long)file.size());
    }

    QElapsedTimer t;
    reiniciarPico();
    t.start();
    double alone = 0;
    int pages = 0;
    {
        TxDocument doc;
        if (!doc.load(rtf, 0, TxCodecs::Rtf, false)) {
            std::fprintf(stderr, "cannot load: %s\n", qPrintable(doc.lastErrorMessage()));
            return 1;
        }
        const double load = segundos(t);
        pages = doc.pageCount();
        alone = segundos(t);
        std::printf(
            "alone:   load %.2f s, paginate %.2f s, %d pages, peak %.0f MB\n", load, alone, pages, picoMb());
    }

    reiniciarPico();
    MTXEditor modulo(ProgramFolder(dir.path()), [] { return nullptr; });
    frmTXEditorDoc &editor = modulo.editor();
    editor.resize(1200, 900);
    editor.show();
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QApplication::processEvents();
        editor.grab().save(shots + QStringLiteral("/editor-header.png"));
    }
    t.restart();
    editor.FileOpenProc(rtf);
    QApplication::processEvents();
    const double open = segundos(t);
    std::printf("editor:  open and show %.2f s, peak %.0f MB\n", open, picoMb());
    if (!shots.isEmpty()) {
        editor.grab().save(shots + QStringLiteral("/editor.png"));
    }

    double first = 0, last = 0, walk = 0;
    int shownPages = 0;
    frmPrevisualizarImpresion::setModalRunner([&](frmPrevisualizarImpresion &p) {
        p.picPage1->grab();
        first = segundos(t);
        shownPages = editor.doc()->pageCount();
        for (int i = 1; i < shownPages; ++i)
            p.btnNext->click();
        p.picPage1->grab();
        last = segundos(t);
        // Every page looked at once, one after the other, from the last back to the first.
        for (int i = shownPages; i > 1; --i) {
            p.btnPrevious->click();
            p.picPage1->grab();
        }
        walk = segundos(t);
        if (!shots.isEmpty()) {
            p.btnPages->click();
            QApplication::processEvents();
            p.grab().save(shots + QStringLiteral("/preview.png"));
            p.btnZoomIn->click();
            QApplication::processEvents();
            p.grab().save(shots + QStringLiteral("/preview75.png"));
        }
    });
    t.restart();
    editor.menuItem(QStringLiteral("mnuVistaPreliminar"))->trigger();
    std::printf("preview: first page %.2f s, to the last page %.3f s, every page drawn %.2f s (%d pages)\n",
        first, last, walk, shownPages);
    std::printf("editor and preview peak %.0f MB\n", picoMb());
    std::printf("ratios:  first page / paginate alone %.2f, last page / paginate alone %.4f\n",
        alone > 0 ? first / alone : 0, alone > 0 ? last / alone : 0);
    return shownPages == pages ? 0 : 2;
}
