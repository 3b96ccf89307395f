/*
 * Tests the equipment panel on both tabs, machinery and auxiliary means, through their controls.
 * Each test seeds rows with BaseEquipos, then opens the panel through abrir, which picks the tab's
 * control names from Nombres and spies on the modificado and estado signals. It drives the panel
 * with Manejo by object name, answers prompts through the prompter from PruebaRegistro, and reads
 * the stored columns back. In add and edit modes the button named eliminar confirms the entry, and
 * every save here goes through it. PanelQueFalla can make the grid reload fail after a store has
 * succeeded.
 */
#include "BaseEquipos.h"
#include "equipment/PanelEquipos.h"
#include "equipment/SelectorFecha.h"
#include "platform/FlexGrid.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>
#include <memory>

using Shown = ScriptedPrompter::Shown;

// The panel with a grid read that can be made to fail, as a disk or a lock would make it.
class PanelQueFalla : public PanelEquipos
{
public:
    using PanelEquipos::PanelEquipos;
    // Left false, the grid reads normally; a test sets it just before the action, so only the
    // reload after the store fails.
    bool fallar = false;

protected:
    // When failing, no read is attempted; the reason is written only when a pointer is given, and
    // false is returned.
    bool recargarRejilla(QString *error) override
    {
        if (!fallar)
            return PanelEquipos::recargarRejilla(error);
        if (error)
            *error = QStringLiteral("disco no disponible");
        return false;
    }
};

// The names of one tab's controls, so each test runs on both tabs.
struct Nombres
{
    // nombres fills these fields by position, so their order must match the brace lists there.
    QString tabla, propio, id, nombre, observaciones, estado, propietario, cifPropietario, fecha, textoFecha,
        busqueda, anyadir, editar, eliminar, salir, imprimir, buscar, indicador, columnaIndicador,
        columnaNombre;
};

namespace {

// Each list holds 20 values: the table, the own prefix, the control names, then the indicator
// check box, its column and the name column.
Nombres nombres(bool maquinaria)
{
    if (maquinaria)
        return {"maquinaria", "mq", "TextId", "TextNombreM", "TextObservacionesM", "CmbEstado",
            "Cmbpropietario", "CmbCifPropietario", "DTPickerFecha", "TextFecha", "TextIdBuscar",
            "btnanyadirM", "btneditarM", "btneliminarM", "btnsalirM", "btnimprimirM", "btnbuscarM",
            "CheckMarcado", "marcado_ce", "maquinaria"};
    return {"medios_auxiliares", "ma", "TextIdMe", "TextNombreMe", "TextObservacionesMe", "CmbEstadoMe",
        "CmbpropietarioMe", "CmbCifPropietarioMe", "DTPickerFechaMe", "TextFechaMe", "TextIdBuscarMe",
        "btnanyadirMe", "btneditarMe", "btneliminarMe", "btnsalirMe", "btnimprimirMe", "btnbuscarMe",
        "CheckPruebaMe", "prueba_de_servicio", "medio_auxiliar"};
}

// Every data table starts with the tab flag, which is why every data row begins with true or
// false.
void ambos() { QTest::addColumn<bool>("maquinaria"); }

} // namespace

class TstPanelEquipos : public PruebaRegistro<BaseEquipos>
{
    Q_OBJECT

    void cerrar() override { m_panel.reset(); }

private slots:
    void registroVacio_data();
    void registroVacio();
    void edicionSinRegistroCompruebaAntes_data();
    void edicionSinRegistroCompruebaAntes();
    void comprobacionesDeAlta_data();
    void comprobacionesDeAlta();
    void comprobacionSinBaseNoEsUnNo();
    void altaPorLosControles_data();
    void altaPorLosControles();
    void edicion_data();
    void edicion();
    void edicionSinTocarConservaValores_data();
    void edicionSinTocarConservaValores();
    void fechaDeSerieDeFicheroConvertido_data();
    void fechaDeSerieDeFicheroConvertido();
    void homonimosConservanSuClave();
    void listasDePersonasYPropietarios();
    void trabajadorNuevoSeEligeAlVolverALaPestanya();
    void recargaFallidaTrasGuardar_data();
    void recargaFallidaTrasGuardar();
    void coloresYFilaActual();
    void busqueda_data();
    void busqueda();
    void filaIlegibleNoPierdeDatos();
    void progresoImpideActuarSobreLaRejilla();
    void modosYTextosDeEstado_data();
    void modosYTextosDeEstado();
    void cambioDePestanyaConservaLoTecleado();
    void controlesConNombreAccesible_data();
    void controlesConNombreAccesible();
    void ordenDeTabulacion_data();
    void ordenDeTabulacion();

private:
    void abrir(bool maquinaria);
    bool equipo(
        const QString &prefijo, const QVariantList &resto = {}, const QStringList &columnas = {}) const;
    // Finds a control in the panel by object name.
    template <class T = QWidget> T *w(const QString &nombre) const
    {
        return Manejo::control<T>(m_panel.get(), nombre);
    }
    void teclea(const QString &nombre, const QString &texto) const
    {
        Manejo::teclea(m_panel.get(), nombre, texto);
    }
    void pulsa(const QString &boton) const { Manejo::pulsa(m_panel.get(), boton); }
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand to run the panel's handler as a user's choice would.
    void elige(const QString &combo, int index) const
    {
        auto *cb = w<QComboBox>(combo);
        cb->setCurrentIndex(index);
        emit cb->activated(index);
    }
    FlexGrid *grid() const { return m_panel->rejilla(); }
    // A default Shown is returned when nothing was shown, so title and icon compares fail plainly
    // instead of calling last() on an empty list.
    Shown ultimo() const { return m_prompter->shown.isEmpty() ? Shown {} : m_prompter->shown.last(); }
    QStringList columna(const QString &col) const { return m_base->columna(m_n.tabla, col); }

    std::unique_ptr<PanelEquipos> m_panel;
    // Both spies are created in abrir before cargar, so anything the load emits is counted.
    std::unique_ptr<QSignalSpy> m_modificado;
    std::unique_ptr<QSignalSpy> m_estado;
    Nombres m_n;
};

