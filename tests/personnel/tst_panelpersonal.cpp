/*
 * Drives the workers tab as a user would, by pressing its named buttons, typing into its named
 * fields and choosing list entries. Each test seeds companies, workers and leave periods through
 * m_base, then calls abrir to build, show and activate the tab. It then checks the grid, the
 * fields, the mode flags, the stored rows and what m_prompter recorded as shown. The prompter also
 * supplies scripted answers to confirmations, queued before the press that asks. A signal spy
 * counts the tab's modificado emissions, so a refused save reads zero and an accepted one reads
 * one.
 */
#include "companies/PanelEmpresas.h"
#include "personnel/PanelPersonal.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using Shown = ScriptedPrompter::Shown;

namespace {
// Handed to the tab through setHoy so that "on leave today" does not depend on the clock. For
// example, D1's period from 2026-02-20 to 2026-03-01 in rejillaYFicha still covers this day, so
// its Baja cell reads Verdadero.
const QDate kHoy(2026, 3, 1);
// When adding, one message covers both an empty DNI and one already in use; the rows expect it for
// "" and for "d1" against a stored D1 of another company.
const QString kYaExiste
    = QStringLiteral("Atención el empleado ya existe y debe de teclear un dni distinto,\r\n"
                     " o el campo dni no puede ser una cadena vacia");
// When editing, shown when the typed DNI belongs to a different stored worker. The edit rows show
// this check runs before the name check.
const QString kOtraPersona = QStringLiteral(
    "No se puede editar el registro seleccionado porque el dni \r\npertenece a otra persona");
// When editing, an empty DNI has its own message, unlike adding, which reuses kYaExiste.
const QString kDniVacio = QStringLiteral("No se puede editar el registro seleccionado porque el dni \r\nno "
                                         "puede ser una cadena vacia. Introduzca un DNI");
// Checked before the empty DNI in both add and edit, per the "sin nombre antes que sin dni" rows.
const QString kSinNombre = QStringLiteral("Atención debe de teclear el Nombre de la persona");
// Raised only for a non-empty address: the "sin correo" rows store without it.
const QString kCorreo
    = QStringLiteral("Atención la dirección de correo no es válida, teclee una dirección válida");
// Shown before every edit save, including saves that then fail a check; a failing edit therefore
// records two texts, this one first.
const QString kConfirmaEdicion
    = QStringLiteral("Atención va a editar la persona seleccionada. Confirma la modificación de los datos");
} // namespace

// The workers tab driven as a user drives it, on a fresh copy of the template per test.
class TstPanelPersonal : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_tab.reset(); }

private slots:
    // QtTest runs each private slot as a test in declared order. A slot ending in _data supplies
    // the rows that its namesake runs once each.
    void sinEmpresaNoSeAnyadeNiEdita();
    void empresaSinTrabajadores();
    void rejillaYFicha();
    void mismaRazonSocialDistintoCif();
    void rejillaIlegibleNoMuestraNadaYLoDice_data();
    void rejillaIlegibleNoMuestraNadaYLoDice();
    void bajaIlegibleSeAvisaYNoVaciaLaRejilla_data();
    void bajaIlegibleSeAvisaYNoVaciaLaRejilla();
    void comprobacionesDeAlta_data();
    void comprobacionesDeAlta();
    void comprobacionesDeEdicion_data();
    void comprobacionesDeEdicion();
    void cancelarDevuelveLoGuardado();
    void busqueda_data();
    void busqueda();
    void busquedaIlegibleDiceElMotivo_data();
    void busquedaIlegibleDiceElMotivo();
    void empresaConTrabajadoresNoSeElimina();
    void volverALaPestanyaConservaLoTecleado();
    void otroProyectoCancelaElAlta();
    void camposConNombreAccesible();
    void listasDeEmpresaBloqueadas_data();
    void listasDeEmpresaBloqueadas();

