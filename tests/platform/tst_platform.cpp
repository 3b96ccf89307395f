/*
 * Exercises the platform layer. DbConnection is tested over database files (UNICASE matching and
 * ordering, affected rows, read-only copies, text rows for grids), and FileCopy::replace over full
 * disks, read-only targets, link chains and missing sources. It also covers file listing, help
 * paths and the help window, the process list, and document launching through a replaceable
 * Launcher backend. ScriptedPrompter, constructed inside a slot, collects the messages the code
 * under test shows. Databases and files share m_dir, while slots that inspect a folder's whole
 * contents make their own QTemporaryDir.
 */
#include "platform/Ayuda.h"
#include "platform/DbConnection.h"
#include "platform/Ficheros.h"
#include "platform/FileCopy.h"
#include "platform/HelpWindow.h"
#include "platform/Launcher.h"
#include "platform/ProcessList.h"
#include "platform/ProgramFolder.h"
#include "tests/support/DiscoLleno.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The layers that stand in for the platform services: database connections, file copies, file
// listing, help and the launcher.
class TestPlatform : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files from one slot are still there in later slots;
    // makeDatabase therefore removes its file first.
    QTemporaryDir m_dir;

    // Makes an empty file because opening a missing path fails and creates nothing (see the next
    // slot). The table is created through a connection that closes on return.
    QString makeDatabase(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        QFile(path).open(QIODevice::WriteOnly);
        DbConnection db(path);
        db.run(QStringLiteral("CREATE TABLE empresa (cif TEXT, nombre TEXT)"));
        return path;
    }

    // WriteOnly truncates, so any earlier content of the path is replaced.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void missingDatabaseIsAFailureAndNotCreated()
    {
        const QString path = m_dir.filePath(QStringLiteral("nada.mdb"));
        DbConnection db(path);
        QVERIFY(!db.isOpen());
        QVERIFY(!db.errorText().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void keyMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // Each row is compared with = under COLLATE UNICASE, so case is ignored for accented
        // letters too, but %, _ and * are plain characters. "AÑO" and "ANO" differ because Ñ does
        // not equal N.
        QTest::newRow("lower finds upper") << "B12345678"
                                           << "b12345678" << true;
        QTest::newRow("non-ASCII letters") << "ÑANDÚ-ÁÉ"
                                           << "ñandú-áé" << true;
        QTest::newRow("percent is plain text") << "A%"
                                               << "AB" << false;
        QTest::newRow("underscore is plain text") << "A_C"
                                                  << "ABC" << false;
        QTest::newRow("asterisk is plain text") << "A*"
                                                << "AB" << false;
        QTest::newRow("quotes are plain text") << "A'\"B"
                                               << "a'\"b" << true;
        QTest::newRow("different length") << "ABC"
                                          << "ABCD" << false;
        QTest::newRow("accent after plain letters") << "OBRAS AÑIL"
                                                    << "obras añil" << true;
        QTest::newRow("accent against plain letter") << "AÑO"
                                                     << "ANO" << false;
        QTest::newRow("longer by an accent") << "AB"
                                             << "abñ" << false;
    }

    void keyMatch()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const QString path = makeDatabase(QStringLiteral("keys.mdb"));
        {
            DbConnection db(path);
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES (?)"), {stored}));
            // A second key ensures that a comparison matching everything gives 2, not the 1 that
            // counts as a match.
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES (?)"), {QStringLiteral("OTRA")}));
        }
        DbConnection db(path);
        QSqlQuery q;
        QVERIFY(db.exec(
            q, QStringLiteral("SELECT COUNT(*) FROM empresa WHERE cif = ? COLLATE UNICASE"), {typed}));
        QVERIFY(q.next());
        // Only a count of exactly 1, the stored key alone, counts as a match.
        QCOMPARE(q.value(0).toInt() == 1, matches);
    }

    // Keys sort as Qt compares them without regard to case, plain or accented.
    void keyOrder()
    {
        // Keys mix case, accents, digits and an underscore. Ordering by rowid as well breaks ties
        // in insertion order, just as stable_sort keeps equal keys in their list order.
        const QStringList keys {"b", "Ñu", "A", "ábaco", "ab", "AB1", "ñ", "Z", "a_", "B2", "éa", "Éb", "zz"};
        const QString path = makeDatabase(QStringLiteral("order.mdb"));
        DbConnection db(path);
        for (const QString &k : keys)
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES (?)"), {k}));
        const auto rows
            = db.textRows(QStringLiteral("SELECT cif FROM empresa ORDER BY cif COLLATE UNICASE, rowid"));
        QVERIFY(rows);
        QStringList sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QStringList read;
        for (int r = 0; r < rows->filas(); ++r)
            read.append(rows->texto(r, 0));
        QCOMPARE(read, sorted);
    }

    void updateReportsRowsAffected()
    {
        const QString path = makeDatabase(QStringLiteral("upd.mdb"));
        DbConnection db(path);
        // Starting at -1 shows that run actually wrote the count: an update matching no row
        // succeeds and reports 0.
        int rows = -1;
        QVERIFY(db.run(QStringLiteral("UPDATE empresa SET nombre = ? WHERE cif = ?"),
            {QStringLiteral("x"), QStringLiteral("NO")}, &rows));
        QCOMPARE(rows, 0);
    }

    void connectionLeavesFileFree()
    {
        const QString path = makeDatabase(QStringLiteral("free.mdb"));
        {
            DbConnection db(path);
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES ('A')")));
        }
        // No named Qt SQL connection is left after the DbConnection goes, and the file can be
        // deleted.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(QFile::remove(path));
    }

    // A connection on a copy in memory reads what the file holds, keys included, and writes
    // nothing: not into the file, not into the copy.
    void readOnlyCopyReadsAndNeverWrites()
    {
        const QString path = makeDatabase(QStringLiteral("copia.mdb"));
        {
            DbConnection db(path);
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('B1', 'Bombeos')")));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Raw bytes of the file are kept to prove later that the read-only copy changed nothing on
        // disk.
        const QByteArray before = file.readAll();
        file.close();
        {
            DbConnection db(path, DbConnection::ReadOnlyCopy);
            QVERIFY(db.isOpen());
            const auto rows
                = db.textRows(QStringLiteral("SELECT nombre FROM empresa WHERE cif = ? COLLATE UNICASE"), 0,
                    {QStringLiteral("b1")});
            QVERIFY(rows);
            QCOMPARE(rows->filas(), 1);
            QCOMPARE(rows->fila(0), QStringList {QStringLiteral("Bombeos")});
            // The insert fails and the row count stays 1, so the in-memory copy takes no writes
            // either.
            QVERIFY(!db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES ('C3')")));
            QCOMPARE(db.textRows(QStringLiteral("SELECT cif FROM empresa"))->filas(), 1);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void textRowsForGrids()
    {
        const QString path = makeDatabase(QStringLiteral("rows.mdb"));
        DbConnection db(path);
        QVERIFY(db.run(
            QStringLiteral("INSERT INTO empresa VALUES ('A1', NULL), ('B2', 'Ñandú'), ('C3', 'Ñandú')")));
        const auto rows = db.textRows(QStringLiteral("SELECT cif, nombre FROM empresa ORDER BY rowid"), 1);
        QVERIFY(rows);
        QCOMPARE(rows->filas(), 3);
        QCOMPARE(rows->fila(0), (QStringList {"", "A1", ""}));
        QCOMPARE(rows->fila(2), (QStringList {"", "C3", "Ñandú"}));
        QVERIFY(!db.textRows(QStringLiteral("SELECT nada FROM ninguna")));
        // A failed query returns nothing and leaves an errorText that names the missing table.
        QVERIFY(db.errorText().contains(QStringLiteral("ninguna")));
    }

    void nullAndEmptyText()
    {
        QVERIFY(Db::textOrNull(QString()).isNull());
        QCOMPARE(Db::text(QVariant()), QString());
        // -1 reads as true; 0 and a null QVariant read as false.
        QVERIFY(Db::boolean(-1));
        QVERIFY(!Db::boolean(0));
        QVERIFY(!Db::boolean(QVariant()));
    }

    void copyReplacesWholeOrNothing()
    {
        const QString source = m_dir.filePath(QStringLiteral("src.bin"));
        const QString target = m_dir.filePath(QStringLiteral("dst.bin"));
        // 3 << 20 is 3,145,728 bytes, so the copy spans far more than a single small write.
        write(source, QByteArray(3 << 20, 'n'));
        write(target, "old");
        QString error;
        QVERIFY(FileCopy::replace(source, target, &error));
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray(3 << 20, 'n'));
        t.close();

        // A read-only target is refused and kept as it was.
        write(target, "kept");
        // The target is left readable by its owner only; replace must refuse with a message
        // containing "solo lectura" and leave "kept" intact.
        QFile::setPermissions(target, QFile::ReadOwner);
        QVERIFY(!FileCopy::replace(source, target, &error));
        QVERIFY(error.contains(QStringLiteral("solo lectura")));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void copyStoppedByAFullDiskLeavesTarget_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("smaller than a write buffer") << 10000;
        QTest::newRow("many blocks") << 200000;
    }

    // The disk fills at the copy's last byte: the save fails with its reason, the old file is
    // whole and nothing is left beside it.
    void copyStoppedByAFullDiskLeavesTarget()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("generalbien.mdb"));
        const QString target = dir.filePath(QStringLiteral("obra.oto"));
        write(source, QByteArray(size, 'n'));
        write(target, "old");
        QString error;
        {
            // The block ends the full-disk condition before the target is read back; puesto
            // confirms it was set up.
            DiscoLleno full(size - 1);
            QVERIFY(full.puesto());
            QVERIFY(!FileCopy::replace(source, target, &error));
        }
        // The message starts with the target's path and is followed by the system's reason;
        // QVERIFY2 prints it on failure.
        QVERIFY2(error.startsWith(QStringLiteral("No se ha podido escribir el archivo '%1': ").arg(target)),
            qPrintable(error));
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("old"));
        // Hidden is included so that any temporary file left beside the target, even one starting
        // with a dot, would make the list differ.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList {QStringLiteral("generalbien.mdb"), QStringLiteral("obra.oto")}));
    }

    void copyThroughALink_data()
    {
        QTest::addColumn<int>("links"); // links in the chain before the file
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("a link") << 1 << true;
        QTest::newRow("a link to a link") << 2 << true;
        QTest::newRow("a link to no file yet") << 1 << false;
    }

    // A project file reached through a symbolic link (a shared or synced copy): the copy goes to
    // the file the link names, the link stays, and the file keeps its permissions.
    void copyThroughALink()
    {
        QFETCH(int, links);
        QFETCH(bool, fileExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("compartida")));
        const QString source = dir.filePath(QStringLiteral("generalbien.mdb"));
        const QString shared = dir.filePath(QStringLiteral("compartida/obra.oto"));
        write(source, "nuevo");
        if (fileExists) {
            write(shared, "old");
            QVERIFY(QFile::setPermissions(
                shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
        }
        // Builds the chain backwards with relative targets: enlace0.oto points to
        // compartida/obra.oto and, with 2 links, enlace1.oto points to enlace0.oto, which is then
        // passed to replace.
        QString link = shared;
        for (int i = 0; i < links; ++i) {
            const QString next = dir.filePath(QStringLiteral("enlace%1.oto").arg(i));
            QVERIFY(QFile::link(QDir(dir.path()).relativeFilePath(link), next));
            link = next;
        }
        QString error;
        QVERIFY2(FileCopy::replace(source, link, &error), qPrintable(error));
        // The path handed to replace must still be a link afterwards, not a plain file.
        QVERIFY(QFileInfo(link).isSymLink());
        QFile t(shared);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("nuevo"));
        // Masks out every bit except the nine read, write and execute bits before comparing.
        const QFile::Permissions anyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther;
        // Only a file that existed beforehand has permissions to keep; a file created through the
        // link is not checked.
        if (fileExists)
            QCOMPARE(QFile::permissions(shared) & anyone,
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        // Exactly one file in compartida: no temporary is left, and in the no-file row the file
        // was created through the link.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("compartida"))).entryList(QDir::Files | QDir::Hidden),
            QStringList {QStringLiteral("obra.oto")});
    }

    // Links that lead round to themselves name no file: the save says so and leaves them.
    void copyOverALoopOfLinksIsRefused()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("generalbien.mdb"));
        write(source, "nuevo");
        const QString a = dir.filePath(QStringLiteral("a.oto"));
        // Relative targets make a.oto and b.oto point to each other.
        QVERIFY(QFile::link(QStringLiteral("b.oto"), a));
        QVERIFY(QFile::link(QStringLiteral("a.oto"), dir.filePath(QStringLiteral("b.oto"))));
        QString error;
        QVERIFY(!FileCopy::replace(source, a, &error));
        QCOMPARE(error,
            QStringLiteral(
                "No se ha podido guardar el archivo '%1': Demasiados niveles de enlaces simbólicos")
                .arg(a));
        QVERIFY(QFileInfo(a).isSymLink());
        // The link is left as it was, still pointing to b.oto.
        QCOMPARE(QFileInfo(a).symLinkTarget(), dir.filePath(QStringLiteral("b.oto")));
    }

    void copyFromMissingSourceLeavesTarget()
    {
        const QString target = m_dir.filePath(QStringLiteral("keep.bin"));
        write(target, "keep");
        QString error;
        QVERIFY(!FileCopy::replace(m_dir.filePath(QStringLiteral("none")), target, &error));
        QVERIFY(!error.isEmpty());
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("keep"));
    }

    void listFiles()
    {
        QTemporaryDir dir;
        QStringList lista;
        // Even with no match the list holds one empty entry and the count is 0. Matches follow it
        // sorted without regard to case, with C.TXM included by *.txm and d.rtf left out.
        QCOMPARE(ListarFicheros(dir.filePath(QStringLiteral("*.txm")), lista), 0);
        QCOMPARE(lista, QStringList {QString()});
        for (const char *name : {"b.txm", "a.txm", "C.TXM", "d.rtf"})
            write(dir.filePath(QLatin1String(name)), "x");
        ListarFicheros(dir.filePath(QStringLiteral("*.txm")), lista);
        QCOMPARE(lista.size(), 4);
        QCOMPARE(lista.at(0), QString());
        QCOMPARE(QStringList(lista.mid(1)), (QStringList {"a.txm", "b.txm", "C.TXM"}));
        // A folder that does not exist gives the same one empty entry as an empty folder.
        ListarFicheros(dir.filePath(QStringLiteral("nofolder/*.txm")), lista);
        QCOMPARE(lista, QStringList {QString()});
    }

    void helpPathWithTrailingSlash()
    {
        // The .chm name becomes a .html under help, and a trailing slash is not doubled: "/" gives
        // "/help/ley.html".
        QCOMPARE(rutaAyuda(ProgramFolder(QStringLiteral("/opt/astrevia/")), QStringLiteral("ayuda.chm")),
            QStringLiteral("/opt/astrevia/help/ayuda.html"));
        QCOMPARE(rutaAyuda(ProgramFolder(QStringLiteral("/")), QStringLiteral("ley.chm")),
            QStringLiteral("/help/ley.html"));
    }

    void missingHelpIsReported()
    {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        // The folder has no help subfolder, so one critical message with the full expected path
        // must be shown.
        MostrarAyuda(ProgramFolder(dir.path()), QStringLiteral("ayuda.chm"));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).icon, Prompter::Critical);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(prompter.shown.at(0).text,
            QStringLiteral("No se ha podido encontrar el fichero de ayuda ") + dir.path()
                + "/help/ayuda.html");
    }

    void helpIsShownFromTheHelpFolder()
    {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("help")));
        write(dir.filePath(QStringLiteral("help/ley.html")),
            "<html><title>Ley</title><body>Texto</body></html>");
        MostrarAyuda(ProgramFolder(dir.path()), QStringLiteral("ley.chm"));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(HelpWindow::instance()->currentFile(), dir.filePath(QStringLiteral("help/ley.html")));
        // HelpWindow is one shared instance, so it is closed here to avoid leaving it open for
        // later slots.
        HelpWindow::instance()->close();
    }

    void processListHoldsThisProcess()
    {
        const qint64 pid = QCoreApplication::applicationPid();
        const auto processes = ProcessList::list();
        const auto self = std::find_if(
            processes.begin(), processes.end(), [pid](const DatosProceso &p) { return p.id == pid; });
        QVERIFY(self != processes.end());
        // The process is found by its own id, and its name must equal the test program's name.
        QCOMPARE(self->nombre, QStringLiteral("test_platform"));
        QVERIFY(self->lineaComandos.contains(QStringLiteral("test_platform")));
        QVERIFY(!self->fechaCreacion.isEmpty());
    }

    void documentWithoutProgram()
    {
        ScriptedPrompter prompter;
        const QString before = QDir::currentPath();
        // The backend's second member refuses every path, so the document cannot be opened; the
        // first is left null.
        Launcher::setBackend({nullptr, [](const QString &) { return false; }});
        const QString file = m_dir.filePath(QStringLiteral("informe.xyz"));
        write(file, "x");
        QVERIFY(!EjecutarDocumento(file));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).icon, Prompter::Exclamation);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Astrevia"));
        QCOMPARE(prompter.shown.at(0).text,
            QStringLiteral("No se puede encontrar el programa para abrir el fichero: ") + file);
        // The current folder must be the same after the attempt.
        QCOMPARE(QDir::currentPath(), before);
        // The default backend is restored so later slots do not use this one.
        Launcher::resetBackend();
    }

    void documentOpenedWithItsProgram()
    {
        ScriptedPrompter prompter;
        QString opened;
        // Records the path the backend is asked to open and reports success.
        Launcher::setBackend({nullptr, [&](const QString &f) {
                                  opened = f;
                                  return true;
                              }});
        const QString before = QDir::currentPath();
        const QString file = m_dir.filePath(QStringLiteral("prev.pdf"));
        write(file, "%PDF");
        AbrirPdf(file);
        // AbrirPdf hands the exact path to the backend and shows no message.
        QCOMPARE(opened, file);
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(QDir::currentPath(), before);
        Launcher::resetBackend();
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