// The tab as the main window's load leaves it: view mode, grid and lists filled, row shown.
void TstPanelEquipos::abrir(bool maquinaria)
{
    // The names are set first because equipo and columna use them; tests that seed rows before
    // opening set m_n themselves.
    m_n = nombres(maquinaria);
    m_panel = std::make_unique<PanelEquipos>(
        maquinaria ? VarianteEquipo::maquinaria() : VarianteEquipo::mediosAuxiliares(), m_base->path());
    m_modificado = std::make_unique<QSignalSpy>(m_panel.get(), &PanelRegistro::modificado);
    m_estado = std::make_unique<QSignalSpy>(m_panel.get(), &PanelRegistro::estado);
    m_panel->resize(980, 640);
    m_panel->show();
    // The window is made active and waited for, so Manejo::foco sees real keyboard focus.
    QApplication::setActiveWindow(m_panel.get());
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get(), EsperaVentana::ms));
    // The load comes last; the tests still expect modificado to stay at 0 until a save.
    m_panel->cargar();
}

// A stored record: its identifier, then values for `columnas` (default: name, state, indicator).
bool TstPanelEquipos::equipo(
    const QString &prefijo, const QVariantList &resto, const QStringList &columnas) const
{
    // For example, equipo("mq1", {"A", 0}) writes prefijo, maquinaria and estado_conservacion,
    // then the three machinery indicators, with the values "mq1", "A", 0, "0", "0", "0".
    QStringList cols {"prefijo"};
    cols << (columnas.isEmpty() ? QStringList {m_n.columnaNombre, "estado_conservacion"} : columnas);
    QVariantList valores {prefijo};
    valores << resto;
    // Missing values are padded with 0, so equipo("mqABC") stores 0 as the name and 0 as the
    // state.
    while (valores.size() < cols.size())
        valores << QVariant(0);
    // Every indicator set, so the row reads back whole.
    const QStringList indicadores = m_n.tabla == "maquinaria"
        ? QStringList {"instrucciones_manejo", "acta_aprobacion_uso", "marcado_ce"}
        : QStringList {"prueba_de_servicio", "acta_aprobacion_uso"};
    // An indicator the caller already listed keeps the caller's value.
    for (const QString &i : indicadores)
        if (!cols.contains(i)) {
            cols << i;
            valores << QStringLiteral("0");
        }
    return m_base->fila(m_n.tabla, cols, valores);
}

void TstPanelEquipos::registroVacio_data()
{
    ambos();
    QTest::newRow("maquinaria") << true;
    QTest::newRow("medios auxiliares") << false;
}

// With no record the fields show what a new record starts from, and the search its own prefix.
void TstPanelEquipos::registroVacio()
{
    QFETCH(bool, maquinaria);
    abrir(maquinaria);
    // Only the header row exists, and row 0 being current means no record is selected.
    QCOMPARE(grid()->Rows(), 1);
    QCOMPARE(grid()->Row(), 0);
    QCOMPARE(grid()->TextMatrix(0, 1), QStringLiteral("Id"));
    // The state list opens on "Bien" and the owner list on its blank entry 0.
    QCOMPARE(w<QComboBox>(m_n.estado)->currentText(), QStringLiteral("Bien"));
    QCOMPARE(w<QComboBox>(m_n.propietario)->currentIndex(), 0);
    QCOMPARE(w<QLineEdit>(m_panel->variante().fijoBusqueda)->text(), m_n.propio);
}

void TstPanelEquipos::edicionSinRegistroCompruebaAntes_data()
{
    ambos();
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    const QString vacio = QStringLiteral("La identificación no puede estar vacía");
    QTest::newRow("mq vacío") << true << "" << vacio;
    QTest::newRow("mq prefijo de medio auxiliar")
        << true << "ma1"
        << QStringLiteral("Atención la identificación tiene el formato de una medio auxiliar teclee un "
                          "identificador distinto para la máquina");
    QTest::newRow("ma vacío") << false << "" << vacio;
    QTest::newRow("ma prefijo de máquina")
        << false << "mq7"
        << QStringLiteral("Atención la identificación tiene el formato de una máquina teclee un "
                          "identificador distinto para el medio auxiliar");
}

// With no record to edit, what was typed is still judged first: a refused identifier keeps edit
// mode and the typed text, as with a record selected.
void TstPanelEquipos::edicionSinRegistroCompruebaAntes()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    abrir(maquinaria);
    // No record is selected.
    QCOMPARE(grid()->Row(), 0);
    pulsa(m_n.editar);
    teclea(m_n.id, tecleado);
    teclea(m_n.nombre, "Grúa torre");
    // The queued Ok answers the edit confirmation, which is asked before the identifier is judged.
    m_prompter->answer(Prompter::Ok);
    pulsa(m_n.eliminar);

    const QString confirmar = QStringLiteral(
        "Atención va a editar el registro seleccionado. Confirma la modificación de los datos");
    // The confirmation comes first, then the refusal.
    QCOMPARE(m_prompter->texts(), (QStringList {confirmar, mensaje}));
    QCOMPARE(ultimo().title, QStringLiteral("Información"));
    QCOMPARE(ultimo().icon, Prompter::Information);
    QVERIFY(m_panel->modos().modoEdicion);
    // A refusal returns focus to the identifier box and keeps the typed texts.
    QCOMPARE(Manejo::foco(), m_n.id);
    QCOMPARE(w<QLineEdit>(m_n.id)->text(), tecleado);
    QCOMPARE(w<QLineEdit>(m_n.nombre)->text(), QStringLiteral("Grúa torre"));
    // Nothing was stored and no modification was signalled.
    QCOMPARE(columna("prefijo"), QStringList());
    QCOMPARE(m_modificado->count(), 0);
}

