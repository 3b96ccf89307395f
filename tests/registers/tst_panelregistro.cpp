#include "companies/PanelEmpresas.h"
#include "documents/PanelDocumentos.h"
#include "equipment/PanelEquipos.h"
#include "personnel/PanelPersonal.h"
#include "platform/FlexGrid.h"
#include "tests/support/BaseEmpresas.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/Manejo.h"
#include "tests/support/PruebaRegistro.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One register as the flows of its base see it: how to build it, the rows it shows, and the
// object names of the controls the base drives.
struct Registro
{
    std::function<PanelRegistro *(const ProgramFolder &)> crear;
    QStringList siembra; // SQL run before the tab opens; the grid then shows two records
    QString claveFila2; // the key the second row prints
    QStringList siembraSinFilas; // what the tab needs to show no record at all
    // The object names of Añadir, Editar, Eliminar, Salir, Imprimir, Buscar, the search box and the
    // first field.
    struct Controles
    {
        QString anyadir, editar, eliminar, salir, imprimir, buscar, busqueda, primerCampo;
    } c;
    QString prefijoEstado; // empty: the tab writes no mode into the status bar
    // Aceptar and Cancelar of their own in add and edit mode; empty: Eliminar and Salir are
    // relabelled instead.
    QString aceptarAlta, cancelarAlta, aceptarEdicion, cancelarEdicion;
    bool imprimirEnModos = false;
    // Where the records are stored, what a new one needs typed (control, text, ...), and what a
    // failed insert says.
    QString tabla;
    QStringList alta;
    QString falloAlta;
    bool altaFallidaSigue = false; // a failed insert keeps add mode with what was typed
    QString falloEdicion = QStringLiteral("No se puede editar el registro seleccionado");
    QString confirmarEliminacion;
    QStringList mostrado; // what the first field shows of the first and of the second record
};

// The rows of the tables of registers, in the order of registros().
const char *const kNombres[] = {"empresas", "personal", "maquinaria", "medios auxiliares", "documentos"};

const QString kEmpresa = QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('B1', 'Andamios')");

// A machine and an auxiliary means stored whole, keyed by `prefijo`.
QString maquina(const char *prefijo)
{
    return QStringLiteral(
        "INSERT INTO maquinaria (prefijo, maquinaria, estado_conservacion, instrucciones_manejo, "
        "acta_aprobacion_uso, marcado_ce) VALUES ('%1', 'Grúa', 0, '0', '0', '0')")
        .arg(QLatin1String(prefijo));
}

QString medio(const char *prefijo)
{
    return QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, estado_conservacion, "
                          "prueba_de_servicio, acta_aprobacion_uso) VALUES ('%1', 'Andamio', 0, '0', '0')")
        .arg(QLatin1String(prefijo));
}

