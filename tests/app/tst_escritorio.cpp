#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A project file opens from the desktop: the run script registers the program for the user and
// `cmake --install` installs it, each with the desktop entry and the MIME type of *.oto.
class TestEscritorio : public QObject
{
    Q_OBJECT

private:
    static QString leer(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static QString lineaExec(const QString &entrada)
    {
        for (const QString &linea : entrada.split(QLatin1Char('\n')))
            if (linea.startsWith(QLatin1String("Exec=")))
                return linea;
        return QString();
    }

private slots:
    // A program folder whose path has a blank and a dollar: the entry quotes and escapes it.
    void registroDelUsuario()
    {
        QTemporaryDir casa;
        const QString carpeta = casa.filePath(QStringLiteral("mis programas/a$tre"));
        QVERIFY(QDir().mkpath(carpeta));
        const QString programa = carpeta + QStringLiteral("/astrevia");
        QVERIFY(QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/astrevia"), programa));
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        script.setProcessEnvironment(env);
        script.start(QStringLiteral(ASTREVIA_SOURCE_DIR "/scripts/register-desktop.sh"), {programa});
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.exitCode(), 0);

        const QString entrada = leer(casa.filePath(QStringLiteral("share/applications/astrevia.desktop")));
        QCOMPARE(lineaExec(entrada), "Exec=\"" + casa.filePath(QStringLiteral("mis programas/a\\\\$tre")) + "/astrevia\" %f");
        QVERIFY(entrada.contains(QLatin1String("\nMimeType=application/x-astrevia-proyecto;\n")));
        QVERIFY(leer(casa.filePath(QStringLiteral("share/mime/packages/astrevia.xml")))
                    .contains(QLatin1String("<glob pattern=\"*.oto\"/>")));
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(leer(casa.filePath(QStringLiteral("share/mime/globs2")))
                        .contains(QLatin1String("application/x-astrevia-proyecto:*.oto")));
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            QVERIFY(leer(casa.filePath(QStringLiteral("config/mimeapps.list")))
                        .contains(QLatin1String("application/x-astrevia-proyecto=astrevia.desktop")));
    }

    // cmake --install lays out the program folder and the desktop files under the prefix.
    void instalacion()
    {
        QTemporaryDir destino;
        const QString prefijo = QStringLiteral("/opt/astrevia-prueba");
        QProcess cmake;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), destino.path());
        cmake.setProcessEnvironment(env);
        cmake.start(QStringLiteral("cmake"),
            {QStringLiteral("--install"), QStringLiteral(ASTREVIA_BINARY_DIR), QStringLiteral("--prefix"), prefijo});
        QVERIFY(cmake.waitForFinished(120000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
        const QString raiz = destino.path() + prefijo;
        QDir lib(raiz + QStringLiteral("/lib"));
        const QStringList carpetas = QDir(raiz).entryList({QStringLiteral("lib*")}, QDir::Dirs);
        QVERIFY(!carpetas.isEmpty());
        const QString programa = raiz + "/" + carpetas.first() + QStringLiteral("/astrevia");
        QVERIFY(QFileInfo(programa + QStringLiteral("/astrevia")).isExecutable());
        QVERIFY(QFile::exists(programa + QStringLiteral("/data/seguridad/original.mdb")));
        QVERIFY(QFile::exists(programa + QStringLiteral("/help/ayuda.html")));
        QVERIFY(!QFile::exists(programa + QStringLiteral("/data/generalbien.mdb")));
        QCOMPARE(QFileInfo(raiz + QStringLiteral("/bin/astrevia")).symLinkTarget(),
            prefijo + "/" + carpetas.first() + QStringLiteral("/astrevia/astrevia"));
        const QString entrada = leer(raiz + QStringLiteral("/share/applications/astrevia.desktop"));
        QCOMPARE(lineaExec(entrada), "Exec=\"" + prefijo + "/" + carpetas.first() + "/astrevia/astrevia\" %f");
        QVERIFY(QFile::exists(raiz + QStringLiteral("/share/mime/packages/astrevia.xml")));
        QVERIFY(QFile::exists(raiz + QStringLiteral("/share/icons/hicolor/scalable/apps/astrevia.svg")));
    }
};

QTEST_GUILESS_MAIN(TestEscritorio)
#include "tst_escritorio.moc"