void TstPanelEquipos::comprobacionesDeAlta_data()
{
    ambos();
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    const QString existe
        = QStringLiteral("Atención el regisro ya existe debe de teclear un identificador distinto");
    // Stored beforehand: mqABC / maABC.
    QTest::newRow("mq vacío") << true << ""
                              << QStringLiteral("Atención el campo Identificación no puede estar vacío");
    QTest::newRow("mq prefijo ajeno antes que existencia")
        << true << "maABC"
        << QStringLiteral(
               "Atención la identificación tiene el formato de un medio auxiliar teclee un identificador "
               "distinto para la máquina");
    // "abc" becomes "mqabc", which matches the stored "mqABC" without regard to case; "mqAbC"
    // matches the same way.
    QTest::newRow("mq existe en otra caja") << true << "abc" << existe;
    QTest::newRow("mq existe con prefijo") << true << "mqAbC" << existe;
    QTest::newRow("ma vacío") << false << ""
                              << QStringLiteral("Atención el campo Identificación no puede estar vacío");
    QTest::newRow("ma prefijo ajeno")
        << false << "mq7"
        << QStringLiteral(
               "Atención la identificación tiene el formato de una máquina teclee un identificador "
               "distinto para el medio auxiliar");
    QTest::newRow("ma existe en minúsculas") << false << "maabc" << existe;
}

// Each refusal keeps add mode and what was typed, and gives the focus back to the identifier.
void TstPanelEquipos::comprobacionesDeAlta()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    // equipo writes into m_n.tabla, so the names must be set before seeding; abrir then sets the
    // same names again.
    m_n = nombres(maquinaria);
    QVERIFY(equipo(m_n.propio + "ABC"));
    abrir(maquinaria);
    pulsa(m_n.anyadir);
    teclea(m_n.id, tecleado);
    teclea(m_n.nombre, QStringLiteral("Andamio"));
    // Here eliminar saves the new record; every case is refused before anything is stored.
    pulsa(m_n.eliminar);
    QCOMPARE(m_prompter->texts(), QStringList {mensaje});
    QCOMPARE(ultimo().icon, Prompter::Information);
    QCOMPARE(ultimo().title, QStringLiteral("Información"));
    QVERIFY(m_panel->modos().modoAnyadir);
    QCOMPARE(Manejo::foco(), m_n.id);
    QCOMPARE(w<QLineEdit>(m_n.id)->text(), tecleado);
    QCOMPARE(w<QLineEdit>(m_n.nombre)->text(), QStringLiteral("Andamio"));
    // Only the seeded row remains.
    QCOMPARE(columna("prefijo"), QStringList {m_n.propio + "ABC"});
    QCOMPARE(m_modificado->count(), 0);
}

// An identifier the database could not check is refused with the reason, never taken as free.
void TstPanelEquipos::comprobacionSinBaseNoEsUnNo()
{
    abrir(false);
    pulsa(m_n.anyadir);
    teclea(m_n.id, "1");
    // The file is removed after add mode starts, so the existence check is the first thing to meet
    // the missing database.
    QVERIFY(QFile::remove(m_base->path()));
    pulsa(m_n.eliminar);
    QCOMPARE(ultimo().icon, Prompter::Critical);
    QCOMPARE(ultimo().title, QStringLiteral("Gestión de errores"));
    // Only the start of the reason is pinned; the database's own words follow it.
    QVERIFY(
        ultimo().text.startsWith(QStringLiteral("No se ha podido comprobar si la identificación ya existe")));
    QVERIFY(m_panel->modos().modoAnyadir);
    QCOMPARE(w<QLineEdit>(m_n.id)->text(), QStringLiteral("1"));
    // The failed check does not recreate the file.
    QVERIFY(!QFile::exists(m_base->path()));
    QCOMPARE(m_modificado->count(), 0);
}

void TstPanelEquipos::altaPorLosControles_data()
{
    ambos();
    QTest::addColumn<bool>("conFecha");
    QTest::newRow("maquinaria sin fecha") << true << false;
    QTest::newRow("maquinaria con fecha") << true << true;
    QTest::newRow("medios auxiliares sin fecha") << false << false;
    QTest::newRow("medios auxiliares con fecha") << false << true;
}

void TstPanelEquipos::altaPorLosControles()
{
    QFETCH(bool, maquinaria);
    QFETCH(bool, conFecha);
    // The only company, so the owner list holds the blank entry and B1 at index 1.
    QVERIFY(m_base->empresa("B1", "Obras Norte"));
    abrir(maquinaria);
    pulsa(m_n.anyadir);
    QVERIFY(m_panel->modos().modoAnyadir);
    // Add mode disables the grid and shows the date picker in place of the read-only date text.
    QVERIFY(!grid()->isEnabled());
    QVERIFY(w<QWidget>(m_n.fecha)->isVisible());
    QVERIFY(!w<QWidget>(m_n.textoFecha)->isVisible());
    auto *selector = w<SelectorFecha>(m_n.fecha);
    // The picker opens on today; without a date its check box is clicked, which leaves it with no
    // value, so NULL and a flag of 0 are stored.
    QCOMPARE(selector->valor().date(), QDate::currentDate());
    if (conFecha)
        selector->fecha()->setDate(QDate(2024, 3, 15));
    else
        QTest::mouseClick(selector->casilla(), Qt::LeftButton);

    teclea(m_n.id, "12");
    teclea(m_n.nombre, QStringLiteral("Grúa torre"));
    Manejo::escribe(w(m_n.observaciones), QStringLiteral("Revisión anual"));
    // State index 1 is stored as "1", whose colours, white on dark red, appear on the new grid
    // row.
    elige(m_n.estado, 1);
    elige(m_n.propietario, 1);
    // Only this tab's named indicator is clicked, so it stores 1 while acta_aprobacion_uso stores
    // 0.
    QTest::mouseClick(w<QCheckBox>(m_n.indicador), Qt::LeftButton);
    pulsa(m_n.eliminar);

    QCOMPARE(m_prompter->texts(), QStringList());
    QVERIFY(m_panel->modos().modoVisualizacion);
    // A successful store signals modificado exactly once.
    QCOMPARE(m_modificado->count(), 1);
    QCOMPARE(columna("prefijo"), QStringList {m_n.propio + "12"});
    QCOMPARE(columna(m_n.columnaNombre), QStringList {QStringLiteral("Grúa torre")});
    QCOMPARE(columna("observaciones"), QStringList {QStringLiteral("Revisión anual")});
    QCOMPARE(columna("estado_conservacion"), QStringList {"1"});
    QCOMPARE(columna("propietario"), QStringList {"B1"});
    QCOMPARE(columna(m_n.columnaIndicador), QStringList {"1"});
    QCOMPARE(columna("acta_aprobacion_uso"), QStringList {"0"});
    QCOMPARE(columna("fecha_ultima_revision"), QStringList {conFecha ? "2024-03-15" : "<null>"});
    QCOMPARE(columna("tiene_fecha_ultima_revision"), QStringList {conFecha ? "1" : "0"});
    // Shown again from the grid: the whole identifier there, the typed part in the box, the
    // state's colours on the row.
    QCOMPARE(grid()->TextMatrix(1, 1), m_n.propio + "12");
    QCOMPARE(w<QLineEdit>(m_n.id)->text(), QStringLiteral("12"));
    QCOMPARE(w<QLineEdit>(m_n.textoFecha)->text(), conFecha ? QStringLiteral("15/03/2024") : QString());
    QCOMPARE(w<QComboBox>(m_n.propietario)->currentText(), QStringLiteral("Obras Norte"));
    QCOMPARE(grid()->CellBackColor(1, 2), QColor(192, 0, 0));
    QCOMPARE(grid()->CellForeColor(1, 2), QColor(255, 255, 255));
}