const QList<Registro> &registros()
{
    static const QList<Registro> lista = [] {
        QList<Registro> l;
        Registro empresas;
        empresas.crear = [](const ProgramFolder &f) {
            return new PanelEmpresas(VarianteEmpresas::pestanya(), f.workingDatabase());
        };
        empresas.siembra = {"INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Uno')",
            "INSERT INTO empresa (cif, nombre) VALUES ('A2', 'Dos')"};
        empresas.claveFila2 = QStringLiteral("A2");
        empresas.c = {"btnanyadir", "btneditar", "btneliminar", "btnsalir", "btnimprimir", "btnbuscar",
            "TextCifBusqueda", "TextCif"};
        empresas.prefijoEstado = "Control de empresas / ";
        empresas.tabla = "empresa";
        empresas.alta = {"TextCif", "N1", "TextNombre", "Nueva"};
        empresas.falloAlta = "Imposible añadir la empresa";
        empresas.confirmarEliminacion
            = "Atención va a eliminar la empresa seleccionada. Confirma la eliminación de los datos";
        empresas.mostrado = {"A1", "A2"};
        l << empresas;

        Registro personal;
        personal.crear = [](const ProgramFolder &f) { return new PanelPersonal(f); };
        personal.siembra = {kEmpresa, "INSERT INTO personal (cif, dni, nombre) VALUES ('B1', 'D1', 'Ana')",
            "INSERT INTO personal (cif, dni, nombre) VALUES ('B1', 'D2', 'Eva')"};
        personal.claveFila2 = QStringLiteral("D2");
        personal.siembraSinFilas = {kEmpresa};
        personal.c = {"btnanyadirP", "btneditarP", "btneliminarP", "btnsalirP", "btnimprimirP", "btnbuscarP",
            "TextDniBusqueda", "TextDni"};
        personal.prefijoEstado = "Control de personal / ";
        personal.tabla = "personal";
        personal.alta = {"TextDni", "N1", "TextNombreP", "Eva"};
        personal.falloAlta = "Imposible añadir el empleado";
        personal.falloEdicion = "No se ha podido guardar la modificación del trabajador";
        personal.confirmarEliminacion
            = "Atención va a eliminar al empleado seleccionado. Confirma la eliminación de los datos?";
        personal.mostrado = {"D1", "D2"};
        l << personal;

        Registro maquinaria;
        maquinaria.crear = [](const ProgramFolder &f) {
            return new PanelEquipos(VarianteEquipo::maquinaria(), f.workingDatabase());
        };
        maquinaria.siembra = {maquina("mq1"), maquina("mq2")};
        maquinaria.claveFila2 = QStringLiteral("mq2");
        maquinaria.c = {"btnanyadirM", "btneditarM", "btneliminarM", "btnsalirM", "btnimprimirM",
            "btnbuscarM", "TextIdBuscar", "TextId"};
        maquinaria.prefijoEstado = "Control de maquinaria / ";
        maquinaria.tabla = "maquinaria";
        maquinaria.alta = {"TextId", "9"};
        maquinaria.falloAlta = "Imposible añadir el registro";
        maquinaria.confirmarEliminacion
            = "Atención va a eliminar el registro seleccionado. Confirma la eliminación de los datos";
        maquinaria.mostrado = {"1", "2"};
        l << maquinaria;

        Registro medios;
        medios.crear = [](const ProgramFolder &f) {
            return new PanelEquipos(VarianteEquipo::mediosAuxiliares(), f.workingDatabase());
        };
        medios.siembra = {medio("ma1"), medio("ma2")};
        medios.claveFila2 = QStringLiteral("ma2");
        medios.c = {"btnanyadirMe", "btneditarMe", "btneliminarMe", "btnsalirMe", "btnimprimirMe",
            "btnbuscarMe", "TextIdBuscarMe", "TextIdMe"};
        medios.prefijoEstado = "Medios Auxiliares / ";
        medios.tabla = "medios_auxiliares";
        medios.alta = {"TextIdMe", "9"};
        medios.falloAlta = "Imposible añadir el registro";
        medios.confirmarEliminacion
            = "Atención va a eliminar el registro seleccionado. Confirma la eliminación de los datos";
        medios.mostrado = {"1", "2"};
        l << medios;

        Registro documentos;
        documentos.crear = [](const ProgramFolder &f) { return new PanelDocumentos(f); };
        documentos.siembra = {kEmpresa, "INSERT INTO documentos (id, nombre) VALUES ('do1', 'Contrato')",
            "INSERT INTO documentos (id, nombre) VALUES ('do2', 'Seguro')",
            "INSERT INTO empresa_documento (cif, id_doc) VALUES ('B1', 'do1')",
            "INSERT INTO empresa_documento (cif, id_doc) VALUES ('B1', 'do2')"};
        documentos.claveFila2 = QStringLiteral("do2");
        documentos.siembraSinFilas = {kEmpresa};
        documentos.c = {"btnanyadirempresa", "btneditardocumentoempresa", "btneliminardocumentoempresa",
            "btnSalirD", "btnImprimirD", "btnbuscarempresa", "TextIdBusquedaEmpresa", "TextIdEmpresa"};
        documentos.aceptarAlta = "btnaceptaranyadirempresa";
        documentos.cancelarAlta = "btncancelaranyadirempresa";
        documentos.aceptarEdicion = "btnacepediciondocumentoempresa";
        documentos.cancelarEdicion = "btncancelediciondocumentoempresa";
        documentos.imprimirEnModos = true;
        documentos.tabla = "documentos";
        documentos.alta = {"TextIdEmpresa", "9"};
        documentos.falloAlta = "Imposible añadir el documento";
        documentos.altaFallidaSigue = true;
        documentos.confirmarEliminacion
            = "Atención va a eliminar el documento seleccionado. Confirma la eliminación de los datos";
        documentos.mostrado = {"1", "2"};
        l << documentos;
        return l;
    }();
    return lista;
}

} // namespace

