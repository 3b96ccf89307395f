// bench_paginas [FACTOR] [--muestra] [--guardar CARPETA]: the page counts of what the reports
// write, ours against LibreOffice's reading of the RTF we save of it. The contractor's
// communication of the benchmarks' company (times FACTOR, default 1; --muestra: a twentieth of
// it) and one data sheet of each register (company, worker, machine, auxiliary means, document)
// are made through the program's own editor window, as the "Imprimir" buttons and the
// communication make them, so that the page header its start-up writes is there. For each
// document: our page count, the pages of our PDF, the pages of LibreOffice's PDF of our RTF and
// how far apart they are. Without LibreOffice on the PATH only our counts are given. With
// --guardar the PDFs and RTFs are kept in CARPETA, to compare the pages by eye.
#include "bench/common/BenchSoffice.h"
#include "bench/common/DatosComunicacion.h"
#include "editor/MTXEditor.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "reports/ComunicacionContratista.h"
#include "reports/forms/EnlaceEditor.h"
#include "reports/mdl_Informe_Documentos.h"
#include "reports/mdl_Informe_Empresa.h"
#include "reports/mdl_Informe_Maquinaria.h"
#include "reports/mdl_Informe_MediosAuxiliares.h"
#include "reports/mdl_Informe_Personal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using bench::kCif;
using bench::Tamanyo;

int paginasDelPdf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

// LibreOffice's PDF of `rtf`, written beside it; its pages, or -1 when it could not be made.
int paginasLibreOffice(const QString &rtf, const QString &perfil)
{
    QProcess lo;
    const QString carpeta = QFileInfo(rtf).absolutePath();
    lo.start(BenchSoffice::program(),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
            QStringLiteral("--outdir"), carpeta + QStringLiteral("/libreoffice"), rtf});
    if (!lo.waitForFinished(60 * 60 * 1000))
        return -1;
    const QString pdf = carpeta + QStringLiteral("/libreoffice/") + QFileInfo(rtf).completeBaseName()
        + QStringLiteral(".pdf");
    return QFileInfo::exists(pdf) ? paginasDelPdf(pdf) : -1;
}

struct Medida
{
    int nuestras = 0; // the pager's count, which the screen and the preview show
    int pdf = 0;
    int libreoffice = -1;
};

class Banco
{
public:
    Banco(const QString &base, const QString &carpeta)
        : m_modulo(ProgramFolder(QStringLiteral(ASTREVIA_PROGRAM_DIR)), [] { return nullptr; })
        , m_carpeta(carpeta)
    {
        m_contexto.baseDatos = base;
        const EditorInforme enlace = enlaceEditor(m_modulo);
        // Only the hooks a report needs to write its whole document before it is shown.
        m_contexto.editor.Tx = enlace.Tx;
        m_contexto.editor.mostrarModal = enlace.mostrarModal;
        m_contexto.editor.descargar = enlace.descargar;
        frmTXEditorDoc::setModalRunner([this](frmTXEditorDoc &ventana) { guardar(*ventana.Tx->document()); });
    }
    ~Banco() { frmTXEditorDoc::setModalRunner({}); }

    const ContextoInforme &contexto() const { return m_contexto; }

    // Runs `informe`, which shows the editor once; false when it did not.
    bool medir(const QString &nombre, const std::function<void()> &informe, Medida &medida)
    {
        m_nombre = nombre;
        m_guardado = false;
        informe();
        m_modulo.descargar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m_guardado)
            return false;
        medida = m_medida;
        if (!BenchSoffice::program().isEmpty())
            medida.libreoffice = paginasLibreOffice(rtf(), m_carpeta + QStringLiteral("/perfil"));
        return true;
    }