void TstPanelEquipos::edicion_data()
{
    ambos();
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("guardados");
    const QString ocupado
        = QStringLiteral("No se puede editar el registro seleccionado porque la identificación "
                         "\r\npertenece a otro registro");
    // Stored: xxABC (selected), xxOTRO.
    QTest::newRow("mq sin tocar") << true << "ABC"
                                  << "" << QStringList {"mqABC", "mqOTRO"};
    // Changing only the case of the selected record's own key is allowed: "abc" stores "mqabc",
    // and the selected row does not count as another record.
    QTest::newRow("mq solo mayúsculas") << true << "abc"
                                        << "" << QStringList {"mqabc", "mqOTRO"};
    // "otro" becomes "mqotro", which matches "mqOTRO" without regard to case, so it is refused.
    QTest::newRow("mq de otro en minúsculas") << true << "otro" << ocupado << QStringList {"mqABC", "mqOTRO"};
    QTest::newRow("mq vacío") << true << "" << QStringLiteral("La identificación no puede estar vacía")
                              << QStringList {"mqABC", "mqOTRO"};
    QTest::newRow("mq ma con su artículo")
        << true << "ma1"
        << QStringLiteral("Atención la identificación tiene el formato de una medio auxiliar teclee un "
                          "identificador distinto para la máquina")
        << QStringList {"mqABC", "mqOTRO"};
    QTest::newRow("ma nuevo") << false << "XYZ"
                              << "" << QStringList {"maXYZ", "maOTRO"};
    // Typed with its own prefix, "maOtro" is kept as is and collides with "maOTRO".
    QTest::newRow("ma de otro") << false << "maOtro" << ocupado << QStringList {"maABC", "maOTRO"};
}

void TstPanelEquipos::edicion()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    m_n = nombres(maquinaria);
    QVERIFY(equipo(m_n.propio + "ABC"));
    QVERIFY(equipo(m_n.propio + "OTRO"));
    abrir(maquinaria);
    // Row 1 is the first stored record, xxABC.
    grid()->setRow(1);
    pulsa(m_n.editar);
    QVERIFY(m_panel->modos().modoEdicion);
    teclea(m_n.id, tecleado);
    m_prompter->answer(Prompter::Ok);
    pulsa(m_n.eliminar);
    QCOMPARE(m_prompter->texts().first(),
        QStringLiteral(
            "Atención va a editar el registro seleccionado. Confirma la modificación de los datos"));
    if (mensaje.isEmpty()) {
        // A successful edit shows only the confirmation.
        QCOMPARE(m_prompter->shown.size(), 1);
        QVERIFY(m_panel->modos().modoVisualizacion);
        QCOMPARE(m_modificado->count(), 1);
    } else {
        QCOMPARE(m_prompter->texts().last(), mensaje);
        QVERIFY(m_panel->modos().modoEdicion);
        QCOMPARE(Manejo::foco(), m_n.id);
        QCOMPARE(m_modificado->count(), 0);
    }
    // Rows are read in rowid order, so the edited record stays first.
    QTEST(columna("prefijo"), "guardados");
}

void TstPanelEquipos::edicionSinTocarConservaValores_data()
{
    ambos();
    QTest::addColumn<QString>("fecha");
    QTest::newRow("maquinaria fecha y hora") << true << "2024-05-31T10:30:00";
    QTest::newRow("maquinaria año 1905") << true << "1905-01-02";
    QTest::newRow("maquinaria sin fecha") << true << "";
    QTest::newRow("medios auxiliares año 2029") << false << "2029-12-31";
}

// Dates keep their real value and keys their stored spelling: an edit that touches nothing
// stores the row as it was.
void TstPanelEquipos::edicionSinTocarConservaValores()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, fecha);
    m_n = nombres(maquinaria);
    QVERIFY(m_base->empresa("B1", "Obras Norte"));
    // The prefix is doubled ("mqmq1"), and the values line up with the listed columns: name
    // "Andamio", state 3, the date or NULL, and owner "b1" in lower case.
    QVERIFY(equipo(m_n.propio + m_n.propio + "1", {"Andamio", 3, Db::textOrNull(fecha), "b1"},
        {m_n.columnaNombre, "estado_conservacion", "fecha_ultima_revision", "propietario"}));
    abrir(maquinaria);
    // The owner "b1" finds the company "B1" without regard to case.
    QCOMPARE(w<QComboBox>(m_n.propietario)->currentText(), QStringLiteral("Obras Norte"));
    pulsa(m_n.editar);
    // The picker has a value only when a date was stored.
    QCOMPARE(w<SelectorFecha>(m_n.fecha)->valor().isValid(), !fecha.isEmpty());
    m_prompter->answer(Prompter::Ok);
    pulsa(m_n.eliminar);
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(columna("fecha_ultima_revision"), QStringList {fecha.isEmpty() ? "<null>" : fecha});
    QCOMPARE(columna("tiene_fecha_ultima_revision"), QStringList {fecha.isEmpty() ? "0" : "1"});
    // The key keeps its stored spelling "b1", not the "B1" of the list entry.
    QCOMPARE(columna("propietario"), QStringList {"b1"});
    QCOMPARE(columna("estado_conservacion"), QStringList {"3"});
    // The entry box showed "mq1" for "mqmq1" (the display rule drops two characters): that is what
    // is kept.
    QCOMPARE(columna("prefijo"), QStringList {m_n.propio + "1"});
}