private:
    void abrir();
    // Finds a child of the tab by object name as type T, QLineEdit unless another is given,
    // through Manejo::control.
    template <class T = QLineEdit> T *w(const char *nombre) const
    {
        return Manejo::control<T>(m_tab.get(), nombre);
    }
    void teclea(const char *nombre, const QString &texto) const
    {
        Manejo::teclea(m_tab.get(), nombre, texto);
    }
    void pulsa(const char *boton) const { Manejo::pulsa(m_tab.get(), boton); }
    // Row 0 is the header row, so Rows() of 1 means no worker is listed.
    FlexGrid *grid() const { return w<FlexGrid>("MSFlexGrid2"); }
    // Yields a default Shown when nothing has been shown, so tests can read title or text without
    // checking for emptiness first.
    Shown ultimo() const { return m_prompter->shown.isEmpty() ? Shown {} : m_prompter->shown.last(); }
    // The where clause is appended as written; passing "1" counts every worker in the table.
    int cuenta(const QString &where) const
    {
        return m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM personal WHERE ") + where);
    }
    // Stores a worker whose flags, -1, 0, 1 and -1, read as checked, unchecked, checked and
    // checked, so any non-zero value counts as set. The edit tests rely on the surname, trade,
    // e-mail and two-line cargo to see that unedited fields survive.
    void personaCompleta(const QString &cif, const QString &dni, const QString &nombre) const
    {
        QVERIFY(m_base->run(
            QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1, revision_medica, "
                           "entrega_epis, recurso_preventivo, presente_en_obra, email, oficio_profesion, "
                           "cargo) VALUES (?, ?, ?, 'Ruiz', -1, 0, 1, -1, 'ana@obra.es', 'Gruista', "
                           "'Jefa de grúa\nturno de mañana')"),
            {cif, dni, nombre}));
    }

    // Released by cerrar.
    std::unique_ptr<PanelPersonal> m_tab;
    // Recreated on every abrir, counting from construction, so emissions from the activation at
    // the end of abrir would count too.
    std::unique_ptr<QSignalSpy> m_modificado;
};

// The tab as the user finds it on choosing it: the companies listed, the first chosen.
void TstPanelPersonal::abrir()
{
    m_tab = std::make_unique<PanelPersonal>(m_base->folder());
    // Replaces the tab's notion of today with kHoy for every fill of the grid.
    m_tab->setHoy([] { return kHoy; });
    m_modificado = std::make_unique<QSignalSpy>(m_tab.get(), &Pestanya::modificado);
    m_tab->resize(1000, 640);
    // The tab is shown and made the active window, waiting up to EsperaVentana::ms, so that
    // Manejo::foco and simulated key clicks reach its widgets.
    m_tab->show();
    QApplication::setActiveWindow(m_tab.get());
    QVERIFY(QTest::qWaitForWindowActive(m_tab.get(), EsperaVentana::ms));
    // Later calls to activar in the tests stand for choosing the tab again.
    m_tab->activar();
}

// With no company, opening warns once and leaves only the header row. Both Añadir and Editar then
// refuse with an Información message, and the tab stays in view mode with TextDni read-only.
void TstPanelPersonal::sinEmpresaNoSeAnyadeNiEdita()
{
    abrir();
    QCOMPARE(ultimo().text,
        QStringLiteral("Atención debe de dar de alta a una empresa para poder trabajar con el formulario"));
    QCOMPARE(grid()->Rows(), 1);
    for (const char *boton : {"btnanyadirP", "btneditarP"}) {
        // Cleared per button so that texts() holds only that press's message.
        m_prompter->clear();
        pulsa(boton);
        QCOMPARE(m_prompter->texts(),
            QStringList {
                QStringLiteral("Debe de seleccionar la empresa a la que pertenecerá el trabajador")});
        QCOMPARE(ultimo().title, QStringLiteral("Información"));
        QVERIFY(m_tab->modos().modoVisualizacion);
        QVERIFY(w<QLineEdit>("TextDni")->isReadOnly());
    }
}

// A company with no workers opens silently with a 25-column header, Baja at column 19 and
// Observaciones at 24.
void TstPanelPersonal::empresaSinTrabajadores()
{
    QVERIFY(m_base->empresa("B1", "Andamios"));
    abrir();
    QVERIFY(m_prompter->shown.isEmpty());
    QCOMPARE(grid()->Rows(), 1);
    QCOMPARE(grid()->Cols(), 25);
    QCOMPARE(grid()->TextMatrix(0, 19), QStringLiteral("Baja"));
    QCOMPARE(grid()->TextMatrix(0, 24), QStringLiteral("Observaciones"));
    // With no worker Añadir still works: the company is fixed while the worker is entered.
    pulsa("btnanyadirP");
    QVERIFY(m_tab->modos().modoAnyadir);
    // The cast must succeed and report locked while the worker is being entered.
    const auto *empresas = qobject_cast<ComboBloqueable *>(w<QComboBox>("Cmbempresas"));
    QVERIFY(empresas && empresas->isLocked());
    QCOMPARE(Manejo::foco(), QStringLiteral("TextDni"));
}

