#pragma once

#include "CamposMostrados.h"
#include "ControlesRegistro.h"
#include "Pestanya.h"
#include "Resultado.h"
#include "platform/ModosRegistro.h"
#include "platform/TextosRejilla.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

class FlexGrid;
class ParClaves;
class QAbstractButton;
class QLineEdit;

// A register on screen: a grid of records, the selected record's fields, a search box and the
// buttons Añadir, Editar, Eliminar/Aceptar, Salir/Cancelar and Imprimir. This base owns the mode
// machine (view, add, edit; delete is never a mode), what each mode shows, hides and locks, and
// the flows:
//   Añadir  -> add mode, fields emptied;      Aceptar -> checks -> store -> reload -> view
//   Editar  -> edit mode, fields kept;        Aceptar -> confirm -> checks -> store -> reload -> view
//   Eliminar (view) -> confirm -> checks -> delete -> reload -> view
//   Cancelar -> view, the selected record shown again; Salir (view) -> salir()
//   Enter in a one-line field, in add or edit mode -> that mode's Aceptar, as a click on it
// A register fills in its own part by overriding the hooks below; everything else is here. Where
// a register's flows really differ, the difference is data handed to montar(), never a mode
// machine of its own: add and edit buttons of their own (Piezas::aceptarAlta...), Imprimir left
// enabled while a record is entered, a failed insert that keeps add mode, the unreadable grid's
// message (Reglas), and an edit check that ends the edit as a failed store (Rechazo::abandona).
// The company documents use them all; the other registers none.
//
// How to write a new register (the workers, the machinery, ...):
//  1. Its record struct and its field table (TablaCampos): column, grid header, member, the
//     control's object name and the field's place on the form (SitioCampo) of each field, once.
//  2. A records class in the folder's widget-free library: the SQL, built from the field table,
//     with bound values; every operation answers a Resultado (an Existencia for the checks), and
//     never shows a message box.
//  3. Its panel, named Panel and the register (PanelPersonal), derived from PanelRegistro: builds
//     its controls (each with its object name and accessible name; the record fields, their
//     captions and their grid with DisposicionFormulario, from the table's places, with small hooks
//     of its own for what is not data: a list's items, a widget of its own kind), binds the field
//     table to them
//     (EnlaceCampos) and calls montar() (with its Reglas when they differ from the usual); then
//     overrides recargarRejilla, the display (mostrarFila, vaciarCampos, bloquearCampos, or a
//     CamposMostrados handed over with usarCampos), the checks (comprobarAlta, comprobarEdicion,
//     comprobarEliminacion) and the store (guardarAlta, guardarEdicion, eliminarFila), reading
//     the fields back through the EnlaceCampos.
//  4. One line in the main window's table of tabs (app/TablaPestanyas.cpp), and the folder's forms
//     library named in the global CMake property ASTREVIA_TAB_LIBRARIES (see companies/). The
//     frame then shows the tab, writes its status texts, reloads it after a new or opened project
//     and listens to it.
// What the steps above build on is here too: the form's frames, labels, boxes, bottom button row
// and tab order (ControlesRegistro, with Piezas::con to hand them over), the record fields'
// shown-row memory (CamposMostrados), the key counts of the checks (Recuento), element identifiers
// (IdentificadorElemento), pick-list pairs (ParClaves), the hourglass (CursorEspera), the
// icons (IconosPrograma) and the per-company counts (ContadoresEmpresa): never link another
// register's forms library to reach a helper. Widget tests start from tests/support
// (PruebaRegistro, BaseEmpresas, Manejo, ScriptedPrompter).
class PanelRegistro : public Pestanya
{
    Q_OBJECT
public:
    // The controls the base drives; the register builds them and hands them over in montar().
    struct Piezas
    {
        FlexGrid *rejilla = nullptr;
        QAbstractButton *anyadir = nullptr;
        QAbstractButton *editar = nullptr;
        QAbstractButton *aceptarEliminar = nullptr;
        QAbstractButton *salirCancelar = nullptr;
        QAbstractButton *imprimir = nullptr;
        QLineEdit *busqueda = nullptr;
        QAbstractButton *buscar = nullptr;
        QWidget *primerCampo = nullptr; // the focus after every change of mode
        int columnaClave = 1; // grid column of the record's key (search, print, delete)
        QString prefijoEstado; // "Control de empresas / "; empty: no status text is written
        // Add and edit modes with Aceptar and Cancelar buttons of their own, shown in place of
        // Eliminar and Salir (which then hide with Añadir and Editar); without them Eliminar and
        // Salir are relabelled Aceptar and Cancelar.
        QAbstractButton *aceptarAlta = nullptr;
        QAbstractButton *cancelarAlta = nullptr;
        QAbstractButton *aceptarEdicion = nullptr;
        QAbstractButton *cancelarEdicion = nullptr;

        // The pieces of a form whose buttons are the shared bottom row (ControlesRegistro).
        static Piezas con(FlexGrid *rejilla, const ControlesRegistro::Botonera &botones, QLineEdit *busqueda,
            QAbstractButton *buscar, QWidget *primerCampo, int columnaClave, const QString &prefijoEstado);
    };

    // The texts of the flows that change from one register to the next. An empty failure text
    // makes that failure silent (the reload then shows the register as stored).
    struct Textos
    {
        QString confirmarEliminacion;
        QString confirmarEdicion;
        QString falloEliminacion; // shown under "Gestión de errores"
        QString falloEdicion; // shown under "Gestión de errores"
        QString falloAlta; // the failed insert's own message (critical, no title of its own)
    };

