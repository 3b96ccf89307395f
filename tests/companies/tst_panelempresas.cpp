/*
 * Drives the companies tab, PanelEmpresas, as a user would. Each case seeds rows in BaseEmpresas
 * and calls abrir to build, show and load the tab. It then types into and clicks controls found by
 * object name, and checks the prompter's recorded messages, the stored columns, the grid, the mode
 * flags and the focused field. Spies created in abrir count modificado, expected once per stored
 * change, and record estado, whose first argument is the status text for the mode. In add and edit
 * mode btneliminar accepts; in view mode it deletes, and any confirmation answer is queued on the
 * prompter before that click.
 */
#include "companies/PanelEmpresas.h"
#include "companies/frmEmpresa.h"
#include "platform/FlexGrid.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using Shown = ScriptedPrompter::Shown;

class TstPanelEmpresas : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_tab.reset(); }

private slots:
    void sinEmpresas();
    void comprobacionesDeAlta_data();
    void comprobacionesDeAlta();
    void altaGuardaYVuelveAVista();
    void altaEmpiezaSinProvincia_data();
    void altaEmpiezaSinProvincia();
    void variasEmpresasSinClave();
    void eliminar_data();
    void eliminar();
    void edicion_data();
    void edicion();
    void edicionRechazadaSigueEnEdicion();
    void edicionDeEmpresaDesaparecidaEsFallo();
    void edicionCanceladaConservaLoTecleado();
    void provinciaDesconocidaNoSeBorra();
    void modosYTextosDeEstado();
    void cifConComodinesYComillas();
    void codigoPostal_data();
    void codigoPostal();
    void enterSaleDelCampoComoUnClic();
    void recargaEnModoAnyadir();
    void comprobacionFallidaRechaza_data();
    void comprobacionFallidaRechaza();
    void camposConNombreAccesible();
    void ordenDeTabulacion_data();
    void ordenDeTabulacion();
    void loTecleadoTrasElCifVaAlCampoSiguiente();

private:
    void abrir();
    template <class T> T *w(const char *nombre) const { return Manejo::control<T>(m_tab.get(), nombre); }
    QLineEdit *caja(const char *nombre) const { return w<QLineEdit>(nombre); }
    void teclea(const char *nombre, const QString &texto) const
    {
        Manejo::teclea(m_tab.get(), nombre, texto);
    }
    static void escribe(QWidget *destino, const QString &texto) { Manejo::escribe(destino, texto); }
    void pulsa(const char *boton) const { Manejo::pulsa(m_tab.get(), boton); }
    static QString foco() { return Manejo::foco(); }
    FlexGrid *grid() const { return m_tab->MSFlexGrid1(); }
    const ModosRegistro &modos() const { return m_tab->modos(); }
    // Returns a default Shown when nothing was shown, because last() needs a non-empty list.
    Shown ultimo() const { return m_prompter->shown.isEmpty() ? Shown {} : m_prompter->shown.last(); }

    // Declared before the two spies, so the spies are destroyed before the tab they watch.
    std::unique_ptr<PanelEmpresas> m_tab;
    std::unique_ptr<QSignalSpy> m_modificado;
    std::unique_ptr<QSignalSpy> m_estado;
};

// The tab as the main window's load leaves it: view mode, grid filled, selected row shown.
void TstPanelEmpresas::abrir()
{
    m_tab = std::make_unique<PanelEmpresas>(VarianteEmpresas::pestanya(), m_base->path());
    // The spies are attached before the load, so any signal the load sends is counted too.
    m_modificado = std::make_unique<QSignalSpy>(m_tab.get(), &PanelEmpresas::modificado);
    m_estado = std::make_unique<QSignalSpy>(m_tab.get(), &PanelEmpresas::estado);
    m_tab->resize(860, 420);
    m_tab->show();
    QApplication::setActiveWindow(m_tab.get());
    QVERIFY(QTest::qWaitForWindowActive(m_tab.get(), EsperaVentana::ms));
    // The load reports success as a bool. The row-change call that follows copies the selected
    // grid row into the fields.
    QVERIFY(m_tab->actualiza_grid_empresas());
    m_tab->MSFlexGrid1_RowColChange();
}

// An empty table leaves only the header row, with the key in column 11, every field empty and no
// CIF selected.
void TstPanelEmpresas::sinEmpresas()
{
    abrir();
    QCOMPARE(grid()->Rows(), 1);
    QCOMPARE(grid()->TextMatrix(0, 1), QStringLiteral("Cif/Nif"));
    QCOMPARE(grid()->TextMatrix(0, 11), QStringLiteral("Clave"));
    for (const char *c : {"TextCif", "TextNombre", "TextB1Clave", "TextNSS", "TextDireccion", "TextCodigo"})
        QCOMPARE(caja(c)->text(), QString());
    QCOMPARE(m_tab->cifSeleccionado(), QString());
}

