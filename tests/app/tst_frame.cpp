/*
 * Drives the main window and the start-up splash through Qt Test, with each test reading back the
 * message boxes and file dialogs it caused from a scripted prompter instead of answering real
 * ones. For every TestFrame test, init builds a fresh program folder, a main window on it and an
 * editor runner that only records the text it was given. Cleanup answers No to any save question,
 * deletes the window and resets the launcher and editor hooks before dropping the prompter and
 * folder. Tests seed the working database directly, make the window reload or change tab, and then
 * check titles, status texts, grids and the recorded boxes. TestStartUp builds its splashes by
 * hand for the lock and command-line cases, and main runs both objects one after the other.
 */
#include "app/LineaComandos.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "app/frm_aplicacion.h"
#include "companies/PanelEmpresas.h"
#include "documents/PanelDocumentos.h"
#include "documents/PestanyaActas.h"
#include "editor/frmTXEditorDoc.h"
#include "personnel/PanelPersonal.h"
#include "platform/DbConnection.h"
#include "platform/FlexGrid.h"
#include "platform/Launcher.h"
#include "platform/tx/TxDocument.h"
#include "registers/Pestanya.h"
#include "tests/support/CasaTemporal.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Answers as ScriptedPrompter does, and fails once it has shown a box whose text begins with
// `inicio`: the step of the program that asked it fails there as an unexpected error would.
class PrompterQueFalla : public ScriptedPrompter
{
public:
    // Keeps the text prefix and the action to run on a match; the action is called from inside
    // message, so whatever it throws leaves through the code that asked for the box.
    PrompterQueFalla(const QString &inicio, std::function<void()> fallo)
        : m_inicio(inicio)
        , m_fallo(std::move(fallo))
    {
    }

    // The base class answers and records the box first, so the box is already in shown when the
    // action throws. When the action throws, respuesta is never returned and the caller gets the
    // exception instead of an answer.
    int message(Icon icon, const QString &title, const QString &text, int buttons) override
    {
        const int respuesta = ScriptedPrompter::message(icon, title, text, buttons);
        // Only the start of the text is compared, so a box whose text only contains the prefix
        // further in does not fail.
        if (text.startsWith(m_inicio))
            m_fallo();
        return respuesta;
    }

private:
    // Compared against the start of each box's text; an empty prefix would match every box.
    QString m_inicio;
    // Run once for every matching box, not only for the first one.
    std::function<void()> m_fallo;
};

// How the failing step fails: an exception with a text of its own, or one without any.
std::function<void()> falloDePrueba(const QString &texto)
{
    // An empty text throws an int rather than a std::exception, so the window has no text of its
    // own to show; the data rows expect kErrorInesperado in that case.
    if (texto.isEmpty())
        return [] { throw 42; };
    // The text is captured by value because the lambda is called long after this function has
    // returned.
    return [texto] { throw std::runtime_error(texto.toStdString()); };
}

// The generic text the window is expected to show for an exception that carries no text of its
// own, checked in the rows whose fallo is empty.
const QString kErrorInesperado
    = QStringLiteral("Se ha producido un error inesperado. La operación no se ha completado.");

} // namespace

// The main window's frame driven as the user drives it: start, tabs and status texts, toolbar and
// menu, closing with its save question, the companion watchdog, the splash.
class TestFrame : public QObject
{
    Q_OBJECT

private:
    // Recreated by init for each test and reset last in cleanup, after the window that uses it is
    // gone.
    std::unique_ptr<TestFolder> m_folder;
    // Its answer is set to No in cleanup, so that a save question raised while closing never saves
    // or keeps the window open.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Owned by the test: created in init, deleted in cleanup and set back to null so that cleanup
    // does not run twice on it.
    frm_aplicacion *m_window = nullptr;
    QStringList m_editorTexts; // the text of each document the shared editor showed
    // The expected start of every window title; the title then ends in "[Nuevo]" for an unsaved
    // project or in the project path in brackets.
    const QString kPrefix = QStringLiteral("Ley 32/2006. Fendral Architecture. 2008 ");

    // The database the open project works on. It exists while a project is open, and the close
    // tests check that it is gone afterwards.
    QString working() const { return m_folder->folder().workingDatabase(); }

    // Writes straight to the database, so the window shows the company only after a reload or a
    // tab change. A failed QVERIFY here returns only from the helper: the failure is still
    // recorded, but the calling test goes on.
    void addCompany(const QString &cif, const QString &nombre)
    {
        // The connection lives only for this call.
        DbConnection db(working());
        QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES (?, ?)"), {cif, nombre}));
    }

    // findChild returns the first match or null. The tests dereference these results without a
    // check, so they rely on the loaded window having each panel.
    PanelPersonal *personal() const { return m_window->findChild<PanelPersonal *>(); }
    PanelEmpresas *empresas() const { return m_window->findChild<PanelEmpresas *>(); }
    PanelDocumentos *documentos() const { return m_window->findChild<PanelDocumentos *>(); }
    PestanyaActas *actas() const { return m_window->findChild<PestanyaActas *>(); }

    // The toolbar button or menu item as the user clicks it: its QAction is triggered.
    void trigger(const QString &action) { Manejo::dispara(m_window, action); }

    // QTabBar::setCurrentIndex with the index that is already current emits no change signal, so
    // without the direct call the handler would not run and the tab would not refresh.
    void chooseTab(int index)
    {
        // A click on the tab already chosen runs the handler again, as the tab strip does.
        if (m_window->TabStrip1->currentIndex() == index)
            m_window->TabStrip1_Click();
        else
            m_window->TabStrip1->setCurrentIndex(index);
    }