// The flows every register takes from PanelRegistro, run once on each register: the modes and
// what they show, Salir, and Imprimir. What is a register's own stays in its own tests.
class TstPanelRegistro : public PruebaRegistro<BaseEmpresas>
{
    Q_OBJECT

    void cerrar() override { m_tab.reset(); }

private slots:
    void modosMuestranLoSuyo_data() { tablaDeRegistros(); }
    void modosMuestranLoSuyo();
    void imprimirPasaLaClaveDeLaFila_data() { tablaDeRegistros(); }
    void imprimirPasaLaClaveDeLaFila();
    void imprimirSinFilaLoPide_data() { tablaDeRegistros(); }
    void imprimirSinFilaLoPide();
    void eliminarPreguntaYBorraLaFilaElegida_data();
    void eliminarPreguntaYBorraLaFilaElegida();
    void escrituraFallidaLoDiceYNoMarcaNada_data();
    void escrituraFallidaLoDiceYNoMarcaNada();
    void buscarEligeLaFilaYVaciaLaCaja_data();
    void buscarEligeLaFilaYVaciaLaCaja();
    void introAceptaComoAceptar_data();
    void introAceptaComoAceptar();
    void sinRegistroNadaSeEditaNiSeBorra_data();
    void sinRegistroNadaSeEditaNiSeBorra();

private:
    static void tablaDeRegistros();
    // The tab as the main window leaves it after its load and the tab's choice.
    void abrir(const Registro &r, const QStringList &siembra);
    template <class T = QWidget> T *w(const QString &nombre) const
    {
        return Manejo::control<T>(m_tab.get(), nombre);
    }
    void pulsa(const QString &boton) const { Manejo::pulsa(m_tab.get(), boton); }
    int cuenta(const QString &tabla, const QString &donde = QStringLiteral("1")) const
    {
        return m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde));
    }

    std::unique_ptr<PanelRegistro> m_tab;
};

void TstPanelRegistro::tablaDeRegistros()
{
    QTest::addColumn<int>("registro");
    for (int i = 0; i < registros().size(); ++i)
        QTest::newRow(kNombres[i]) << i;
}

void TstPanelRegistro::abrir(const Registro &r, const QStringList &siembra)
{
    for (const QString &sql : siembra)
        QVERIFY2(m_base->run(sql), qPrintable(sql));
    m_tab.reset(r.crear(m_base->folder()));
    m_tab->resize(1000, 640);
    m_tab->show();
    QApplication::setActiveWindow(m_tab.get());
    QVERIFY(QTest::qWaitForWindowActive(m_tab.get(), EsperaVentana::ms));
    m_tab->cargar();
    m_tab->activar();
}