// The rows fix the order of the add checks. An empty CIF is reported before the name. A duplicate
// CIF is reported before the bad key "99" typed with it. Key shape comes before key duplication. A
// duplicate key moves focus to btneliminar instead of the key box.
void TstPanelEmpresas::comprobacionesDeAlta_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("enfocado");
    const QStringList sinClave {"", "", ""};
    // Stored beforehand: B12345678 "Obras Norte" key 01AAAAAAAAA, and ÑU-1.
    QTest::newRow("cif vacío antes que nombre")
        << ""
        << "" << QStringList {"99", "", ""} << "Atención el campo CIF no puede estar vacío"
        << "TextCif";
    QTest::newRow("nombre vacío") << "B2"
                                  << "" << sinClave << "Atención el campo Nombre no puede estar vacío"
                                  << "TextNombre";
    QTest::newRow("cif repetido en minúsculas antes que la clave")
        << "b12345678"
        << "Otra" << QStringList {"99", "", ""}
        << "Atención la empresa ya existe debe de teclear un cif distinto"
        << "TextCif";
    QTest::newRow("cif repetido con eñe") << QStringLiteral("ñu-1") << "Otra" << sinClave
                                          << "Atención la empresa ya existe debe de teclear un cif distinto"
                                          << "TextCif";
    // The middle key part is empty, so the joined key is refused.
    QTest::newRow("clave a medias") << "B2"
                                    << "Otra" << QStringList {"01", "", "1234567"}
                                    << "Atención la clave individualizada no es válida"
                                    << "TextB1Clave";
    QTest::newRow("clave de provincia 20")
        << "B2"
        << "Otra" << QStringList {"20", "12", "1234567"} << "Atención la clave individualizada no es válida"
        << "TextB1Clave";
    // "01" + "aa" + "aaaaaaa" matches the stored 01AAAAAAAAA ignoring case.
    QTest::newRow("clave repetida en minúsculas")
        << "B2"
        << "Otra" << QStringList {"01", "aa", "aaaaaaa"}
        << "Atención la clave individualizada ya existe, debe de teclear una clave individualizada distinta"
        << "btneliminar";
}

void TstPanelEmpresas::comprobacionesDeAlta()
{
    QFETCH(QString, cif);
    QFETCH(QString, nombre);
    QFETCH(QStringList, clave);
    QFETCH(QString, mensaje);
    QFETCH(QString, enfocado);
    QVERIFY(m_base->empresa("B12345678", "Obras Norte", "01AAAAAAAAA"));
    QVERIFY(m_base->empresa(QStringLiteral("ÑU-1"), "Ñu"));
    abrir();
    pulsa("btnanyadir");
    teclea("TextCif", cif);
    teclea("TextNombre", nombre);
    teclea("TextB1Clave", clave.at(0));
    teclea("TextB2Clave", clave.at(1));
    teclea("TextB3Clave", clave.at(2));
    // Clearing here leaves only the messages raised by the accept click.
    m_prompter->clear();
    pulsa("btneliminar");

    // Every refusal is a single Information box titled Información. Add mode and the typed text
    // stay, no row is written and modificado stays at zero.
    QCOMPARE(m_prompter->texts(), QStringList {mensaje});
    QCOMPARE(ultimo().icon, Prompter::Information);
    QCOMPARE(ultimo().title, QStringLiteral("Información"));
    QCOMPARE(foco(), enfocado);
    QVERIFY(modos().modoAnyadir);
    QCOMPARE(caja("TextCif")->text(), cif);
    QCOMPARE(caja("TextNombre")->text(), nombre);
    QCOMPARE(m_base->cuenta("SELECT COUNT(*) FROM empresa"), 2);
    QCOMPARE(m_modificado->count(), 0);
}