// Leave and company links ignore letter case: the period stored for 'd1' marks D1, and Luis,
// stored under 'b1', is listed under B1. D2's period ended 2026-02-28, the day before kHoy, so its
// Baja reads Falso.
void TstPanelPersonal::rejillaYFicha()
{
    QVERIFY(m_base->empresa("B1", "Andamios"));
    personaCompleta("B1", "D1", "Ana");
    QVERIFY(m_base->run("INSERT INTO personal (cif, dni, nombre, fecha_entrada) VALUES ('b1', 'D2', 'Luis', "
                        "'2026-01-15 00:00:00')"));
    QVERIFY(m_base->run("INSERT INTO bajas VALUES ('d1', '2026-02-20', '2026-03-01'), ('D2', '2026-02-01', "
                        "'2026-02-28')"));
    abrir();
    QCOMPARE(grid()->Rows(), 3);
    QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("D1"));
    // Boolean columns are shown as Verdadero or Falso.
    QCOMPARE(grid()->TextMatrix(1, 7), QStringLiteral("Verdadero"));
    QCOMPARE(grid()->TextMatrix(1, 16), QStringLiteral("Falso"));
    QCOMPARE(grid()->TextMatrix(1, 19), QStringLiteral("Verdadero"));
    QCOMPARE(grid()->TextMatrix(1, 4), QString());
    // A stored midnight time is dropped, so '2026-01-15 00:00:00' shows as 15/01/2026.
    QCOMPARE(grid()->TextMatrix(2, 17), QStringLiteral("15/01/2026"));
    QCOMPARE(grid()->TextMatrix(2, 19), QStringLiteral("Falso"));
    // The first worker in the fields.
    QCOMPARE(w("TextDni")->text(), QStringLiteral("D1"));
    QCOMPARE(w("TextApellido2")->text(), QString());
    QVERIFY(w<QCheckBox>("CheckRevision")->isChecked());
    QVERIFY(!w<QCheckBox>("CheckEntrega")->isChecked());
    QVERIFY(w<QCheckBox>("CheckRecurso")->isChecked());
    QCOMPARE(w<QComboBox>("CmbOficio")->currentText(), QStringLiteral("Gruista"));
    QCOMPARE(w<QPlainTextEdit>("TextCargo")->toPlainText(), QStringLiteral("Jefa de grúa\nturno de mañana"));
    // Selecting grid row 2 loads that worker into the fields.
    grid()->setRow(2);
    QCOMPARE(w("TextNombreP")->text(), QStringLiteral("Luis"));
    QVERIFY(!w<QCheckBox>("CheckRevision")->isChecked());
}

// Two companies share a name, so the company is followed by list position, not by name. Choosing
// index 1 brings Cmbcif to B2 and refills the grid with B2's worker.
void TstPanelPersonal::mismaRazonSocialDistintoCif()
{
    QVERIFY(m_base->empresa("B1", "Obras"));
    QVERIFY(m_base->empresa("B2", "Obras"));
    QVERIFY(m_base->trabajador("B2", "D2"));
    abrir();
    QCOMPARE(grid()->Rows(), 1);
    w<QComboBox>("Cmbempresas")->setCurrentIndex(1);
    QCOMPARE(w<QComboBox>("Cmbcif")->currentText(), QStringLiteral("B2"));
    QCOMPARE(grid()->Rows(), 2);
    QCOMPARE(w("TextDni")->text(), QStringLiteral("D2"));
}

void TstPanelPersonal::rejillaIlegibleNoMuestraNadaYLoDice_data()
{
    QTest::addColumn<QString>("danyo");
    QTest::addColumn<QString>("nombrado"); // what the error names
    // danyo is run after seeding and before opening, so the first fill already fails.
    QTest::newRow("sin tabla de bajas") << "DROP TABLE bajas"
                                        << "bajas";
    QTest::newRow("sin una columna") << "ALTER TABLE personal DROP COLUMN cargo"
                                     << "cargo";
}

// A grid that cannot be read shows nothing that could pass for a worker, and says why: it never
// passes for a company without workers.
void TstPanelPersonal::rejillaIlegibleNoMuestraNadaYLoDice()
{
    QFETCH(QString, danyo);
    QFETCH(QString, nombrado);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->trabajador("B1", "D1"));
    QVERIFY(m_base->run(danyo));
    abrir();
    // Even the header cell stays blank, unlike the empty-company case, so nothing on screen looks
    // like a valid list. Exactly one error is shown.
    QCOMPARE(grid()->Rows(), 1);
    QCOMPARE(grid()->TextMatrix(0, 1), QString());
    QCOMPARE(w("TextDni")->text(), QString());
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(ultimo().title, QStringLiteral("Gestión de errores"));
    QVERIFY2(ultimo().text.contains(nombrado), qPrintable(ultimo().text));
}

