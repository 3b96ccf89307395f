// bench_teclas [FACTOR ...] [--abrir] [--teclas N] [--corto] [--rtfs CARPETA]
//
// Whether a long document stays live in the editor window: the contractor's communication for a
// company of 2,000 workers, 500 machines, 500 auxiliary means and 500 documents (times FACTOR),
// made through the main window's "Informe de Comunicación" (or, with --abrir, saved as RTF into
// the program's site record sheets and opened with a click on its row in "Actas Ley 32/2006"),
// timed from the click; and then, in the editor, as a user would:
//   - at the start of the document (Ctrl+Home: page 1, where the user completes the site's data),
//     in the middle and at the end (Ctrl+End), N keys typed at ten a second (20 by default), then
//     as many Supr, Intro and Ctrl+Z, and five pastes of a paragraph; in the middle "Insertar >
//     Tabla" 3×3 three times and Ctrl+Z and Ctrl+Y of those tables: for each, the worst and the
//     median time from the key to the next paint of the page view after the key was handled (what
//     is on screen), and beside it the main thread's CPU time per key, which a busy machine does
//     not inflate;
//   - Ctrl+End, twenty turns of the mouse wheel, two zoom changes (each timed to its repaint),
//     "Vista preliminar" and "Exportar PDF";
// (with --corto only the road to the document, then "Vista preliminar": no keys, no count after
// them, no PDF; with --rtfs the RTF of each size is kept in CARPETA, and one found there is opened
// without making the report again, so that `1 10 1 10 --abrir --corto --rtfs C` times the
// openings in turns), and for every road the longest time the window stopped answering (the longest gap
// between two turns of the main thread's event loop, watched by a 5 ms timer), the page counts of the status
// bar, the preview and the PDF, and the peak memory. With sizes given more than once, taken in
// turns, it ends with how the time to the whole document grows with the size: the sums and
// medians of each size's runs, the time per page, and their ratios to the smallest size.
//
// Run it under `xvfb-run -a env QT_QPA_PLATFORM=xcb` to time the real drawing; under the offscreen
// platform the drawing is Qt's own raster, which is close.
#include "app/frm_aplicacion.h"
#include "bench/common/DatosComunicacion.h"
#include "bench/common/MemoriaProceso.h"
#include "bench/common/PantallaBench.h"
#include "bench/common/VentanasBench.h"
#include "documents/PestanyaActas.h"
#include "editor/MTXEditor.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/DialogoModal.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "reports/ComunicacionContratista.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Cifra
{
    QString que;
    double peor = 0;
    double mediana = 0;
    double parada = 0; // the longest gap of the loop during it
    // The main thread's CPU time: per key (worst and median), or the whole road's.
    double cpuPeor = -1;
    double cpuMediana = -1;
};

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.value(v.size() / 2);
}

class Medicion
{
public:
    Medicion(frmTXEditorDoc &w, bench::Vigia &vigia, int teclas)
        : m_w(w)
        , m_vigia(vigia)
        , m_teclas(teclas)
        , m_pantalla(w.Tx->view())
    {
    }

    QList<Cifra> cifras;

    // `n` keys at ten a second, each timed to the screen.
    void teclas(const QString &que, int n, const std::function<std::pair<QKeyEvent *, QKeyEvent *>()> &tecla)
    {
        repetir(que, n, [this, &tecla] {
            const auto [p, s] = tecla();
            m_pantalla.enviar(p, s);
        });
    }

    // `n` acts of the user's (a menu command, a wheel turn) at ten a second, each timed to the
    // repaint after it.
    void actos(const QString &que, int n, const std::function<void()> &acto)
    {
        repetir(que, n, [this, &acto] { m_pantalla.tras(acto); });
    }

    // `n` times at ten a second what `empezar` starts, each timed to the screen, with the main
    // thread's CPU time it took.
    void repetir(const QString &que, int n, const std::function<void()> &empezar)
    {
        QList<double> tiempos, cpu;
        m_vigia.reiniciar();
        for (int i = 0; i < n; ++i) {
            QElapsedTimer paso;
            paso.start();
            const double cpu0 = bench::cpuHiloMs();
            empezar();
            bench::esperar([this] { return m_pantalla.fin() >= 0; }, 120);
            cpu << bench::cpuHiloMs() - cpu0;
            tiempos << m_pantalla.fin();
            // The next comes 100 ms after this one, or at once when this one took longer.
            bench::esperar([&paso] { return paso.elapsed() >= 100; }, 1);
        }
        cifras << Cifra {que, *std::max_element(tiempos.begin(), tiempos.end()), mediana(tiempos),
            m_vigia.mayor(), *std::max_element(cpu.begin(), cpu.end()), mediana(cpu)};
    }