void TstPanelEmpresas::altaGuardaYVuelveAVista()
{
    QVERIFY(m_base->empresa("A1", "Primera"));
    QVERIFY(m_base->empresa("A2", "Segunda"));
    abrir();
    // Adding starts from row 2 so that the selection after saving can be checked.
    grid()->setRow(2);
    pulsa("btnanyadir");
    QCOMPARE(m_estado->last().first().toString(), QStringLiteral("Control de empresas / Modo Añadir"));
    teclea("TextCif", "B3");
    teclea("TextNombre", "Tercera");
    // The three key parts are joined as typed, inner blank included, giving "0712abc 123".
    teclea("TextB1Clave", "07");
    teclea("TextB2Clave", "12");
    teclea("TextB3Clave", "abc 123");
    QTest::keyClicks(w<QComboBox>("CmbModalidad"), "Subcontrata");
    QTest::keyClicks(w<QPlainTextEdit>("TextActividad"), "Encofrados");
    pulsa("btneliminar");

    QCOMPARE(m_prompter->texts(), QStringList());
    // The combo and activity text are stored, the untouched telephone is NULL, and the new row
    // goes last.
    QCOMPARE(m_base->columna("cif"), (QStringList {"A1", "A2", "B3"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"<null>", "<null>", "0712abc 123"}));
    QCOMPARE(m_base->columna("modalidad"), (QStringList {"<null>", "<null>", "Subcontrata"}));
    QCOMPARE(m_base->columna("actividad"), (QStringList {"<null>", "<null>", "Encofrados"}));
    QCOMPARE(m_base->columna("telefono"), (QStringList {"<null>", "<null>", "<null>"}));
    QCOMPARE(m_modificado->count(), 1);
    QVERIFY(modos().modoVisualizacion);
    QCOMPARE(m_estado->last().first().toString(), QStringLiteral("Control de empresas / Modo Visualización"));
    // The grid grows to four rows: the header plus three companies.
    QCOMPARE(grid()->Rows(), 4);
    QCOMPARE(grid()->TextMatrix(3, 11), QStringLiteral("0712abc 123"));
    // The new company is not selected: the row at the same position is.
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(caja("TextCif")->text(), QStringLiteral("A2"));
    // After saving, focus goes back to the CIF box.
    QCOMPARE(foco(), QStringLiteral("TextCif"));
}

void TstPanelEmpresas::altaEmpiezaSinProvincia_data()
{
    QTest::addColumn<QString>("tecleado"); // typed into the province list, "" for none
    QTest::addColumn<QString>("guardada");
    QTest::newRow("sin elegir no hereda la anterior") << ""
                                                      << "<null>";
    QTest::newRow("elegida con el teclado") << "Mad"
                                            << "Madrid";
}

// A new company never takes the province of the company shown before: the user who does not
// look at the list stores none, and the one who types in it stores what was typed.
void TstPanelEmpresas::altaEmpiezaSinProvincia()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, guardada);
    // The empty fourth argument seeds no key, and "Malaga" seeds the province shown when the tab
    // opens.
    QVERIFY(m_base->empresa("A1", "Primera", "", "Malaga"));
    abrir();
    QCOMPARE(w<QComboBox>("TextPoblacion")->currentText(), QStringLiteral("Malaga"));
    pulsa("btnanyadir");
    QCOMPARE(w<QComboBox>("TextPoblacion")->currentText(), QString());
    teclea("TextCif", "B2");
    teclea("TextNombre", "Segunda");
    teclea("TextMunicipio", "Alcobendas");
    // keyClicks with "" types nothing, so no province is chosen. "Mad" must end with "Madrid"
    // stored.
    QTest::keyClicks(w<QComboBox>("TextPoblacion"), tecleado);
    pulsa("btneliminar");

    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(m_base->columna("municipio"), (QStringList {"<null>", "Alcobendas"}));
    QCOMPARE(m_base->columna("poblacion"), (QStringList {"Malaga", guardada}));
}

// Two companies added without a key are both stored with NULL keys, so empty keys never count as
// duplicates of each other.
void TstPanelEmpresas::variasEmpresasSinClave()
{
    abrir();
    for (const char *cif : {"C1", "C2"}) {
        pulsa("btnanyadir");
        teclea("TextCif", QLatin1String(cif));
        teclea("TextNombre", "Sin clave");
        pulsa("btneliminar");
    }
    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(m_base->columna("cif"), (QStringList {"C1", "C2"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"<null>", "<null>"}));
    QCOMPARE(m_modificado->count(), 2);
    // The first company added to an empty grid is shown.
    QCOMPARE(grid()->Row(), 1);
}