void TstPanelRegistro::modosMuestranLoSuyo()
{
    QFETCH(int, registro);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembra);
    QCOMPARE(m_tab->numeroRegistros(), 2);
    QSignalSpy estado(m_tab.get(), &Pestanya::estado);
    QSignalSpy salir(m_tab.get(), &Pestanya::salir);
    QSignalSpy modificado(m_tab.get(), &Pestanya::modificado);
    const bool propios = !r.aceptarAlta.isEmpty();

    // What view mode, add mode (alta) and edit mode show, hide and lock.
    auto comprueba = [&](bool vista, bool alta) {
        QCOMPARE(m_tab->rejilla()->isEnabled(), vista);
        QCOMPARE(w(r.c.anyadir)->isVisible(), vista);
        QCOMPARE(w(r.c.editar)->isVisible(), vista);
        if (propios) {
            QCOMPARE(w(r.c.eliminar)->isVisible(), vista);
            QCOMPARE(w(r.c.salir)->isVisible(), vista);
            QCOMPARE(w(r.aceptarAlta)->isVisible(), !vista && alta);
            QCOMPARE(w(r.cancelarAlta)->isVisible(), !vista && alta);
            QCOMPARE(w(r.aceptarEdicion)->isVisible(), !vista && !alta);
            QCOMPARE(w(r.cancelarEdicion)->isVisible(), !vista && !alta);
        } else {
            QCOMPARE(
                w<QAbstractButton>(r.c.eliminar)->text(), vista ? QString("Eliminar") : QString("Aceptar"));
            QCOMPARE(w<QAbstractButton>(r.c.salir)->text(), vista ? QString("Salir") : QString("Cancelar"));
        }
        QCOMPARE(w(r.c.buscar)->isEnabled(), vista);
        QCOMPARE(w(r.c.imprimir)->isEnabled(), vista || r.imprimirEnModos);
        QCOMPARE(w<QLineEdit>(r.c.busqueda)->isReadOnly(), !vista);
        QCOMPARE(w<QLineEdit>(r.c.primerCampo)->isReadOnly(), vista);
        if (!vista)
            QCOMPARE(Manejo::foco(), r.c.primerCampo);
    };
    comprueba(true, false);
    pulsa(r.c.anyadir);
    comprueba(false, true);
    // Salir in add mode cancels: the program goes on.
    pulsa(propios ? r.cancelarAlta : r.c.salir);
    comprueba(true, false);
    pulsa(r.c.editar);
    comprueba(false, false);
    pulsa(propios ? r.cancelarEdicion : r.c.salir);
    comprueba(true, false);
    QCOMPARE(salir.count(), 0);

    QStringList textos;
    for (const auto &senal : estado)
        textos << senal.at(0).toString();
    const QString &p = r.prefijoEstado;
    const QStringList esperados = p.isEmpty() ? QStringList()
                                              : QStringList {p + "Modo Añadir", p + "Modo Visualización",
                                                  p + "Modo Edición", p + "Modo Visualización"};
    QCOMPARE(textos, esperados);
    QCOMPARE(modificado.count(), 0);
    // In view mode Salir leaves the program.
    pulsa(r.c.salir);
    QCOMPARE(salir.count(), 1);
    QCOMPARE(m_prompter->texts(), QStringList());
}

void TstPanelRegistro::imprimirPasaLaClaveDeLaFila()
{
    QFETCH(int, registro);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembra);
    m_tab->rejilla()->setRow(2);
    QCOMPARE(m_tab->claveSeleccionada(), r.claveFila2);
    QSignalSpy imprimir(m_tab.get(), &Pestanya::imprimir);
    pulsa(r.c.imprimir);
    QCOMPARE(imprimir.count(), 1);
    QCOMPARE(imprimir.at(0).at(0).toString(), r.claveFila2);
    QCOMPARE(m_prompter->texts(), QStringList());
}

void TstPanelRegistro::imprimirSinFilaLoPide()
{
    QFETCH(int, registro);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembraSinFilas);
    QCOMPARE(m_tab->numeroRegistros(), 0);
    QCOMPARE(m_tab->claveSeleccionada(), QString());
    QSignalSpy imprimir(m_tab.get(), &Pestanya::imprimir);
    pulsa(r.c.imprimir);
    QCOMPARE(m_prompter->texts(), QStringList {QStringLiteral("Debe de introducir un elemento")});
    QCOMPARE(m_prompter->shown.first().icon, Prompter::Information);
    QCOMPARE(m_prompter->shown.first().title, Prompter::defaultTitle());
    QCOMPARE(imprimir.count(), 0);
}

void TstPanelRegistro::eliminarPreguntaYBorraLaFilaElegida_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<bool>("acepta");
    for (int i = 0; i < registros().size(); ++i) {
        QTest::addRow("%s aceptar", kNombres[i]) << i << true;
        QTest::addRow("%s cancelar", kNombres[i]) << i << false;
    }
}

