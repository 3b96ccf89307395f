#pragma once

#include <QString>

// The folder that holds the executable and the data it ships with. Every path the program uses is
// built from it; tests hand in a temporary copy instead of the real folder.
class ProgramFolder
{
public:
    ProgramFolder(); // the executable's folder
    explicit ProgramFolder(const QString &root);

    QString root() const { return m_root; }
    QString file(const QString &relative) const; // root + "/" + relative

    QString workingDatabase() const { return file(QStringLiteral("data/generalbien.mdb")); }
    QString templateDatabase() const { return file(QStringLiteral("data/seguridad/original.mdb")); }
    QString catalogueDatabase() const { return file(QStringLiteral("data/seguridad/docs.mdb")); }
    QString dataFolder() const { return file(QStringLiteral("data")); }

    // Back to the program folder after anything that may have moved the current directory.
    void restoreCurrent() const;

private:
    QString m_root;
};
