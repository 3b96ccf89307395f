#pragma once

// What the benchmarks that drive the program's windows share: the answers a user would give to
// its questions, a copy of the build's program folder to run in, and the pages of a PDF written.
#include "platform/Prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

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

} // namespace bench
