/*
 * Drives a register tab. montar connects the grid and the add, edit, accept-or-delete and
 * exit-or-cancel buttons, plus the optional print and search controls, and, where botonesPorModo
 * holds, separate accept and cancel buttons for adding and editing. ponerModo records a mode in
 * m_modos, emits its status text and calls apariencia, which lays out the controls for viewing or
 * for entry. Each accept runs the register's check hook, then its store hook under a wait cursor,
 * then recargarRejilla and mostrarSeleccionada. Grid row 0 is the header, so row r > 0 is a
 * record.
 */
#include "PanelRegistro.h"

#include "CursorEspera.h"
#include "ParClaves.h"
#include "ValorControl.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <cmath>

namespace {
const QString kInformacion = QStringLiteral("Información");
}

// Copies the four shared buttons from the botonera; the per-mode accept and cancel buttons are not
// set here.
PanelRegistro::Piezas PanelRegistro::Piezas::con(FlexGrid *rejilla,
    const ControlesRegistro::Botonera &botones, QLineEdit *busqueda, QAbstractButton *buscar,
    QWidget *primerCampo, int columnaClave, const QString &prefijoEstado)
{
    Piezas p;
    p.rejilla = rejilla;
    p.anyadir = botones.anyadir;
    p.editar = botones.editar;
    p.aceptarEliminar = botones.eliminar;
    p.salirCancelar = botones.salir;
    p.imprimir = botones.imprimir;
    p.busqueda = busqueda;
    p.buscar = buscar;
    p.primerCampo = primerCampo;
    p.columnaClave = columnaClave;
    p.prefijoEstado = prefijoEstado;
    return p;
}

PanelRegistro::PanelRegistro(QWidget *parent)
    : Pestanya(parent)
{
}

PanelRegistro::~PanelRegistro() = default;

// Default rules: only the read-failure wording, whose %1 receives the error text.
void PanelRegistro::montar(const Piezas &piezas, const Textos &textos)
{
    Reglas reglas;
    reglas.falloLectura = QStringLiteral("No se han podido leer los registros: %1");
    montar(piezas, textos, reglas);
}

// Every handler reads m_piezas, so this must run before the tab is used. m_campos must already be
// set, because the closing apariencia(true) locks the fields through it.
void PanelRegistro::montar(const Piezas &piezas, const Textos &textos, const Reglas &reglas)
{
    m_piezas = piezas;
    m_textos = textos;
    m_reglas = reglas;
    connect(m_piezas.rejilla, &FlexGrid::RowColChange, this, &PanelRegistro::mostrarSeleccionada);
    connect(m_piezas.anyadir, &QAbstractButton::clicked, this, &PanelRegistro::btnanyadir_Click);
    connect(m_piezas.editar, &QAbstractButton::clicked, this, &PanelRegistro::btneditar_Click);
    connect(m_piezas.aceptarEliminar, &QAbstractButton::clicked, this, &PanelRegistro::aceptar_o_eliminar);
    connect(m_piezas.salirCancelar, &QAbstractButton::clicked, this, &PanelRegistro::salir_o_cancelar);
    if (m_piezas.imprimir)
        connect(m_piezas.imprimir, &QAbstractButton::clicked, this, &PanelRegistro::btnimprimir_Click);
    if (m_piezas.buscar)
        connect(m_piezas.buscar, &QAbstractButton::clicked, this, [this] { buscar(true); });
    if (m_piezas.busqueda)
        connect(m_piezas.busqueda, &QLineEdit::returnPressed, this, [this] {
            // While a record is being entered, apariencia makes the search box read-only, so
            // Return there does not search.
            if (!m_piezas.busqueda->isReadOnly())
                buscar(true);
        });
    if (botonesPorModo()) {
        connect(m_piezas.aceptarAlta, &QAbstractButton::clicked, this, &PanelRegistro::anyadir);
        connect(m_piezas.aceptarEdicion, &QAbstractButton::clicked, this, &PanelRegistro::editar);
        connect(m_piezas.cancelarAlta, &QAbstractButton::clicked, this, &PanelRegistro::vuelve_visualizacion);
        connect(
            m_piezas.cancelarEdicion, &QAbstractButton::clicked, this, &PanelRegistro::vuelve_visualizacion);
    }
    apariencia(true);
}