void TstPanelPersonal::bajaIlegibleSeAvisaYNoVaciaLaRejilla_data()
{
    // The DNIs whose leave periods cannot be read, and what the user is told once per fill.
    QTest::addColumn<QStringList>("ilegibles");
    QTest::addColumn<QString>("aviso");
    // One worker is named in a sentence; several are listed one per line by name, surnames and
    // DNI.
    QTest::newRow("un trabajador")
        << QStringList {"D1"}
        << "No se pueden leer las fechas de un periodo de baja de Ana Ruiz (DNI D1). "
           "Figura como si no estuviera de baja.";
    QTest::newRow("dos trabajadores")
        << QStringList {"D1", "D2"}
        << "No se pueden leer las fechas de algún periodo de baja de estos trabajadores, que figuran como si "
           "no estuvieran de baja:\nAna Ruiz (DNI D1)\nLuis Gil Mora (DNI D2)";
}

// A leave period whose dates cannot be read hides no worker: it counts as no leave, and the user
// is told whose it is, once for each project opened: not again on every fill of the grid.
void TstPanelPersonal::bajaIlegibleSeAvisaYNoVaciaLaRejilla()
{
    // D9 belongs to X9, a CIF with no company row, so its unreadable period must not appear in any
    // warning. D2's readable open period from 2026-02-01 with NULL end marks it on leave even when
    // it also has an unreadable period.
    QFETCH(QStringList, ilegibles);
    QFETCH(QString, aviso);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->empresa("B2", "Bombeos"));
    personaCompleta("B1", "D1", "Ana");
    QVERIFY(m_base->run("INSERT INTO personal (cif, dni, nombre, apellido1, apellido2) "
                        "VALUES ('B1', 'D2', 'Luis', 'Gil', 'Mora')"));
    QVERIFY(m_base->trabajador("B2", "D3"));
    QVERIFY(m_base->trabajador("X9", "D9"));
    // Another company's worker with an unreadable period is no concern of these grids.
    QVERIFY(m_base->run("INSERT INTO bajas VALUES ('D9', '2024-13-45', 'fin')"));
    for (const QString &dni : ilegibles)
        QVERIFY(m_base->run("INSERT INTO bajas VALUES (?, '2024-13-45', 'fin')", {dni}));
    // A readable open period still counts.
    QVERIFY(m_base->run("INSERT INTO bajas VALUES ('D2', '2026-02-01', NULL)"));
    abrir();
    QCOMPARE(grid()->Rows(), 3);
    QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("D1"));
    QCOMPARE(grid()->TextMatrix(1, 19), QStringLiteral("Falso"));
    QCOMPARE(grid()->TextMatrix(2, 1), QStringLiteral("D2"));
    QCOMPARE(grid()->TextMatrix(2, 19), QStringLiteral("Verdadero"));
    QCOMPARE(w("TextDni")->text(), QStringLiteral("D1"));
    // One warning on opening, covering every worker of the company shown.
    QCOMPARE(m_prompter->texts(), QStringList {aviso});
    // Another company and back, the tab chosen again: the grid is filled again, nothing more said.
    w<QComboBox>("Cmbempresas")->setCurrentIndex(1);
    QCOMPARE(grid()->Rows(), 2);
    w<QComboBox>("Cmbempresas")->setCurrentIndex(0);
    QCOMPARE(grid()->Rows(), 3);
    m_tab->activar();
    QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("D1"));
    QCOMPARE(m_prompter->texts(), QStringList {aviso});
    // A project opened (here the same file again) is told once more, once.
    m_tab->recargar();
    QCOMPARE(m_prompter->texts(), QStringList(2, aviso));
    m_tab->activar();
    w<QComboBox>("Cmbempresas")->setCurrentIndex(1);
    w<QComboBox>("Cmbempresas")->setCurrentIndex(0);
    QCOMPARE(m_prompter->texts(), QStringList(2, aviso));
}