// Deleting A2 always asks for confirmation first. With a worker, the refusal follows the
// confirmation and nothing is removed. On Cancel nothing is removed and no signal is sent.
void TstPanelEmpresas::eliminar_data()
{
    QTest::addColumn<bool>("conTrabajador");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<int>("modificaciones");
    const QString confirma = QStringLiteral(
        "Atención va a eliminar la empresa seleccionada. Confirma la eliminación de los datos");
    QTest::newRow("sin trabajadores")
        << false << int(Prompter::Ok) << QStringList {"A1", "A3"} << QStringList {confirma} << 1;
    QTest::newRow("con trabajadores")
        << true << int(Prompter::Ok) << QStringList {"A1", "A2", "A3"}
        << QStringList {confirma,
               "La empresa tiene trabajadores y debe de eliminar\r\na estos primero para poder "
               "dar de baja a la  empresa"}
        << 0;
    QTest::newRow("cancelado") << false << int(Prompter::Cancel) << QStringList {"A1", "A2", "A3"}
                               << QStringList {confirma} << 0;
}

void TstPanelEmpresas::eliminar()
{
    QFETCH(bool, conTrabajador);
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);
    QFETCH(QStringList, mensajes);
    QFETCH(int, modificaciones);
    for (const char *cif : {"A1", "A2", "A3"})
        QVERIFY(m_base->empresa(QLatin1String(cif), "X"));
    if (conTrabajador)
        QVERIFY(m_base->trabajador("a2", "12345678Z"));
    abrir();
    grid()->setRow(2);
    m_prompter->answer(respuesta);
    pulsa("btneliminar");
    QCOMPARE(m_prompter->texts(), mensajes);
    QCOMPARE(m_base->columna("cif"), quedan);
    QCOMPARE(m_modificado->count(), modificaciones);
    QVERIFY(modos().modoVisualizacion);
    // The grid holds one row per remaining company plus the header. Row 2 stays selected, so after
    // deleting A2 from A1, A2, A3 the CIF box shows A3, which is quedan.at(1).
    QCOMPARE(grid()->Rows(), quedan.size() + 1);
    QCOMPARE(caja("TextCif")->text(), quedan.at(1));
}

// A new CIF, a change of case only, and the same CIF must each be accepted and stored as typed.
void TstPanelEmpresas::edicion_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QStringList>("cifs");
    QTest::newRow("cif cambiado") << "B9" << QStringList {"A1", "B9"};
    QTest::newRow("solo mayúsculas") << "a2" << QStringList {"A1", "a2"};
    QTest::newRow("cif igual") << "A2" << QStringList {"A1", "A2"};
}

void TstPanelEmpresas::edicion()
{
    QFETCH(QString, cif);
    QFETCH(QStringList, cifs);
    // A2 has a key, a province and a worker. The worker shows that editing the CIF is not blocked
    // by existing workers.
    QVERIFY(m_base->empresa("A1", "Uno", "01AAAAAAAAA"));
    QVERIFY(m_base->empresa("A2", "Dos", "02BBBBBBBBB", "Madrid"));
    QVERIFY(m_base->trabajador("A2", "1X"));
    abrir();
    grid()->setRow(2);
    QCOMPARE(w<QComboBox>("TextPoblacion")->currentText(), QStringLiteral("Madrid"));
    pulsa("btneditar");
    QCOMPARE(m_estado->last().first().toString(), QStringLiteral("Control de empresas / Modo Edición"));
    teclea("TextCif", cif);
    teclea("TextNombre", "Dos renombrada");
    teclea("TextDireccion", "");
    // Typing "bb" in the middle box changes only that part: 02|BB|BBBBBBB becomes 02|bb|BBBBBBB.
    // This shows the stored key is split into its 2-, 2- and 7-character parts.
    teclea("TextB2Clave", "bb");
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");

    QCOMPARE(m_prompter->texts(),
        QStringList {"Atención va a editar la empresa seleccionado. Confirma la modificación de los datos"});
    QCOMPARE(m_base->columna("cif"), cifs);
    QCOMPARE(m_base->columna("nombre"), (QStringList {"Uno", "Dos renombrada"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"01AAAAAAAAA", "02bbBBBBBBB"}));
    // The cleared address becomes NULL, while Madrid, shown in the list, is written back
    // unchanged.
    QCOMPARE(m_base->columna("direccion"), (QStringList {"Calle Mayor 1", "<null>"}));
    QCOMPARE(m_base->columna("poblacion"), (QStringList {"<null>", "Madrid"}));
    // Nothing cascades: the worker keeps the CIF it had.
    QCOMPARE(m_base->cuenta("SELECT COUNT(*) FROM personal WHERE cif = 'A2'"), 1);
    QCOMPARE(m_modificado->count(), 1);
    QVERIFY(modos().modoVisualizacion);
    QCOMPARE(caja("TextCif")->text(), cifs.at(1));
}