// Eliminar asks in the register's words; on OK the selected record goes, and the grid keeps its
// row position within the rows left.
void TstPanelRegistro::eliminarPreguntaYBorraLaFilaElegida()
{
    QFETCH(int, registro);
    QFETCH(bool, acepta);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembra);
    QSignalSpy modificado(m_tab.get(), &Pestanya::modificado);
    m_tab->rejilla()->setRow(2);
    m_prompter->answer(acepta ? Prompter::Ok : Prompter::Cancel);
    pulsa(r.c.eliminar);
    QCOMPARE(m_prompter->texts(), QStringList {r.confirmarEliminacion});
    QCOMPARE(m_prompter->shown.first().icon, Prompter::NoIcon);
    QCOMPARE(m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(r.tabla)), acepta ? 1 : 2);
    QCOMPARE(modificado.count(), acepta ? 1 : 0);
    QCOMPARE(m_tab->numeroRegistros(), acepta ? 1 : 2);
    QCOMPARE(m_tab->rejilla()->Row(), acepta ? 1 : 2);
    QCOMPARE(w<QLineEdit>(r.c.primerCampo)->text(), r.mostrado.at(acepta ? 0 : 1));
    QVERIFY(w(r.c.anyadir)->isVisible());
}

void TstPanelRegistro::escrituraFallidaLoDiceYNoMarcaNada_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("orden"); // INSERT, UPDATE or DELETE
    for (int i = 0; i < registros().size(); ++i)
        for (const char *orden : {"INSERT", "UPDATE", "DELETE"})
            QTest::addRow("%s %s", kNombres[i], orden) << i << QString::fromLatin1(orden);
}

// The database refuses the write: the register says so in its own words, marks nothing, and
// shows the stored record again in view mode (a failed insert of a register that keeps it stays
// in add mode with what was typed).
void TstPanelRegistro::escrituraFallidaLoDiceYNoMarcaNada()
{
    QFETCH(int, registro);
    QFETCH(QString, orden);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembra);
    QSignalSpy modificado(m_tab.get(), &Pestanya::modificado);
    const QString mostrado = w<QLineEdit>(r.c.primerCampo)->text();
    QVERIFY(!mostrado.isEmpty());
    QVERIFY(m_base->run(
        QStringLiteral("CREATE TRIGGER rechazo BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'no'); END")
            .arg(orden, r.tabla)));
    const bool propios = !r.aceptarAlta.isEmpty();
    QString mensaje;
    bool sigueEnAlta = false;
    if (orden == QLatin1String("INSERT")) {
        pulsa(r.c.anyadir);
        for (int i = 0; i + 1 < r.alta.size(); i += 2)
            Manejo::teclea(m_tab.get(), r.alta.at(i), r.alta.at(i + 1));
        pulsa(propios ? r.aceptarAlta : r.c.eliminar);
        mensaje = r.falloAlta;
        sigueEnAlta = r.altaFallidaSigue;
    } else if (orden == QLatin1String("UPDATE")) {
        pulsa(r.c.editar);
        Manejo::teclea(m_tab.get(), r.c.primerCampo, QStringLiteral("N9"));
        m_prompter->answer(Prompter::Ok);
        pulsa(propios ? r.aceptarEdicion : r.c.eliminar);
        mensaje = r.falloEdicion;
    } else {
        m_prompter->answer(Prompter::Ok);
        pulsa(r.c.eliminar);
        mensaje = QStringLiteral("No se puede eliminar el registro");
    }
    // The edit and the delete ask first.
    QCOMPARE(m_prompter->shown.size(), orden == QLatin1String("INSERT") ? 1 : 2);
    const ScriptedPrompter::Shown &dicho = m_prompter->shown.last();
    QCOMPARE(dicho.text, mensaje);
    QCOMPARE(dicho.icon, Prompter::Critical);
    QCOMPARE(dicho.title,
        orden == QLatin1String("INSERT") ? Prompter::defaultTitle() : QStringLiteral("Gestión de errores"));
    QCOMPARE(modificado.count(), 0);
    QCOMPARE(m_base->cuenta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(r.tabla)), 2);
    QCOMPARE(m_tab->numeroRegistros(), 2);
    QCOMPARE(w(r.c.anyadir)->isVisible(), !sigueEnAlta);
    QCOMPARE(w<QLineEdit>(r.c.primerCampo)->text(), sigueEnAlta ? r.alta.at(1) : mostrado);
}