void TstPanelPersonal::comprobacionesDeAlta_data()
{
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("email");
    // Column order fixes which check fires first; an empty mensaje means the save must succeed.
    QTest::addColumn<QString>("mensaje"); // empty: stored
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin nombre antes que sin dni") << ""
                                                  << ""
                                                  << "x" << kSinNombre << "TextNombreP";
    QTest::newRow("sin dni") << ""
                             << "Eva"
                             << "" << kYaExiste << "TextDni";
    // The DNI check spans every company and ignores case: d1 clashes with D1, which is stored
    // under B2.
    QTest::newRow("dni de otro en otras mayusculas") << "d1"
                                                     << "Eva"
                                                     << "" << kYaExiste << "TextDni";
    QTest::newRow("correo no valido") << "D9"
                                      << "Eva"
                                      << "eva@obra" << kCorreo << "TextEmail";
    QTest::newRow("sin correo") << "D9"
                                << "Eva"
                                << ""
                                << ""
                                << "TextDni";
    // The spaces around D9 are kept in the count query built by the test, so the stored DNI must
    // match the text as passed.
    QTest::newRow("correo valido") << " D9 "
                                   << "Eva"
                                   << "eva@obra.es"
                                   << ""
                                   << "TextDni";
}

// Every row saves in B1, the first company, while B2 already holds D1. btneliminarP is what saves
// in add and edit modes.
void TstPanelPersonal::comprobacionesDeAlta()
{
    QFETCH(QString, dni);
    QFETCH(QString, nombre);
    QFETCH(QString, email);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->empresa("B2", "Bombeos"));
    QVERIFY(m_base->trabajador("B2", "D1"));
    abrir();
    pulsa("btnanyadirP");
    teclea("TextDni", dni);
    teclea("TextNombreP", nombre);
    teclea("TextEmail", email);
    // Ticks CheckEntrega on the new worker. The stored row must then show entrega_epis set,
    // revision_medica zero and presente_en_obra set without having been touched.
    w<QCheckBox>("CheckEntrega")->click();
    pulsa("btneliminarP");
    QCOMPARE(Manejo::foco(), foco);
    if (!mensaje.isEmpty()) {
        QCOMPARE(m_prompter->texts(), QStringList {mensaje});
        QCOMPARE(ultimo().title, QStringLiteral("Información"));
        QVERIFY(m_tab->modos().modoAnyadir);
        QCOMPARE(w("TextEmail")->text(), email);
        // After a refused save, only B2's worker remains in the table.
        QCOMPARE(cuenta("1"), 1);
        QCOMPARE(m_modificado->count(), 0);
        return;
    }
    QVERIFY(m_prompter->shown.isEmpty());
    QVERIFY(m_tab->modos().modoVisualizacion);
    QCOMPARE(m_modificado->count(), 1);
    // Stored as typed, in the chosen company, present on site.
    QCOMPARE(cuenta(QStringLiteral("cif = 'B1' AND dni = ? AND nombre = 'Eva' AND entrega_epis <> 0 "
                                   "AND presente_en_obra <> 0 AND revision_medica = 0")
                        .replace(QLatin1Char('?'), QLatin1Char('\'') + dni + QLatin1Char('\''))),
        1);
    // Header plus the new worker, who is also loaded into the fields.
    QCOMPARE(grid()->Rows(), 2);
    QCOMPARE(w("TextNombreP")->text(), QStringLiteral("Eva"));
}

void TstPanelPersonal::comprobacionesDeEdicion_data()
{
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("mensaje"); // empty: stored
    QTest::addColumn<QString>("foco");
    QTest::newRow("mismo dni") << "D1"
                               << "Ana"
                               << ""
                               << ""
                               << "TextDni";
    // Retyping the own DNI in another case is not treated as another person.
    QTest::newRow("solo cambian mayusculas") << "d1"
                                             << "Ana"
                                             << ""
                                             << ""
                                             << "TextDni";
    QTest::newRow("dni de otro") << "d2"
                                 << "Ana"
                                 << "" << kOtraPersona << "TextDni";
    QTest::newRow("otra persona antes que sin nombre") << "D2"
                                                       << ""
                                                       << "" << kOtraPersona << "TextDni";
    QTest::newRow("sin nombre antes que sin dni") << ""
                                                  << ""
                                                  << "" << kSinNombre << "TextNombreP";
    QTest::newRow("sin dni") << ""
                             << "Ana"
                             << "" << kDniVacio << "TextDni";
    // An address is rejected when its last label is four characters long; see the e-mail rows in
    // tst_personarecords.
    QTest::newRow("correo no valido") << "D1"
                                      << "Ana"
                                      << "ana@obra.info" << kCorreo << "TextEmail";
    QTest::newRow("dni nuevo") << "D7"
                               << "Ana"
                               << "ana@obra.es"
                               << ""
                               << "TextDni";
}

