#pragma once

#include "platform/ProgramFolder.h"

#include <QTemporaryDir>

// A private program folder for one test: a copy of the data the build laid out (template,
// catalogue, pages, help, record sheets) in a temporary directory removed afterwards.
class TestFolder
{
public:
    TestFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString file(const QString &relative) const { return folder().file(relative); }
    // The built program folder the copy is made from.
    static QString builtProgramFolder();

private:
    QTemporaryDir m_dir;
};
