#include "app/LineaComandos.h"
#include "app/frmSplash.h"
#include "app/frm_aplicacion.h"
#include "companies/PanelEmpresas.h"
#include "platform/DbConnection.h"
#include "tests/support/Manejo.h"
#include "tests/support/ReglaOculta.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TuberiaVigilada.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// A project file from elsewhere, through the two roads a user opens one by: "Abrir" in the main
// window, and the command line (a double-click in the file manager). A file carrying SQL of its
// own, or a named pipe where the file or its journal should be, is refused at once with its
// reason; the window goes on answering and the project open before keeps every worker when a
// company is added afterwards.
class TestAperturaSegura : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    const QString kPrefix = QStringLiteral("Ley 32/2006. Fendral Architecture. 2008 ");

    QString working() const { return m_folder->folder().workingDatabase(); }

    static int count(const QString &file, const QString &table)
    {
        DbConnection db(file, DbConnection::ReadOnly);
        QSqlQuery q;
        if (!db.exec(q, QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    // A project saved by the program: one company and its five workers.
    QString project(const QString &name)
    {
        const QString file = m_folder->file(name);
        QFile::remove(file);
        if (!QFile::copy(m_folder->folder().templateDatabase(), file))
            return QString();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        DbConnection db(file);
        db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Andamios')"));
        for (int i = 0; i < 5; ++i)
            db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre) VALUES ('A1', ?, 'Operario')"),
                {QStringLiteral("D%1").arg(i)});
        return file;
    }

    // The file the row hands to the program, and the pipe standing in it or beside it (empty when
    // none).
    QString hostile(const QString &kind, QString *pipe)
    {
        const QString file = m_folder->file(QStringLiteral("recibido.oto"));
        if (kind == QLatin1String("trigger")) {
            const QString made = project(QStringLiteral("recibido.oto"));
            DbConnection db(made);
            db.run(QStringLiteral("CREATE TRIGGER t AFTER INSERT ON empresa BEGIN DELETE FROM personal; "
                                  "DELETE FROM bajas; END"));
            return made;
        }
        if (kind == QLatin1String("journal")) {
            project(QStringLiteral("recibido.oto"));
            *pipe = file + QStringLiteral("-journal");
        } else {
            *pipe = file;
        }
        return file;
    }

    // The main window as a double-click on `file` in the file manager brings it: the splash with
    // the file on the command line, clicked away. Null when the start failed.
    frm_aplicacion *desdeLineaComandos(const QString &file, std::unique_ptr<frmSplash> &splash)
    {
        splash = std::make_unique<frmSplash>(m_folder->folder(), ficheroLineaComandos({"astrevia", file}));
        if (!splash->Form_Load())
            return nullptr;
        QTest::mouseClick(splash.get(), Qt::LeftButton, {}, QPoint(50, 50));
        return splash->principal();
    }

    // The main window started with a new project, as the program starts without a file. Null when
    // its load failed.
    frm_aplicacion *arrancada(std::unique_ptr<frm_aplicacion> &own)
    {
        own = std::make_unique<frm_aplicacion>(m_folder->folder());
        own->setProcessSource([] { return QList<DatosProceso>(); });
        return own->Form_Load() ? own.get() : nullptr;
    }

    // "Añadir" on the companies tab, the CIF and name typed, "Aceptar".
    static void addCompany(QWidget *window, const QString &cif)
    {
        Manejo::pulsa(window, QStringLiteral("btnanyadir"));
        Manejo::teclea(window, QStringLiteral("TextCif"), cif);
        Manejo::teclea(window, QStringLiteral("TextNombre"), QStringLiteral("Nueva ") + cif);
        Manejo::pulsa(window, QStringLiteral("btneliminar"));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_prompter = std::make_unique<ScriptedPrompter>();
    }

    void cleanup()
    {
        m_prompter.reset();
        m_folder.reset();
    }

    void refusedByBothRoads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("reason");
        const struct
        {
            const char *row;
            const char *kind;
            QString reason;
        } files[] = {
            {"trigger deleting the workers", "trigger",
                QStringLiteral(
                    "El archivo contiene elementos que los proyectos de este programa no tienen: el "
                    "disparador «t». No se abre, para que nada de ello actúe sobre los datos.")},
            {"named pipe", "pipe", QStringLiteral("No es un archivo, sino una tubería con nombre (FIFO).")},
            {"named pipe as its journal", "journal",
                QStringLiteral(
                    "A su lado está «recibido.oto-journal», que no es un archivo, sino una tubería con "
                    "nombre (FIFO): SQLite lo leería como el diario de reversión del archivo.")},
        };
        for (const auto &f : files) {
            QTest::addRow("%s, Abrir", f.row) << f.kind << false << f.reason;
            QTest::addRow("%s, command line", f.row) << f.kind << true << f.reason;
        }
    }

    void refusedByBothRoads()
    {
        QFETCH(QString, kind);
        QFETCH(bool, commandLine);
        QFETCH(QString, reason);
        QString pipePath;
        const QString file = hostile(kind, &pipePath);
        std::unique_ptr<TuberiaVigilada> pipe;
        if (!pipePath.isEmpty()) {
            pipe = std::make_unique<TuberiaVigilada>(pipePath);
            QVERIFY(pipe->creada());
        }
        const QString refusal = "No se puede abrir el archivo: " + file + ". " + reason;

        frm_aplicacion *window = nullptr;
        std::unique_ptr<frmSplash> splash;
        std::unique_ptr<frm_aplicacion> own;
        int workersBefore = 0;
        if (commandLine) {
            window = desdeLineaComandos(file, splash);
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QCOMPARE(window->windowTitle(), kPrefix + "[Nuevo]");
        } else {
            window = arrancada(own);
            QVERIFY(window);
            const QString saved = project(QStringLiteral("obra.oto"));
            m_prompter->chooseFile(saved);
            Manejo::dispara(window, QStringLiteral("Toolbar1_Abrir"));
            QCOMPARE(window->windowTitle(), kPrefix + "[" + saved + "]");
            workersBefore = count(working(), QStringLiteral("personal"));
            QCOMPARE(workersBefore, 5);
            m_prompter->chooseFile(file);
            Manejo::dispara(window, QStringLiteral("Toolbar1_Abrir"));
            QCOMPARE(window->windowTitle(), kPrefix + "[" + saved + "]");
        }
        if (pipe)
            QCOMPARE(pipe->liberados(), 0);
        QCOMPARE(m_prompter->texts(), QStringList {refusal});
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Gestión de errores"));

        const int companiesBefore = count(working(), QStringLiteral("empresa"));
        addCompany(window, QStringLiteral("B2"));
        QCOMPARE(count(working(), QStringLiteral("empresa")), companiesBefore + 1);
        QCOMPARE(count(working(), QStringLiteral("personal")), workersBefore);
        QCOMPARE(window->findChild<PanelEmpresas *>()->numeroRegistros(), companiesBefore + 1);

        m_prompter->answer(Prompter::No);
        window->close();
        if (commandLine)
            QApplication::processEvents();
    }

    // A CHECK hidden in the companies table behind columns named after its words, so that the
    // table's definition reads as plain columns: the file opens by both roads, and the rule does
    // not act on what the user adds (a CIF of three characters, which it would refuse).
    void hiddenRuleDoesNotAct_data()
    {
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("Abrir") << false;
        QTest::newRow("command line") << true;
    }

    void hiddenRuleDoesNotAct()
    {
        QFETCH(bool, commandLine);
        const QString file = project(QStringLiteral("oculta.oto"));
        QString error;
        QVERIFY2(ocultarRegla(file, QStringLiteral("empresa"), {"check", "length"},
                     QStringLiteral("CHECK (length(cif) < 3)"), &error),
            qPrintable(error));
        frm_aplicacion *window = nullptr;
        std::unique_ptr<frmSplash> splash;
        std::unique_ptr<frm_aplicacion> own;
        if (commandLine) {
            window = desdeLineaComandos(file, splash);
            QVERIFY(window);
        } else {
            window = arrancada(own);
            QVERIFY(window);
            m_prompter->chooseFile(file);
            Manejo::dispara(window, QStringLiteral("Toolbar1_Abrir"));
        }
        QCOMPARE(window->windowTitle(), kPrefix + "[" + file + "]");
        QCOMPARE(m_prompter->texts(), QStringList());
        QCOMPARE(count(working(), QStringLiteral("empresa")), 1);

        addCompany(window, QStringLiteral("B22"));
        QCOMPARE(m_prompter->texts(), QStringList());
        QCOMPARE(count(working(), QStringLiteral("empresa")), 2);
        QCOMPARE(count(working(), QStringLiteral("personal")), 5);
        QCOMPARE(window->findChild<PanelEmpresas *>()->numeroRegistros(), 2);

        m_prompter->answer(Prompter::No);
        window->close();
        if (commandLine)
            QApplication::processEvents();
    }
};

QTEST_MAIN(TestAperturaSegura)
#include "tst_aperturasegura.moc"