    void tecla(const QString &que, int n, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
        const QString &texto = QString())
    {
        teclas(que, n, [=] {
            return std::make_pair(new QKeyEvent(QEvent::KeyPress, key, mods, texto),
                new QKeyEvent(QEvent::KeyRelease, key, mods, texto));
        });
    }

    // A road started by `accion`, until `hecho`: its time and the longest freeze in it.
    // `desde`, when given, is the clock started (and the watch reset) before the road began.
    void camino(const QString &que, const std::function<void()> &accion, const std::function<bool()> &hecho,
        const QElapsedTimer *desde = nullptr)
    {
        if (!desde)
            m_vigia.reiniciar();
        QElapsedTimer reloj;
        reloj.start();
        if (desde)
            reloj = *desde;
        const double cpu0 = bench::cpuHiloMs();
        accion();
        bench::esperar(hecho, 600);
        const double cpu = bench::cpuHiloMs() - cpu0;
        cifras << Cifra {que, bench::ms(reloj), bench::ms(reloj), m_vigia.mayor(), cpu, cpu};
    }

    // Letters, Supr, Intro, Ctrl+Z and pastes where the caret is, each named after `donde`.
    void escribir(const QString &donde)
    {
        int letra = 0;
        teclas(QStringLiteral("letra (%1)").arg(donde), m_teclas, [&letra] {
            const QString t(QChar(u'a' + (letra++ % 26)));
            return std::make_pair(new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (letra - 1) % 26, {}, t),
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_A + (letra - 1) % 26, {}, t));
        });
        tecla(QStringLiteral("Supr (%1)").arg(donde), m_teclas, Qt::Key_Delete);
        tecla(QStringLiteral("Intro (%1)").arg(donde), m_teclas, Qt::Key_Return, Qt::NoModifier,
            QStringLiteral("\r"));
        tecla(QStringLiteral("Ctrl+Z (%1)").arg(donde), m_teclas, Qt::Key_Z, Qt::ControlModifier);
        auto *datos = new QMimeData;
        datos->setText(QStringLiteral("Un párrafo pegado en la comunicación, con unas cuantas "
                                      "palabras para ocupar una línea entera o algo más.\n"));
        QApplication::clipboard()->setMimeData(datos);
        tecla(QStringLiteral("Ctrl+V (%1)").arg(donde), 5, Qt::Key_V, Qt::ControlModifier);
    }

    void todo()
    {
        // Where the user types first: page 1, reached as the user reaches it.
        tecla(QStringLiteral("Ctrl+Inicio"), 1, Qt::Key_Home, Qt::ControlModifier);
        bench::esperar([] { return false; }, 0.5);
        escribir(QStringLiteral("inicio"));

        TxDocument *d = m_w.doc();
        d->setSelStart(d->part(TxDocument::Body)->characterCount() / 2);
        m_w.Tx->ensureCaretVisible();
        bench::esperar([] { return false; }, 0.5);
        escribir(QStringLiteral("medio"));

        DialogoModal::setEjecutor([](QDialog *dialogo) {
            for (const char *nombre : {"cboRows", "cboColumns"})
                if (auto *lista = dialogo->findChild<QComboBox *>(QLatin1String(nombre)))
                    lista->setCurrentText(QStringLiteral("3"));
            dialogo->accept();
            return dialogo->result();
        });
        QList<double> tabla;
        m_vigia.reiniciar();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            m_w.menuItem(QStringLiteral("mnuTable_Insert_Table"))->trigger();
            m_pantalla.enviar(new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, {}),
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, {}));
            bench::esperar([this] { return m_pantalla.fin() >= 0; }, 120);
            tabla << bench::ms(reloj);
            bench::esperar([&reloj] { return reloj.elapsed() >= 300; }, 1);
        }
        DialogoModal::setEjecutor({});
        std::sort(tabla.begin(), tabla.end());
        cifras << Cifra {
            QStringLiteral("Insertar > Tabla 3×3"), tabla.last(), tabla.value(1), m_vigia.mayor()};
        // The three tables taken away and brought back.
        tecla(QStringLiteral("Ctrl+Z (tabla)"), 3, Qt::Key_Z, Qt::ControlModifier);
        tecla(QStringLiteral("Ctrl+Y (tabla)"), 3, Qt::Key_Y, Qt::ControlModifier);

        tecla(QStringLiteral("Ctrl+Fin"), 1, Qt::Key_End, Qt::ControlModifier);
        bench::esperar([] { return false; }, 0.5);
        escribir(QStringLiteral("final"));

        // The wheel, from the middle downwards, three lines a notch as the desktop sets it.
        d->setSelStart(d->part(TxDocument::Body)->characterCount() / 2);
        m_w.Tx->ensureCaretVisible();
        bench::esperar([] { return false; }, 0.5);
        QWidget *hoja = m_w.Tx->view()->viewport();
        actos(QStringLiteral("rueda del ratón"), 20, [hoja] {
            const QPointF dentro(hoja->width() / 2.0, hoja->height() / 2.0);
            QWheelEvent rueda(dentro, hoja->mapToGlobal(dentro), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(hoja, &rueda);
        });
        for (int i : {1, 4}) {
            QAction *zoom = m_w.menuItem(QStringLiteral("mnuView_ZoomItem%1").arg(i));
            actos(QStringLiteral("zoom %1").arg(zoom->text()), 1, [zoom] { zoom->trigger(); });
            bench::esperar([] { return false; }, 0.5);
        }
    }