// "a2" clashes with A2 ignoring case. The refusal comes after the confirmation, is an Information
// box, keeps edit mode, moves focus to the CIF box and writes nothing.
void TstPanelEmpresas::edicionRechazadaSigueEnEdicion()
{
    QVERIFY(m_base->empresa("A1", "Uno"));
    QVERIFY(m_base->empresa("A2", "Dos"));
    abrir();
    pulsa("btneditar");
    teclea("TextCif", "a2");
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    QCOMPARE(ultimo().text,
        QStringLiteral("No se puede editar el registro seleccionado porque el cif \r\n"
                       "pertenece a otra empresa"));
    QCOMPARE(ultimo().title, QStringLiteral("Información"));
    QCOMPARE(foco(), QStringLiteral("TextCif"));
    QVERIFY(modos().modoEdicion);
    QCOMPARE(m_base->columna("cif"), (QStringList {"A1", "A2"}));
    QCOMPARE(m_modificado->count(), 0);
}

void TstPanelEmpresas::edicionDeEmpresaDesaparecidaEsFallo()
{
    QVERIFY(m_base->empresa("A1", "Uno"));
    abrir();
    // The row is deleted directly in the database after the tab has loaded it, so the edit finds
    // no row to update.
    QVERIFY(m_base->run("DELETE FROM empresa"));
    pulsa("btneditar");
    teclea("TextNombre", "Uno bis");
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    // The failure goes under Gestión de errores, the tab returns to view mode, and the reloaded
    // grid has only its header.
    QCOMPARE(ultimo().text, QStringLiteral("No se puede editar el registro seleccionado"));
    QCOMPARE(ultimo().title, QStringLiteral("Gestión de errores"));
    QCOMPARE(m_base->cuenta("SELECT COUNT(*) FROM empresa"), 0);
    QCOMPARE(m_modificado->count(), 0);
    QVERIFY(modos().modoVisualizacion);
    QCOMPARE(grid()->Rows(), 1);
}

void TstPanelEmpresas::edicionCanceladaConservaLoTecleado()
{
    QVERIFY(m_base->empresa("A1", "Uno"));
    abrir();
    pulsa("btneditar");
    teclea("TextNombre", "Cambiado");
    // Cancel at the confirmation keeps edit mode and the typed name. btnsalir then restores the
    // stored value, and no signal is sent.
    m_prompter->answer(Prompter::Cancel);
    pulsa("btneliminar");
    QVERIFY(modos().modoEdicion);
    QCOMPARE(caja("TextNombre")->text(), QStringLiteral("Cambiado"));
    QCOMPARE(m_base->columna("nombre"), QStringList {"Uno"});
    pulsa("btnsalir");
    QVERIFY(modos().modoVisualizacion);
    QCOMPARE(caja("TextNombre")->text(), QStringLiteral("Uno"));
    QCOMPARE(m_modificado->count(), 0);
}

// "Burgos" without its trailing blank is no item of the list: the company's fields are shown
// empty. An edit of its name must not wipe the rest, which the user never saw.
void TstPanelEmpresas::provinciaDesconocidaNoSeBorra()
{
    QVERIFY(m_base->empresa("A1", "Uno", "", "Madrid"));
    QVERIFY(m_base->empresa("A2", "Dos", "03CCCCCCCCC", "Burgos"));
    abrir();
    // Row 2's fields are empty, and the province list still shows Madrid from row 1.
    grid()->setRow(2);
    QCOMPARE(caja("TextCif")->text(), QString());
    QCOMPARE(caja("TextNombre")->text(), QString());
    QCOMPARE(caja("TextB1Clave")->text(), QString());
    QCOMPARE(w<QComboBox>("TextPoblacion")->currentText(), QStringLiteral("Madrid"));

    pulsa("btneditar");
    teclea("TextNombre", "Dos corregida");
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    // The only message is the confirmation. Only the name is written, so A2's province, key and
    // address are kept.
    QCOMPARE(m_prompter->texts().size(), 1);
    QCOMPARE(m_base->columna("nombre"), (QStringList {"Uno", "Dos corregida"}));
    QCOMPARE(m_base->columna("cif"), (QStringList {"A1", "A2"}));
    QCOMPARE(m_base->columna("poblacion"), (QStringList {"Madrid", "Burgos"}));
    QCOMPARE(m_base->columna("clave"), (QStringList {"<null>", "03CCCCCCCCC"}));
    QCOMPARE(m_base->columna("direccion"), (QStringList {"Calle Mayor 1", "Calle Mayor 1"}));
    QCOMPARE(m_modificado->count(), 1);
}