void TstPanelRegistro::buscarEligeLaFilaYVaciaLaCaja_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("fila2"); // typed, it finds the second record
    QTest::addColumn<QString>("fila1"); // typed, it finds the first record
    QTest::addColumn<QString>("ausente"); // typed, it finds no record
    QTest::addColumn<QString>("noEncontrado");
    const QString elemento = QStringLiteral("Elemento no encontrado");
    // Keys match with regard to case; an element is found by its number, bare or with its prefix.
    QTest::newRow(kNombres[0]) << 0 << "A2"
                               << "A1"
                               << "a2" << elemento;
    QTest::newRow(kNombres[1]) << 1 << "D2"
                               << "D1"
                               << "ZZ"
                               << "Persona no encontrada";
    QTest::newRow(kNombres[2]) << 2 << "2"
                               << "mq1"
                               << "9" << elemento;
    QTest::newRow(kNombres[3]) << 3 << "2"
                               << "ma1"
                               << "9" << elemento;
    QTest::newRow(kNombres[4]) << 4 << "2"
                               << "do1"
                               << "99" << elemento;
}

// The search box, run with Enter or with Buscar, takes the grid to the record with that key and
// shows it; a key found nowhere, or an empty box, says so and leaves the row. Either way the box
// is emptied and keeps the focus for the next search, and nothing is stored.
void TstPanelRegistro::buscarEligeLaFilaYVaciaLaCaja()
{
    QFETCH(int, registro);
    QFETCH(QString, fila2);
    QFETCH(QString, fila1);
    QFETCH(QString, ausente);
    QFETCH(QString, noEncontrado);
    const Registro &r = registros().at(registro);
    abrir(r, r.siembra);
    QCOMPARE(m_tab->rejilla()->Row(), 1);
    QSignalSpy modificado(m_tab.get(), &Pestanya::modificado);
    auto *caja = w<QLineEdit>(r.c.busqueda);
    // What is typed, whether Enter or Buscar runs it, the row it leaves and what it says.
    const struct
    {
        QString texto;
        bool conIntro;
        int fila;
        QStringList mensajes;
    } busquedas[] = {{fila2, true, 2, {}}, {ausente, true, 2, {noEncontrado}}, {fila1, false, 1, {}},
        {QString(), false, 1, {noEncontrado}}};
    for (const auto &b : busquedas) {
        m_prompter->clear();
        Manejo::teclea(m_tab.get(), r.c.busqueda, b.texto);
        if (b.conIntro)
            QTest::keyClick(caja, Qt::Key_Return);
        else
            pulsa(r.c.buscar);
        QVERIFY2(m_prompter->texts() == b.mensajes,
            qPrintable(b.texto + QStringLiteral(": ") + m_prompter->texts().join(QLatin1Char('|'))));
        for (const ScriptedPrompter::Shown &dicho : m_prompter->shown) {
            QCOMPARE(dicho.icon, Prompter::Information);
            QCOMPARE(dicho.title, QStringLiteral("Información"));
        }
        QCOMPARE(m_tab->rejilla()->Row(), b.fila);
        QCOMPARE(w<QLineEdit>(r.c.primerCampo)->text(), r.mostrado.at(b.fila - 1));
        QCOMPARE(caja->text(), QString());
        QCOMPARE(Manejo::foco(), r.c.busqueda);
    }
    QVERIFY(w(r.c.anyadir)->isVisible());
    QCOMPARE(m_tab->numeroRegistros(), 2);
    QCOMPARE(cuenta(r.tabla), 2);
    QCOMPARE(modificado.count(), 0);
}

