// bench_informe [FACTOR ...] [--abrir] [--sin-libreoffice]
//
// What the user waits for, through the program's own windows: the main window with a company of
// 2,000 workers, 500 machines, 500 auxiliary means and 500 documents (times FACTOR; several
// factors may be given, 1 by default), a click on "Informe de Comunicación", and then
//   - click to first page: until the editor window has drawn its first page;
//   - first page to page count: until the status bar gives the final "Página 1 de N";
//   - preview: "Vista preliminar" until the preview has drawn its first page;
//   - PDF: "Exportar PDF" until the file is written;
// with the peak memory of the whole run. With --abrir the same communication, saved as RTF, is
// opened instead through the site-records road (the editor loads the file and shows it).
//
// With LibreOffice installed the same RTF is opened in LibreOffice Writer (under a display, with
// xdotool: until its window shows the document) and converted to PDF, and the ratios are
// printed. Run it under `xvfb-run -a` for the Writer figure; set
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (with a session bus: `dbus-run-session`) to time it with the
// accessibility bridge on, as a screen reader has it.
#include "BenchSoffice.h"
#include "app/frm_aplicacion.h"
#include "bench/common/Accesibilidad.h"
#include "bench/common/DatosComunicacion.h"
#include "bench/common/MemoriaProceso.h"
#include "bench/common/VentanasBench.h"
#include "editor/MTXEditor.h"
#include "editor/PaginaPrevia.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "reports/ComunicacionContratista.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

struct Medida
{
    double primeraPagina = -1; // from the click
    double editor = -1; // from the editor window's showing to its first page
    double recuento = -1; // from the first page
    double vistaPrevia = -1;
    double pdf = -1;
    double pico = 0;
    int paginas = 0;
    int paginasPdf = 0;
    QStringList mensajes;
};

// Watches the editor from the moment of the click: its first drawn page, the status bar's count,
// then the preview and the PDF export, and closes it.
class Observador : public QObject
{
public:
    Observador(MTXEditor &modulo, const QString &pdf, bench::Respuestas &respuestas, Medida &m)
        : m_modulo(modulo)
        , m_pdf(pdf)
        , m_respuestas(respuestas)
        , m_m(m)
    {
        qApp->installEventFilter(this);
        connect(&m_sondeo, &QTimer::timeout, this, [this] { sondear(); });
        m_sondeo.start(20);
    }
    ~Observador() override { qApp->removeEventFilter(this); }
    void empezar() { m_reloj.start(); }
    QString paso() const { return m_paso; }

protected:
    // The page of the editor's control, or of the beginning of a long file shown in its place
    // while the whole is read.
    static bool paginaDe(frmTXEditorDoc &w, QObject *watched)
    {
        auto *vista = qobject_cast<TxPageView *>(watched->parent());
        return vista && watched == vista->viewport() && w.isAncestorOf(vista) && vista->isVisible();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Paint && event->type() != QEvent::Show) || !m_modulo.cargado())
            return false;
        frmTXEditorDoc &w = m_modulo.editor();
        if (m_mostrado < 0 && event->type() == QEvent::Show && watched == &w)
            m_mostrado = segundos();
        if (event->type() != QEvent::Paint)
            return false;
        if (m_m.primeraPagina < 0 && w.isVisible() && paginaDe(w, watched)) {
            m_m.primeraPagina = segundos();
            m_m.editor = m_m.primeraPagina - m_mostrado;
        }
        if (m_preview && m_m.vistaPrevia < 0 && watched == m_preview->picPage1)
            m_m.vistaPrevia = segundos() - m_desde;
        return false;
    }