// Checks view, add, view again and edit. Every field is read-only only in view mode, and focus
// lands on TextCif in each mode.
void TstPanelEmpresas::modosYTextosDeEstado()
{
    QVERIFY(m_base->empresa("A1", "Uno", "", "Álava"));
    abrir();
    auto comprueba = [this](bool vista) {
        for (const char *c : {"TextCif", "TextNombre", "TextB1Clave", "TextB2Clave", "TextB3Clave", "TextNSS",
                 "TextDireccion", "TextTelefono", "TextCodigo", "TextMunicipio"})
            QCOMPARE(caja(c)->isReadOnly(), vista);
        QCOMPARE(w<QPlainTextEdit>("TextActividad")->isReadOnly(), vista);
        QCOMPARE(foco(), QStringLiteral("TextCif"));
    };
    // Locked fields take no typing.
    caja("TextCif")->setFocus();
    // Typing into the locked CIF box changes nothing.
    QTest::keyClicks(caja("TextCif"), "ZZ");
    QCOMPARE(caja("TextCif")->text(), QStringLiteral("A1"));
    comprueba(true);

    pulsa("btnanyadir");
    // Exactly one mode flag is set at a time.
    QVERIFY(
        modos().modoAnyadir && !modos().modoVisualizacion && !modos().modoEdicion && !modos().modoEliminar);
    comprueba(false);
    QCOMPARE(caja("TextCif")->text(), QString());
    QCOMPARE(w<QComboBox>("TextPoblacion")->currentText(), QString());
    pulsa("btnsalir");
    QVERIFY(modos().modoVisualizacion);
    comprueba(true);
    QCOMPARE(caja("TextCif")->text(), QStringLiteral("A1"));

    pulsa("btneditar");
    QVERIFY(modos().modoEdicion);
    comprueba(false);
    QCOMPARE(caja("TextCif")->text(), QStringLiteral("A1"));
    pulsa("btnsalir");
}

void TstPanelEmpresas::cifConComodinesYComillas()
{
    // The CIF holds %, _, a quote and a double quote. Two look-alikes are stored first, so a
    // wildcard match would wrongly report a duplicate.
    const QString cifRaro = QStringLiteral("A%_'\"1");
    QVERIFY(m_base->empresa("AX_'\"1", "Parecida"));
    QVERIFY(m_base->empresa("A%X'\"1", "Otra parecida"));
    abrir();
    pulsa("btnanyadir");
    teclea("TextCif", cifRaro);
    teclea("TextNombre", "Comodines");
    pulsa("btneliminar");
    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(m_base->columna("cif"), (QStringList {"AX_'\"1", "A%X'\"1", cifRaro}));

    teclea("TextCifBusqueda", cifRaro);
    QTest::keyClick(caja("TextCifBusqueda"), Qt::Key_Return);
    // The Return search selects the exact match in row 3, not the first look-alike, and the delete
    // removes only that row.
    QCOMPARE(grid()->Row(), 3);
    QCOMPARE(caja("TextNombre")->text(), QStringLiteral("Comodines"));

    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    QCOMPARE(m_base->columna("cif"), (QStringList {"AX_'\"1", "A%X'\"1"}));
    QCOMPARE(m_modificado->count(), 2);
}

// Leaving the postal-code box runs its check. A refused value is cleared, a message is shown and
// focus stays in the box. An accepted value stays and focus moves on.
void TstPanelEmpresas::codigoPostal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("con letra") << "12a"
                               << "" << QStringList {"Atención el campo Código postal debe de ser numerico"};
    QTest::newRow("exponente") << "1e3"
                               << "1e3" << QStringList();
    QTest::newRow("cifras") << "28001"
                            << "28001" << QStringList();
}

void TstPanelEmpresas::codigoPostal()
{
    QFETCH(QString, codigo);
    QFETCH(QString, queda);
    QFETCH(QStringList, mensajes);
    abrir();
    pulsa("btnanyadir");
    teclea("TextCodigo", codigo);
    // Giving focus to the next field with TabFocusReason stands for leaving the box by Tab.
    caja("TextMunicipio")->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_prompter->texts(), mensajes);
    QCOMPARE(caja("TextCodigo")->text(), queda);
    QCOMPARE(foco(), mensajes.isEmpty() ? QStringLiteral("TextMunicipio") : QStringLiteral("TextCodigo"));
}