void TstPanelEquipos::fechaDeSerieDeFicheroConvertido_data()
{
    ambos();
    QTest::addColumn<QVariant>("serie");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<QString>("guardada");
    QTest::newRow("maquinaria día") << true << QVariant(45443) << "31/05/2024"
                                    << "2024-05-31";
    // The fraction of a serial day is its time: 0.4375 × 24 = 10.5 hours, shown as 10:30:00 and
    // stored as ISO text with the time.
    QTest::newRow("maquinaria día y hora")
        << true << QVariant(QStringLiteral("45443.4375")) << "31/05/2024 10:30:00"
        << "2024-05-31T10:30:00";
    QTest::newRow("medios auxiliares día") << false << QVariant(45443) << "31/05/2024"
                                           << "2024-05-31";
}

// A file converted from the old format keeps its dates as serial day numbers: the grid and the
// date box show the day, and an edit that touches nothing keeps it.
void TstPanelEquipos::fechaDeSerieDeFicheroConvertido()
{
    QFETCH(bool, maquinaria);
    QFETCH(QVariant, serie);
    QFETCH(QString, mostrada);
    QFETCH(QString, guardada);
    m_n = nombres(maquinaria);
    // Name, state 0, the serial date, and the date flag set to 1.
    QVERIFY(equipo(m_n.propio + "1", {"Grúa", 0, serie, 1},
        {m_n.columnaNombre, "estado_conservacion", "fecha_ultima_revision", "tiene_fecha_ultima_revision"}));
    abrir(maquinaria);
    // Finds the first column from 1 whose header starts with "Fecha".
    int columnaFecha = 1;
    while (columnaFecha < grid()->Cols() && !grid()->TextMatrix(0, columnaFecha).startsWith("Fecha"))
        ++columnaFecha;
    QCOMPARE(grid()->TextMatrix(1, columnaFecha), mostrada);
    QCOMPARE(w<QLineEdit>(m_n.textoFecha)->text(), mostrada);
    pulsa(m_n.editar);
    QVERIFY(w<SelectorFecha>(m_n.fecha)->valor().isValid());
    m_prompter->answer(Prompter::Ok);
    pulsa(m_n.eliminar);
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(columna("fecha_ultima_revision"), QStringList {guardada});
    QCOMPARE(columna("tiene_fecha_ultima_revision"), QStringList {"1"});
}

// Two companies and two workers with the same name: the stored key is shown by position and a
// save that changes nothing keeps the later namesake's key.
void TstPanelEquipos::homonimosConservanSuClave()
{
    m_n = nombres(true);
    QVERIFY(m_base->empresa("A1", "Obras"));
    QVERIFY(m_base->empresa("A2", "Obras"));
    QVERIFY(m_base->persona("11X", "Ana"));
    QVERIFY(m_base->persona("22Y", "Ana"));
    // Owner A2, and the second Ana, 22Y, as both operator and maintainer.
    QVERIFY(equipo("mq1", {"Grúa", 0, "A2", "22Y", "22Y"},
        {"maquinaria", "estado_conservacion", "propietario", "maquinista", "responsable_mantenimiento"}));
    abrir(true);
    // The blank entry is at 0, A1 at 1 and A2 at 2: with equal names, the stored key decides the
    // position.
    QCOMPARE(w<QComboBox>("Cmbpropietario")->currentIndex(), 2);
    QCOMPARE(w<QComboBox>("CmbCifPropietario")->currentText(), QStringLiteral("A2"));
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentIndex(), 2);
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentText(), QStringLiteral("Ana Ruiz Gil"));
    pulsa("btneditarM");
    // The maintainer is changed to the first Ana at index 1, 11X; the owner and the operator are
    // saved unchanged.
    elige("CmbNombreResponsable", 1);
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminarM");
    QCOMPARE(columna("propietario"), QStringList {"A2"});
    QCOMPARE(columna("maquinista"), QStringList {"22Y"});
    QCOMPARE(columna("responsable_mantenimiento"), QStringList {"11X"});

    // The blank entry stores no key.
    pulsa("btneditarM");
    // Index 0 is the blank entry, and the CIF list empties along with it.
    elige("Cmbpropietario", 0);
    QCOMPARE(w<QComboBox>("CmbCifPropietario")->currentText(), QString());
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminarM");
    QCOMPARE(columna("propietario"), QStringList {"<null>"});
}

// The owner and person lists follow the companies and the workers at every choice of the tab,
// and a reload of all tabs; a key that no entry holds shows the blank entry until its company or
// worker exists.
void TstPanelEquipos::listasDePersonasYPropietarios()
{
    m_n = nombres(true);
    QVERIFY(m_base->persona("11X", "Ana"));
    QVERIFY(m_base->empresa("B1", "Obras Norte"));
    QVERIFY(equipo(
        "mq1", {"Grúa", 0, "99Z", "B9"}, {"maquinaria", "estado_conservacion", "maquinista", "propietario"}));
    abrir(true);
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CmbDniMaquinista")->currentText(), QString());
    QCOMPARE(w<QComboBox>("Cmbpropietario")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CmbCifPropietario")->currentText(), QString());

    QVERIFY(m_base->persona("99Z", "Luis"));
    QVERIFY(m_base->empresa("B9", "Grúas Sur"));
    // activar reloads the lists; three entries (blank, Ana, Luis) now exist, and the stored keys
    // find their entries.
    m_panel->activar();
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->count(), 3);
    QCOMPARE(w<QComboBox>("CmbNombreResponsable")->count(), 3);
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentText(), QStringLiteral("Luis Ruiz Gil"));
    QCOMPARE(w<QComboBox>("CmbDniMaquinista")->currentText(), QStringLiteral("99Z"));
    QCOMPARE(w<QComboBox>("Cmbpropietario")->currentText(), QStringLiteral("Grúas Sur"));
    QVERIFY(m_base->persona("55P", "Eva"));
    // recargar reloads every tab; Eva makes four entries, and the maintainer, which has no stored
    // key, stays blank.
    m_panel->recargar();
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->count(), 4);
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentText(), QStringLiteral("Luis Ruiz Gil"));
    QCOMPARE(w<QComboBox>("CmbDniMaquinista")->currentText(), QStringLiteral("99Z"));
    QCOMPARE(w<QComboBox>("CmbNombreResponsable")->currentIndex(), 0);
}