private:
    double segundos() const { return m_reloj.nsecsElapsed() / 1e9; }

    void sondear()
    {
        if (!m_modulo.cargado() || m_m.primeraPagina < 0 || m_ocupado)
            return;
        frmTXEditorDoc &w = m_modulo.editor();
        if (m_m.recuento < 0) {
            m_paso = QStringLiteral("recuento");
            auto *etiqueta = w.findChild<QLabel *>(QStringLiteral("lblPagina"));
            static const QRegularExpression de(QStringLiteral("de (\\d+)"));
            const auto encontrado = etiqueta ? de.match(etiqueta->text()) : QRegularExpressionMatch();
            const int n = encontrado.hasMatch() ? encontrado.captured(1).toInt() : -1;
            // While a job still makes or reads the document, the count is its beginning's.
            if (n > 0 && !w.trabajoEnCurso() && n == w.doc()->pageCountSoon()) {
                m_m.recuento = segundos() - m_m.primeraPagina;
                m_m.paginas = n;
            }
            return;
        }
        // One step at a time, each in its own turn of the loop: the preview is modal.
        m_ocupado = true;
        QTimer::singleShot(0, this, [this, &w] {
            m_paso = QStringLiteral("vista preliminar");
            frmPrevisualizarImpresion::setModalRunner([this](frmPrevisualizarImpresion &p) {
                m_preview = &p;
                while (m_m.vistaPrevia < 0 && segundos() - m_desde < 600)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                m_preview = nullptr;
            });
            m_desde = segundos();
            w.findChild<QAction *>(QStringLiteral("mnuVistaPreliminar"))->trigger();
            frmPrevisualizarImpresion::setModalRunner(nullptr);

            m_paso = QStringLiteral("PDF");
            m_respuestas.fichero = m_pdf;
            QElapsedTimer pdf;
            pdf.start();
            w.findChild<QAction *>(QStringLiteral("mnuExportarPDF"))->trigger();
            while (!QFileInfo::exists(m_pdf) && pdf.elapsed() < 600000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            m_m.pdf = pdf.nsecsElapsed() / 1e9;
            m_m.paginasPdf = bench::paginasDelPdf(m_pdf);
            m_paso = QStringLiteral("cerrar");
            w.findChild<QAction *>(QStringLiteral("mnuSalir"))->trigger();
        });
    }

    MTXEditor &m_modulo;
    QString m_pdf;
    bench::Respuestas &m_respuestas;
    Medida &m_m;
    QElapsedTimer m_reloj;
    QTimer m_sondeo;
    frmPrevisualizarImpresion *m_preview = nullptr;
    double m_desde = 0;
    double m_mostrado = -1;
    bool m_ocupado = false;
    QString m_paso = QStringLiteral("primera página");
};

// One run at one size: the communication through the main window, or (abrir) its RTF opened in
// the editor. `rtf` receives the communication as RTF, for LibreOffice.
bool medir(const bench::Tamanyo &t, bool abrir, const QString &rtf, Medida &m)
{
    bench::Respuestas respuestas;
    const bool ok = bench::conComunicacion(QStringLiteral(ASTREVIA_PROGRAM_DIR), t, respuestas,
        [&](frm_aplicacion &ventana, const QString &carpeta) {
            if (abrir && !QFileInfo::exists(rtf)) {
                std::fprintf(stderr, "falta el RTF de la comunicación\n");
                return false;
            }
            MTXEditor &modulo = ventana.editor();
            Observador observador(modulo, carpeta + QStringLiteral("/comunicacion.pdf"), respuestas, m);
            QEventLoop vuelta;
            QTimer::singleShot(0, &ventana, [&] {
                observador.empezar();
                if (abrir)
                    modulo.abrirHoja(rtf, false);
                else
                    ventana.findChild<QAction *>(QStringLiteral("Toolbar1_Informe"))->trigger();
                vuelta.quit(); // the click returns once the editor is closed
            });
            // A run that never ends is reported with the step it stopped at.
            QTimer::singleShot(30 * 60 * 1000, &ventana, [&] {
                std::fprintf(stderr, "sin terminar en: %s\n", qPrintable(observador.paso()));
                std::exit(3);
            });
            vuelta.exec();
            // Built afresh through the window is what was measured; the RTF only feeds LibreOffice
            // and the opening road.
            return m.primeraPagina >= 0 && (abrir || rtf.isEmpty() || bench::comunicacionRtf(carpeta, rtf));
        });
    m.pico = picoMb();
    m.mensajes = respuestas.textos;
    return ok;
}