void PanelRegistro::activar()
{
    // Re-emits the current mode's status only when the tab has a status prefix and the text is not
    // empty.
    const QString texto = m_modos.textoEstado(m_piezas.prefijoEstado);
    if (!m_piezas.prefijoEstado.isEmpty() && !texto.isEmpty())
        emit estado(texto);
}

void PanelRegistro::recargar()
{
    // The selected row is shown even after a failed fill, whose error has already been reported.
    rellenarRejilla();
    mostrarSeleccionada();
}

bool PanelRegistro::rellenarRejilla()
{
    QString error;
    if (recargarRejilla(&error))
        return true;
    mostrarFalloLectura(error);
    return false;
}

void PanelRegistro::mostrarFalloLectura(const QString &error)
{
    Prompter::errorBox(m_reglas.falloLectura.arg(error));
}

bool PanelRegistro::cargarEmpresas(ParClaves &par, const QString &databasePath)
{
    const Resultado<> leidas = par.cargarEmpresas(databasePath);
    if (!leidas)
        Prompter::errorBox(QStringLiteral("No se han podido leer las empresas: %1").arg(leidas.error()));
    return leidas.ok();
}

// The header row is not a record, so a grid holding only the header has 0 records.
int PanelRegistro::numeroRegistros() const { return m_piezas.rejilla->Rows() - 1; }

Pestanya::Seleccion PanelRegistro::seleccion() const
{
    Seleccion s;
    // filas counts the header row as well; clave is set only while a record row is current.
    s.filas = m_piezas.rejilla->Rows();
    if (m_piezas.rejilla->Row() > 0)
        s.clave = claveSeleccionada();
    return s;
}

QString PanelRegistro::claveSeleccionada() const
{
    const int r = m_piezas.rejilla->Row();
    return r > 0 ? m_piezas.rejilla->TextMatrix(r, m_piezas.columnaClave) : QString();
}

void PanelRegistro::mostrarFila(int r)
{
    // m_campos is the form binding that a register must provide before montar.
    Q_ASSERT(m_campos);
    m_campos->mostrar(*m_piezas.rejilla, r);
}

void PanelRegistro::vaciarCampos()
{
    Q_ASSERT(m_campos);
    m_campos->vaciar();
}

void PanelRegistro::bloquearCampos(bool bloqueado)
{
    Q_ASSERT(m_campos);
    m_campos->bloquear(bloqueado);
}

void PanelRegistro::mostrarSeleccionada() { mostrarFila(m_piezas.rejilla->Row()); }

// vista is true for viewing. In the per-mode layout, the per-mode buttons follow m_modos, so the
// mode must be recorded before this runs, as ponerModo does.
void PanelRegistro::apariencia(bool vista)
{
    m_piezas.rejilla->setEnabled(vista);
    m_piezas.anyadir->setVisible(vista);
    m_piezas.editar->setVisible(vista);
    if (botonesPorModo()) {
        m_piezas.aceptarEliminar->setVisible(vista);
        m_piezas.salirCancelar->setVisible(vista);
        m_piezas.aceptarAlta->setVisible(m_modos.modoAnyadir);
        m_piezas.cancelarAlta->setVisible(m_modos.modoAnyadir);
        m_piezas.aceptarEdicion->setVisible(m_modos.modoEdicion);
        m_piezas.cancelarEdicion->setVisible(m_modos.modoEdicion);
    } else {
        // Without per-mode buttons, the two shared buttons are relabelled instead.
        m_piezas.aceptarEliminar->setText(vista ? QStringLiteral("Eliminar") : QStringLiteral("Aceptar"));
        m_piezas.salirCancelar->setText(vista ? QStringLiteral("Salir") : QStringLiteral("Cancelar"));
    }
    if (m_piezas.busqueda) {
        ValorControl::bloquear(m_piezas.busqueda, !vista);
        // Locked while a record is entered, the search box is no stop on the way through the
        // fields: what is typed after one field must land in the next one.
        m_piezas.busqueda->setFocusPolicy(vista ? Qt::StrongFocus : Qt::NoFocus);
    }
    // The fields are locked while viewing and open while entering.
    bloquearCampos(vista);
    if (m_piezas.buscar)
        m_piezas.buscar->setEnabled(vista);
    // With imprimirEnModos set, the print button stays enabled in every mode.
    if (m_piezas.imprimir && !m_reglas.imprimirEnModos)
        m_piezas.imprimir->setEnabled(vista);
    // The register's hook runs last, after every shared control has been set.
    alCambiarModo(vista);
}

