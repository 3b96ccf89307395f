/*
 * Runs the real desktop-registration script and `cmake --install` as child processes, then
 * inspects the files they leave behind. Each registration test gets its own QTemporaryDir as HOME,
 * with XDG_DATA_HOME and XDG_CONFIG_HOME pointed inside it, so every write lands in a throwaway
 * tree. registrado() chains three steps the later tests start from: a copy of the program, its
 * registration, and a mimeapps.list holding exactly the given bytes. Checks on the compiled MIME
 * database or the association list run only when update-mime-database or xdg-mime is found on
 * PATH. The install test stages under DESTDIR, so nothing is written to the real prefix.
 */
#include <QDateTime>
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
    // Answers the whole file decoded as UTF-8, or an empty string when it cannot be opened, so a
    // missing file shows up as a failed contains or compare in the caller.
    static QString leer(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Answers the first line that starts with Exec=, key included. An entry without one yields an
    // empty string, which then fails the comparison against the expected line.
    static QString lineaExec(const QString &entrada)
    {
        for (const QString &linea : entrada.split(QLatin1Char('\n')))
            if (linea.startsWith(QLatin1String("Exec=")))
                return linea;
        return QString();
    }

    // Creates the parent folders first, so a path under a fresh temporary home can be written.
    // True only when the folder exists, the file opens and every byte is written.
    static bool escribir(const QString &path, const QByteArray &contenido)
    {
        QFile f(path);
        return QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly)
            && f.write(contenido) == contenido.size();
    }

    // Runs scripts/register-desktop.sh for a user whose home is casa; answers its exit code.
    static int registrar(const QTemporaryDir &casa, const QStringList &argumentos)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The three variables make the script resolve its data and config folders inside casa. The
        // share and config names here must match the paths that ficherosRegistro and
        // listaAsociaciones read back.
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        script.setProcessEnvironment(env);
        // The script path is fixed at build time through ASTREVIA_SOURCE_DIR. argumentos is either
        // the program path to register or --remove.
        script.start(QStringLiteral(ASTREVIA_SOURCE_DIR "/scripts/register-desktop.sh"), argumentos);
        // A timeout, a start failure or a crash answers -1, so a QCOMPARE against 0 fails instead
        // of reading a meaningless exit code.
        if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit)
            return -1;
        return script.exitCode();
    }

    // The files the registration writes, under the user's data folder.
    static QStringList ficherosRegistro(const QTemporaryDir &casa)
    {
        // The desktop entry comes first; registroRepetido relies on that order when it takes
        // first().
        return {casa.filePath(QStringLiteral("share/applications/astrevia.desktop")),
            casa.filePath(QStringLiteral("share/mime/packages/astrevia.xml")),
            casa.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/astrevia.svg"))};
    }

    static QString programaEn(const QTemporaryDir &casa, const QString &carpeta)
    {
        // Reuses a copy already present at casa/carpeta/astrevia, so a second call for the same
        // folder answers the same path. Otherwise it copies the built program there and answers
        // empty if the folder or the copy fails.
        const QString programa = casa.filePath(carpeta + QStringLiteral("/astrevia"));
        if (QFile::exists(programa))
            return programa;
        if (!QDir().mkpath(QFileInfo(programa).absolutePath())
            || !QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/astrevia"), programa))
            return QString();
        return programa;
    }

    static QString listaAsociaciones(const QTemporaryDir &casa)
    {
        return casa.filePath(QStringLiteral("config/mimeapps.list"));
    }

    // Registers the program of a clone under casa, then leaves the user's associations as given;
    // answers the program's path, empty when any of that failed.
    static QString registrado(const QTemporaryDir &casa, const QByteArray &asociaciones)
    {
        // Uses the same folder as the "el mismo programa" row of registroRepetido, which is what
        // makes that row register an identical program a second time.
        const QString programa = programaEn(casa, QStringLiteral("clon/build/bin"));
        // The association list is written after registering, so it replaces whatever the script
        // left there. escribir opens it write-only, which truncates the file, and each test then
        // starts from exactly the given bytes.
        if (programa.isEmpty() || registrar(casa, {programa}) != 0
            || !escribir(listaAsociaciones(casa), asociaciones))
            return QString();
        return programa;
    }

private slots:
    // A program folder whose path has a blank and a dollar: the entry quotes and escapes it.
    void registroDelUsuario()
    {
        QTemporaryDir casa;
        // The folder name holds a space and a dollar sign to exercise the quoting of the Exec
        // line.
        const QString carpeta = casa.filePath(QStringLiteral("mis programas/a$tre"));
        QVERIFY(QDir().mkpath(carpeta));
        const QString programa = carpeta + QStringLiteral("/astrevia");
        QVERIFY(QFile::copy(QStringLiteral(ASTREVIA_PROGRAM_DIR "/astrevia"), programa));
        QCOMPARE(registrar(casa, {programa}), 0);

        const QString entrada = leer(casa.filePath(QStringLiteral("share/applications/astrevia.desktop")));
        // Expected: the path in double quotes, with the dollar preceded by two backslashes in the
        // file (the C++ literal holds four), followed by the %f field code for a single file
        // argument.
        QCOMPARE(lineaExec(entrada),
            "Exec=\"" + casa.filePath(QStringLiteral("mis programas/a\\\\$tre")) + "/astrevia\" %f");
        // The surrounding newlines make this match a whole MimeType line, not a fragment of
        // another key.
        QVERIFY(entrada.contains(QLatin1String("\nMimeType=application/x-astrevia-proyecto;\n")));
        QVERIFY(leer(casa.filePath(QStringLiteral("share/mime/packages/astrevia.xml")))
                    .contains(QLatin1String("<glob pattern=\"*.oto\"/>")));
        // globs2 exists only once update-mime-database has compiled the package XML, so this check
        // is skipped where the tool is absent.
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(leer(casa.filePath(QStringLiteral("share/mime/globs2")))
                        .contains(QLatin1String("application/x-astrevia-proyecto:*.oto")));
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            QVERIFY(leer(casa.filePath(QStringLiteral("config/mimeapps.list")))
                        .contains(QLatin1String("application/x-astrevia-proyecto=astrevia.desktop")));
    }

    // Registering again when the entry is current writes nothing, so a default the user has
    // chosen since stays; an entry for another program is written anew.
    void registroRepetido_data()
    {
        QTest::addColumn<QString>("segundaCarpeta");
        QTest::addColumn<bool>("reescrito");
        // Same folder as registrado used: programaEn answers the existing copy, and the second
        // registration meets an identical entry.
        QTest::newRow("el mismo programa") << QStringLiteral("clon/build/bin") << false;
        // A different folder gives a different Exec path, so the entry must be written anew.
        QTest::newRow("otro programa") << QStringLiteral("otro clon/build/bin") << true;
    }

    void registroRepetido()
    {
        QFETCH(QString, segundaCarpeta);
        QFETCH(bool, reescrito);
        QTemporaryDir casa;
        // The user's default points at another desktop file. It must survive an unchanged
        // registration byte for byte.
        const QByteArray eleccion = "[Default Applications]\napplication/x-astrevia-proyecto=otro.desktop\n";
        QVERIFY(!registrado(casa, eleccion).isEmpty());
        // Every registration file is backdated to one fixed old time, so any rewrite shows up as a
        // changed modification time.
        const QDateTime antigua(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        for (const QString &path : ficherosRegistro(casa)) {
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly) && f.setFileTime(antigua, QFileDevice::FileModificationTime),
                qPrintable(path));
        }

        const QString segundo = programaEn(casa, segundaCarpeta);
        QVERIFY(!segundo.isEmpty());
        QCOMPARE(registrar(casa, {segundo}), 0);

        // first() is the desktop entry, by the order ficherosRegistro keeps.
        const QString entrada = ficherosRegistro(casa).first();
        QCOMPARE(lineaExec(leer(entrada)), "Exec=\"" + segundo + "\" %f");
        // The desktop entry's time differs from the backdated one exactly when the row expects a
        // rewrite.
        QCOMPARE(QFileInfo(entrada).lastModified() != antigua, reescrito);
        if (!reescrito) {
            for (const QString &path : ficherosRegistro(casa))
                QCOMPARE(QFileInfo(path).lastModified(), antigua);
            // The association list is compared whole only in the unchanged case; for a rewrite the
            // test leaves it unchecked.
            QCOMPARE(leer(listaAsociaciones(casa)).toUtf8(), eleccion);
        }
    }

    // --remove undoes the registration and takes this program out of the user's associations,
    // leaving every other program and type as it was; with nothing registered it has nothing to do.
    void retirada_data()
    {
        QTest::addColumn<QByteArray>("asociaciones");
        QTest::addColumn<QByteArray>("quedan");
        // Our default line goes and the other type's line stays.
        QTest::newRow("la nuestra por defecto")
            << QByteArray("[Default Applications]\ntext/plain=editor.desktop\n"
                          "application/x-astrevia-proyecto=astrevia.desktop\n")
            << QByteArray("[Default Applications]\ntext/plain=editor.desktop\n");
        // In a semicolon list only our entry is dropped, and the trailing semicolon is kept.
        QTest::newRow("la nuestra junto a otra")
            << QByteArray(
                   "[Added Associations]\napplication/x-astrevia-proyecto=otro.desktop;astrevia.desktop;\n")
            << QByteArray("[Added Associations]\napplication/x-astrevia-proyecto=otro.desktop;\n");
        // A default pointing at another program is not ours, so the file is expected unchanged.
        QTest::newRow("otra elegida por el usuario")
            << QByteArray("[Default Applications]\napplication/x-astrevia-proyecto=otro.desktop\n")
            << QByteArray("[Default Applications]\napplication/x-astrevia-proyecto=otro.desktop\n");
    }

    void retirada()
    {
        QFETCH(QByteArray, asociaciones);
        QFETCH(QByteArray, quedan);
        QTemporaryDir casa;
        // registrado leaves the row's associations in place after registering, so removal starts
        // from them.
        const QString programa = registrado(casa, asociaciones);
        QVERIFY(!programa.isEmpty());

        // --remove is passed alone, with no program path.
        QCOMPARE(registrar(casa, {QStringLiteral("--remove")}), 0);
        for (const QString &path : ficherosRegistro(casa))
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        QCOMPARE(leer(listaAsociaciones(casa)).toUtf8(), quedan);
        // Removal leaves the program file itself in place; only what registration wrote goes away.
        QVERIFY(QFile::exists(programa));
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(!leer(casa.filePath(QStringLiteral("share/mime/globs2")))
                         .contains(QLatin1String("application/x-astrevia-proyecto")));

        // A second removal, with nothing left registered, must still exit with 0.
        QCOMPARE(registrar(casa, {QStringLiteral("--remove")}), 0);
    }

    // cmake --install lays out the program folder and the desktop files under the prefix.
    void instalacion()
    {
        QTemporaryDir destino;
        const QString prefijo = QStringLiteral("/opt/astrevia-prueba");
        QProcess cmake;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR makes the install stage its files under the temporary folder, while the
        // installed paths still name the prefix.
        env.insert(QStringLiteral("DESTDIR"), destino.path());
        cmake.setProcessEnvironment(env);
        cmake.start(QStringLiteral("cmake"),
            {QStringLiteral("--install"), QStringLiteral(ASTREVIA_BINARY_DIR), QStringLiteral("--prefix"),
                prefijo});
        QVERIFY(cmake.waitForFinished(120000));
        // On failure, the install's standard error becomes the test message.
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
        const QString raiz = destino.path() + prefijo;
        QDir lib(raiz + QStringLiteral("/lib"));
        // The library folder name differs between systems (lib, lib64 and the like), so the first
        // lib* directory under the prefix is taken.
        const QStringList carpetas = QDir(raiz).entryList({QStringLiteral("lib*")}, QDir::Dirs);
        QVERIFY(!carpetas.isEmpty());
        const QString programa = raiz + "/" + carpetas.first() + QStringLiteral("/astrevia");
        QVERIFY(QFileInfo(programa + QStringLiteral("/astrevia")).isExecutable());
        QVERIFY(QFile::exists(programa + QStringLiteral("/data/seguridad/original.mdb")));
        QVERIFY(QFile::exists(programa + QStringLiteral("/help/ayuda.html")));
        QVERIFY(!QFile::exists(programa + QStringLiteral("/data/generalbien.mdb")));
        // The link target names the real prefix, not the DESTDIR staging path, so it resolves once
        // the tree sits at the prefix.
        QCOMPARE(QFileInfo(raiz + QStringLiteral("/bin/astrevia")).symLinkTarget(),
            prefijo + "/" + carpetas.first() + QStringLiteral("/astrevia/astrevia"));
        const QString entrada = leer(raiz + QStringLiteral("/share/applications/astrevia.desktop"));
        // The Exec line, too, names the program under the real prefix.
        QCOMPARE(
            lineaExec(entrada), "Exec=\"" + prefijo + "/" + carpetas.first() + "/astrevia/astrevia\" %f");
        QVERIFY(QFile::exists(raiz + QStringLiteral("/share/mime/packages/astrevia.xml")));
        QVERIFY(QFile::exists(raiz + QStringLiteral("/share/icons/hicolor/scalable/apps/astrevia.svg")));
    }
};

// The test needs no widgets, so it runs with a core application only.
QTEST_GUILESS_MAIN(TestEscritorio)
#include "tst_escritorio.moc"