private:
    frmTXEditorDoc &m_w;
    bench::Vigia &m_vigia;
    int m_teclas;
    bench::Pantalla m_pantalla;
};

// The first paint of a page view with text in it since start(): the report's beginning, or the
// beginning of a long file, on screen.
class PrimeraPagina : public QObject
{
public:
    void start()
    {
        m_reloj.start();
        m_ms = -1;
        qApp->installEventFilter(this);
    }
    double ms() const { return m_ms; }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_ms >= 0 || !obj->parent()
            || !qobject_cast<TxPageView *>(obj->parent()))
            return false;
        QObject *arriba = obj->parent();
        while (arriba && !qobject_cast<TxControl *>(arriba))
            arriba = arriba->parent();
        auto *control = qobject_cast<TxControl *>(arriba);
        if (control && control->document()->part(TxDocument::Body)->characterCount() > 1000) {
            m_ms = 0; // this paint; its end is timed once it is over
            QTimer::singleShot(0, this, [this] {
                m_ms = bench::ms(m_reloj);
                qApp->removeEventFilter(this);
            });
        }
        return false;
    }

private:
    QElapsedTimer m_reloj;
    double m_ms = -1;
};

int paginasDeLaBarra(frmTXEditorDoc &w)
{
    auto *etiqueta = w.findChild<QLabel *>(QStringLiteral("lblPagina"));
    static const QRegularExpression de(QStringLiteral("de (\\d+)"));
    const auto encontrado = etiqueta ? de.match(etiqueta->text()) : QRegularExpressionMatch();
    return encontrado.hasMatch() ? encontrado.captured(1).toInt() : -1;
}

struct Medidas
{
    QList<Cifra> cifras;
    int barra = 0, vistaPrevia = 0, pdf = 0;
    double pico = 0;
    double memoriaAbierto = 0;
    QStringList mensajes;
};

