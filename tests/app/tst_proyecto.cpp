#include "app/CProyecto.h"
#include "app/ControladorProyecto.h"
#include "platform/DbConnection.h"
#include "tests/support/DiscoLleno.h"
#include "tests/support/ReglaOculta.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TuberiaVigilada.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

// The project object and its file: new, open with version conversion, save, save as, with the
// questions the window asks around them.
class TestProyecto : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<CProyecto> m_proyecto;
    QString m_title;
    const QString kPrefix = QStringLiteral("Ley 32/2006. Fendral Architecture. 2008 ");

    // The window's side of the project: the questions and the messages around each operation.
    ControladorProyecto control() { return ControladorProyecto(*m_proyecto); }

    QString working() const { return m_folder->folder().workingDatabase(); }

    // A project file made from the template, with the version row and the converted columns
    // set as an older program would have left them.
    QString projectFile(const QString &name, const QString &version)
    {
        const QString path = m_folder->file(QStringLiteral("proyectos/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QFile::copy(m_folder->folder().templateDatabase(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        DbConnection db(path);
        db.run(QStringLiteral("UPDATE version SET version = ?"), {version});
        if (version != CProyecto::versionActual())
            db.run(QStringLiteral("ALTER TABLE empresa DROP COLUMN clave"));
        if (version != CProyecto::versionActual() && version != QLatin1String("Astrevia 2.0"))
            db.run(QStringLiteral("ALTER TABLE medios_auxiliares DROP COLUMN propietario"));
        return path;
    }

    static bool hasColumn(const QString &file, const QString &table, const QString &column)
    {
        DbConnection db(file, DbConnection::ReadOnly);
        QSqlQuery q;
        db.exec(q, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (q.next())
            if (q.value(0).toString() == column)
                return true;
        return false;
    }

    static int companies(const QString &file)
    {
        DbConnection db(file, DbConnection::ReadOnly);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM empresa")) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    static int workers(const QString &file)
    {
        DbConnection db(file, DbConnection::ReadOnly);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM personal")) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    // Companies with their workers and leave periods, as a site project holds them.
    void addStaff(const QString &file, int companies, int workersEach)
    {
        DbConnection db(file);
        QVERIFY(db.transaction());
        for (int c = 0; c < companies; ++c) {
            const QString cif = QStringLiteral("E%1").arg(c);
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES (?, ?)"),
                {cif, QStringLiteral("Original")}));
            for (int w = 0; w < workersEach; ++w) {
                const QString dni = QStringLiteral("%1-%2").arg(cif).arg(w);
                QVERIFY(db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre, observaciones) "
                                              "VALUES (?, ?, ?, ?)"),
                    {cif, dni, QStringLiteral("Trabajador"), QString(200, QLatin1Char('x'))}));
                QVERIFY(db.run(
                    QStringLiteral("INSERT INTO bajas (dni, fecha_inicio) VALUES (?, '2024-01-01')"), {dni}));
            }
        }
        QVERIFY(db.commit());
    }

    // The project open before a refused file: a saved one, with workers, changed since.
    void openWorkersProject()
    {
        const QString previous = projectFile(QStringLiteral("buena.oto"), CProyecto::versionActual());
        addStaff(previous, 2, 5);
        QVERIFY(control().abrir(previous));
        addCompany(working(), QStringLiteral("NEW"));
        m_proyecto->modificar();
    }

    void addCompany(const QString &file, const QString &cif)
    {
        DbConnection db(file);
        QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES (?, ?)"), {cif, cif}));
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A project of 3 companies and 60 workers, as a save into it left it when it was cut short:
    // some of the new pages written into `file`, and the rollback journal beside it.
    void halfSaved(const QString &version, const QString &file)
    {
        const QString original = projectFile(QStringLiteral("original.oto"), version);
        addStaff(original, 3, 20);
        {
            DbConnection db(original);
            // A small cache spills the transaction's pages into the file before it ends.
            QVERIFY(db.run(QStringLiteral("PRAGMA cache_size = 2")));
            QVERIFY(db.transaction());
            QVERIFY(db.run(QStringLiteral("DELETE FROM personal")));
            QVERIFY(db.run(QStringLiteral("UPDATE empresa SET nombre = 'a medias'")));
            for (int i = 0; i < 300; ++i)
                QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, direccion) VALUES (?, ?)"),
                    {QStringLiteral("N%1").arg(i), QString(300, QLatin1Char('n'))}));
            QVERIFY(QFile::copy(original, file));
            QVERIFY(QFile::copy(original + QStringLiteral("-journal"), file + QStringLiteral("-journal")));
            db.rollback();
        }
        QVERIFY(bytes(file) != bytes(original));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QString error;
        m_proyecto = CProyecto::crear(
            m_folder->folder(), [this](const QString &t) { m_title = t; }, &error);
        QVERIFY2(m_proyecto, qPrintable(error));
    }

    void cleanup()
    {
        m_proyecto.reset();
        m_folder.reset();
    }

    void freshProject()
    {
        QCOMPARE(m_title, kPrefix + "[Nuevo]");
        QCOMPARE(m_proyecto->GetFichero(), QString());
        QVERIFY(!m_proyecto->GetModificado());
        QCOMPARE(CProyecto::versionActual(), m_proyecto->ObtenerVersion(working()));
    }

    void modifyTwiceShowsOneMark()
    {
        m_proyecto->modificar();
        m_proyecto->modificar();
        QCOMPARE(m_title, kPrefix + "[Nuevo]*");
        QVERIFY(m_proyecto->GetModificado());
    }

    void missingTemplateMeansNoProject()
    {
        QFile::remove(m_folder->folder().templateDatabase());
        QFile::remove(working());
        QString error;
        auto p = CProyecto::crear(m_folder->folder(), nullptr, &error);
        QVERIFY(!p);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(working()));
    }

    void newResetsEverything()
    {
        ScriptedPrompter prompter;
        addCompany(working(), QStringLiteral("A1"));
        QVERIFY(control().nuevo());
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(companies(working()), 0);
        QCOMPARE(m_title, kPrefix + "[Nuevo]");
    }

    void newAsksAndStopsWhenTheSaveDidNotHappen()
    {
        ScriptedPrompter prompter;
        addCompany(working(), QStringLiteral("A1"));
        m_proyecto->modificar();
        prompter.answer(Prompter::Yes); // save, then the save dialog is cancelled
        QVERIFY(!control().nuevo());
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Guardar cambios"));
        QCOMPARE(prompter.shown.at(0).text,
            QStringLiteral("El Proyecto no ha sido guardado. Desea guardar los cambios?"));
        QCOMPARE(prompter.shown.at(0).buttons, int(Prompter::Yes | Prompter::No));
        QCOMPARE(prompter.dialogs.size(), 1);
        QCOMPARE(prompter.dialogs.at(0).title, QStringLiteral("Guardar datos intercambio"));
        QCOMPARE(companies(working()), 1);
        QVERIFY(m_proyecto->GetModificado());
    }

    void openCurrentFileAsksNothing()
    {
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("obra.oto"), CProyecto::versionActual());
        addCompany(file, QStringLiteral("B1"));
        QVERIFY(control().abrir(file));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(m_title, kPrefix + "[" + file + "]");
        QCOMPARE(m_proyecto->GetFichero(), file);
        QCOMPARE(companies(working()), 1);
        QCOMPARE(QDir::currentPath(), QDir(m_folder->path()).canonicalPath());
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("accept");
        QTest::newRow("2.0 accepted") << "Astrevia 2.0" << true;
        QTest::newRow("2.0 refused") << "Astrevia 2.0" << false;
        QTest::newRow("older accepted") << "Astrevia 1.5" << true;
        QTest::newRow("older refused") << "Astrevia 1.5" << false;
        QTest::newRow("case differs") << "astrevia 2.1" << true;
    }

    void conversion()
    {
        QFETCH(QString, version);
        QFETCH(bool, accept);
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("vieja.oto"), version);
        const QByteArray before = bytes(file);
        prompter.answer(accept ? Prompter::Yes : Prompter::No);
        QCOMPARE(control().abrir(file), accept);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Convertir versión"));
        QCOMPARE(prompter.shown.at(0).icon, Prompter::Question);
        QCOMPARE(prompter.shown.at(0).text,
            "El archivo: " + file
                + " pertenece a una antigua versión de la aplicación y no se puede continuar "
                  "con su carga.¿Desea convertir el archivo a la nueva versión para poder cargarlo?");
        if (!accept) {
            QCOMPARE(bytes(file), before);
            QCOMPARE(m_title, kPrefix + "[Nuevo]");
            return;
        }
        QVERIFY(hasColumn(file, "empresa", "clave"));
        QVERIFY(hasColumn(file, "medios_auxiliares", "propietario"));
        QCOMPARE(m_proyecto->ObtenerVersion(file), CProyecto::versionActual());
        QCOMPARE(m_proyecto->GetFichero(), file);
    }

    void versionIsWrittenOnlyWhenTheColumnsExist()
    {
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("rota.oto"), QStringLiteral("Astrevia 1.0"));
        {
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("DROP TABLE medios_auxiliares")));
        }
        prompter.answer(Prompter::Yes);
        control().abrir(file);
        QVERIFY(hasColumn(file, "empresa", "clave"));
        QCOMPARE(m_proyecto->ObtenerVersion(file), QStringLiteral("Astrevia 1.0"));
    }

    void openWithChangesAsksAfterConversion()
    {
        ScriptedPrompter prompter;
        const QString saved = m_folder->file(QStringLiteral("guardado.oto"));
        prompter.chooseFile(saved);
        QVERIFY(control().guardar());
        m_proyecto->modificar();
        const QString file = projectFile(QStringLiteral("dos.oto"), QStringLiteral("Astrevia 2.0"));
        prompter.clear();
        prompter.answer(Prompter::Yes); // convert
        prompter.answer(Prompter::No); // do not save
        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.shown.size(), 2);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Convertir versión"));
        QCOMPARE(prompter.shown.at(1).title, QStringLiteral("Guardar cambios"));
        // Saved under a name, the project is still called "Nuevo" in this question.
        QCOMPARE(prompter.shown.at(1).text,
            QStringLiteral("El proyecto Nuevo no ha sido guardado. ¿Desea guardar los cambios?"));
        QVERIFY(!m_proyecto->GetModificado());
    }

    void openedNameIsCutAtTheLastDot()
    {
        ScriptedPrompter prompter;
        const QString file = m_folder->file(QStringLiteral("obra.2024/proyecto"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::copy(m_folder->folder().templateDatabase(), file);
        QVERIFY(control().abrir(file));
        QCOMPARE(m_proyecto->nombre(), m_folder->file(QStringLiteral("obra")));
    }

    void saveWithoutFileAsksForOne()
    {
        ScriptedPrompter prompter;
        m_proyecto->modificar();
        QVERIFY(!control().guardar());
        QCOMPARE(prompter.dialogs.size(), 1);
        QCOMPARE(prompter.dialogs.at(0).title, QStringLiteral("Guardar datos intercambio"));
        QCOMPARE(prompter.dialogs.at(0).kind, FileDialogRequest::Save);
        QCOMPARE(m_title, kPrefix + "[Nuevo]*");

        const QString file = m_folder->file(QStringLiteral("nuevo.oto"));
        prompter.chooseFile(file);
        QVERIFY(control().guardar());
        QCOMPARE(m_title, kPrefix + "[" + file + "]");
        QCOMPARE(bytes(file), bytes(working()));
        // Where the editor's dialogs start from now on.
        QCOMPARE(static_cast<const ProyectoEditor &>(*m_proyecto).ficheroProyecto(), file);
        QCOMPARE(QDir::currentPath(), QDir(m_folder->path()).canonicalPath());
    }

    void saveAsCancelledChangesNothing()
    {
        ScriptedPrompter prompter;
        m_proyecto->modificar();
        QVERIFY(!control().guardarComo(QStringLiteral("Guardar datos intercambio como")));
        QCOMPARE(prompter.dialogs.size(), 1);
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(m_title, kPrefix + "[Nuevo]*");
    }

    void failedSaveKeepsTheOldFile()
    {
        ScriptedPrompter prompter;
        const QString file = m_folder->file(QStringLiteral("solo.oto"));
        QVERIFY(m_proyecto->GuardarFicheroComo(file));
        const QByteArray before = bytes(file);
        addCompany(working(), QStringLiteral("C1"));
        m_proyecto->modificar();
        QFile::setPermissions(file, QFile::ReadOwner);
        QVERIFY(!control().guardar());
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(prompter.shown.at(0).icon, Prompter::Critical);
        QVERIFY(m_title.endsWith(QLatin1Char('*')));
        QCOMPARE(bytes(file), before);
    }

    void refusesToSaveOverProgramData_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("working database") << "data/generalbien.mdb";
        QTest::newRow("template") << "data/seguridad/original.mdb";
    }

    void refusesToSaveOverProgramData()
    {
        QFETCH(QString, target);
        ScriptedPrompter prompter;
        const QByteArray before = bytes(m_folder->file(target));
        m_proyecto->modificar();
        prompter.chooseFile(m_folder->file(target));
        QVERIFY(!control().guardarComo(QStringLiteral("Guardar datos intercambio como")));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(bytes(m_folder->file(target)), before);
        QVERIFY(m_proyecto->GetModificado());
    }

    void badFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("Esto no es un proyecto\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray("truncate");
        QTest::newRow("database of another program") << QByteArray("other");
    }

    void badFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        ScriptedPrompter prompter;
        addCompany(working(), QStringLiteral("KEEP"));
        m_proyecto->modificar();
        const QString file = m_folder->file(QStringLiteral("malo.oto"));
        if (content == "truncate") {
            const QByteArray whole = bytes(m_folder->folder().templateDatabase());
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(whole.left(whole.size() / 2));
        } else if (content == "other") {
            QFile(file).open(QIODevice::WriteOnly);
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("CREATE TABLE fotos (nombre TEXT)")));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY(!control().abrir(file));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QVERIFY(
            prompter.shown.at(0).text.startsWith(QStringLiteral("No se puede abrir el archivo: ") + file));
        QCOMPARE(companies(working()), 1);
        QCOMPARE(m_title, kPrefix + "[Nuevo]*");
    }

    // A file damaged in one of the ways a copy, a disk or another program can damage it: refused
    // with its reason, before any question (an older version's conversion would write into it),
    // and the project open before stays exactly as it was.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("reason");
        const QString actual = CProyecto::versionActual();
        const QString danyado = QStringLiteral("El archivo está dañado.");
        QTest::newRow("page overwritten") << "page" << actual << danyado;
        QTest::newRow("page overwritten, older version") << "page"
                                                         << "Astrevia 2.0" << danyado;
        QTest::newRow("column dropped")
            << "column" << actual
            << "El archivo está dañado: a la tabla «empresa» le falta la columna «municipio».";
        QTest::newRow("table missing")
            << "table" << actual << "El archivo está dañado: le falta la tabla «bajas».";
        QTest::newRow("not a database") << "text" << actual << "No es un archivo de datos del programa.";
    }

    void damagedFilesAreRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, version);
        QFETCH(QString, reason);
        ScriptedPrompter prompter;
        const QString previous = projectFile(QStringLiteral("buena.oto"), CProyecto::versionActual());
        addCompany(previous, QStringLiteral("KEEP"));
        QVERIFY(control().abrir(previous));
        addCompany(working(), QStringLiteral("NEW"));
        m_proyecto->modificar();
        const QString title = m_title;
        const QByteArray workingBefore = bytes(working());

        const QString file = projectFile(QStringLiteral("danyada.oto"), version);
        for (int i = 0; i < 40; ++i)
            addCompany(file, QStringLiteral("C%1").arg(i));
        if (damage == QLatin1String("page")) {
            // The companies' first page made unreadable; the file's header and schema stay whole.
            int pageSize = 0;
            int root = 0;
            {
                DbConnection db(file, DbConnection::ReadOnly);
                QSqlQuery q;
                QVERIFY(db.exec(q,
                    QStringLiteral("SELECT (SELECT page_size FROM pragma_page_size), rootpage "
                                   "FROM sqlite_master WHERE name = 'empresa'")));
                QVERIFY(q.next());
                pageSize = q.value(0).toInt();
                root = q.value(1).toInt();
            }
            QVERIFY(root > 1);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(qint64(root - 1) * pageSize));
            f.write(QByteArray(16, '\xff'));
        } else if (damage == QLatin1String("column")) {
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("ALTER TABLE empresa DROP COLUMN municipio")));
        } else if (damage == QLatin1String("table")) {
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("DROP TABLE bajas")));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("Acta de replanteo\nObra: nave industrial\n");
        }
        const QByteArray fileBefore = bytes(file);

        QVERIFY(!control().abrir(file));
        QCOMPARE(prompter.texts(), QStringList {"No se puede abrir el archivo: " + file + ". " + reason});
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(bytes(working()), workingBefore);
        QCOMPARE(m_title, title);
        QCOMPARE(m_proyecto->GetFichero(), previous);
        QCOMPARE(m_proyecto->nombre(), m_folder->file(QStringLiteral("proyectos/buena")));
        QVERIFY(m_proyecto->GetModificado());
        QCOMPARE(bytes(file), fileBefore);
    }

    // A file of an older version lacks the columns its conversion adds and nothing else: it is
    // converted and opened, not refused for what it lacked.
    void convertedFilesPassTheCheck()
    {
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("antigua.oto"), QStringLiteral("Astrevia 1.5"));
        addCompany(file, QStringLiteral("OLD"));
        prompter.answer(Prompter::Yes);
        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(companies(working()), 1);
    }

    // A folder or a missing file: the reason is given in Spanish, not in the system's words.
    void unreadableFileReasonInSpanish_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "carpeta.oto" << true << "No se puede leer el archivo: Es una carpeta.";
        QTest::newRow("missing") << "nada.oto" << false
                                 << "No se puede leer el archivo: No existe el archivo o la carpeta.";
    }

    void unreadableFileReasonInSpanish()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        ScriptedPrompter prompter;
        const QString file = m_folder->file(name);
        if (folder)
            QVERIFY(QDir().mkpath(file));
        QVERIFY(!control().abrir(file));
        QCOMPARE(prompter.texts(), QStringList {"No se puede abrir el archivo: " + file + ". " + reason});
    }

    // A project file from elsewhere may carry SQL of its own: a trigger, a view, a rule in a
    // table's definition. Such a file is refused, naming what it carries, before anything of it
    // can run: the project open before keeps its workers when a company is added afterwards, and
    // an older file is not converted (the conversion writes into it and would fire it).
    void foreignSchemaIsRefused_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("found");
        const QString actual = CProyecto::versionActual();
        QTest::newRow("trigger deleting the workers") << QStringList {
            "CREATE TRIGGER t AFTER INSERT ON empresa BEGIN DELETE FROM personal; "
            "DELETE FROM bajas; END"} << actual << "el disparador «t»";
        QTest::newRow("trigger fired by the conversion")
            << QStringList {"CREATE TRIGGER al_convertir AFTER UPDATE ON version BEGIN "
                            "DELETE FROM personal; END"}
            << "Astrevia 2.0"
            << "el disparador «al_convertir»";
        QTest::newRow("view") << QStringList {"CREATE VIEW resumen AS SELECT cif FROM empresa"} << actual
                              << "la vista «resumen»";
        QTest::newRow("view in place of the version table")
            << QStringList {"DROP TABLE version", "CREATE VIEW version AS SELECT 'Astrevia 2.1' AS version"}
            << actual << "la vista «version»";
        QTest::newRow("index") << QStringList {"CREATE INDEX por_dni ON personal (dni)"} << actual
                               << "el índice «por_dni»";
        QTest::newRow("table") << QStringList {"CREATE TABLE fotos (nombre TEXT)"} << actual
                               << "la tabla «fotos»";
        QTest::newRow("check in a table's definition") << QStringList {"DROP TABLE bajas",
            "CREATE TABLE bajas (dni TEXT CHECK (dni <> ''), fecha_inicio DATETIME, fecha_fin DATETIME)"}
                                                       << actual << "reglas propias en la tabla «bajas»";
        QTest::newRow("default value")
            << QStringList {"ALTER TABLE personal ADD COLUMN origen TEXT DEFAULT 'x'"} << actual
            << "reglas propias en la tabla «personal»";
        QTest::newRow("computed column")
            << QStringList {"ALTER TABLE empresa ADD COLUMN mayus TEXT GENERATED ALWAYS AS (upper(nombre))"}
            << actual << "reglas propias en la tabla «empresa»";
        QTest::newRow("several, in the file's order")
            << QStringList {"CREATE TRIGGER t AFTER INSERT ON empresa BEGIN DELETE FROM personal; END",
                   "CREATE VIEW resumen AS SELECT cif FROM empresa"}
            << actual << "el disparador «t», la vista «resumen»";
        QStringList many;
        for (int i = 1; i <= 7; ++i)
            many << QStringLiteral("CREATE TRIGGER t%1 AFTER INSERT ON empresa BEGIN SELECT 1; END").arg(i);
        QTest::newRow("many") << many << actual
                              << "el disparador «t1», el disparador «t2», el disparador «t3», el disparador "
                                 "«t4», el disparador «t5» y 2 más";
    }

    void foreignSchemaIsRefused()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, version);
        QFETCH(QString, found);
        ScriptedPrompter prompter;
        openWorkersProject();
        const QString title = m_title;
        const QByteArray workingBefore = bytes(working());

        const QString file = projectFile(QStringLiteral("ajena.oto"), version);
        addStaff(file, 1, 3);
        {
            DbConnection db(file);
            for (const QString &statement : sql)
                QVERIFY2(db.run(statement), qPrintable(db.errorText()));
        }
        const QByteArray fileBefore = bytes(file);

        prompter.answer(Prompter::Yes); // a conversion, were it asked
        QVERIFY(!control().abrir(file));
        QCOMPARE(prompter.texts(),
            QStringList {"No se puede abrir el archivo: " + file
                + ". El archivo contiene elementos que los proyectos de este programa no tienen: " + found
                + ". No se abre, para que nada de ello actúe sobre los datos."});
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(bytes(file), fileBefore);
        QCOMPARE(bytes(working()), workingBefore);
        QCOMPARE(m_title, title);
        addCompany(working(), QStringLiteral("OTRA"));
        QCOMPARE(workers(working()), 10);
    }

    // A rule hidden in a table's definition behind columns of the file's own, named after the
    // rule's words so that the definition reads as plain columns. The file opens, and the rule
    // never acts: the working database is the template's, with the file's rows alone. A second
    // worker of a company (one the UNIQUE would have replaced the first with, and one the CHECK
    // would have refused) is kept, and "Guardar" writes both with the template's definition.
    void hiddenRulesDoNotAct_data()
    {
        QTest::addColumn<QString>("regla");
        QTest::newRow("unique replacing a company's first worker") << "UNIQUE(cif) ON CONFLICT REPLACE";
        QTest::newRow("check refusing a long name") << "CHECK (length(nombre) < 30)";
    }

    void hiddenRulesDoNotAct()
    {
        QFETCH(QString, regla);
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("oculta.oto"), CProyecto::versionActual());
        addStaff(file, 2, 1);
        const auto definicion = [](const QString &path) {
            DbConnection db(path, DbConnection::ReadOnly);
            QSqlQuery q;
            db.exec(q, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'personal'"));
            return q.next() ? q.value(0).toString() : QString();
        };
        QString error;
        QVERIFY2(ocultarRegla(file, QStringLiteral("personal"),
                     {"unique", "on", "conflict", "replace", "check", "length"}, regla, &error),
            qPrintable(error));
        QVERIFY(definicion(file).contains(regla));

        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(workers(working()), 2);
        {
            DbConnection db(working());
            QVERIFY2(
                db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre) VALUES ('E0', 'E0-b', ?)"),
                    {QString(40, QLatin1Char('n'))}),
                qPrintable(db.errorText()));
        }
        QCOMPARE(workers(working()), 3);
        m_proyecto->modificar();
        QVERIFY(control().guardar());
        QCOMPARE(workers(file), 3);
        QCOMPARE(definicion(file), definicion(m_folder->folder().templateDatabase()));
    }

    // What SQLite or another tool writes without adding any rule of its own still opens: the
    // statistics ANALYZE keeps, a table written with quoted names, comments and sized types.
    void plainSchemaVariantsOpen_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::newRow("statistics of ANALYZE") << QStringList {"ANALYZE"};
        QTest::newRow("quoted names, comments, sized types") << QStringList {"DROP TABLE bajas",
            "CREATE TABLE \"bajas\" ( -- periodos de baja\n \"dni\" VARCHAR(20), [fecha_inicio] "
            "DATETIME, /* fin */ `fecha_fin` DATETIME)"};
    }

    void plainSchemaVariantsOpen()
    {
        QFETCH(QStringList, sql);
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("variante.oto"), CProyecto::versionActual());
        addStaff(file, 2, 3);
        {
            DbConnection db(file);
            for (const QString &statement : sql)
                QVERIFY2(db.run(statement), qPrintable(db.errorText()));
        }
        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(workers(working()), 6);
    }

    // Only a regular file is opened: reading a named pipe waits for a writer for ever, and so does
    // SQLite reading one where it looks for a file's rollback journal. Each is refused at once.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString pipe = QStringLiteral("una tubería con nombre (FIFO)");
        QTest::newRow("named pipe") << "pipe"
                                    << "No es un archivo, sino " + pipe + ".";
        QTest::newRow("link to a named pipe") << "link"
                                              << "No es un archivo, sino " + pipe + ".";
        QTest::newRow("device") << "device"
                                << "No es un archivo, sino un dispositivo.";
        QTest::newRow("named pipe as its journal")
            << "journal"
            << "A su lado está «especial.oto-journal», que no es un archivo, sino " + pipe
                + ": SQLite lo leería como el diario de reversión del archivo.";
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        ScriptedPrompter prompter;
        openWorkersProject();
        const QByteArray workingBefore = bytes(working());
        const QString file = m_folder->file(QStringLiteral("especial.oto"));
        const QString pipe = kind == QLatin1String("journal") ? file + QStringLiteral("-journal")
            : kind == QLatin1String("pipe")                   ? file
                                                              : m_folder->file(QStringLiteral("tuberia"));
        TuberiaVigilada tuberia(pipe);
        QVERIFY(tuberia.creada());
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(pipe, file));
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        else if (kind == QLatin1String("journal"))
            QVERIFY(QFile::copy(projectFile(QStringLiteral("p.oto"), CProyecto::versionActual()), file));

        QVERIFY(!control().abrir(file));
        QCOMPARE(tuberia.liberados(), 0);
        QCOMPARE(prompter.texts(), QStringList {"No se puede abrir el archivo: " + file + ". " + reason});
        QCOMPARE(bytes(working()), workingBefore);
    }

    // A save interrupted half-way (a power cut, the program killed) leaves some of the new pages
    // in the file and the rollback journal beside it. SQLite's rollback brings back the file as it
    // was before that save: the project opens so, from a private copy rolled back, with a word
    // about it; the user's two files stay untouched until a save writes the project whole and
    // takes away the journal, which would otherwise be played over the new file.
    void interruptedSaveOpensAsBefore_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("current version") << CProyecto::versionActual();
        QTest::newRow("older version, converted on the copy") << "Astrevia 2.0";
    }

    void interruptedSaveOpensAsBefore()
    {
        QFETCH(QString, version);
        ScriptedPrompter prompter;
        const QString file = m_folder->file(QStringLiteral("a medias.oto"));
        const QString journal = file + QStringLiteral("-journal");
        halfSaved(version, file);
        const QByteArray fileBefore = bytes(file);
        const QByteArray journalBefore = bytes(journal);

        const bool older = version != CProyecto::versionActual();
        if (older)
            prompter.answer(Prompter::Yes);
        QVERIFY(control().abrir(file));
        const QString notice = "El archivo " + file
            + " quedó a medio guardar: un guardado no terminó y dejó a su lado su diario de reversión («"
            + journal
            + "»). Se ha abierto tal como estaba antes de ese guardado, recuperado por SQLite en una copia "
              "aparte; "
              "el archivo no se ha modificado. Guárdelo para dejarlo así.";
        QCOMPARE(prompter.texts().size(), older ? 2 : 1);
        QCOMPARE(prompter.texts().last(), notice);
        QCOMPARE(prompter.shown.last().icon, Prompter::Exclamation);
        QCOMPARE(companies(working()), 3);
        QCOMPARE(workers(working()), 60);
        QVERIFY(hasColumn(working(), "empresa", "clave"));
        QCOMPARE(m_proyecto->GetFichero(), file);
        QCOMPARE(m_title, kPrefix + "[" + file + "]*");
        QCOMPARE(bytes(file), fileBefore);
        QCOMPARE(bytes(journal), journalBefore);
        QCOMPARE(QDir(m_folder->folder().dataFolder())
                     .entryList({QStringLiteral("recuperado-*")}, QDir::AllEntries),
            QStringList());

        QVERIFY(control().guardar());
        QVERIFY(!QFile::exists(journal));
        // Opened for writing, as SQLite would play a journal left beside it.
        {
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("UPDATE version SET version = version")));
        }
        QCOMPARE(companies(file), 3);
        QCOMPARE(workers(file), 60);
        QCOMPARE(m_proyecto->ObtenerVersion(file), CProyecto::versionActual());
    }

    // "Guardar" over a file left half-saved first has SQLite play the journal back into the file,
    // and only then puts the new file in its place: a save stopped at any moment leaves a file
    // that opens. Here the disk fills up once the journal is played back: the file is again the
    // project it was, whole, with no journal beside it, and opens as such without any recovery.
    void saveOverAHalfSavedFileRollsItBackFirst()
    {
        ScriptedPrompter prompter;
        const QString file = m_folder->file(QStringLiteral("a medias.oto"));
        const QString journal = file + QStringLiteral("-journal");
        halfSaved(CProyecto::versionActual(), file);
        QVERIFY(control().abrir(file));
        // The project grows past the half-saved file, so its copy cannot be written.
        {
            DbConnection db(working());
            QVERIFY(db.transaction());
            for (int i = 0; i < 600; ++i)
                QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, direccion) VALUES (?, ?)"),
                    {QStringLiteral("G%1").arg(i), QString(600, QLatin1Char('g'))}));
            QVERIFY(db.commit());
        }
        const qint64 limite = qMax(QFileInfo(file).size(), QFileInfo(journal).size()) + 8192;
        QVERIFY(QFileInfo(working()).size() > limite);
        {
            DiscoLleno disco(limite);
            QVERIFY(disco.puesto());
            QVERIFY(!control().guardar());
        }
        QVERIFY(!QFile::exists(journal));
        QCOMPARE(companies(file), 3);
        QCOMPARE(workers(file), 60);

        prompter.shown.clear();
        prompter.answer(Prompter::No); // the project's changes
        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Guardar cambios"));
        QCOMPARE(companies(working()), 3);
        QVERIFY(!m_proyecto->GetModificado());
    }

    // A project another SQLite tool switched to WAL mode opens with its data whole, the writes
    // still in its log included, and nothing is made or changed beside the file.
    void walModeFileOpens_data()
    {
        QTest::addColumn<bool>("conRegistro");
        QTest::newRow("log folded into the file") << false;
        QTest::newRow("writes still in the log beside it") << true;
    }

    void walModeFileOpens()
    {
        QFETCH(bool, conRegistro);
        ScriptedPrompter prompter;
        const QString origen = projectFile(QStringLiteral("origen.oto"), CProyecto::versionActual());
        addStaff(origen, 2, 3);
        const QString file = m_folder->file(QStringLiteral("wal/registro.oto"));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        {
            DbConnection db(origen);
            QSqlQuery q;
            QVERIFY(db.exec(q, QStringLiteral("PRAGMA journal_mode = WAL")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            q = QSqlQuery();
            if (conRegistro) {
                QVERIFY(db.run(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
                QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif) VALUES ('EN-EL-REGISTRO')")));
                QVERIFY(QFile::copy(origen, file));
                QVERIFY(QFile::copy(origen + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
            }
        }
        if (!conRegistro)
            QVERIFY(QFile::copy(origen, file));
        const QStringList beside = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);
        const QByteArray fileBefore = bytes(file);

        QVERIFY(control().abrir(file));
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(companies(working()), conRegistro ? 3 : 2);
        QCOMPARE(workers(working()), 6);
        QCOMPARE(bytes(file), fileBefore);
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files), beside);
        QCOMPARE(QDir(m_folder->folder().dataFolder()).entryList({QStringLiteral("wal-*")}, QDir::AllEntries),
            QStringList());
        QCOMPARE(m_title, kPrefix + "[" + file + "]");
    }

    // Damage SQLite's quick check finds outside the rows (the free pages and their count in the
    // database's header) would not show in the registers. Saving runs the quick check and writes
    // no damaged copy: the file keeps what it had, and the project its changes.
    void damagedCopyIsNotSaved_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("free page count, Guardar") << 36 << 1 << false;
        QTest::newRow("first free page, Guardar Como") << 32 << -1 << true;
    }

    void damagedCopyIsNotSaved()
    {
        QFETCH(int, offset);
        QFETCH(int, delta);
        QFETCH(bool, saveAs);
        ScriptedPrompter prompter;
        const QString file = projectFile(QStringLiteral("libres.oto"), CProyecto::versionActual());
        addStaff(file, 4, 20);
        QVERIFY(control().abrir(file));
        QVERIFY(prompter.shown.isEmpty());
        // The working database is made afresh from the file's rows when it opens: the damage
        // comes to it afterwards, as a failing disk would bring it.
        {
            DbConnection db(working());
            QVERIFY(db.run(QStringLiteral("DELETE FROM personal WHERE cif <> 'E0'")));
        }
        {
            QFile f(working());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(offset));
            const QByteArray field = f.read(4);
            quint32 value = quint32(quint8(field[0])) << 24 | quint32(quint8(field[1])) << 16
                | quint32(quint8(field[2])) << 8 | quint8(field[3]);
            QVERIFY(value > 2);
            // A count one too many, or a first free page that is the table's page before it.
            value = delta > 0 ? value + 1 : 2;
            const char patched[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
            QVERIFY(f.seek(offset));
            QCOMPARE(f.write(patched, 4), qint64(4));
        }
        addCompany(working(), QStringLiteral("NUEVA"));
        m_proyecto->modificar();
        const QString target = saveAs ? m_folder->file(QStringLiteral("otra.oto")) : file;
        const QByteArray before = bytes(file);
        if (saveAs)
            prompter.chooseFile(target);
        QVERIFY(saveAs ? !control().guardarComo(QStringLiteral("Guardar datos intercambio como"))
                       : !control().guardar());
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        QVERIFY2(prompter.shown.at(0).text.startsWith("No se puede guardar el proyecto en " + target
                     + ": la comprobación de SQLite encuentra daños en sus datos («"),
            qPrintable(prompter.shown.at(0).text));
        QVERIFY(prompter.shown.at(0).text.endsWith(
            QStringLiteral("»), y se escribiría una copia dañada. No se ha escrito nada.")));
        QCOMPARE(bytes(file), before);
        QCOMPARE(QFile::exists(target), !saveAs);
        QVERIFY(m_proyecto->GetModificado());
        QCOMPARE(m_proyecto->GetFichero(), file);
        QCOMPARE(companies(working()), 5);
    }

    void openStopsWhenTheSaveDidNotHappen()
    {
        ScriptedPrompter prompter;
        addCompany(working(), QStringLiteral("KEEP"));
        m_proyecto->modificar();
        const QString file = projectFile(QStringLiteral("otra.oto"), CProyecto::versionActual());
        prompter.answer(Prompter::Yes);
        QVERIFY(!control().abrir(file));
        QCOMPARE(companies(working()), 1);
        QCOMPARE(m_proyecto->GetFichero(), QString());
        QVERIFY(m_proyecto->GetModificado());
    }
};

QTEST_GUILESS_MAIN(TestProyecto)
#include "tst_proyecto.moc"