    // What sets one register's flows apart from the others', as data; the defaults are those of
    // most registers.
    struct Reglas
    {
        bool imprimirEnModos = false; // Imprimir stays enabled in add and edit mode
        bool altaFallidaSigue = false; // a failed insert keeps add mode with what was typed
        QString falloLectura; // the unreadable grid's message, %1 the reason
    };

    // A refused check: its message and the field that takes the focus (nullptr: it stays). A
    // refusal because the database could not answer is an error box, not an information box;
    // an edit check that could not be made at all (abandona) ends the edit as a failed store
    // does, with the failed edit's text.
    struct Rechazo
    {
        QString mensaje;
        QWidget *foco = nullptr;
        bool fallo = false;
        bool abandona = false;
    };

    explicit PanelRegistro(QWidget *parent = nullptr);
    ~PanelRegistro() override;

    const ModosRegistro &modos() const { return m_modos; }
    ModosRegistro *modosRegistro() override { return &m_modos; }
    void activar() override;
    void recargar() override;
    Seleccion seleccion() const override;

    FlexGrid *rejilla() const { return m_piezas.rejilla; }
    // How many records the grid shows.
    int numeroRegistros() const;
    // The key in the selected row; "" when the grid holds no record.
    QString claveSeleccionada() const;
    // The grid's row-change handler: the selected row in the fields.
    void mostrarSeleccionada();
    // Runs the search with the search box's text, then empties the box; the focus goes to the box
    // when darFoco.
    void buscar(bool darFoco);

protected:
    void montar(const Piezas &piezas, const Textos &textos);
    void montar(const Piezas &piezas, const Textos &textos, const Reglas &reglas);
    // Back to view mode, as Cancelar, when a record is being entered.
    void volverAVista();
    // A register whose record fields are a CamposMostrados hands them over: showing a row, emptying
    // and locking the fields then go to it, and the three hooks below need no override.
    void usarCampos(CamposMostrados *campos) { m_campos = campos; }

    // Hooks every register writes.
    // Reads every record into the grid, keeping its row position without raising the row change.
    virtual bool recargarRejilla(QString *error) = 0;
    // recargarRejilla with its failure shown under "Gestión de errores": a register that could
    // not be read never passes for an empty one.
    bool rellenarRejilla();
    // Row r (0: none) in the fields.
    virtual void mostrarFila(int r);
    virtual void vaciarCampos();
    virtual void bloquearCampos(bool bloqueado);
    virtual std::optional<Rechazo> comprobarAlta() = 0;
    // Row r is the record edited; 0 when the grid holds none (the header is never a record), and
    // the edit then fails after the checks.
    virtual std::optional<Rechazo> comprobarEdicion(int r) = 0;
    virtual std::optional<Rechazo> comprobarEliminacion(int r)
    {
        Q_UNUSED(r)
        return std::nullopt;
    }
    virtual Resultado<> guardarAlta() = 0;
    virtual Resultado<> guardarEdicion(int r) = 0;
    // true when a record was deleted, false when none matched.
    virtual Resultado<bool> eliminarFila(int r) = 0;
    // The search; the base empties the box afterwards, unless the search answers false (the
    // typed text then stays for the user to correct).
    virtual bool buscarTexto(const QString &texto);
    // Optional hooks.
    virtual bool puedeAnyadir() { return true; }
    virtual bool puedeEditar() { return true; }
    virtual void alCambiarModo(bool vista) { Q_UNUSED(vista) }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Every data row of the grid at once, with the value each cell keeps. The grid keeps its row
    // position (the last row when it became shorter, the first when it had none) without raising
    // the row change: the caller runs the row loader.
    void ponerFilas(TextosRejilla filas);
    // Column widths as shares of the grid's width, the fixed column's and each data column's, the
    // nearest whole twip (a half to the even neighbour); kept on every resize of the grid.
    void anchosProporcionales(double fija, double datos);
    void aplicarAnchos();

    void mostrarRechazo(const Rechazo &rechazo);
    // A grid that could not be read, under "Gestión de errores" with the register's own reason
    // (Reglas::falloLectura) before the database's words.
    void mostrarFalloLectura(const QString &error);
    // Refills a pick-list pair with the companies the tab works on. A list that could not be read
    // is said under "Gestión de errores", a Spanish reason before the database's words, and answers
    // false: it is no site without companies, and the lists stay empty.
    bool cargarEmpresas(ParClaves &par, const QString &databasePath);
    // Column 0 takes 5 % of the grid's width and every other column 25 %: a few data columns
    // show at once and the grid scrolls sideways.
    void anchosRejilla();
    // After a refill the grid keeps its row position (the last row when it became shorter, the
    // first when it had none) without raising the row change: the caller runs the row loader.
    void conservaFila(int anterior);
    // Selects the first row whose key column equals `clave` exactly; false when none does.
    bool seleccionarClave(const QString &clave);

private:
    void btnanyadir_Click();
    void btneditar_Click();
    void aceptar_o_eliminar();
    void salir_o_cancelar();
    void btnimprimir_Click();

    void eliminar();
    void anyadir();
    void editar();
    void vuelve_visualizacion();
    void ponerModo(ModosRegistro::Modo modo);
    void apariencia(bool vista);
    bool botonesPorModo() const { return m_piezas.aceptarAlta != nullptr; }

    ModosRegistro m_modos;
    Piezas m_piezas;
    CamposMostrados *m_campos = nullptr;
    Textos m_textos;
    Reglas m_reglas;
    double m_anchoFija = 0;
    double m_anchoDatos = 0;
};