    // One record of each register, the tab chosen and its first row selected, as the user leaves
    // it; then `unreadable`, when given, is dropped and the tab's "Imprimir" clicked.
    void printFirstRow(int tab, const QString &button, const QString &unreadable = QString())
    {
        {
            // Scoped so that the seeding connection is released before the window reloads. Every
            // record belongs to company A1, so each register tab has exactly one row to print.
            DbConnection db(working());
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Andamios Norte')")));
            QVERIFY(db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1) "
                                          "VALUES ('A1', '11111111H', 'Lucía', 'Prieto')")));
            QVERIFY(db.run(
                QStringLiteral("INSERT INTO documentos (id, nombre) VALUES ('do01', 'Plan de seguridad')")));
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('A1', 'do01')")));
            QVERIFY(db.run(QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, estado_conservacion, "
                                          "propietario) VALUES ('mqG1', 'Grúa torre', 0, 'A1')")));
            QVERIFY(db.run(QStringLiteral(
                "INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, "
                "estado_conservacion, propietario) VALUES ('maA1', 'Andamio tubular', 0, 'A1')")));
        }
        // Reloads the tabs so that each grid lists the seeded records.
        m_window->actualiza_formulario();
        m_window->show();
        chooseTab(tab);
        Pestanya *pestanya = m_window->pestanya(tab);
        auto *grid = pestanya->findChild<FlexGrid *>();
        QVERIFY(grid);
        // Row 0 is the grid's header row, so more than one row means that at least one record is
        // listed.
        QVERIFY(grid->Rows() > 1);
        // Selects the first record, as a click on it would.
        grid->setRow(1);
        auto *print = pestanya->findChild<QAbstractButton *>(button);
        QVERIFY(print);
        // The table is dropped only after the row is selected, so the grid still shows a record
        // that can no longer be read when the button is clicked.
        if (!unreadable.isEmpty()) {
            DbConnection db(working());
            QVERIFY(db.run(QStringLiteral("DROP TABLE %1").arg(unreadable)));
        }
        // A real mouse click on the button, so the print runs through the button's own click
        // signal.
        QTest::mouseClick(print, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // A fresh folder for each test, so no database or help file left by one test reaches the
        // next.
        m_folder = std::make_unique<TestFolder>();
        m_prompter = std::make_unique<ScriptedPrompter>();
        m_window = new frm_aplicacion(m_folder->folder());
        // The timer's check reads its process list from here; the watchdog tests replace it with
        // their own.
        m_window->setProcessSource([] { return QList<DatosProceso>(); });
        // The list is filled by the runner below, so it starts empty for each test.
        m_editorTexts.clear();
        // The editor is never shown modally: the runner records the document text and closes the
        // editor, so printing and report tests finish without a blocking event loop. It captures
        // this, which is why cleanup clears it.
        frmTXEditorDoc::setModalRunner([this](frmTXEditorDoc &w) {
            m_editorTexts << w.doc()->text();
            w.close();
        });
        // The window must load before any test slot runs; a failure here fails the test before its
        // own checks are reached.
        QVERIFY(m_window->Form_Load());
    }

    void cleanup()
    {
        // Guards against a second delete. The window is set even when Form_Load failed, so cleanup
        // still closes it.
        if (m_window) {
            // Any save question raised by this close is answered No, so the modified project is
            // discarded and close goes ahead.
            m_prompter->answer(Prompter::No);
            m_window->close();
            delete m_window;
            m_window = nullptr;
        }
        // Tests install launch lambdas that capture their own locals, so the backend must be reset
        // before those locals are gone.
        Launcher::resetBackend();
        frmTXEditorDoc::setModalRunner({});
        // Reset only after the window is deleted, since closing it can still show a box.
        m_prompter.reset();
        m_folder.reset();
    }

    // Checks the state Form_Load leaves behind: a new project on the companies tab, its working
    // database created and the check timer running.
    void startShowsNewProjectOnCompanies()
    {
        QCOMPARE(m_window->windowTitle(), kPrefix + "[Nuevo]");
        QCOMPARE(m_window->TabStrip1->currentIndex(), 0);
        QCOMPARE(m_window->panel1(), QStringLiteral("Control de empresas / Modo Visualización"));
        QVERIFY(QFile::exists(working()));
        QVERIFY(m_window->Timer1->isActive());
        // 60000 ms, so the companion check runs once a minute.
        QCOMPARE(m_window->Timer1->interval(), 60000);
        // The actas tab lists records even on a new project with no companies.
        QVERIFY(actas()->grid->Rows() > 1);
        QVERIFY(m_prompter->shown.isEmpty());
    }

    // Tabs 2, 3 and 5 give one fixed status text whatever the mode; tabs 0, 1 and 4 add the mode
    // after a slash.
    void statusTextPerTabAndMode_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("status");
        // The mode values are stored as plain ints in the data table and turned back into a
        // ModosRegistro::Modo in the test.
        const int view = ModosRegistro::Visualizacion, add = ModosRegistro::Anyadir,
                  edit = ModosRegistro::Edicion;
        QTest::newRow("companies view") << 0 << view << "Control de empresas / Modo Visualización";
        QTest::newRow("companies add") << 0 << add << "Control de empresas / Modo Añadir";
        QTest::newRow("companies edit") << 0 << edit << "Control de empresas / Modo Edición";
        QTest::newRow("workers add") << 1 << add << "Control de personal / Modo Añadir";
        QTest::newRow("documents") << 2 << view << "Control documental de empresas";
        QTest::newRow("actas") << 3 << view << "Actas";
        QTest::newRow("machinery edit") << 4 << edit << "Control de maquinaria / Modo Edición";
        QTest::newRow("auxiliary means edit") << 5 << edit << "Medios Auxiliares";
    }

    // The flags are set while another tab is current, and the status text is read when the tab is
    // chosen again.
    void statusTextPerTabAndMode()
    {
        QFETCH(int, tab);
        QFETCH(int, mode);
        QFETCH(QString, status);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        // Null for tabs that have no register modes; those rows only check the fixed status text.
        ModosRegistro *flags = m_window->pestanya(tab)->modosRegistro();
        // Moves first to another tab so that the later choice is a real change: row tab 0 goes to
        // 3, every other row goes to 0. For example, tab 4 goes 0, then its flags are set, then 4.
        chooseTab(tab == 0 ? 3 : 0);
        if (flags)
            flags->poner(ModosRegistro::Modo(mode));
        chooseTab(tab);
        QCOMPARE(m_window->panel1(), status);
        // Choosing a tab reads the flags and never writes them.
        if (flags) {
            // Both flags are compared, so setting one mode must leave the other one off.
            QCOMPARE(flags->modoAnyadir, mode == ModosRegistro::Anyadir);
            QCOMPARE(flags->modoEdicion, mode == ModosRegistro::Edicion);
        }
    }

    // Choosing the workers tab on a new project with no company.
    void workersTabWithoutCompanies()
    {
        chooseTab(1);
        // Exactly one box: the warning is not repeated by the change of status text that follows
        // it.
        QCOMPARE(m_prompter->shown.size(), 1);
        QCOMPARE(m_prompter->shown.at(0).text,
            QStringLiteral(
                "Atención debe de dar de alta a una empresa para poder trabajar con el formulario"));
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Información"));
        QCOMPARE(m_prompter->shown.at(0).icon, Prompter::Information);
        // The status text still moves to the workers tab even though the warning was shown.
        QCOMPARE(m_window->panel1(), QStringLiteral("Control de personal / Modo Visualización"));
    }

    // With two companies, both tabs preselect A1 and keep its name and CIF lists in step.
    void workersAndDocumentsTabsChooseTheFirstCompany()
    {
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        addCompany(QStringLiteral("B2"), QStringLiteral("Bombeos"));
        chooseTab(1);
        // Both companies are listed.
        QCOMPARE(personal()->Cmbempresas->count(), 2);
        QCOMPARE(personal()->Cmbempresas->currentText(), QStringLiteral("Andamios"));
        QCOMPARE(personal()->Cmbcif->currentText(), QStringLiteral("A1"));
        chooseTab(2);
        QCOMPARE(documentos()->CmbempresasD->currentText(), QStringLiteral("Andamios"));
        QCOMPARE(documentos()->CmbcifD->currentText(), QStringLiteral("A1"));
        QVERIFY(m_prompter->shown.isEmpty());
    }

    // lista and rejilla are object names, looked up with Manejo::control.
    void unreadableCompaniesAreToldOnTheirTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("workers") << 1 << "Cmbempresas"
                                 << "MSFlexGrid2";
        QTest::newRow("documents") << 2 << "CmbempresasD"
                                   << "MSFlexGridDOC";
    }

    // A tab whose companies cannot be read says why, a Spanish reason before the database's own
    // words, and shows nothing of what it showed before: it is no site without companies.
    void unreadableCompaniesAreToldOnTheirTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, lista);
        QFETCH(QString, rejilla);
        // One company with one worker and one document, so each of the two tabs has a row to lose.
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        {
            DbConnection db(working());
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre) VALUES ('A1', 'D1', 'Eva')")));
            QVERIFY(db.run(QStringLiteral("INSERT INTO documentos (id, nombre) VALUES ('do1', 'Plan')")));
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('A1', 'do1')")));
        }
        chooseTab(tab);
        auto *grid = Manejo::control<FlexGrid>(m_window, rejilla);
        // Two rows are the header and the single seeded record.
        QCOMPARE(grid->Rows(), 2);
        // Leaves the tab, so that choosing it again after the rename reloads it.
        chooseTab(0);
        {
            DbConnection db(working());
            // Renaming the table makes every read of the companies fail, while the other tables
            // and their rows stay in place.
            QVERIFY(db.run(QStringLiteral("ALTER TABLE empresa RENAME TO empresa_aparte")));
        }
        // Clears the earlier boxes, so that only what the tab change shows is counted.
        m_prompter->clear();
        chooseTab(tab);
        QCOMPARE(m_prompter->shown.size(), 1);
        const ScriptedPrompter::Shown aviso = m_prompter->shown.first();
        QCOMPARE(aviso.title, QStringLiteral("Gestión de errores"));
        QCOMPARE(aviso.icon, Prompter::Critical);
        const QString motivo = QStringLiteral("No se han podido leer las empresas: ");
        QVERIFY2(aviso.text.startsWith(motivo), qPrintable(aviso.text));
        // What follows the Spanish reason is the database's own error, which names the missing
        // table.
        QVERIFY2(aviso.text.mid(motivo.size()).contains(QStringLiteral("empresa")), qPrintable(aviso.text));
        // The company list is emptied rather than left with the names it had before.
        QCOMPARE(Manejo::control<QComboBox>(m_window, lista)->count(), 0);
        // Only the header row is left; the grid shows no record of the earlier company.
        QCOMPARE(grid->Rows(), 1);
    }

    void unreadableOwnersAreToldOnTheirTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("machinery") << 4;
        QTest::newRow("auxiliary means") << 5;
    }

    // The owners of machines and auxiliary means are picked among the companies: a list that
    // cannot be read says why when its tab is chosen, instead of reading as a site without
    // companies.
    void unreadableOwnersAreToldOnTheirTab()
    {
        // The companies are made unreadable before the reload, so the machinery and auxiliary
        // means tabs lose their list of owners.
        QFETCH(int, tab);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        {
            DbConnection db(working());
            QVERIFY(db.run(QStringLiteral("ALTER TABLE empresa RENAME TO empresa_aparte")));
        }
        // Reloads with the table renamed; any boxes from the reload itself are cleared next, so
        // only the tab change's box is counted.
        m_window->actualiza_formulario();
        m_prompter->clear();
        chooseTab(tab);
        QCOMPARE(m_prompter->shown.size(), 1);
        const ScriptedPrompter::Shown aviso = m_prompter->shown.first();
        QCOMPARE(aviso.title, QStringLiteral("Gestión de errores"));
        const QString motivo = QStringLiteral("No se han podido leer las empresas: ");
        QVERIFY2(aviso.text.startsWith(motivo), qPrintable(aviso.text));
        QVERIFY2(aviso.text.mid(motivo.size()).contains(QStringLiteral("empresa")), qPrintable(aviso.text));
    }

    // Nuevo on a project that has one company.
    void newProjectEmptiesTheTabs()
    {
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        // The header and the one company.
        QCOMPARE(empresas()->MSFlexGrid1()->Rows(), 2);
        trigger("Toolbar1_Nuevo");
        QVERIFY(m_prompter->shown.isEmpty());
        // At most one data row is allowed, whatever a new project starts with.
        QCOMPARE(empresas()->MSFlexGrid1()->Rows() <= 2, true);
        // No company stays selected after the project is replaced.
        QCOMPARE(empresas()->cifSeleccionado(), QString());
        QCOMPARE(documentos()->CmbempresasD->count(), 0);
        QCOMPARE(personal()->Cmbempresas->count(), 0);
        QVERIFY(m_window->isEnabled());
    }

    // No file is queued with chooseFile before Abrir, so the dialog returns none and the open
    // counts as cancelled.
    void openCancelledLeavesEverything()
    {
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        trigger("mnu_archivos_2");
        QCOMPARE(m_prompter->dialogs.size(), 1);
        QCOMPARE(m_prompter->dialogs.at(0).title, QStringLiteral("Seleccione archivo para abrir"));
        // The loaded company is still selected and the title still reads as a new project.
        QCOMPARE(empresas()->cifSeleccionado(), QStringLiteral("A1"));
        QCOMPARE(m_window->windowTitle(), kPrefix + "[Nuevo]");
    }

    void saveAsThenOpenReloadsTheTabs()
    {
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        // A path inside the test folder, so it is removed along with the folder.
        const QString file = m_folder->file(QStringLiteral("obra.oto"));
        // The next file dialog is answered with this path.
        m_prompter->chooseFile(file);
        trigger("mnu_archivos_5");
        QCOMPARE(m_prompter->dialogs.at(0).title, QStringLiteral("Guardar datos intercambio como"));
        // After Save As, the title carries the path of the saved file.
        QCOMPARE(m_window->windowTitle(), kPrefix + "[" + file + "]");
        // Nuevo clears the tabs, so the open below has to load the company back from the file.
        trigger("Toolbar1_Nuevo");
        QCOMPARE(empresas()->cifSeleccionado(), QString());
        m_prompter->chooseFile(file);
        // The company comes back from the file, which shows that Save As wrote it there.
        trigger("Toolbar1_Abrir");
        QCOMPARE(empresas()->cifSeleccionado(), QStringLiteral("A1"));
        QCOMPARE(m_window->windowTitle(), kPrefix + "[" + file + "]");
    }

    void saveThroughALink_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("action");
        QTest::newRow("Guardar, project opened through the link") << true << "Toolbar1_Guardar";
        QTest::newRow("Guardar Como, onto the link") << false << "mnu_archivos_5";
    }

    // A project file that is a symbolic link to a shared copy in another folder: the save goes to
    // the copy the link names, and the link stays a link.
    void saveThroughALink()
    {
        QFETCH(bool, opened);
        QFETCH(QString, action);
        // Removed with all its contents when the test ends.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("compartida")));
        const QString shared = dir.filePath(QStringLiteral("compartida/obra.oto"));
        const QString link = dir.filePath(QStringLiteral("obra.oto"));
        // Save As first creates the shared copy, so the link has something to point to.
        m_prompter->chooseFile(shared);
        trigger("mnu_archivos_5");
        // The target is relative, so it is resolved from the link's own folder, which holds
        // compartida.
        QVERIFY(QFile::link(QStringLiteral("compartida/obra.oto"), link));
        if (opened) {
            m_prompter->chooseFile(link);
            trigger("Toolbar1_Abrir");
            QCOMPARE(m_window->windowTitle(), kPrefix + "[" + link + "]");
        }
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        // Marks the project as modified, so that Guardar writes.
        m_window->Proyecto()->modificar();
        // Only Save As asks for a file. When the project was opened through the link, Guardar
        // writes to the path already open.
        if (!opened)
            m_prompter->chooseFile(link);
        trigger(action);

        // No box at all: the save through the link reports no error.
        QCOMPARE(m_prompter->texts(), QStringList());
        QCOMPARE(m_window->windowTitle(), kPrefix + "[" + link + "]");
        // The link is still a link and was not replaced by a regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        // Reads the shared copy directly, to show that the save reached the file the link names.
        DbConnection db(shared);
        QSqlQuery q;
        QVERIFY(db.exec(q, QStringLiteral("SELECT cif FROM empresa")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A1"));
    }

    // A worker's leave period that cannot be read is told once for each project opened: not again
    // on a change of company or a return to the tab, but again, once, when a project is opened.
    void unreadableLeaveIsToldOncePerProject()
    {
        // Two companies, so that the company list can be switched away from A1 and back.
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        addCompany(QStringLiteral("B2"), QStringLiteral("Bombeos"));
        {
            DbConnection db(working());
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre) VALUES ('A1', 'D1', 'Ana')")));
            QVERIFY(
                db.run(QStringLiteral("INSERT INTO personal (cif, dni, nombre) VALUES ('B2', 'D2', 'Eva')")));
            // Month 13 and day 45 make this value unreadable as a date, so the leave of worker D1
            // cannot be read.
            QVERIFY(db.run(QStringLiteral("INSERT INTO bajas VALUES ('D1', '2024-13-45', 'fin')")));
        }
        const QString file = m_folder->file(QStringLiteral("obra.oto"));
        m_prompter->chooseFile(file);
        // Saves the project to a file, so that it can be opened again further on.
        trigger("mnu_archivos_5");
        // Clears the boxes from the save, so that only the warnings are counted.
        m_prompter->clear();
        const QString aviso
            = QStringLiteral("No se pueden leer las fechas de un periodo de baja de Ana (DNI D1). "
                             "Figura como si no estuviera de baja.");
        // Each step gives the tab a chance to read the leave again: a change to the other company
        // and back, a move to another tab and a return.
        auto vueltas = [&] {
            chooseTab(1);
            personal()->Cmbempresas->setCurrentIndex(1);
            personal()->Cmbempresas->setCurrentIndex(0);
            chooseTab(0);
            chooseTab(1);
            // The worker is still listed, with the DNI in column 1 of row 1, even though the leave
            // could not be read.
            QCOMPARE(personal()->rejilla()->TextMatrix(1, 1), QStringLiteral("D1"));
        };
        vueltas();
        // One warning for the whole round.
        QCOMPARE(m_prompter->texts(), QStringList {aviso});
        m_prompter->chooseFile(file);
        trigger("Toolbar1_Abrir");
        vueltas();
        // Two copies of the warning: the open added exactly one more.
        QCOMPARE(m_prompter->texts(), QStringList(2, aviso));
    }

    // The project dialogs start in the open project's folder, else in the user's documents (or
    // home) folder: never in the program folder, which an installed program may not even write.
    void projectDialogsStartInTheUsersFolders_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("documents");
        QTest::newRow("Abrir, saved project") << "mnu_archivos_2" << true << true;
        QTest::newRow("Abrir, new project") << "mnu_archivos_2" << false << true;
        QTest::newRow("Abrir, new project, no Documents folder") << "mnu_archivos_2" << false << false;
        QTest::newRow("Guardar Como, saved project") << "mnu_archivos_5" << true << true;
        QTest::newRow("Guardar Como, new project") << "mnu_archivos_5" << false << true;
        QTest::newRow("Guardar Como, new project, no Documents folder") << "mnu_archivos_5" << false << false;
        QTest::newRow("Guardar, new project") << "Toolbar1_Guardar" << false << true;
        QTest::newRow("Guardar, new project, no Documents folder") << "Toolbar1_Guardar" << false << false;
    }

    // Checks the folder each file dialog starts in.
    void projectDialogsStartInTheUsersFolders()
    {
        QFETCH(QString, action);
        QFETCH(bool, saved);
        QFETCH(bool, documents);
        // A temporary home folder, with a Documents folder only when the row asks for one.
        const CasaTemporal home(documents);
        const QTemporaryDir site;
        // Without a Documents folder, the dialog is expected to fall back to the home folder
        // itself.
        QString expected = documents ? home.documentos() : home.path();
        if (saved) {
            const QString file = site.filePath(QStringLiteral("obra.oto"));
            m_prompter->chooseFile(file);
            // The project is saved into another temporary folder, which then becomes the expected
            // starting folder.
            trigger("mnu_archivos_5");
            QCOMPARE(m_window->windowTitle(), kPrefix + "[" + file + "]");
            // The Save As dialog is cleared, so that only the dialog under test is counted.
            m_prompter->clear();
            expected = site.path();
        }
        trigger(action);
        QCOMPARE(m_prompter->dialogs.size(), 1);
        // The folder recorded by the prompter is the one the dialog was given to start in.
        QCOMPARE(m_prompter->dialogs.at(0).folder, expected);
    }

    // Each register's "Imprimir" shows the data sheet of the selected record in the shared editor.
    void everyPrintButtonShowsItsSheet_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("companies") << 0 << "btnimprimir"
                                   << "Andamios Norte";
        QTest::newRow("workers") << 1 << "btnimprimirP"
                                 << "Lucía";
        QTest::newRow("documents") << 2 << "btnImprimirD"
                                   << "Plan de seguridad";
        QTest::newRow("machinery") << 4 << "btnimprimirM"
                                   << "Grúa torre";
        QTest::newRow("auxiliary means") << 5 << "btnimprimirMe"
                                         << "Andamio tubular";
    }

    // Prints the first row of each register tab and checks what reached the editor.
    void everyPrintButtonShowsItsSheet()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        printFirstRow(tab, button);
        // No box, so the printing raised no error.
        QCOMPARE(m_prompter->texts(), QStringList());
        // The recording runner saw exactly one document.
        QCOMPARE(m_editorTexts.size(), 1);
        QVERIFY2(m_editorTexts.at(0).contains(shown), qPrintable(m_editorTexts.at(0)));
    }

    // The table column names what is dropped after the row is selected.
    void unreadableRecordPrintsNoSheetAndSaysWhy_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table"); // the table that can no longer be read
        QTest::newRow("companies") << 0 << "btnimprimir"
                                   << "empresa";
        QTest::newRow("workers") << 1 << "btnimprimirP"
                                 << "personal";
        QTest::newRow("documents") << 2 << "btnImprimirD"
                                   << "documentos";
        // Dropping the companies makes a document's sheet fail through its company, not through
        // its own table.
        QTest::newRow("document of an unreadable company") << 2 << "btnImprimirD"
                                                           << "empresa";
        QTest::newRow("machinery") << 4 << "btnimprimirM"
                                   << "maquinaria";
        QTest::newRow("auxiliary means") << 5 << "btnimprimirMe"
                                         << "medios_auxiliares";
    }

    // A record that can no longer be read when its "Imprimir" is pressed is no empty sheet: the
    // window says why, a Spanish reason before the database's own words, and shows no editor.
    void unreadableRecordPrintsNoSheetAndSaysWhy()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, table);
        // Fills the tabs, selects the row, drops the table and clicks the print button.
        printFirstRow(tab, button, table);
        QCOMPARE(m_prompter->shown.size(), 1);
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Gestión de errores"));
        QCOMPARE(m_prompter->shown.at(0).icon, Prompter::Critical);
        const QString text = m_prompter->shown.at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("No se ha podido generar el informe: ")), qPrintable(text));
        // The database's error names the dropped table, so the text contains it.
        QVERIFY2(text.contains(table), qPrintable(text));
        // The editor runner was never called.
        QVERIFY(m_editorTexts.isEmpty());
    }

    // The report asked from the machinery tab when there are no companies.
    void reportWithoutCompanies()
    {
        // Chosen on a new project, so no company exists to report on.
        chooseTab(4);
        trigger("Toolbar1_Informe");
        QCOMPARE(m_prompter->shown.size(), 1);
        QCOMPARE(m_prompter->shown.at(0).text,
            QStringLiteral("Debe de dar de alta alguna empresa para poder generar el informe"));
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Astrevia"));
    }

    // The communication writes about the company chosen on the companies tab, from whichever tab
    // it is asked.
    void reportTakesTheCompanyChosenOnItsTab_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("omitida");
        QTest::newRow("first row") << 1 << "Andamios"
                                   << "Bombeos";
        QTest::newRow("second row") << 2 << "Bombeos"
                                    << "Andamios";
    }

    // Selects a company on the companies tab, then asks for the report from the machinery tab.
    void reportTakesTheCompanyChosenOnItsTab()
    {
        QFETCH(int, fila);
        QFETCH(QString, escrita);
        QFETCH(QString, omitida);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        addCompany(QStringLiteral("B2"), QStringLiteral("Bombeos"));
        // Reloads so that the companies grid lists A1 in row 1 and B2 in row 2, as the data rows
        // expect.
        m_window->actualiza_formulario();
        // Row 1 selects Andamios and row 2 selects Bombeos; the other name must not appear in the
        // report.
        empresas()->MSFlexGrid1()->setRow(fila);
        // The report is asked from the machinery tab, not from the companies tab.
        chooseTab(4);
        trigger("Toolbar1_Informe");
        QCOMPARE(m_prompter->texts(), QStringList());
        QCOMPARE(m_editorTexts.size(), 1);
        QVERIFY2(m_editorTexts.at(0).contains(escrita), qPrintable(m_editorTexts.at(0)));
        // Only the chosen company is written; the other one must be absent.
        QVERIFY(!m_editorTexts.at(0).contains(omitida));
    }

    // Every toolbar button and menu item, through its QAction, on a new project with one company.
    void everyActionRunsItsCommand_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("companiesAfter");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("report"); // the communication shown in the editor
        QTest::newRow("toolbar Nuevo") << "Toolbar1_Nuevo"
                                       << ""
                                       << "" << 0 << true << false;
        QTest::newRow("toolbar Abrir") << "Toolbar1_Abrir"
                                       << "Seleccione archivo para abrir"
                                       << "" << 1 << true << false;
        QTest::newRow("toolbar Guardar") << "Toolbar1_Guardar"
                                         << "Guardar datos intercambio"
                                         << "" << 1 << true << false;
        QTest::newRow("toolbar Informe") << "Toolbar1_Informe"
                                         << ""
                                         << "" << 1 << true << true;
        QTest::newRow("toolbar Ayuda") << "Toolbar1_Ayuda"
                                       << ""
                                       << "" << 1 << true << false;
        QTest::newRow("toolbar Ley") << "Toolbar1_Ley"
                                     << ""
                                     << "" << 1 << true << false;
        QTest::newRow("menu Nuevo") << "mnu_archivos_0"
                                    << ""
                                    << "" << 0 << true << false;
        QTest::newRow("menu Abrir") << "mnu_archivos_2"
                                    << "Seleccione archivo para abrir"
                                    << "" << 1 << true << false;
        QTest::newRow("menu Guardar") << "mnu_archivos_4"
                                      << "Guardar datos intercambio"
                                      << "" << 1 << true << false;
        QTest::newRow("menu Guardar Como") << "mnu_archivos_5"
                                           << "Guardar datos intercambio como"
                                           << "" << 1 << true << false;
        QTest::newRow("menu Salir") << "mnu_archivos_7"
                                    << ""
                                    << "" << 1 << false << false;
        QTest::newRow("keys Nuevo") << "Ctrl+N"
                                    << ""
                                    << "" << 0 << true << false;
        QTest::newRow("keys Abrir") << "Ctrl+O"
                                    << "Seleccione archivo para abrir"
                                    << "" << 1 << true << false;
        QTest::newRow("keys Guardar") << "Ctrl+S"
                                      << "Guardar datos intercambio"
                                      << "" << 1 << true << false;
        QTest::newRow("keys Guardar Como") << "Ctrl+Shift+S"
                                           << "Guardar datos intercambio como"
                                           << "" << 1 << true << false;
        QTest::newRow("keys Salir") << "Ctrl+Q"
                                    << ""
                                    << "" << 1 << false << false;
    }

    // Runs one action or shortcut on a project with one company and checks the dialogs, boxes,
    // window, project and editor it leaves.
    void everyActionRunsItsCommand()
    {
        QFETCH(QString, action);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        QFETCH(int, companiesAfter);
        QFETCH(bool, open);
        QFETCH(bool, report);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        // The window is shown because its visibility is compared afterwards and the key rows need
        // it active.
        m_window->show();
        if (action.startsWith(QLatin1String("Ctrl+"))) {
            // Pressed with the focus where the window's load leaves it, in the companies' fields.
            QApplication::setActiveWindow(m_window);
            QVERIFY(QTest::qWaitForWindowActive(m_window, EsperaVentana::ms));
            // The keys are sent to the focused widget, so the shortcut has to reach the window's
            // action from inside a child field.
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(action));
        } else {
            trigger(action);
        }
        QStringList titles;
        // Only the titles are compared, in the order the dialogs were asked for.
        for (const FileDialogRequest &d : m_prompter->dialogs)
            titles << d.title;
        QCOMPARE(titles, dialog.isEmpty() ? QStringList() : QStringList {dialog});
        QCOMPARE(m_prompter->texts(), message.isEmpty() ? QStringList() : QStringList {message});
        QCOMPARE(m_window->isVisible(), open);
        // The project is gone only when the window closed.
        QCOMPARE(m_window->Proyecto() != nullptr, open);
        // The company count is read only while a project remains open.
        if (open)
            QCOMPARE(empresas()->numeroRegistros(), companiesAfter);
        // Only the report row opens the editor, and its text must name the company.
        QCOMPARE(m_editorTexts.size(), report ? 1 : 0);
        if (report)
            QVERIFY(m_editorTexts.at(0).contains(QStringLiteral("Andamios")));
    }

    // Alt+A opens the file menu, as its underlined letter says.
    void fileMenuOpensFromTheKeyboard()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window, EsperaVentana::ms));
        // Looked up by object name; the test dereferences it without a null check.
        auto *menu = m_window->findChild<QMenu *>(QStringLiteral("mnu_archivo"));
        QCOMPARE(menu->title(), QStringLiteral("&Archivo"));
        // Alt+A is sent to the focused widget, as a user's key press would reach it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        // The menu opens through the event loop, so its visibility is polled with a timeout
        // instead of checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), EsperaVentana::ms);
        // Closed so that the open menu does not outlive the test.
        menu->close();
    }

    // The file menu as the user reads it, separators included, each item with its keys.
    void fileMenuListsItsItems()
    {
        auto *menu = m_window->findChild<QMenu *>(QStringLiteral("mnu_archivo"));
        QStringList items;
        // Each separator is written as "-", and PortableText gives the keys the same spelling on
        // every platform.
        for (QAction *a : menu->actions())
            items << (a->isSeparator()
                    ? QStringLiteral("-")
                    : a->text() + " " + a->shortcut().toString(QKeySequence::PortableText));
        QCOMPARE(items,
            QStringList({"Nuevo Ctrl+N", "-", "Abrir Ctrl+O", "-", "Guardar Ctrl+S",
                "Guardar Como Ctrl+Shift+S", "-", "Salir Ctrl+Q"}));
    }

    // The mode column names the button that enters the mode, and an empty value stays in view
    // mode. message is the first box the key brings, and empty means none.
    void enterInAFieldAccepts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("mode"); // the button that enters the mode; "" stays in view mode
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message"); // the first box the key brings; "" for none
        const QString cifVacio = QStringLiteral("Atención el campo CIF no puede estar vacío");
        const QString idVacio = QStringLiteral("Atención el campo Identificación no puede estar vacío");
        QTest::newRow("companies add, box") << 0 << "btnanyadir"
                                            << "TextNombre" << cifVacio;
        QTest::newRow("companies add, editable list") << 0 << "btnanyadir"
                                                      << "CmbModalidad" << cifVacio;
        QTest::newRow("companies add, pick-list") << 0 << "btnanyadir"
                                                  << "TextPoblacion" << cifVacio;
        QTest::newRow("companies edit")
            << 0 << "btneditar"
            << "TextCif"
            << "Atención va a editar la empresa seleccionado. Confirma la modificación de los datos";
        // In view mode, Enter in a field accepts nothing and brings no box.
        QTest::newRow("companies view") << 0 << ""
                                        << "TextCif"
                                        << "";
        QTest::newRow("companies add, multi-line box") << 0 << "btnanyadir"
                                                       << "TextActividad"
                                                       << "";
        QTest::newRow("workers add") << 1 << "btnanyadirP"
                                     << "TextApellido1"
                                     << "Atención debe de teclear el Nombre de la persona";
        QTest::newRow("workers add, multi-line box") << 1 << "btnanyadirP"
                                                     << "TextCargo"
                                                     << "";
        QTest::newRow("machinery add, pick-list") << 4 << "btnanyadirM"
                                                  << "CmbNombreMaquinista" << idVacio;
        QTest::newRow("machinery add, date") << 4 << "btnanyadirM"
                                             << "DTPickerFecha" << idVacio;
        // Enter in the search box runs the search; the box is empty, so nothing is found.
        QTest::newRow("machinery view, search box") << 4 << ""
                                                    << "TextIdBuscar"
                                                    << "Elemento no encontrado";
        QTest::newRow("auxiliary means edit")
            << 5 << "btneditarMe"
            << "TextNombreMe"
            << "Atención va a editar el registro seleccionado. Confirma la modificación de los datos";
    }

    // Enter in a one-line field of a register form presses "Aceptar" while a record is entered;
    // a multi-line box takes it as a new line, and in view mode it accepts nothing.
    void enterInAFieldAccepts()
    {
        QFETCH(int, tab);
        QFETCH(QString, mode);
        QFETCH(QString, field);
        QFETCH(QString, message);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window, EsperaVentana::ms));
        chooseTab(tab);
        // The button is clicked as the user would click it, which puts the tab into add or edit
        // mode.
        if (!mode.isEmpty())
            Manejo::pulsa(m_window, mode);
        // A copy of the flags taken before the key, to compare with the live flags afterwards.
        const ModosRegistro before = *m_window->pestanya(tab)->modosRegistro();
        QWidget *w = Manejo::control(m_window, field);
        // The date picker's own box, not its check box, takes the typing.
        if (auto *date = w->findChild<QAbstractSpinBox *>())
            w = date;
        // Gives focus to the field, so that the key below reaches it.
        w->setFocus();
        // Clears the boxes shown while entering the mode, and answers Cancel so that no
        // confirmation question stores the record.
        m_prompter->clear();
        m_prompter->answer(Prompter::Cancel);
        // Return is sent to whatever widget ended up with the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        const QStringList texts = m_prompter->texts();
        QCOMPARE(texts.isEmpty() ? QString() : texts.first(), message);
        // Refused or not confirmed, the record stays in its mode; nothing was stored.
        const ModosRegistro &after = *m_window->pestanya(tab)->modosRegistro();
        QCOMPARE(after.modoAnyadir, before.modoAnyadir);
        QCOMPARE(after.modoEdicion, before.modoEdicion);
        // Still one company, so no record was stored.
        QCOMPARE(empresas()->numeroRegistros(), 1);
        // A multi-line box that starts empty in add mode now holds only the new line the key
        // typed.
        if (auto *box = qobject_cast<QPlainTextEdit *>(w))
            QCOMPARE(box->toPlainText(), QStringLiteral("\n"));
    }

    // key completes the toolbar action name, and page is the help file's path inside the program
    // folder.
    void helpButtons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("Ayuda") << "Ayuda"
                               << "help/ayuda.html";
        QTest::newRow("Ley") << "Ley"
                             << "help/ley.html";
    }

    void helpButtons()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        // The help page is removed, so the toolbar button cannot find it.
        QFile::remove(m_folder->file(page));
        trigger("Toolbar1_" + key);
        // The full path of the missing file is part of the message.
        QCOMPARE(m_prompter->texts(),
            QStringList {"No se ha podido encontrar el fichero de ayuda " + m_folder->file(page)});
    }

    // Runs a throwing command through the window's protected runner.
    void commandFailureIsReportedNotFatal()
    {
        // The exception does not escape: the runner catches it and shows its text.
        m_window->ejecutarProtegido([] { throw std::runtime_error("disco lleno"); });
        QCOMPARE(m_prompter->shown.size(), 1);
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Gestión de errores"));
        // The exception's own text is shown unchanged, with nothing put before it.
        QCOMPARE(m_prompter->shown.at(0).text, QStringLiteral("disco lleno"));
    }

    // A step of the reload that fails is skipped and the rest still reload; what failed is told
    // once, in one box, when the reload is over.
    void failingReloadStepIsTold_data()
    {
        // The report joins one line per failing register, each line being the register's name, a
        // colon and the failure text, with a newline between two lines.
        QTest::addColumn<QStringList>("rotas"); // the tables whose register cannot be read
        QTest::addColumn<QString>("fallo"); // the exception's text; "" for one without a text
        QTest::addColumn<QString>("informe");
        QTest::newRow("machinery, with its text") << QStringList {"maquinaria"} << "memoria agotada"
                                                  << "Maquinaria: memoria agotada";
        QTest::newRow("machinery, without a text") << QStringList {"maquinaria"} << ""
                                                   << "Maquinaria: " + kErrorInesperado;
        QTest::newRow("machinery and auxiliary means")
            << QStringList {"maquinaria", "medios_auxiliares"} << "memoria agotada"
            << "Maquinaria: memoria agotada\nMedios Auxiliares: memoria agotada";
    }

    // Breaks some register tables, then makes the box about the unreadable registers throw while
    // the window reloads.
    void failingReloadStepIsTold()
    {
        QFETCH(QStringList, rotas);
        QFETCH(QString, fallo);
        QFETCH(QString, informe);
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        {
            DbConnection db(working());
            // One auxiliary means record, so its grid shows two rows when its table is left
            // intact.
            QVERIFY(db.run(
                QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, "
                               "estado_conservacion, propietario) VALUES ('maA1', 'Andamio', 0, 'A1')")));
            // Each listed table is renamed, so its register cannot be read while the others still
            // can.
            for (const QString &tabla : rotas)
                QVERIFY(db.run("ALTER TABLE " + tabla + " RENAME TO " + tabla + "_aparte"));
        }
        // The checks below read this local prompter, so the boxes the window shows during the
        // reload reach it.
        PrompterQueFalla prompter(
            QStringLiteral("No se han podido leer los registros"), falloDePrueba(fallo));
        m_window->actualiza_formulario();

        QVERIFY(!prompter.shown.isEmpty());
        // The summary is the last box shown.
        const ScriptedPrompter::Shown ultimo = prompter.shown.last();
        QCOMPARE(ultimo.text, informe);
        QCOMPARE(ultimo.title, QStringLiteral("Gestión de errores"));
        QCOMPARE(ultimo.icon, Prompter::Critical);
        // The summary appears once, not once for each failing step.
        QCOMPARE(prompter.texts().count(informe), 1);
        // The tabs before and after the failing one show the project's records.
        QCOMPARE(empresas()->cifSeleccionado(), QStringLiteral("A1"));
        QCOMPARE(personal()->Cmbempresas->count(), 1);
        // When its table is intact, the auxiliary means grid shows the header and its one record.
        if (!rotas.contains(QStringLiteral("medios_auxiliares")))
            QCOMPARE(Manejo::control<FlexGrid>(m_window, QStringLiteral("MSFlexGridMe"))->Rows(), 2);
        // The window is not left disabled by the step that failed.
        QVERIFY(m_window->isEnabled());
    }

    // A failure while a tab refreshes on being chosen is told; the tab stays chosen.
    void failingTabChangeIsTold_data()
    {
        QTest::addColumn<QString>("fallo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("with its text") << "memoria agotada"
                                       << "memoria agotada";
        QTest::newRow("without a text") << "" << kErrorInesperado;
    }

    // Makes the no-company warning on the workers tab throw, and checks what the window does with
    // the failure.
    void failingTabChangeIsTold()
    {
        QFETCH(QString, fallo);
        QFETCH(QString, mensaje);
        const QString aviso = QStringLiteral(
            "Atención debe de dar de alta a una empresa para poder trabajar con el formulario");
        // Matches the warning the workers tab shows when there is no company, so the tab change
        // fails right after showing it.
        PrompterQueFalla prompter(aviso, falloDePrueba(fallo));
        chooseTab(1);
        // The warning comes first and the failure text after it.
        QCOMPARE(prompter.texts(), QStringList({aviso, mensaje}));
        QCOMPARE(prompter.shown.last().title, QStringLiteral("Gestión de errores"));
        // Page 1 of the window's stacked frames stays current, so the workers tab stays chosen.
        QCOMPARE(m_window->findChild<QStackedWidget *>(QStringLiteral("frames"))->currentIndex(), 1);
        QCOMPARE(m_window->panel1(), QStringLiteral("Control de personal / Modo Visualización"));
    }

    // The companion's check failing is told, and the check is not run again.
    void failingWatchdogIsTold()
    {
        // The process list throws, so the check fails before it can decide to launch anything.
        m_window->setProcessSource([]() -> QList<DatosProceso> {
            throw std::runtime_error("no se puede leer la lista de procesos");
        });
        QStringList started;
        // Records each program the check tries to start; the backend's second member is left null.
        Launcher::setBackend({[&](const QString &program, const QStringList &, const QString &) {
                                  started << program;
                                  return true;
                              },
            nullptr});
        // Calls the timer's slot directly instead of waiting for a tick.
        m_window->Timer1_Timer();
        QCOMPARE(m_prompter->texts(), QStringList {"no se puede leer la lista de procesos"});
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Gestión de errores"));
        QVERIFY(started.isEmpty());
        // The timer is stopped, so the failing check does not run again.
        QVERIFY(!m_window->Timer1->isActive());
    }

    void closeWithoutChangesAsksNothing()
    {
        // close returns true, so the window closed without asking.
        QVERIFY(m_window->close());
        QVERIFY(m_prompter->shown.isEmpty());
        // Closing removes the working database and drops the project.
        QVERIFY(!QFile::exists(working()));
        QVERIFY(!m_window->Proyecto());
    }

    // The answers are stored as ints and passed to the prompter as they are. Answering Yes with no
    // file queued cancels the save dialog, and the window stays.
    void closeModified_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Cancel keeps the window") << int(Prompter::Cancel) << false;
        QTest::newRow("No closes") << int(Prompter::No) << true;
        QTest::newRow("Yes and the dialog cancelled keeps it") << int(Prompter::Yes) << false;
    }

    void closeModified()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // Marks the project as modified, so that closing asks whether to save.
        m_window->Proyecto()->modificar();
        m_prompter->answer(answer);
        QCOMPARE(m_window->close(), closes);
        QCOMPARE(m_prompter->shown.at(0).text,
            QStringLiteral("El Proyecto no ha sido guardado. Desea guardar los cambios?"));
        // The question offers Yes, No and Cancel together.
        QCOMPARE(m_prompter->shown.at(0).buttons, int(Prompter::Yes | Prompter::No | Prompter::Cancel));
        QCOMPARE(m_prompter->shown.at(0).title, QStringLiteral("Guardar cambios"));
        // The working database remains only while the window stays open.
        QCOMPARE(QFile::exists(working()), !closes);
    }

    void closeModifiedWithFileSavesIt()
    {
        const QString file = m_folder->file(QStringLiteral("obra.oto"));
        // Saved to a file directly through the project, so no dialog is involved.
        QVERIFY(m_window->Proyecto()->GuardarFicheroComo(file));
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->Proyecto()->modificar();
        m_prompter->answer(Prompter::Yes);
        // Salir from the menu, with the save question answered Yes.
        trigger("mnu_archivos_7");
        QCOMPARE(m_prompter->shown.at(0).text,
            "El Proyecto " + file + " no ha sido guardado. Desea guardar los cambios?");
        QVERIFY(!QFile::exists(working()));
        // The company added after the first save is now in the file, so the Yes answer saved it.
        DbConnection db(file);
        QSqlQuery q;
        QVERIFY(db.exec(q, QStringLiteral("SELECT cif FROM empresa")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A1"));
    }

    // Exercises the companies tab's own Salir button in add mode and then in view mode.
    void companiesExitClosesOnlyInViewMode()
    {
        auto *salir = m_window->findChild<QPushButton *>(QStringLiteral("btnsalir"));
        auto *anyadir = m_window->findChild<QPushButton *>(QStringLiteral("btnanyadir"));
        QVERIFY(salir && anyadir);
        m_window->show();
        // Puts the companies tab into add mode.
        QTest::mouseClick(anyadir, Qt::LeftButton);
        QCOMPARE(m_window->panel1(), QStringLiteral("Control de empresas / Modo Añadir"));
        // The first Salir only leaves add mode; the window and the project remain.
        QTest::mouseClick(salir, Qt::LeftButton);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->Proyecto());
        QCOMPARE(m_window->panel1(), QStringLiteral("Control de empresas / Modo Visualización"));
        // The second Salir, now in view mode, closes the window and drops the project.
        QTest::mouseClick(salir, Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->Proyecto());
        QVERIFY(!QFile::exists(working()));
    }

    // Reloads once from a good database and then once from a damaged one.
    void failedReloadLeavesNoStaleRows()
    {
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->actualiza_formulario();
        QCOMPARE(empresas()->cifSeleccionado(), QStringLiteral("A1"));
        {
            // Overwrites the working database with plain text, so the next reload cannot open it.
            QFile broken(working());
            QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("no es una base de datos");
        }
        m_window->actualiza_formulario();
        // Only the header row is left, so no company is kept from before the failed reload.
        QCOMPARE(empresas()->MSFlexGrid1()->Rows(), 1);
        QCOMPARE(empresas()->cifSeleccionado(), QString());
        QCOMPARE(personal()->Cmbempresas->count(), 0);
        // The failed reload leaves the window enabled.
        QVERIFY(m_window->isEnabled());
    }

    // running is the one process name the check sees. The row whose name differs only in case
    // still launches, so the comparison is case-sensitive.
    void watchdog_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("launches");
        QTest::addColumn<bool>("launchWorks");
        QTest::newRow("companion running") << "Vigilon" << false << true;
        QTest::newRow("name differs in case") << "vigilon" << true << true;
        QTest::newRow("not running") << "bash" << true << true;
        QTest::newRow("cannot be started") << "bash" << true << false;
    }

    // Runs one check with a chosen process list and launch result.
    void watchdog()
    {
        QFETCH(QString, running);
        QFETCH(bool, launches);
        QFETCH(bool, launchWorks);
        // The check sees a single process with the given name.
        m_window->setProcessSource([running] {
            DatosProceso p;
            p.nombre = running;
            return QList<DatosProceso> {p};
        });
        QStringList started;
        QString workingFolder;
        // Records the program and the working folder it was started with, and reports the row's
        // launch result.
        Launcher::setBackend({[&](const QString &program, const QStringList &, const QString &folder) {
                                  started << program;
                                  workingFolder = folder;
                                  return launchWorks;
                              },
            nullptr});
        m_window->Timer1_Timer();
        // After a check, the timer is stopped whatever the check found.
        QVERIFY(!m_window->Timer1->isActive());
        QCOMPARE(started.size(), launches ? 1 : 0);
        if (launches) {
            // The companion program is started from inside the program folder, with that folder as
            // its working folder.
            QCOMPARE(started.at(0), m_folder->file(QStringLiteral("Vigilon/Vigilon")));
            QCOMPARE(workingFolder, m_folder->path());
        }
        // Only a failed launch brings a message.
        QCOMPARE(m_prompter->texts(),
            launchWorks ? QStringList() : QStringList {"Imposible lanzar el explorador"});
    }

    // The check waits while a question is open, and runs once it is answered.
    void watchdogWaitsForAnOpenQuestion()
    {
        // An empty process list, so the check would launch the companion program.
        m_window->setProcessSource([] { return QList<DatosProceso> {}; });
        QStringList started;
        Launcher::setBackend({[&](const QString &program, const QStringList &, const QString &) {
                                  started << program;
                                  // The launch fails, so a check that runs shows its message.
                                  return false;
                              },
            nullptr});
        // A modal dialog owned by the window, standing for a question that is still open.
        QDialog question(m_window);
        question.setModal(true);
        question.show();
        // With the dialog open, the check does nothing and leaves the timer running for the next
        // tick.
        m_window->Timer1_Timer();
        QVERIFY(started.isEmpty());
        QVERIFY(m_prompter->texts().isEmpty());
        QVERIFY(m_window->Timer1->isActive());
        question.close();
        // Once the dialog is closed, the next tick runs the check and then stops the timer.
        m_window->Timer1_Timer();
        QCOMPARE(started.size(), 1);
        QCOMPARE(m_prompter->texts(), QStringList {"Imposible lanzar el explorador"});
        QVERIFY(!m_window->Timer1->isActive());
    }

    // Visits every tab and collects the visible input widgets that have no accessible name.
    void everyFieldHasAnAccessibleName()
    {
        // One company, so that the tabs that need one do not stop at a warning.
        addCompany(QStringLiteral("A1"), QStringLiteral("Andamios"));
        m_window->show();
        QStringList unnamed;
        // Each tab is chosen in turn, because the fields on hidden pages are not visible and are
        // skipped.
        for (int tab = 0; tab < m_window->TabStrip1->count(); ++tab) {
            chooseTab(tab);
            // All descendants of the window, including those on other tabs; the visibility check
            // leaves those out.
            for (QWidget *w : m_window->findChildren<QWidget *>()) {
                const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                    || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w)
                    || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                    || qobject_cast<QAbstractItemView *>(w);
                // Headers belong to their grid; the line edits of combo and spin boxes are named
                // through their owner.
                if (!field || qobject_cast<QHeaderView *>(w) || qobject_cast<QComboBox *>(w->parentWidget())
                    || qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || !w->isVisibleTo(m_window))
                    continue;
                // A missing interface or a name that is blank after trimming both count as
                // unnamed.
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                          : w->objectName());
            }
        }
        // The same widget can be found on more than one tab, so duplicates are removed before the
        // report.
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // Checks that the about box shows no version and no system information.
    void aboutBoxHasNoSystemInformation()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Acerca de Astrevia"));
        QVERIFY(about.lblVersion->isHidden());
        // Asking for system information only shows a message with no icon.
        about.StartSysInfo();
        QCOMPARE(m_prompter->texts(),
            QStringList {"La información del sistema no está disponible en este momento"});
        QCOMPARE(m_prompter->shown.at(0).icon, Prompter::NoIcon);
        // Starts as "x", so the check below proves that the failing lookup clears the value.
        QString value = QStringLiteral("x");
        QVERIFY(!frmAbout::GetKeyValue(0, QStringLiteral("SOFTWARE"), QStringLiteral("PATH"), value));
        QCOMPARE(value, QString());
    }
};