void TstPanelRegistro::introAceptaComoAceptar_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("campo"); // a one-line field left untouched, where Enter is pressed
    QTest::addColumn<QString>("confirmarEdicion"); // "": Enter accepts nothing on this register
    QTest::newRow(kNombres[0])
        << 0 << "TextDireccion"
        << "Atención va a editar la empresa seleccionado. Confirma la modificación de los datos";
    QTest::newRow(kNombres[1])
        << 1 << "TextApellido1"
        << "Atención va a editar la persona seleccionada. Confirma la modificación de los datos";
    QTest::newRow(kNombres[2])
        << 2 << "TextNombreM"
        << "Atención va a editar el registro seleccionado. Confirma la modificación de los datos";
    QTest::newRow(kNombres[3])
        << 3 << "TextNombreMe"
        << "Atención va a editar el registro seleccionado. Confirma la modificación de los datos";
    // The company documents' add and edit modes have an Aceptar of their own: Enter presses it.
    QTest::newRow(kNombres[4])
        << 4 << "TextDocEmpresa"
        << "Atención va a editar el documento seleccionado. Confirma la modificación de los datos";
}

// Enter in a one-line field, while a record is added or edited, is Aceptar as a click on it: the
// record is checked, confirmed when edited, stored, and the tab is back in view mode. In view mode
// it deletes nothing and asks nothing.
void TstPanelRegistro::introAceptaComoAceptar()
{
    QFETCH(int, registro);
    QFETCH(QString, campo);
    QFETCH(QString, confirmarEdicion);
    const Registro &r = registros().at(registro);
    const bool acepta = !confirmarEdicion.isEmpty();
    abrir(r, r.siembra);
    QSignalSpy modificado(m_tab.get(), &Pestanya::modificado);
    auto intro = [&] {
        auto *caja = w<QLineEdit>(campo);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Return);
    };

    intro();
    QCOMPARE(m_prompter->texts(), QStringList());
    QVERIFY(w(r.c.anyadir)->isVisible());
    QCOMPARE(cuenta(r.tabla), 2);

    pulsa(r.c.anyadir);
    for (int i = 0; i + 1 < r.alta.size(); i += 2)
        Manejo::teclea(m_tab.get(), r.alta.at(i), r.alta.at(i + 1));
    intro();
    QCOMPARE(m_prompter->texts(), QStringList());
    QCOMPARE(cuenta(r.tabla), acepta ? 3 : 2);
    QCOMPARE(m_tab->numeroRegistros(), acepta ? 3 : 2);
    QCOMPARE(w(r.c.anyadir)->isVisible(), acepta);
    QCOMPARE(modificado.count(), acepta ? 1 : 0);
    if (!acepta) {
        QCOMPARE(w<QLineEdit>(r.alta.at(0))->text(), r.alta.at(1));
        pulsa(r.cancelarAlta);
    }

    pulsa(r.c.editar);
    Manejo::teclea(m_tab.get(), r.c.primerCampo, QStringLiteral("N9"));
    m_prompter->answer(Prompter::Ok);
    intro();
    QCOMPARE(m_prompter->texts(), acepta ? QStringList {confirmarEdicion} : QStringList());
    QCOMPARE(w(r.c.anyadir)->isVisible(), acepta);
    QCOMPARE(w<QLineEdit>(r.c.primerCampo)->text(), QStringLiteral("N9"));
    QCOMPARE(modificado.count(), acepta ? 2 : 0);
    QCOMPARE(cuenta(r.tabla), acepta ? 3 : 2);
}

void TstPanelRegistro::sinRegistroNadaSeEditaNiSeBorra_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("cabecera"); // the grid header's text above the key
    QTest::addColumn<QString>("clave"); // the key's column in the table
    QTest::addColumn<QStringList>("escondida"); // a record keyed by the header's text
    QTest::addColumn<QString>("editarSinRegistro"); // Editar's own refusal; "": edit mode
    QTest::newRow(kNombres[0])
        << 0 << "Cif/Nif"
        << "cif" << QStringList {"INSERT INTO empresa (cif, nombre) VALUES ('Cif/Nif', 'Escondida')"} << "";
    QTest::newRow(kNombres[1])
        << 1 << "Dni"
        << "dni" << QStringList {"INSERT INTO personal (cif, dni, nombre) VALUES ('B1', 'Dni', 'Ana')"}
        << "Debe de crear algún registro para poder editarlo";
    QTest::newRow(kNombres[2]) << 2 << "Id"
                               << "prefijo" << QStringList {maquina("Id")} << "";
    QTest::newRow(kNombres[3]) << 3 << "Id"
                               << "prefijo" << QStringList {medio("Id")} << "";
    QTest::newRow(kNombres[4])
        << 4 << "Identificación"
        << "id"
        << QStringList {"INSERT INTO documentos (id, nombre) VALUES ('Identificación', 'Plan')",
               "INSERT INTO empresa_documento (cif, id_doc) VALUES ('B1', 'Identificación')"}
        << "";
}

