#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A home folder of the test's own for the object's lifetime: HOME names a fresh temporary folder,
// with or without its "Documents" folder, and the desktop's user-folder settings are not read, so
// where a file dialog starts does not depend on the machine that runs the tests.
class CasaTemporal
{
public:
    explicit CasaTemporal(bool conDocumentos)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
        , m_teniaConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qunsetenv("XDG_CONFIG_HOME");
        if (conDocumentos)
            QDir(m_dir.path()).mkdir(QStringLiteral("Documents"));
    }
    ~CasaTemporal()
    {
        qputenv("HOME", m_home);
        if (m_teniaConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    CasaTemporal(const CasaTemporal &) = delete;
    CasaTemporal &operator=(const CasaTemporal &) = delete;

    QString path() const { return m_dir.path(); }
    QString documentos() const { return m_dir.filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
    bool m_teniaConfig;
};