// Start-up: the command line, the splash and the refusal of a second instance.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    // The first argument is the program's own name. The rest is joined with blanks into one path,
    // and surrounding quotes are removed; a lone quote or a pair of quotes gives no file.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << QStringList {"astrevia"} << "";
        QTest::newRow("plain path") << QStringList {"astrevia", "/obras/a.oto"} << "/obras/a.oto";
        QTest::newRow("quoted path") << QStringList {"astrevia", "\"/obras/mi obra.oto\""}
                                     << "/obras/mi obra.oto";
        QTest::newRow("path with blanks unquoted")
            << QStringList {"astrevia", "/obras/mi", "obra.oto"} << "/obras/mi obra.oto";
        QTest::newRow("pair of quotes") << QStringList {"astrevia", "\"\""} << "";
        QTest::newRow("single quote") << QStringList {"astrevia", "\""} << "";
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QCOMPARE(ficheroLineaComandos(args), file);
    }

    // A second splash on the same folder is refused while the first one holds the lock.
    void secondInstanceIsRefused()
    {
        TestFolder folder;
        ScriptedPrompter prompter;
        // The first splash takes the lock.
        frmSplash first(folder.folder(), QString());
        QVERIFY(first.Form_Load());
        frmSplash second(folder.folder(), QString());
        QVERIFY(!second.Form_Load());
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).text,
            QStringLiteral("Ya existe otra instancia de la aplicación en ejecución"));
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Astrevia"));
        // The refused splash creates no main window and no working database.
        QVERIFY(!second.principal());
        QVERIFY(!QFile::exists(folder.folder().workingDatabase()));
        // The first splash's timer is stopped, so that it does not fire after the test.
        first.Timer1->stop();
    }

    // A lock that cannot be taken because the data folder cannot be written is no other
    // instance: the user is told which folder, and only a lock another instance holds is called one.
    void lockRefusalSaysWhy_data()
    {
        QTest::addColumn<bool>("otherInstance");
        QTest::addColumn<bool>("leftoverLock");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("another instance") << true << false << false;
        QTest::newRow("read-only data folder") << false << false << true;
        QTest::newRow("read-only, a crashed run's lock left") << false << true << true;
    }

    // Tries a second start in three states of the data folder and checks the single box it gets.
    void lockRefusalSaysWhy()
    {
        QFETCH(bool, otherInstance);
        QFETCH(bool, leftoverLock);
        QFETCH(bool, readOnly);
        TestFolder folder;
        ScriptedPrompter prompter;
        const QString data = folder.folder().dataFolder();
        // Created only for the row with another instance, and kept alive so that its lock is held
        // while the second start runs.
        std::unique_ptr<frmSplash> first;
        if (otherInstance) {
            first = std::make_unique<frmSplash>(folder.folder(), QString());
            QVERIFY(first->Form_Load());
            first->Timer1->stop();
        }
        // Runs a process that ends at once to get the id of a process no longer running, so the
        // lock left behind names nobody.
        if (leftoverLock) {
            QProcess finished;
            finished.start(QStringLiteral("true"), {});
            QVERIFY(finished.waitForStarted());
            const qint64 pid = finished.processId();
            QVERIFY(finished.waitForFinished());
            QFile lock(data + QStringLiteral("/astrevia.lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            // The lock's lines name the finished process, a program name and this machine's host
            // name.
            lock.write(
                QByteArray::number(pid) + "\ntst_frame\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        // The folder's permissions are saved, so they can be restored after the start attempt.
        const QFile::Permissions before = QFile::permissions(data);
        // Read and execute bits only, so nothing can be created in the data folder.
        if (readOnly)
            QVERIFY(QFile::setPermissions(data,
                QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::ExeOther));
        frmSplash second(folder.folder(), QString());
        const bool started = second.Form_Load();
        // Restored right after the start attempt and before any check, so a failed check does not
        // leave the folder read-only.
        QFile::setPermissions(data, before);
        QVERIFY(!started);
        QVERIFY(!second.principal());
        QVERIFY(!QFile::exists(folder.folder().workingDatabase()));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Astrevia"));
        if (otherInstance) {
            QCOMPARE(prompter.shown.at(0).text,
                QStringLiteral("Ya existe otra instancia de la aplicación en ejecución"));
            QCOMPARE(prompter.shown.at(0).icon, Prompter::Information);
            // Another instance is told as information; the checks that follow are only for a
            // folder that cannot be written.
            return;
        }
        QCOMPARE(prompter.shown.at(0).icon, Prompter::Critical);
        // The text names the data folder, so the user knows which folder's permissions to check.
        QCOMPARE(prompter.shown.at(0).text,
            "No se puede escribir en la carpeta de datos del programa:\n" + data
                + "\nEl programa guarda en ella el proyecto abierto y no puede funcionar sin poder escribir "
                  "en ella. Revise los permisos de la carpeta.");
    }

    // Clicking the splash opens the main window and hides the splash.
    void clickOnThePictureOpensTheMainWindow()
    {
        TestFolder folder;
        ScriptedPrompter prompter;
        frmSplash splash(folder.folder(), QString());
        QVERIFY(splash.Form_Load());
        // A click at (50, 50), inside the splash.
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(splash.principal());
        QVERIFY(splash.principal()->isVisible());
        QVERIFY(!splash.isVisible());
        // The splash's timer is stopped once the main window has been opened.
        QVERIFY(!splash.Timer1->isActive());
        // The main window is closed, so the test leaves no window open.
        splash.principal()->close();
    }

    // Removes the template database, so that creating a project fails.
    void missingTemplateEndsTheProgram()
    {
        TestFolder folder;
        ScriptedPrompter prompter;
        QFile::remove(folder.folder().templateDatabase());
        frmSplash splash(folder.folder(), QString());
        // Counts the splash's fallo signal.
        QSignalSpy failed(&splash, &frmSplash::fallo);
        // The load itself still succeeds; the failure only shows once the splash is clicked.
        QVERIFY(splash.Form_Load());
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.at(0).title, QStringLiteral("Gestión de errores"));
        // No working database is left behind.
        QVERIFY(!QFile::exists(folder.folder().workingDatabase()));
    }

    // Opens a project given on the command line with a quoted path that contains blanks.
    void commandLineProjectIsOpened()
    {
        TestFolder folder;
        ScriptedPrompter prompter;
        const QString file = folder.file(QStringLiteral("obra con espacios.oto"));
        // A copy of the template becomes a project file with one company.
        QFile::copy(folder.folder().templateDatabase(), file);
        {
            DbConnection db(file);
            QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('Z9', 'Zanjas')")));
        }
        // The path goes through ficheroLineaComandos as a quoted argument, so the quotes are
        // removed before the splash gets it.
        frmSplash splash(folder.folder(), ficheroLineaComandos({"astrevia", "\"" + file + "\""}));
        QVERIFY(splash.Form_Load());
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(splash.principal());
        // The project's company is selected, so the file was loaded.
        QCOMPARE(splash.principal()->findChild<PanelEmpresas *>()->cifSeleccionado(), QStringLiteral("Z9"));
        // The title ends with the project path.
        QVERIFY(splash.principal()->windowTitle().endsWith("[" + file + "]"));
        splash.principal()->close();
    }
};

int main(int argc, char **argv)
{
    // The widgets need a QApplication, which lives for both test runs.
    QApplication app(argc, argv);
    int status = 0;
    {
        // Scoped, so that the frame tests are destroyed before the start-up tests run.
        TestFrame frame;
        // The exit codes are combined with OR, so the result is non-zero if either object had a
        // failing test.
        status |= QTest::qExec(&frame, argc, argv);
    }
    {
        TestStartUp startUp;
        status |= QTest::qExec(&startUp, argc, argv);
    }
    return status;
}

#include "tst_frame.moc"