// Enter in a field presses "Aceptar" as a click does: the field is left first, so its own check
// on leaving runs before the record is stored, and a number that is no number is never stored.
void TstPanelEmpresas::enterSaleDelCampoComoUnClic()
{
    abrir();
    pulsa("btnanyadir");
    teclea("TextCif", "B2");
    teclea("TextNombre", "Segunda");
    teclea("TextCodigo", "12a");
    // Return saves the record with CIF B2 but a NULL postal code, because the refused code was
    // cleared before the save. The tab then shows view mode with focus on TextCif.
    QTest::keyClick(caja("TextCodigo"), Qt::Key_Return);
    QCOMPARE(m_prompter->texts(), QStringList {"Atención el campo Código postal debe de ser numerico"});
    QCOMPARE(m_base->columna("cif"), QStringList {"B2"});
    QCOMPARE(m_base->columna("cpostal"), QStringList {"<null>"});
    QVERIFY(modos().modoVisualizacion);
    QCOMPARE(foco(), QStringLiteral("TextCif"));
}

// The main window reloads every tab after a project is opened, whatever this tab's mode.
void TstPanelEmpresas::recargaEnModoAnyadir()
{
    // Runs the reload while in add mode, after a second company is stored behind the tab's back.
    QVERIFY(m_base->empresa("A1", "Uno"));
    abrir();
    pulsa("btnanyadir");
    QVERIFY(m_base->empresa("A2", "Dos"));
    const int estados = m_estado->count();
    QVERIFY(m_tab->actualiza_grid_empresas());
    m_tab->MSFlexGrid1_RowColChange();
    QVERIFY(modos().modoAnyadir);
    // The mode stays add and no status signal is sent. The grid gains the new row, and the fields
    // show A1, the selected row.
    QCOMPARE(m_estado->count(), estados);
    QCOMPARE(grid()->Rows(), 3);
    QCOMPARE(caja("TextCif")->text(), QStringLiteral("A1"));
}

// A check the database cannot answer (the project file vanished) refuses with the reason under
// "Gestión de errores": it is never read as "no such company / key / workers".
void TstPanelEmpresas::comprobacionFallidaRechaza_data()
{
    // orden picks the action, pregunta is the check named in the message, and sigueEnModo tells
    // whether the tab should stay in add or edit mode.
    QTest::addColumn<QString>("orden");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<bool>("sigueEnModo");
    QTest::newRow("alta: el CIF") << "alta"
                                  << "si el CIF/NIF ya existe" << true;
    QTest::newRow("edición: el CIF nuevo") << "edicion"
                                           << "si el CIF/NIF ya existe" << true;
    QTest::newRow("eliminación: los trabajadores") << "eliminar"
                                                   << "si la empresa tiene trabajadores" << false;
}

void TstPanelEmpresas::comprobacionFallidaRechaza()
{
    QFETCH(QString, orden);
    QFETCH(QString, pregunta);
    QFETCH(bool, sigueEnModo);
    QVERIFY(m_base->empresa("A1", "Uno"));
    abrir();
    if (orden == "alta") {
        pulsa("btnanyadir");
        teclea("TextCif", "B1");
        teclea("TextNombre", "Nueva");
    } else if (orden == "edicion") {
        pulsa("btneditar");
        teclea("TextCif", "B1");
    }
    // The file is removed only after the form is filled, so the check made by the accept click is
    // the one that fails.
    QVERIFY(QFile::remove(m_base->path()));
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminar");
    const int indice = orden == "alta" ? 0 : 1; // after the confirmation of an edit or a delete
    QVERIFY(m_prompter->shown.size() > indice);
    const Shown rechazo = m_prompter->shown.at(indice);
    QVERIFY2(
        rechazo.text.startsWith("No se ha podido comprobar " + pregunta + ": "), qPrintable(rechazo.text));
    QCOMPARE(rechazo.icon, Prompter::Critical);
    QCOMPARE(rechazo.title, QStringLiteral("Gestión de errores"));
    QCOMPARE(m_modificado->count(), 0);
    if (sigueEnModo) {
        QVERIFY(!modos().modoVisualizacion);
        QCOMPARE(caja("TextCif")->text(), QStringLiteral("B1"));
    } else {
        QVERIFY(modos().modoVisualizacion);
        // The grid could not be read again: it shows no company rather than blank ones.
        QCOMPARE(grid()->Rows(), 1);
        QCOMPARE(caja("TextCif")->text(), QString());
    }
    // The failed check must not recreate the project file.
    QVERIFY(!QFile::exists(m_base->path()));
}