// The Ok answer is queued before saving, so the confirmation is accepted and any later failure
// comes from the checks. On failure the original row, D1 with its e-mail, is untouched.
void TstPanelPersonal::comprobacionesDeEdicion()
{
    QFETCH(QString, dni);
    QFETCH(QString, nombre);
    QFETCH(QString, email);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    personaCompleta("B1", "D1", "Ana");
    QVERIFY(m_base->trabajador("B2", "D2"));
    abrir();
    pulsa("btneditarP");
    QVERIFY(m_tab->modos().modoEdicion);
    teclea("TextDni", dni);
    teclea("TextNombreP", nombre);
    teclea("TextEmail", email);
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminarP");
    QCOMPARE(Manejo::foco(), foco);
    if (!mensaje.isEmpty()) {
        QCOMPARE(m_prompter->texts(), (QStringList {kConfirmaEdicion, mensaje}));
        QVERIFY(m_tab->modos().modoEdicion);
        QCOMPARE(cuenta("dni = 'D1' AND email = 'ana@obra.es'"), 1);
        QCOMPARE(m_modificado->count(), 0);
        return;
    }
    QCOMPARE(m_prompter->texts(), QStringList {kConfirmaEdicion});
    QVERIFY(m_tab->modos().modoVisualizacion);
    QCOMPARE(m_modificado->count(), 1);
    // Everything else the worker had stays, the company included.
    QCOMPARE(cuenta(QStringLiteral(
                 "cif = 'B1' AND dni = '%1' AND apellido1 = 'Ruiz' AND oficio_profesion = 'Gruista' "
                 "AND revision_medica <> 0 AND recurso_preventivo <> 0")
                        .arg(dni)),
        1);
    // An empty e-mail is stored as NULL, not as an empty string.
    QCOMPARE(cuenta(QStringLiteral("dni = '%1' AND ").arg(dni)
                 + (email.isEmpty() ? QStringLiteral("email IS NULL")
                                    : QStringLiteral("email = '%1'").arg(email))),
        1);
    // The field keeps the DNI as typed, so "d1" stays lower case.
    QCOMPARE(w("TextDni")->text(), dni);
}

// Cancel while adding restores the stored worker. Answering Cancel to the edit confirmation keeps
// edit mode and the typed text, and btnsalirP then reloads Ana, unlocks the company list and
// leaves the database unchanged.
void TstPanelPersonal::cancelarDevuelveLoGuardado()
{
    QVERIFY(m_base->empresa("B1", "Andamios"));
    personaCompleta("B1", "D1", "Ana");
    abrir();
    pulsa("btnanyadirP");
    QCOMPARE(w("TextDni")->text(), QString());
    QCOMPARE(w<QPushButton>("btnsalirP")->text(), QStringLiteral("Cancelar"));
    pulsa("btnsalirP");
    QCOMPARE(w("TextDni")->text(), QStringLiteral("D1"));
    pulsa("btneditarP");
    teclea("TextNombreP", "Otra");
    m_prompter->answer(Prompter::Cancel);
    pulsa("btneliminarP");
    QVERIFY(m_tab->modos().modoEdicion);
    QCOMPARE(w("TextNombreP")->text(), QStringLiteral("Otra"));
    pulsa("btnsalirP");
    QVERIFY(m_tab->modos().modoVisualizacion);
    QCOMPARE(w("TextNombreP")->text(), QStringLiteral("Ana"));
    QVERIFY(w<QComboBox>("Cmbempresas")->isEnabled());
    QCOMPARE(cuenta("nombre = 'Ana'"), 1);
}

void TstPanelPersonal::busqueda_data()
{
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<QString>("cif"); // the company chosen afterwards
    QTest::addColumn<QString>("mostrado"); // the DNI in the fields
    QTest::addColumn<bool>("encontrado");
    // The search finds a DNI in any company, switching Cmbcif to it, even X9, which has no company
    // row. It matches case exactly, so "d2" is not found.
    QTest::newRow("de otra empresa") << "D2"
                                     << "B2"
                                     << "D2" << true;
    // On a miss the tab stays on the company and worker it opened with, which these rows expect to
    // be B2 and D3.
    QTest::newRow("en otras mayusculas") << "d2"
                                         << "B2"
                                         << "D3" << false;
    QTest::newRow("de empresa dada de baja") << "D9"
                                             << "X9"
                                             << "D9" << true;
}