bool medir(const bench::Tamanyo &t, bool abrir, bool corto, const QString &rtf, int teclas, Medidas &r)
{
    bench::Respuestas respuestas;
    const bool ok = bench::conComunicacion(QStringLiteral(ASTREVIA_PROGRAM_DIR), t, respuestas,
        [&](frm_aplicacion &ventana, const QString &carpeta) {
            bench::Vigia vigia;
            QElapsedTimer clic;
            PrimeraPagina primera;
            frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
                Medicion m(w, vigia, teclas);
                // From the click (the runner starts as the window shows) until the final count.
                m.camino(
                    abrir ? QStringLiteral("Abrir (hasta el recuento final)")
                          : QStringLiteral("Informe (hasta el recuento final)"),
                    [] {},
                    [&w] {
                        const int n = paginasDeLaBarra(w);
                        return n > 0 && !w.trabajoEnCurso() && n == w.doc()->pageCountSoon();
                    },
                    &clic);
                m.cifras.insert(
                    0, Cifra {QStringLiteral("primera página en pantalla"), primera.ms(), primera.ms(), 0});
                r.memoriaAbierto = memoriaMb("VmRSS:");
                if (!corto) {
                    m.todo();
                    r.barra = paginasDeLaBarra(w);
                    m.camino(
                        QStringLiteral("recuento tras las ediciones"), [] {},
                        [&w] {
                            const int n = paginasDeLaBarra(w);
                            return n > 0 && n == w.doc()->pageCountSoon();
                        });
                }
                r.barra = paginasDeLaBarra(w);
                frmPrevisualizarImpresion::setModalRunner([&](frmPrevisualizarImpresion &p) {
                    bench::esperar([&p] { return p.findChild<QLabel *>() != nullptr; }, 1);
                    bench::esperar([] { return false; }, 0.3);
                });
                m.camino(
                    QStringLiteral("Vista preliminar"),
                    [&w] { w.menuItem(QStringLiteral("mnuVistaPreliminar"))->trigger(); },
                    [] { return true; });
                frmPrevisualizarImpresion::setModalRunner(nullptr);
                r.vistaPrevia = w.doc()->pageCount();
                const QString pdf = carpeta + QStringLiteral("/comunicacion.pdf");
                respuestas.fichero = pdf;
                if (!corto) {
                    m.camino(
                        QStringLiteral("Exportar PDF"),
                        [&w] { w.menuItem(QStringLiteral("mnuExportarPDF"))->trigger(); },
                        [&pdf] { return QFileInfo::exists(pdf); });
                    bench::esperar([] { return false; }, 0.5);
                    r.pdf = bench::paginasDelPdf(pdf);
                }
                r.cifras = m.cifras;
                w.close();
            });
            if (abrir) {
                // The RTF as one of the site's record sheets, its row in "Actas Ley 32/2006".
                const QString hoja = carpeta + QStringLiteral("/docs/comunicacion.txm");
                auto *actas = ventana.findChild<PestanyaActas *>();
                auto *pestanyas = ventana.findChild<QTabBar *>();
                if (!actas || !pestanyas || !QFile::copy(rtf, hoja))
                    return false;
                actas->cargar_grid_actas();
                for (int i = 0; i < pestanyas->count(); ++i)
                    if (pestanyas->tabText(i) == QLatin1String("Actas Ley 32/2006"))
                        pestanyas->setCurrentIndex(i);
                bench::esperar([] { return false; }, 0.3);
                QModelIndex fila;
                for (int i = 0; i < actas->grid->model()->rowCount(); ++i) {
                    const QModelIndex celda = actas->grid->model()->index(i, 0);
                    if (celda.data().toString() == QLatin1String("comunicacion"))
                        fila = celda;
                }
                if (!fila.isValid())
                    return false;
                actas->grid->scrollTo(fila);
                const QPointF punto = actas->grid->visualRect(fila).center();
                QWidget *rejilla = actas->grid->viewport();
                const QPointF global = rejilla->mapToGlobal(punto);
                QMouseEvent pulsado(
                    QEvent::MouseButtonPress, punto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QMouseEvent soltado(
                    QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(rejilla, &pulsado);
                clic.start();
                primera.start();
                vigia.reiniciar();
                QApplication::sendEvent(rejilla, &soltado);
            } else {
                clic.start();
                primera.start();
                vigia.reiniciar();
                ventana.findChild<QAction *>(QStringLiteral("Toolbar1_Informe"))->trigger();
            }
            frmTXEditorDoc::setModalRunner(nullptr);
            return !r.cifras.isEmpty() && (abrir || rtf.isEmpty() || bench::comunicacionRtf(carpeta, rtf));
        });
    r.pico = picoMb();
    r.mensajes = respuestas.textos;
    return ok;
}