// A worker registered while a machine is being edited is offered once the machinery tab is chosen
// again, and the operator already chosen stays.
void TstPanelEquipos::trabajadorNuevoSeEligeAlVolverALaPestanya()
{
    m_n = nombres(true);
    QVERIFY(m_base->persona("11X", "Ana"));
    QVERIFY(equipo("mq1", {"Grúa", 0, "11X"}, {"maquinaria", "estado_conservacion", "maquinista"}));
    abrir(true);
    pulsa(m_n.editar);
    teclea(m_n.nombre, "Grúa torre");
    // Luis has no second surname, so his entry reads "Luis Sanz " with a trailing blank.
    QVERIFY(m_base->persona("22Y", "Luis", "Sanz", QVariant()));
    // Reselecting the tab in edit mode refreshes the lists without dropping the typed name or the
    // chosen operator.
    m_panel->activar();
    QCOMPARE(w<QComboBox>("CmbNombreResponsable")->itemText(2), QStringLiteral("Luis Sanz "));
    QCOMPARE(w<QComboBox>("CmbNombreMaquinista")->currentText(), QStringLiteral("Ana Ruiz Gil"));
    QCOMPARE(w<QLineEdit>(m_n.nombre)->text(), QStringLiteral("Grúa torre"));
    elige("CmbNombreResponsable", 2);
    m_prompter->answer(Prompter::Ok);
    pulsa(m_n.eliminar);

    // Only the edit confirmation was shown.
    QCOMPARE(m_prompter->texts().size(), 1);
    QCOMPARE(columna("maquinaria"), QStringList {"Grúa torre"});
    QCOMPARE(columna("maquinista"), QStringList {"11X"});
    QCOMPARE(columna("responsable_mantenimiento"), QStringList {"22Y"});
}

void TstPanelEquipos::recargaFallidaTrasGuardar_data()
{
    QTest::addColumn<QString>("orden");
    QTest::newRow("alta") << "alta";
    QTest::newRow("edición") << "edicion";
    QTest::newRow("eliminación") << "eliminacion";
}

// A store that succeeded marks the project modified at once; a grid read that fails afterwards
// is reported as what it is, a Spanish reason before the database's words, never as a store that
// did not happen.
void TstPanelEquipos::recargaFallidaTrasGuardar()
{
    QFETCH(QString, orden);
    m_n = nombres(true);
    QVERIFY(equipo("mq1"));
    // Built by hand instead of through abrir, so there is no wait for an active window and no
    // estado spy; m_panel takes ownership.
    auto *panel = new PanelQueFalla(VarianteEquipo::maquinaria(), m_base->path());
    m_panel.reset(panel);
    m_modificado = std::make_unique<QSignalSpy>(panel, &PanelRegistro::modificado);
    panel->show();
    panel->cargar();
    // Add types "2" to create mq2, edit renames the record, and delete answers Ok to the
    // confirmation for the only record, mq1.
    if (orden == "alta") {
        pulsa("btnanyadirM");
        teclea("TextId", "2");
    } else if (orden == "edicion") {
        pulsa("btneditarM");
        teclea("TextNombreM", "Grúa");
        m_prompter->answer(Prompter::Ok);
    } else {
        m_prompter->answer(Prompter::Ok);
    }
    // Only recargarRejilla fails; the store itself goes through EquipoRecords as usual.
    panel->fallar = true;
    pulsa("btneliminarM");
    // The store is signalled once even though the reload after it failed.
    QCOMPARE(m_modificado->count(), 1);
    // The Spanish reason comes first, then the error text PanelQueFalla wrote.
    QCOMPARE(ultimo().text, QStringLiteral("No se han podido leer los registros: disco no disponible"));
    QCOMPARE(ultimo().title, QStringLiteral("Gestión de errores"));
    QVERIFY(panel->modos().modoVisualizacion);
    // Add leaves mq1 and mq2, edit keeps mq1, and delete leaves no row.
    const QStringList esperado = orden == "alta" ? QStringList {"mq1", "mq2"}
        : orden == "edicion"                     ? QStringList {"mq1"}
                                                 : QStringList {};
    QCOMPARE(columna("prefijo"), esperado);
    if (orden == "edicion")
        QCOMPARE(columna("maquinaria"), QStringList {QStringLiteral("Grúa")});
}