void imprimir(const char *que, int factor, const bench::Tamanyo &t, const Medida &m)
{
    std::printf("%s %dx (%d trabajadores, %d máquinas, %d medios, %d documentos): %d páginas (PDF %d)\n", que,
        factor, t.trabajadores, t.maquinas, t.medios, t.documentos, m.paginas, m.paginasPdf);
    std::printf("  clic hasta la primera página      %8.2f s\n", m.primeraPagina);
    std::printf("    (el editor, de mostrarse a ella %8.2f s)\n", m.editor);
    std::printf("  primera página hasta el recuento  %8.2f s\n", m.recuento);
    std::printf("  vista preliminar (primera página) %8.2f s\n", m.vistaPrevia);
    std::printf("  exportar PDF                      %8.2f s\n", m.pdf);
    std::printf("  pico de memoria                   %8.0f MB\n", m.pico);
    for (const QString &texto : m.mensajes)
        std::printf("  mensaje: %s\n", qPrintable(texto));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool abrir = false;
    bool libreoffice = true;
    QList<int> factores;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--abrir")
            abrir = true;
        else if (a == "--sin-libreoffice")
            libreoffice = false;
        else if (a.toInt() > 0)
            factores << a.toInt();
    }
    if (factores.isEmpty())
        factores << 1;
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        bench::esperaAccesibilidad();
    std::printf("accesibilidad: %s\n", QAccessible::isActive() ? "activa" : "inactiva");

    int fallos = 0;
    for (int factor : factores) {
        const bench::Tamanyo t = bench::kComunicacion.por(factor);
        QTemporaryDir dir;
        const QString rtf = dir.filePath(QStringLiteral("comunicacion.rtf"));
        Medida m;
        // The RTF comes from the report: opening it needs a run of the report first.
        if (!medir(t, false, rtf, m)) {
            std::fprintf(stderr, "la comunicación %dx no se ha podido medir\n", factor);
            ++fallos;
            continue;
        }
        if (abrir) {
            Medida a;
            if (!medir(t, true, rtf, a)) {
                ++fallos;
                continue;
            }
            m = a;
        }
        imprimir(abrir ? "abrir RTF" : "informe", factor, t, m);
        if (!libreoffice || BenchSoffice::program().isEmpty())
            continue;
        const QString motivo = BenchSoffice::writerUnavailable();
        if (motivo.isEmpty()) {
            const BenchSoffice::Result writer = BenchSoffice::openInWriter(rtf);
            if (writer.ok)
                std::printf(
                    "  LibreOffice Writer abre el RTF     %8.2f s, pico %.0f MB -> primera página %.1f veces "
                    "antes aquí\n",
                    writer.milliseconds / 1000, writer.peakKilobytes / 1024.0,
                    writer.milliseconds / 1000 / m.primeraPagina);
            else
                std::printf("  LibreOffice Writer: %s\n", qPrintable(writer.error));
        } else {
            std::printf("  LibreOffice Writer no se mide: %s\n", qPrintable(motivo));
        }
        const BenchSoffice::Result pdf = BenchSoffice::convertToPdf(rtf);
        if (pdf.ok)
            std::printf(
                "  LibreOffice RTF -> PDF             %8.2f s, pico %.0f MB -> PDF %.1f veces más rápido "
                "aquí, memoria %.2f de la suya\n",
                pdf.milliseconds / 1000, pdf.peakKilobytes / 1024.0, pdf.milliseconds / 1000 / m.pdf,
                m.pico / (pdf.peakKilobytes / 1024.0));
        else
            std::printf("  LibreOffice RTF -> PDF: %s\n", qPrintable(pdf.error));
        std::fflush(stdout);
    }
    return fallos ? 1 : 0;
}