void PanelRegistro::ponerModo(ModosRegistro::Modo modo)
{
    m_modos.poner(modo);
    if (!m_piezas.prefijoEstado.isEmpty())
        emit estado(m_modos.textoEstado(m_piezas.prefijoEstado));
    apariencia(modo == ModosRegistro::Visualizacion);
}

void PanelRegistro::btnanyadir_Click()
{
    // The register may refuse to add, for example when a needed list is empty; the mode then stays
    // unchanged.
    if (!puedeAnyadir())
        return;
    ponerModo(ModosRegistro::Anyadir);
    if (m_piezas.busqueda)
        m_piezas.busqueda->clear();
    // The fields are emptied after the mode change, so the entry starts blank.
    vaciarCampos();
    m_piezas.primerCampo->setFocus();
}

void PanelRegistro::btneditar_Click()
{
    if (!puedeEditar())
        return;
    ponerModo(ModosRegistro::Edicion);
    m_piezas.primerCampo->setFocus();
}

void PanelRegistro::vuelve_visualizacion()
{
    ponerModo(ModosRegistro::Visualizacion);
    // Showing the selected row again discards whatever was typed.
    mostrarSeleccionada();
    m_piezas.primerCampo->setFocus();
}

void PanelRegistro::volverAVista()
{
    if (!m_modos.modoVisualizacion)
        vuelve_visualizacion();
}

void PanelRegistro::salir_o_cancelar()
{
    // In any other mode, the button does nothing.
    if (m_modos.modoVisualizacion)
        emit salir();
    else if (m_modos.modoAnyadir || m_modos.modoEdicion)
        vuelve_visualizacion();
}

void PanelRegistro::aceptar_o_eliminar()
{
    // In any other mode, the button does nothing.
    if (m_modos.modoVisualizacion)
        eliminar();
    else if (m_modos.modoAnyadir)
        anyadir();
    else if (m_modos.modoEdicion)
        editar();
}

// Enter in a one-line field is "Aceptar" while a record is entered, as in any form of the desktop:
// the mode's own Aceptar where add and edit have one. A one-line field lets the key pass on to its
// form; a multi-line box keeps it for a new line and a button for itself.
void PanelRegistro::keyPressEvent(QKeyEvent *event)
{
    QWidget *campo = QApplication::focusWidget();
    // KeypadModifier is masked off, so the keypad Enter counts as well; any other modifier lets
    // the key pass.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool unaLinea = qobject_cast<QLineEdit *>(campo) || qobject_cast<QComboBox *>(campo)
        || qobject_cast<QAbstractSpinBox *>(campo);
    // The key passes on when the focus is not in a one-line field of this tab (a null focus
    // included), when the field is the search box, whose own Return searches, or when no record is
    // being entered.
    if (!enter || !unaLinea || !isAncestorOf(campo) || campo == m_piezas.busqueda
        || !(m_modos.modoAnyadir || m_modos.modoEdicion)) {
        Pestanya::keyPressEvent(event);
        return;
    }
    // Accepting keeps the key from reaching the parent as well.
    event->accept();
    // The field is left as a click on the button leaves it, so that its own checks on leaving run
    // first; a refusal that moves the focus nowhere gives it back to the field.
    QAbstractButton *aceptar = m_piezas.aceptarEliminar;
    if (botonesPorModo())
        aceptar = m_modos.modoAnyadir ? m_piezas.aceptarAlta : m_piezas.aceptarEdicion;
    aceptar->setFocus(Qt::OtherFocusReason);
    aceptar->click();
    if (aceptar->hasFocus() && !m_modos.modoVisualizacion)
        campo->setFocus(Qt::OtherFocusReason);
}