// Rows in states 0, 2 and 0: the painted one from column 1 (never the fixed column), and the current
// row is the last painted one, whose record is shown.
void TstPanelEquipos::coloresYFilaActual()
{
    m_n = nombres(true);
    // The states are 0, 2 and 0.
    QVERIFY(equipo("mq1", {"A", 0}));
    QVERIFY(equipo("mq2", {"B", 2}));
    QVERIFY(equipo("mq3", {"C", 0}));
    abrir(true);
    // Row 2 holds mq2, the only painted row, so it is current and its identifier shows as "2".
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(w<QLineEdit>("TextId")->text(), QStringLiteral("2"));
    QCOMPARE(w<QComboBox>("CmbEstado")->currentText(), QStringLiteral("Pendiente de Revisión"));
    for (int c = 1; c < grid()->Cols(); ++c) {
        QCOMPARE(grid()->CellBackColor(2, c), QColor(255, 192, 128));
        QCOMPARE(grid()->CellForeColor(2, c), QColor(0, 0, 0));
        QCOMPARE(grid()->CellBackColor(1, c), QColor());
        QCOMPARE(grid()->CellBackColor(3, c), QColor());
    }
    // Neither the fixed column 0 nor the header row 0 is painted.
    QCOMPARE(grid()->CellBackColor(2, 0), QColor());
    QCOMPARE(grid()->CellBackColor(0, 1), QColor());

    // A record in state 0 added later leaves the current row where the colouring put it.
    QVERIFY(m_base->run("UPDATE maquinaria SET estado_conservacion = 0"));
    // actualiza_grid rebuilds the grid and reports success; with no painted row the current row
    // stays at 2, now without colour.
    QVERIFY(m_panel->actualiza_grid());
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(grid()->CellBackColor(2, 1), QColor());
}

void TstPanelEquipos::busqueda_data()
{
    ambos();
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("mostrado");
    // Stored: xx12 (row 1), xxABC (row 2); row 1 is shown when the search starts. What the typed
    // prefix and case keep from being found.
    QTest::newRow("mq en minúsculas no") << true << "abc"
                                         << "Elemento no encontrado"
                                         << "12";
    // A foreign prefix is refused before any search.
    QTest::newRow("mq prefijo ajeno")
        << true << "pc1"
        << QStringLiteral("Atención la identificación tiene el formato de una protección "
                          "colectiva teclee un identificador distinto para la máquina")
        << "12";
    // "MA12" gets the own prefix in front and is searched as "maMA12", which differs from the
    // stored "ma12".
    QTest::newRow("ma MA12 busca maMA12") << false << "MA12"
                                          << "Elemento no encontrado"
                                          << "12";
    QTest::newRow("ma prefijo ajeno")
        << false << "mq1"
        << QStringLiteral("Atención la identificación tiene el formato de una máquina "
                          "teclee un identificador distinto para el medio auxiliar")
        << "12";
}

void TstPanelEquipos::busqueda()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, buscado);
    QFETCH(QString, mensaje);
    m_n = nombres(maquinaria);
    QVERIFY(equipo(m_n.propio + "12"));
    QVERIFY(equipo(m_n.propio + "ABC"));
    abrir(maquinaria);
    // Row 1 is shown when the search starts.
    QCOMPARE(grid()->Row(), 1);
    teclea(m_n.busqueda, buscado);
    // Return in the search box starts the search.
    QTest::keyClick(w(m_n.busqueda), Qt::Key_Return);
    QCOMPARE(m_prompter->texts(), mensaje.isEmpty() ? QStringList() : QStringList {mensaje});
    // A failed search leaves row 1's record shown.
    QTEST(w<QLineEdit>(m_n.id)->text(), "mostrado");
    // The search box is emptied and keeps the focus.
    QCOMPARE(w<QLineEdit>(m_n.busqueda)->text(), QString());
    QCOMPARE(Manejo::foco(), m_n.busqueda);
}

// A row whose indicator is unset cannot be shown whole: the controls are emptied (the owner list
// keeps its entry), and an edit of one field keeps every other stored value.
void TstPanelEquipos::filaIlegibleNoPierdeDatos()
{
    m_n = nombres(true);
    QVERIFY(m_base->empresa("B1", "Obras Norte"));
    // marcado_ce is left out, so it is NULL, unlike rows seeded through equipo, which set every
    // indicator.
    QVERIFY(m_base->fila("maquinaria",
        {"prefijo", "maquinaria", "observaciones", "estado_conservacion", "instrucciones_manejo",
            "acta_aprobacion_uso", "propietario", "fecha_ultima_revision"},
        {"mq1", "Grúa", "Frenos", 2, "1", "1", "B1", "2022-06-01"}));
    abrir(true);
    // The identifier and name boxes are empty, while the owner list still shows the stored
    // company.
    QCOMPARE(w<QLineEdit>("TextId")->text(), QString());
    QCOMPARE(w<QLineEdit>("TextNombreM")->text(), QString());
    QCOMPARE(w<QComboBox>("Cmbpropietario")->currentText(), QStringLiteral("Obras Norte"));
    pulsa("btneditarM");
    // The empty box is filled again with "1", which stores mq1 under the same key.
    teclea("TextId", "1");
    teclea("TextNombreM", QStringLiteral("Grúa móvil"));
    m_prompter->answer(Prompter::Ok);
    pulsa("btneliminarM");
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(columna("maquinaria"), QStringList {QStringLiteral("Grúa móvil")});
    QCOMPARE(columna("observaciones"), QStringList {"Frenos"});
    QCOMPARE(columna("estado_conservacion"), QStringList {"2"});
    QCOMPARE(columna("instrucciones_manejo"), QStringList {"1"});
    // The other stored values are kept, including the NULL indicator.
    QCOMPARE(columna("marcado_ce"), QStringList {"<null>"});
    QCOMPARE(columna("fecha_ultima_revision"), QStringList {"2022-06-01"});
    QCOMPARE(columna("propietario"), QStringList {"B1"});
}

// The reload after a new or opened project colours the machinery grid under an application-modal
// progress window: while events run, no input reaches the grid being rebuilt.
void TstPanelEquipos::progresoImpideActuarSobreLaRejilla()
{
    m_n = nombres(true);
    // Forty rows, mq0 to mq39, with states i % 4 cycling through 0 to 3.
    for (int i = 0; i < 40; ++i)
        QVERIFY(equipo(QStringLiteral("mq%1").arg(i), {"M", i % 4}));
    abrir(true);
    QString modal;
    int barra = -1;
    // A zero-delay timer fires while recargar processes events, when the progress window is the
    // active modal widget; it records that window's name and its bar's value.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            modal = w->objectName();
            if (auto *pb = w->findChild<QProgressBar *>(QStringLiteral("PBplanes")))
                barra = pb->value();
        }
    });
    m_panel->recargar();
    QCOMPARE(modal, QStringLiteral("frmProgreso"));
    QCOMPARE(barra, 100);
    // The progress window is gone once recargar returns.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Row 40 is mq39, whose state is 39 % 4 = 3, painted like 2; as the last painted row it is
    // current and shows "39".
    QCOMPARE(grid()->Row(), 40);
    QCOMPARE(grid()->CellBackColor(40, 1), QColor(255, 192, 128));
    QCOMPARE(w<QLineEdit>("TextId")->text(), QStringLiteral("39"));
}

