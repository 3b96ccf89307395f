#pragma once

// What the benchmarks that drive the program's windows share: the answers a user would give to
// its questions, a copy of the build's program folder to run in, and the pages of a PDF written.
#include "app/frm_aplicacion.h"
#include "bench/common/DatosComunicacion.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "reports/ComunicacionContratista.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace bench {

// The file names the benchmark chose, "No" to keeping changes, and the first button otherwise.
// Every text shown is kept, to be printed.
class Respuestas : public Prompter
{
public:
    QString fichero;
    QStringList textos;
    int message(Icon, const QString &, const QString &text, int buttons) override
    {
        textos << text;
        if (buttons & No)
            return No;
        for (int b : {Ok, Yes, Cancel})
            if (buttons & b)
                return b;
        return Ok;
    }
    QString fileName(const FileDialogRequest &) override { return fichero; }
};

// The program folder of the build (`programa`), copied into `destino` without its working
// database and locks, so that a run never touches the build's own.
inline bool copiarCarpeta(const QString &programa, const QString &destino)
{
    const QDir origen(programa);
    for (const char *sub : {"data", "docs", "help", "Webs"}) {
        QDirIterator it(origen.filePath(QLatin1String(sub)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (QFileInfo(f).fileName() == QLatin1String("generalbien.mdb")
                || f.endsWith(QLatin1String(".lock")))
                continue;
            const QString t = destino + QLatin1Char('/') + origen.relativeFilePath(f);
            QDir().mkpath(QFileInfo(t).absolutePath());
            if (!QFile::copy(f, t))
                return false;
        }
    }
    return true;
}

inline int paginasDelPdf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

// The main window on a copy of the build's program folder (`programa`), its working database
// holding the communication's company of size `t`, chosen in the companies grid, every question
// answered by `respuestas`; `usar` runs with the window and the copy's folder. False when a step
// fails or `usar` says so.
inline bool conComunicacion(const QString &programa, const Tamanyo &t, Respuestas &respuestas,
    const std::function<bool(frm_aplicacion &, const QString &carpeta)> &usar)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !copiarCarpeta(programa, dir.path()))
        return false;
    Prompter *anterior = Prompter::install(&respuestas);
    bool ok = false;
    {
        frm_aplicacion ventana {ProgramFolder(dir.path())};
        ventana.setProcessSource([] { return QList<DatosProceso>(); });
        if (ventana.Form_Load() && llenarComunicacion(ProgramFolder(dir.path()).workingDatabase(), t)) {
            ventana.actualiza_formulario();
            ventana.resize(1280, 1000);
            ventana.show();
            auto *rejilla = ventana.findChild<FlexGrid *>(QStringLiteral("MSFlexGrid1"));
            if (rejilla && rejilla->Rows() > 1) {
                rejilla->setRow(1);
                ok = usar(ventana, dir.path());
            }
        }
    }
    Prompter::install(anterior);
    return ok;
}

// The communication of the company in the program folder `carpeta` written to `rtf` by the
// report's own calls, in a document of its own: the file LibreOffice and "Abrir" are timed on.
inline bool comunicacionRtf(const QString &carpeta, const QString &rtf)
{
    TxDocument copia;
    ContextoInforme contexto {ProgramFolder(carpeta).workingDatabase(), {}};
    contexto.editor.Tx = [&copia](const OpcionesEditor &) { return &copia; };
    ComunicacionContratista(contexto).InformeComunicacion(2, QString::fromLatin1(kCif));
    return copia.save(rtf, 0, TxCodecs::Rtf);
}

} // namespace bench