// With no record in the grid, Editar and Eliminar have nothing to act on: the header is never
// taken for a key, even when a record with the header's very text has reached the table since
// the grid was filled. The delete asks and deletes nothing; the edit is refused by the register
// or, confirmed, fails as an edit of a vanished record does.
void TstPanelRegistro::sinRegistroNadaSeEditaNiSeBorra()
{
    QFETCH(int, registro);
    QFETCH(QString, cabecera);
    QFETCH(QString, clave);
    QFETCH(QStringList, escondida);
    QFETCH(QString, editarSinRegistro);
    const Registro &r = registros().at(registro);
    const QString intacta = QStringLiteral("%1 = '%2'").arg(clave, cabecera);
    std::unique_ptr<QSignalSpy> modificado;
    // Each flow starts on a fresh project: its reload shows the record that came in behind it.
    auto sinFilas = [&] {
        m_base->nueva();
        abrir(r, r.siembraSinFilas);
        modificado = std::make_unique<QSignalSpy>(m_tab.get(), &Pestanya::modificado);
        const FlexGrid *rejilla = m_tab->rejilla();
        QCOMPARE(m_tab->numeroRegistros(), 0);
        QCOMPARE(rejilla->Row(), 0);
        QStringList cabeceras;
        for (int c = 0; c < rejilla->Cols(); ++c)
            cabeceras << rejilla->TextMatrix(0, c);
        QVERIFY2(cabeceras.contains(cabecera), qPrintable(cabeceras.join(QLatin1Char('|'))));
        for (const QString &sql : escondida)
            QVERIFY2(m_base->run(sql), qPrintable(sql));
        m_prompter->clear();
    };
    auto nadaCambia = [&] {
        QVERIFY(w(r.c.anyadir)->isVisible());
        QVERIFY(w<QLineEdit>(r.c.primerCampo)->isReadOnly());
        QCOMPARE(cuenta(r.tabla), 1);
        QCOMPARE(cuenta(r.tabla, intacta), 1);
        QCOMPARE(modificado->count(), 0);
    };

    sinFilas();
    if (QTest::currentTestFailed())
        return;
    m_prompter->answer(Prompter::Ok);
    pulsa(r.c.eliminar);
    QCOMPARE(m_prompter->texts(), QStringList {r.confirmarEliminacion});
    nadaCambia();
    if (QTest::currentTestFailed())
        return;

    sinFilas();
    if (QTest::currentTestFailed())
        return;
    pulsa(r.c.editar);
    if (!editarSinRegistro.isEmpty()) {
        QCOMPARE(m_prompter->texts(), QStringList {editarSinRegistro});
        QCOMPARE(m_prompter->shown.last().icon, Prompter::Information);
        QCOMPARE(m_prompter->shown.last().title, QStringLiteral("Información"));
    } else {
        for (int i = 0; i + 1 < r.alta.size(); i += 2)
            Manejo::teclea(m_tab.get(), r.alta.at(i), r.alta.at(i + 1));
        m_prompter->answer(Prompter::Ok);
        pulsa(r.aceptarEdicion.isEmpty() ? r.c.eliminar : r.aceptarEdicion);
        QCOMPARE(m_prompter->shown.size(), 2);
        QCOMPARE(m_prompter->shown.first().icon, Prompter::NoIcon);
        const ScriptedPrompter::Shown &dicho = m_prompter->shown.last();
        QCOMPARE(dicho.text, r.falloEdicion);
        QCOMPARE(dicho.icon, Prompter::Critical);
        QCOMPARE(dicho.title, QStringLiteral("Gestión de errores"));
    }
    nadaCambia();
}

QTEST_MAIN(TstPanelRegistro)
#include "tst_panelregistro.moc"