// Sizes timed in turns: how each road to the whole document grows with the document. This
// machine's speed drifts by up to half within minutes, so one pair of runs says little; the sums
// and medians of several runs of each size, taken in turns, say more, and the time per page
// says whether the cost grows with the pages alone.
void resumirTamanyos(const std::map<int, std::map<QString, QList<QPair<double, int>>>> &porTamanyo)
{
    if (porTamanyo.size() < 2)
        return;
    const auto mediana = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0
            : v.size() % 2 ? v[v.size() / 2]
                           : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    struct Fila
    {
        int veces = 0;
        double suma = 0, mediana = 0, porPagina = 0;
    };
    const int menor = porTamanyo.begin()->first;
    std::printf("hasta el recuento final, por tamaño (ejecuciones en turnos)\n");
    std::printf("  %-34s %6s %5s %10s %10s %9s %9s %9s\n", "", "tamaño", "veces", "suma ms", "mediana ms",
        "ms/página", "razón Σ", "razón med");
    std::map<QString, Fila> base;
    for (const auto &[factor, caminos] : porTamanyo) {
        for (const auto &[camino, veces] : caminos) {
            Fila f;
            QList<double> tiempos;
            double paginas = 0;
            for (const auto &[ms, pags] : veces) {
                tiempos << ms;
                f.suma += ms;
                paginas += pags;
            }
            f.veces = int(tiempos.size());
            f.mediana = mediana(tiempos);
            f.porPagina = paginas > 0 ? f.suma / paginas : 0;
            if (factor == menor)
                base[camino] = f;
            const auto b = base.find(camino);
            const bool hayBase = b != base.end() && b->second.suma > 0 && b->second.mediana > 0;
            // The ratios are against the smallest size, each run of which counts as one.
            const double razonSuma = hayBase ? (f.suma / f.veces) / (b->second.suma / b->second.veces) : 0;
            const double razonMediana = hayBase ? f.mediana / b->second.mediana : 0;
            std::printf("  %-34s %5dx %5d %10.0f %10.0f %9.2f %9.2f %9.2f\n", qPrintable(camino), factor,
                f.veces, f.suma, f.mediana, f.porPagina, razonSuma, razonMediana);
        }
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool abrir = false;
    bool corto = false;
    int teclas = 20;
    QString rtfs;
    QList<int> factores;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--abrir")
            abrir = true;
        else if (a == "--corto")
            corto = true;
        else if (a == "--rtfs" && i + 1 < argc)
            rtfs = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--teclas" && i + 1 < argc)
            teclas = std::max(3, QByteArray(argv[++i]).toInt());
        else if (a.toInt() > 0)
            factores << a.toInt();
    }
    if (factores.isEmpty())
        factores << 1;
    std::printf("plataforma: %s\n", qPrintable(QGuiApplication::platformName()));
    int fallos = 0;
    const auto informar = [](const char *camino, int factor, const bench::Tamanyo &t, const Medidas &r) {
        std::printf("%s %dx (%d registros): páginas barra %d, vista preliminar %d, PDF %d\n", camino, factor,
            t.trabajadores + t.maquinas + t.medios + t.documentos, r.barra, r.vistaPrevia, r.pdf);
        std::printf("  %-36s %10s %10s %12s %12s %12s\n", "", "peor ms", "mediana ms", "parada ms",
            "CPU peor ms", "CPU med. ms");
        for (const Cifra &c : r.cifras) {
            std::printf("  %-36s %10.0f %10.0f %12.0f", qPrintable(c.que), c.peor, c.mediana, c.parada);
            if (c.cpuPeor >= 0)
                std::printf(" %12.1f %12.1f", c.cpuPeor, c.cpuMediana);
            std::printf("\n");
        }
        std::printf("  memoria con el documento abierto %8.0f MB, pico %8.0f MB\n", r.memoriaAbierto, r.pico);
        for (const QString &m : r.mensajes)
            std::printf("  mensaje: %s\n", qPrintable(m));
        std::fflush(stdout);
    };
    // Each road to the whole document (its time until the final count, and its pages), by size.
    std::map<int, std::map<QString, QList<QPair<double, int>>>> hastaElRecuento;
    const auto anotar = [&hastaElRecuento](int factor, const Medidas &r) {
        for (const Cifra &c : r.cifras) {
            if (c.que.endsWith(QLatin1String("(hasta el recuento final)")))
                hastaElRecuento[factor][c.que].append({c.peor, r.barra});
        }
    };
    for (int factor : factores) {
        const bench::Tamanyo t = bench::kComunicacion.por(factor);
        QTemporaryDir dir;
        const QString rtf = dir.filePath(QStringLiteral("comunicacion.rtf"));
        Medidas r;
        // With --abrir, the report's figures first, then those of its RTF opened (the peak memory
        // is the process's, the report's included).
        // With --rtfs, an RTF kept from an earlier run is opened without the report.
        const QString guardado = rtfs.isEmpty()
            ? QString()
            : QDir(rtfs).filePath(QStringLiteral("comunicacion-%1x.rtf").arg(factor));
        const bool yaHecho = abrir && !guardado.isEmpty() && QFile::exists(guardado);
        const bool informe = yaHecho ? QFile::copy(guardado, rtf)
                                     : medir(t, false, corto, abrir ? rtf : QString(), teclas, r);
        if (informe && !yaHecho) {
            informar("informe", factor, t, r);
            anotar(factor, r);
            if (abrir && !guardado.isEmpty())
                QFile::copy(rtf, guardado);
        }
        if (!informe || (abrir && !medir(t, true, corto, rtf, teclas, r = {}))) {
            std::fprintf(stderr, "la comunicación %dx no se ha podido medir\n", factor);
            ++fallos;
            continue;
        }
        if (abrir) {
            informar("abrir RTF", factor, t, r);
            anotar(factor, r);
        }
    }
    resumirTamanyos(hastaElRecuento);
    return fallos ? 1 : 0;
}