bool PanelRegistro::eventFilter(QObject *watched, QEvent *event)
{
    // A resize reapplies the proportional widths, but only once anchosProporcionales has set a
    // positive data share.
    if (watched == m_piezas.rejilla && event->type() == QEvent::Resize && m_anchoDatos > 0)
        aplicarAnchos();
    return Pestanya::eventFilter(watched, event);
}

void PanelRegistro::anchosProporcionales(double fija, double datos)
{
    // The shares are fractions of the grid's width. For example, fija 0.05 and datos 0.25 on a
    // 600-pixel grid, which is 9000 twips, give column 0 a width of 450 and every other column
    // 2250.
    m_anchoFija = fija;
    m_anchoDatos = datos;
    m_piezas.rejilla->installEventFilter(this);
    aplicarAnchos();
}

void PanelRegistro::aplicarAnchos()
{
    FlexGrid *g = m_piezas.rejilla;
    // Converts the width to twips at 15 per pixel, the unit setColWidth takes.
    const double twips = g->width() * 15.0;
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, int(std::nearbyint((c == 0 ? m_anchoFija : m_anchoDatos) * twips)));
}

void PanelRegistro::ponerFilas(TextosRejilla filas)
{
    FlexGrid *g = m_piezas.rejilla;
    // Keeps the previous row number, clamped to [1, Rows() - 1]. For example, a previous row of 7
    // in a grid that now has 4 records gives row 4. A grid holding only the header keeps its row.
    const int anterior = g->Row();
    g->setDataRows(std::move(filas));
    if (g->Rows() > 1) {
        // Blocked signals keep RowColChange, and so mostrarSeleccionada, from firing; the caller
        // shows the row.
        const QSignalBlocker bloqueo(g);
        g->setRow(anterior < 1 ? 1 : qMin(anterior, g->Rows() - 1));
    }
}

void PanelRegistro::mostrarRechazo(const Rechazo &rechazo)
{
    // A failure goes in an error box, anything else in an information box; the focus then goes to
    // the named widget, if there is one.
    if (rechazo.fallo)
        Prompter::errorBox(rechazo.mensaje);
    else
        Prompter::info(rechazo.mensaje, kInformacion);
    if (rechazo.foco)
        rechazo.foco->setFocus();
}