void TstPanelEquipos::modosYTextosDeEstado_data()
{
    ambos();
    QTest::addColumn<QString>("alElegir");
    QTest::newRow("maquinaria") << true << "Control de maquinaria / Modo Visualización";
    QTest::newRow("medios auxiliares") << false << "Medios Auxiliares";
}

void TstPanelEquipos::modosYTextosDeEstado()
{
    QFETCH(bool, maquinaria);
    QFETCH(QString, alElegir);
    abrir(maquinaria);
    // The text of the last estado signal, or empty when none was emitted.
    auto ultimoEstado
        = [this] { return m_estado->isEmpty() ? QString() : m_estado->last().at(0).toString(); };
    m_panel->activar();
    // Choosing the machinery tab reports its mode after a slash, while the auxiliary means tab
    // reports only its name.
    QCOMPARE(ultimoEstado(), alElegir);
    // View mode keeps the identifier read-only and the indicator disabled; add mode enables both.
    QVERIFY(w<QLineEdit>(m_n.id)->isReadOnly());
    QVERIFY(!w<QCheckBox>(m_n.indicador)->isEnabled());
    pulsa(m_n.anyadir);
    QVERIFY(!w<QLineEdit>(m_n.id)->isReadOnly());
    QVERIFY(w<QCheckBox>(m_n.indicador)->isEnabled());
    // salir returns to view mode without storing.
    pulsa(m_n.salir);
    QVERIFY(m_panel->modos().modoVisualizacion);
    pulsa(m_n.editar);
    // Edit mode shows the date picker too.
    QVERIFY(w<QWidget>(m_n.fecha)->isVisible());
}

// Choosing the tab again while a record is entered refreshes the owner list without replacing
// what was typed or chosen.
void TstPanelEquipos::cambioDePestanyaConservaLoTecleado()
{
    m_n = nombres(false);
    QVERIFY(m_base->empresa("B1", "Obras Norte"));
    abrir(false);
    pulsa(m_n.anyadir);
    teclea(m_n.id, "9");
    // Index 1 is B1, the only company so far.
    elige(m_n.propietario, 1);
    QVERIFY(m_base->empresa("B2", "Obras Sur"));
    m_panel->activar();
    QCOMPARE(w<QLineEdit>(m_n.id)->text(), QStringLiteral("9"));
    // After activar the list holds the blank entry, B1 and B2, and the CIF list still shows the
    // chosen B1.
    QCOMPARE(w<QComboBox>(m_n.propietario)->count(), 3);
    QCOMPARE(w<QComboBox>(m_n.cifPropietario)->currentText(), QStringLiteral("B1"));
}

void TstPanelEquipos::controlesConNombreAccesible_data()
{
    ambos();
    QTest::newRow("maquinaria") << true;
    QTest::newRow("medios auxiliares") << false;
}

// Every control a user reaches carries a name; the labels' buddies read as their labels.
void TstPanelEquipos::controlesConNombreAccesible()
{
    QFETCH(bool, maquinaria);
    abrir(maquinaria);
    const auto controles = m_panel->findChildren<QWidget *>();
    for (QWidget *c : controles) {
        // Controls without focus, hidden within the panel, or without an object name are skipped.
        if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(m_panel.get()) || c->objectName().isEmpty())
            continue;
        // Names starting with "qt_" belong to Qt's own internal children.
        if (c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A button with a caption reads as its caption, whichever the mode shows.
        if (auto *b = qobject_cast<QAbstractButton *>(c); b && !b->text().isEmpty())
            continue;
        // The object name is printed when the check fails.
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    // A field that is a label's buddy takes the label's text as its name.
    QCOMPARE(w(m_n.nombre)->accessibleName(),
        maquinaria ? QStringLiteral("Maquinaria") : QStringLiteral("Medio auxiliar"));
    QCOMPARE(w(m_n.textoFecha)->accessibleName(), QStringLiteral("Fecha última revisión"));
}

void TstPanelEquipos::ordenDeTabulacion_data()
{
    ambos();
    QTest::addColumn<QStringList>("orden");
    // The date picker's own stops: its check box, then the day, month and year of the date.
    const QStringList fecha {"casilla", "fecha", "fecha", "fecha"};
    QTest::newRow("maquinaria") << true
                                << (QStringList {"TextId", "TextNombreM", "CmbEstado", "CmbNombreMaquinista",
                                        "CmbNombreResponsable", "CmbRegimen", "Cmbpropietario",
                                        "TextMatricula"}
                                       + fecha
                                       + QStringList {"CheckPrueba", "CheckActa", "CheckMarcado",
                                           "TextSituacion", "TextObservacionesM", "TextActuacion",
                                           "btneliminarM", "btnsalirM"});
    QTest::newRow("medios auxiliares")
        << false
        << (QStringList {"TextIdMe", "TextNombreMe", "CmbEstadoMe", "CmbpropietarioMe"} + fecha
               + QStringList {"CheckPruebaMe", "CheckActaMe", "TextSituacionMe", "TextObservacionesMe",
                   "TextActuacionMe", "TextVidaUtilMe", "btneliminarMe", "btnsalirMe"});
}

// While a record is entered, Tab walks the fields in reading order: the identifier, the texts and
// lists on the left, then the right column, then the multi-line texts below, then the buttons.
void TstPanelEquipos::ordenDeTabulacion()
{
    QFETCH(bool, maquinaria);
    abrir(maquinaria);
    // Add mode makes the fields editable; the walk starts at the identifier box.
    pulsa(m_n.anyadir);
    QTEST(Manejo::recorridoTabulador(w(m_n.id)), "orden");
}

QTEST_MAIN(TstPanelEquipos)
#include "tst_panelequipos.moc"