void TstPanelPersonal::busqueda()
{
    QFETCH(QString, buscado);
    QFETCH(QString, cif);
    QFETCH(QString, mostrado);
    QFETCH(bool, encontrado);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->empresa("B2", "Andamios"));
    QVERIFY(m_base->trabajador("B1", "D1"));
    QVERIFY(m_base->trabajador("B2", "D3"));
    QVERIFY(m_base->trabajador("B2", "D2"));
    QVERIFY(m_base->trabajador("X9", "D9"));
    abrir();
    teclea("TextDniBusqueda", buscado);
    // Return runs the search; whatever the result, the search box is emptied and keeps the focus.
    QTest::keyClick(w("TextDniBusqueda"), Qt::Key_Return);
    QCOMPARE(m_prompter->texts(),
        encontrado ? QStringList() : QStringList {QStringLiteral("Persona no encontrada")});
    QCOMPARE(w<QComboBox>("Cmbcif")->currentText(), cif);
    QCOMPARE(w("TextDni")->text(), mostrado);
    QCOMPARE(w("TextDniBusqueda")->text(), QString());
    QCOMPARE(Manejo::foco(), QStringLiteral("TextDniBusqueda"));
}

// A worker added on this tab keeps their company from being deleted on the companies tab.
void TstPanelPersonal::busquedaIlegibleDiceElMotivo_data()
{
    // The table is dropped after opening, so the tab has been filled before the search fails.
    QTest::addColumn<QString>("tabla"); // what can no longer be read when the search runs
    QTest::newRow("los trabajadores") << "personal";
    QTest::newRow("las empresas") << "empresa";
}

// A search the database cannot answer says so, a Spanish reason before the database's own words,
// and leaves the tab as it was.
void TstPanelPersonal::busquedaIlegibleDiceElMotivo()
{
    QFETCH(QString, tabla);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->trabajador("B1", "D1"));
    abrir();
    QVERIFY(m_base->run(QStringLiteral("DROP TABLE %1").arg(tabla)));
    teclea("TextDniBusqueda", "D1");
    QTest::keyClick(w("TextDniBusqueda"), Qt::Key_Return);
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(ultimo().title, QStringLiteral("Gestión de errores"));
    QVERIFY2(ultimo().text.startsWith(QStringLiteral("No se ha podido buscar a la persona: ")),
        qPrintable(ultimo().text));
    QVERIFY2(ultimo().text.contains(tabla), qPrintable(ultimo().text));
    // The company and worker shown before the search remain.
    QCOMPARE(w<QComboBox>("Cmbcif")->currentText(), QStringLiteral("B1"));
    QCOMPARE(w("TextDni")->text(), QStringLiteral("D1"));
}

// A worker added through this tab blocks deleting its company from a companies panel opened on the
// same working database.
void TstPanelPersonal::empresaConTrabajadoresNoSeElimina()
{
    QVERIFY(m_base->empresa("B1", "Andamios"));
    abrir();
    pulsa("btnanyadirP");
    teclea("TextDni", "D1");
    teclea("TextNombreP", "Eva");
    pulsa("btneliminarP");
    QCOMPARE(cuenta("cif = 'B1'"), 1);
    PanelEmpresas empresas(VarianteEmpresas::pestanya(), m_base->folder().workingDatabase());
    empresas.recargar();
    // The deletion confirmation is answered Ok, so the refusal comes from the workers check and
    // the company row stays.
    m_prompter->answer(Prompter::Ok);
    Manejo::pulsa(&empresas, "btneliminar");
    QCOMPARE(ultimo().text,
        QStringLiteral("La empresa tiene trabajadores y debe de eliminar\r\n"
                       "a estos primero para poder dar de baja a la  empresa"));
    QCOMPARE(m_base->cuenta("SELECT COUNT(*) FROM empresa"), 1);
}

// Choosing another tab and coming back in add mode leaves what was typed where it was.
void TstPanelPersonal::volverALaPestanyaConservaLoTecleado()
{
    // Reactivating the tab during an add keeps add mode, the typed text and the chosen company B2;
    // saving afterwards stores in B2.
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->empresa("B2", "Bombeos"));
    abrir();
    w<QComboBox>("Cmbempresas")->setCurrentIndex(1);
    pulsa("btnanyadirP");
    teclea("TextDni", "D5");
    teclea("TextNombreP", "Eva");
    m_tab->activar();
    QVERIFY(m_tab->modos().modoAnyadir);
    QCOMPARE(w("TextNombreP")->text(), QStringLiteral("Eva"));
    QCOMPARE(w<QComboBox>("Cmbcif")->currentText(), QStringLiteral("B2"));
    pulsa("btneliminarP");
    QCOMPARE(cuenta("cif = 'B2' AND dni = 'D5'"), 1);
}