void TstPanelEmpresas::camposConNombreAccesible()
{
    abrir();
    // Every named line edit, combo, text box, button and grid must have a name for screen readers.
    // A button without one may use its caption.
    const QList<QWidget *> campos = m_tab->findChildren<QWidget *>();
    int vistos = 0;
    for (QWidget *c : campos) {
        if (!qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c)
            && !qobject_cast<QPlainTextEdit *>(c) && !qobject_cast<QAbstractButton *>(c)
            && !qobject_cast<FlexGrid *>(c))
            continue;
        if (c->objectName().isEmpty())
            continue; // the editable combo's own line edit
        ++vistos;
        const QString nombre = c->accessibleName().isEmpty() && qobject_cast<QAbstractButton *>(c)
            ? static_cast<QAbstractButton *>(c)->text()
            : c->accessibleName();
        QVERIFY2(!nombre.isEmpty(), qPrintable(c->objectName()));
    }
    QCOMPARE(caja("TextNSS")->accessibleName(), QStringLiteral("Afiliación S.S"));
    // At least 20 controls must be seen, so a search that matched nothing could not pass.
    QVERIFY(vistos >= 20);
}

// The Tab key goes through the fields in reading order, row by row as the form shows them. While a
// company is added or edited the locked search box and its button are no stops, nor are the grid
// and the hidden or disabled buttons.
void TstPanelEmpresas::ordenDeTabulacion_data()
{
    // pestanya chooses the tab or the standalone form, and orden lists object names in Tab order
    // starting at TextCif.
    QTest::addColumn<bool>("pestanya");
    QTest::addColumn<bool>("anyadiendo");
    QTest::addColumn<QStringList>("orden");
    const QStringList clave {"TextB1Clave", "TextB2Clave", "TextB3Clave"};
    const QStringList filas {"TextNombre", "TextNSS", "TextDireccion", "TextCodigo", "TextMunicipio",
        "TextPoblacion", "TextTelefono", "CmbModalidad", "TextActividad"};
    // In view mode the search box and its button are stops. In add mode they drop out along with
    // print, add and edit.
    QTest::newRow("pestaña, vista") << true << false
                                    << QStringList {"TextCif", "TextCifBusqueda", "btnbuscar"} + clave + filas
            + QStringList {
                "btnimprimir", "btnanyadir", "btneditar", "btneliminar", "btnsalir", "MSFlexGrid1"};
    QTest::newRow("pestaña, alta") << true << true
                                   << QStringList {"TextCif"} + clave + filas
            + QStringList {"btneliminar", "btnsalir"};
    // The form has no key boxes, and stops at the two count boxes and btnAccesos.
    QTest::newRow("formulario, alta") << false << true
                                      << QStringList {"TextCif"} + filas
            + QStringList {"TextRecursos", "TextTrabajadores", "btnAccesos", "btneliminar", "btnsalir"};
}

void TstPanelEmpresas::ordenDeTabulacion()
{
    QFETCH(bool, pestanya);
    QFETCH(bool, anyadiendo);
    QFETCH(QStringList, orden);
    QVERIFY(m_base->empresa("A1", "Uno", "", "Álava"));
    // The form lives only for this case; the tab path uses m_tab, which cerrar releases.
    std::unique_ptr<frmEmpresa> form;
    QWidget *raiz = nullptr;
    if (pestanya) {
        abrir();
        raiz = m_tab.get();
    } else {
        form = std::make_unique<frmEmpresa>(m_base->folder());
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), EsperaVentana::ms));
        raiz = form.get();
    }
    if (anyadiendo)
        Manejo::pulsa(raiz, "btnanyadir");
    QCOMPARE(Manejo::recorridoTabulador(Manejo::control(raiz, "TextCif")), orden);
}

// Adding a company from the keyboard: CIF, Tab, the next value lands in the next field, not in the
// locked search box.
void TstPanelEmpresas::loTecleadoTrasElCifVaAlCampoSiguiente()
{
    abrir();
    pulsa("btnanyadir");
    teclea("TextCif", "B1");
    QTest::keyClick(caja("TextCif"), Qt::Key_Tab);
    // escribe types into whatever has focus after Tab, which must be the first key box.
    escribe(QApplication::focusWidget(), "01");
    QCOMPARE(caja("TextB1Clave")->text(), QStringLiteral("01"));
    // The search box stays empty, so nothing typed went there.
    QCOMPARE(caja("TextCifBusqueda")->text(), QString());
}

// Needs a full QApplication because the tab is shown.
QTEST_MAIN(TstPanelEmpresas)
#include "tst_panelempresas.moc"