private:
    QString rtf() const { return m_carpeta + QLatin1Char('/') + m_nombre + QStringLiteral(".rtf"); }

    void guardar(TxDocument &tx)
    {
        const QString pdf = m_carpeta + QLatin1Char('/') + m_nombre + QStringLiteral(".pdf");
        if (!tx.save(pdf, 0, TxCodecs::Pdf) || !tx.save(rtf(), 0, TxCodecs::Rtf)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(m_nombre), qPrintable(tx.lastErrorMessage()));
            return;
        }
        m_medida.nuestras = tx.pageCount();
        m_medida.pdf = paginasDelPdf(pdf);
        m_guardado = true;
    }

    MTXEditor m_modulo;
    ContextoInforme m_contexto;
    QString m_carpeta;
    QString m_nombre;
    Medida m_medida;
    bool m_guardado = false;
};

void imprimir(const QString &nombre, const Medida &m)
{
    std::printf("%-22s nuestras %6d  pdf %6d", qPrintable(nombre), m.nuestras, m.pdf);
    if (m.libreoffice >= 0) {
        const double diferencia = 100.0 * (m.libreoffice - m.pdf) / std::max(1, m.pdf);
        std::printf("  libreoffice %6d  diferencia %+5.1f %%%s", m.libreoffice, diferencia,
            std::fabs(diferencia) <= 1.0 ? "" : "  (más del 1 %)");
    }
    std::printf("%s\n", m.nuestras != m.pdf ? "  (el recuento y el PDF no coinciden)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int factor = 1;
    bool muestra = false;
    QString guardar;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--muestra"))
            muestra = true;
        else if (a == QLatin1String("--guardar") && !args.isEmpty())
            guardar = args.takeFirst();
        else if (a.toInt() > 0)
            factor = a.toInt();
        else {
            std::fprintf(stderr, "uso: bench_paginas [FACTOR] [--muestra] [--guardar CARPETA]\n");
            return 2;
        }
    }
    Tamanyo t = bench::kComunicacion.por(factor);
    if (muestra)
        t = {t.trabajadores / 20, t.maquinas / 20, t.medios / 20, t.documentos / 20};

    QTemporaryDir dir;
    const QString carpeta = guardar.isEmpty() ? dir.path() : QDir(guardar).absolutePath();
    QDir().mkpath(carpeta);
    const QString base = dir.filePath(QStringLiteral("generalbien.mdb"));
    if (!QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/data/seguridad/original.mdb"), base)
        || !QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner)
        || !bench::llenarComunicacion(base, t)) {
        std::fprintf(stderr, "no se ha podido preparar la base de datos\n");
        return 1;
    }
    if (BenchSoffice::program().isEmpty())
        std::printf("LibreOffice no está instalado: solo nuestras páginas\n");

    Banco banco(base, carpeta);
    const ContextoInforme c = banco.contexto();
    const QString cif = QString::fromLatin1(kCif);
    const std::pair<QString, std::function<void()>> informes[] = {
        {QStringLiteral("empresa"), [&] { mdl_Informe_Empresa(c).InformeEmpresaIndividual(cif); }},
        {QStringLiteral("trabajador"),
            [&] { mdl_Informe_Personal(c).InformePersonalIndividual(QStringLiteral("00000000Z")); }},
        {QStringLiteral("maquina"),
            [&] { mdl_Informe_Maquinaria(c).InformeMaquinariaIndividual(QStringLiteral("mq0")); }},
        {QStringLiteral("medio_auxiliar"),
            [&] {
                mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliaresIndividual(QStringLiteral("ma0"));
            }},
        {QStringLiteral("documento"),
            [&] { mdl_Informe_Documentos(c).InformeDocumentosIndividual(QStringLiteral("do0")); }},
        {QStringLiteral("comunicacion"), [&] { ComunicacionContratista(c).InformeComunicacion(2, cif); }},
    };
    std::printf("comunicación: %d trabajadores, %d máquinas, %d medios, %d documentos\n", t.trabajadores,
        t.maquinas, t.medios, t.documentos);
    bool ok = true;
    for (const auto &[nombre, informe] : informes) {
        Medida m;
        if (!banco.medir(nombre, informe, m)) {
            std::fprintf(stderr, "%s: el editor no se ha mostrado\n", qPrintable(nombre));
            ok = false;
            continue;
        }
        imprimir(nombre, m);
    }
    return ok ? 0 : 1;
}