// A new or opened project under the tab ends an add begun for the previous one.
void TstPanelPersonal::otroProyectoCancelaElAlta()
{
    QVERIFY(m_base->empresa("B1", "Andamios"));
    abrir();
    pulsa("btnanyadirP");
    teclea("TextNombreP", "Eva");
    // A new project is created and the tab reloaded mid-add. This returns to view mode with no
    // companies, the header row only and cleared fields, and the add is dropped without a
    // modificado.
    m_base->nueva();
    m_tab->recargar();
    QVERIFY(m_tab->modos().modoVisualizacion);
    QCOMPARE(w<QComboBox>("Cmbempresas")->count(), 0);
    QCOMPARE(grid()->Rows(), 1);
    QCOMPARE(w("TextNombreP")->text(), QString());
    QCOMPARE(m_modificado->count(), 0);
}

void TstPanelPersonal::camposConNombreAccesible()
{
    abrir();
    // Every control listed must carry a non-empty accessible name.
    const QStringList nombres {"TextDni", "TextNombreP", "TextApellido1", "TextApellido2", "TextTelefonoP",
        "TextNSSP", "CmbOficio", "CmbCualificacion", "CmbDireccion", "CheckRevision", "CheckEntrega",
        "CheckRecurso", "TextEmail", "TextObservaciones", "TextFormacion", "TextCapacidades", "TextCargo",
        "TextAptitud", "TextCarnets", "TextAutorizaciones", "TextDniBusqueda", "Cmbempresas", "Cmbcif",
        "btnimprimirP"};
    for (const QString &n : nombres)
        QVERIFY2(!w<QWidget>(n.toLatin1().constData())->accessibleName().isEmpty(), qPrintable(n));
    // The trade, qualification and direction lists have fixed lengths.
    QCOMPARE(w<QComboBox>("CmbOficio")->count(), 70);
    QCOMPARE(w<QComboBox>("CmbCualificacion")->count(), 10);
    QCOMPARE(w<QComboBox>("CmbDireccion")->count(), 7);
    QCOMPARE(w<QWidget>("TextAptitud")->accessibleName(), QStringLiteral("Aptitud"));
    // Reading order: the record's fields follow one another from the DNI on.
    const QStringList recorrido = Manejo::recorridoTabulador(w("TextDni"), 4);
    QCOMPARE(recorrido.mid(0, 4), (QStringList {"TextDni", "TextNombreP", "TextApellido1", "TextApellido2"}));
}

void TstPanelPersonal::listasDeEmpresaBloqueadas_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("lista");
    // Four rows: each of Añadir and Editar paired with each company list.
    for (const char *lista : {"Cmbempresas", "Cmbcif"}) {
        QTest::addRow("add, %s", lista) << "btnanyadirP" << lista;
        QTest::addRow("edit, %s", lista) << "btneditarP" << lista;
    }
}

// While a worker is entered the company stays fixed, and its lists look like every other locked
// box: readable text on the window's colour, like the search box locked beside them.
void TstPanelPersonal::listasDeEmpresaBloqueadas()
{
    QFETCH(QString, boton);
    QFETCH(QString, lista);
    QVERIFY(m_base->empresa("B1", "Andamios"));
    QVERIFY(m_base->empresa("B2", "Grúas del Sur"));
    personaCompleta("B1", "D1", "Ana");
    abrir();
    pulsa(boton.toLatin1().constData());
    QVERIFY(!m_tab->modos().modoVisualizacion);
    auto *combo = w<QComboBox>(lista.toLatin1().constData());
    const QLineEdit *bloqueada = w("TextDniBusqueda");
    QVERIFY(bloqueada->isReadOnly());
    QCOMPARE(combo->isEnabled(), bloqueada->isEnabled());
    for (const QPalette::ColorRole rol :
        {QPalette::Base, QPalette::Text, QPalette::ButtonText, QPalette::Window})
        QCOMPARE(combo->palette().color(rol), bloqueada->palette().color(rol));
    QCOMPARE(combo->styleSheet(), bloqueada->styleSheet());
    // And as drawn: the ground beside its text has the locked box's colour.
    QCOMPARE(Manejo::fondo(combo), Manejo::fondo(w("TextDniBusqueda")));

    // Down, End and a click would each change or open an unlocked list; here no popup shows and
    // the choice stays on Andamios and B1.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_End);
    QTest::mouseClick(combo, Qt::LeftButton);
    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(w<QComboBox>("Cmbempresas")->currentText(), QStringLiteral("Andamios"));
    QCOMPARE(w<QComboBox>("Cmbcif")->currentText(), QStringLiteral("B1"));
}

// QTEST_MAIN creates the QApplication the widgets need. The .moc include compiles the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TstPanelPersonal)
#include "tst_panelpersonal.moc"
