/*
 * Builds a test's private program folder by copying every file under four subfolders of the built
 * program folder into the temporary directory, keeping their paths relative to it.
 */
#include "TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Fixed when the tests are compiled, from the ASTREVIA_PROGRAM_DIR definition.
QString TestFolder::builtProgramFolder() { return QStringLiteral(ASTREVIA_PROGRAM_DIR); }

TestFolder::TestFolder()
{
    const QDir source(builtProgramFolder());
    for (const char *sub : {"data", "docs", "help", "Webs"}) {
        const QString from = source.filePath(QLatin1String(sub));
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // A working database left by a run of the program is not part of the program.
            if (QFileInfo(file).fileName() == QLatin1String("generalbien.mdb")
                || file.endsWith(QLatin1String(".lock")))
                continue;
            const QString target = m_dir.filePath(source.relativeFilePath(file));
            // The target's folders are made first, because QFile::copy does not create them.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
}
