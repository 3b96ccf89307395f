/*
 * Holds the program's root folder, cleaned once, and builds every path from it.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

ProgramFolder::ProgramFolder()
    : ProgramFolder(QCoreApplication::applicationDirPath())
{
}

ProgramFolder::ProgramFolder(const QString &root)
    : m_root(QDir::cleanPath(root))
{
}

QString ProgramFolder::file(const QString &relative) const
{
    // cleanPath leaves a trailing slash only on "/", and the check avoids a double slash there.
    if (m_root.endsWith(QLatin1Char('/')))
        return m_root + relative;
    return m_root + QLatin1Char('/') + relative;
}

void ProgramFolder::restoreCurrent() const { QDir::setCurrent(m_root); }