void PanelRegistro::eliminar()
{
    if (Prompter::ask(
            Prompter::NoIcon, QString(), m_textos.confirmarEliminacion, Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok) {
        // Cancelling sets only the mode flags, with no status signal and no apariencia call.
        m_modos.poner(ModosRegistro::Visualizacion);
        return;
    }
    const int r = m_piezas.rejilla->Row();
    bool borradoFallido = false;
    // With no record in the grid there is nothing to delete: the header is never a key.
    if (r > 0) {
        // A refusal is shown, and the grid is still reloaded below.
        if (const auto rechazo = comprobarEliminacion(r)) {
            mostrarRechazo(*rechazo);
        } else {
            std::optional<Resultado<bool>> borrado;
            {
                // The wait cursor lasts only as long as the store itself, so no message is shown
                // under it.
                const CursorEspera espera;
                borrado = eliminarFila(r);
            }
            borradoFallido = !borrado->ok();
            // modificado is emitted only when the delete succeeded and reported true.
            if (borrado->valor_o(false))
                emit modificado();
        }
    }
    QString error;
    if (borradoFallido) {
        if (!m_textos.falloEliminacion.isEmpty())
            Prompter::errorBox(m_textos.falloEliminacion);
        // After a failed delete, rellenarRejilla reports its own read error.
        rellenarRejilla();
    } else if (!recargarRejilla(&error)) {
        mostrarFalloLectura(error);
    }
    mostrarSeleccionada();
    m_modos.poner(ModosRegistro::Visualizacion);
}

void PanelRegistro::anyadir()
{
    // A refusal keeps add mode and the typed values.
    if (const auto rechazo = comprobarAlta()) {
        mostrarRechazo(*rechazo);
        return;
    }
    QString error;
    bool leida = false;
    {
        const CursorEspera espera;
        if (guardarAlta()) {
            emit modificado();
        } else {
            if (!m_textos.falloAlta.isEmpty())
                Prompter::critical(m_textos.falloAlta);
            // With altaFallidaSigue set, a failed save stays in add mode with the typed values,
            // and the grid is not reloaded.
            if (m_reglas.altaFallidaSigue)
                return;
        }
        leida = recargarRejilla(&error);
        // Repaints at once so the reloaded grid appears before the mode change.
        repaint();
        vuelve_visualizacion();
    }
    // The read error is shown after the wait cursor has gone.
    if (!leida)
        mostrarFalloLectura(error);
}

void PanelRegistro::editar()
{
    // Cancelling keeps edit mode and the typed values.
    if (Prompter::ask(Prompter::NoIcon, QString(), m_textos.confirmarEdicion, Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok)
        return;
    const int r = m_piezas.rejilla->Row();
    // What was typed is judged first, also with no record in the grid: a refusal keeps edit mode
    // and the typed values, whatever there is to edit.
    const auto rechazo = comprobarEdicion(r);
    // A refusal marked abandona is not shown. It takes the failure path below: the failure text,
    // back to view, and a reload.
    if (rechazo && !rechazo->abandona) {
        mostrarRechazo(*rechazo);
        return;
    }
    bool guardada = false;
    // With no record in the grid there is no record to edit: the header is never a key.
    if (r > 0 && !rechazo) {
        const CursorEspera espera;
        guardada = guardarEdicion(r).ok();
    }
    QString error;
    if (guardada) {
        emit modificado();
        // Back to view first, then the reload, then the selected row is shown again from the
        // reloaded grid.
        vuelve_visualizacion();
        const bool leida = recargarRejilla(&error);
        mostrarSeleccionada();
        if (!leida)
            mostrarFalloLectura(error);
        return;
    }
    if (!m_textos.falloEdicion.isEmpty())
        Prompter::errorBox(m_textos.falloEdicion);
    vuelve_visualizacion();
    rellenarRejilla();
    mostrarSeleccionada();
}

void PanelRegistro::buscar(bool darFoco)
{
    // buscarTexto as defined here returns true in every case, so the box is emptied even after
    // "not found".
    if (!buscarTexto(m_piezas.busqueda->text()))
        return;
    m_piezas.busqueda->clear();
    if (darFoco)
        m_piezas.busqueda->setFocus();
}

bool PanelRegistro::buscarTexto(const QString &texto)
{
    if (!seleccionarClave(texto))
        Prompter::info(QStringLiteral("Elemento no encontrado"), kInformacion);
    return true;
}

void PanelRegistro::anchosRejilla()
{
    FlexGrid *g = m_piezas.rejilla;
    const double twips = g->width() * 15.0;
    // Fixed shares with qRound. For example, a 400-pixel grid is 6000 twips, giving column 0 a
    // width of 300 and every other column 1500.
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, qRound((c == 0 ? 0.05 : 0.25) * twips));
}

void PanelRegistro::conservaFila(int anterior)
{
    FlexGrid *g = m_piezas.rejilla;
    // With only the header row there is no record row to restore.
    if (g->Rows() < 2)
        return;
    const QSignalBlocker bloqueo(g);
    g->setRow(anterior < 1 ? 1 : qMin(anterior, g->Rows() - 1));
}

// Exact and with regard to case, as the grid shows the key; the first equal row is selected.
bool PanelRegistro::seleccionarClave(const QString &clave)
{
    // An empty key never matches, so an empty search reports the element as not found.
    if (clave.isEmpty())
        return false;
    FlexGrid *g = m_piezas.rejilla;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, m_piezas.columnaClave) == clave) {
            // Signals are not blocked here, unlike in conservaFila and ponerFilas.
            g->setRow(r);
            return true;
        }
    }
    return false;
}

void PanelRegistro::btnimprimir_Click()
{
    const int r = m_piezas.rejilla->Row();
    // Row 0 is the header, so no element is selected.
    if (r == 0) {
        Prompter::info(QStringLiteral("Debe de introducir un elemento"));
        return;
    }
    // The printed element is named by the text in its key column.
    emit imprimir(m_piezas.rejilla->TextMatrix(r, m_piezas.columnaClave));
}
