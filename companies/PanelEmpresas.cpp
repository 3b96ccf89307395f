#include "PanelEmpresas.h"

#include "FichaEmpresa.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/ValorControl.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

// The members are declared in this order, so m_registros and m_c exist before m_ficha is built
// from them.
PanelEmpresas::PanelEmpresas(const VarianteEmpresas &variante, const QString &databasePath, QWidget *parent)
    : PanelRegistro(parent)
    , m_variante(variante)
    , m_registros(databasePath)
    , m_c(std::make_unique<ControlesEmpresa>(this, variante))
    , m_ficha(new FichaEmpresa(*m_c, variante, m_registros, this))
{
    const Textos textos {
        QStringLiteral(
            "Atención va a eliminar la empresa seleccionada. Confirma la eliminación de los datos"),
        QStringLiteral("Atención va a editar la empresa seleccionado. Confirma la modificación de los datos"),
        QStringLiteral("No se puede eliminar el registro"),
        QStringLiteral("No se puede editar el registro seleccionado"),
        QStringLiteral("Imposible añadir la empresa")};

    // The standalone form sets no object name, so it keeps the default one.
    if (!variante.nombreObjeto.isEmpty()) {
        setObjectName(variante.nombreObjeto);
        setAccessibleName(variante.rotulo);
    }
    m_c->TextCodigo->installEventFilter(this);
    // Only the form variant has the count boxes; they show computed counts, so the user must not
    // edit them.
    if (m_c->TextRecursos) {
        ValorControl::bloquear(m_c->TextRecursos, true);
        ValorControl::bloquear(m_c->TextTrabajadores, true);
    }
    usarCampos(m_ficha);
    montar(Piezas::con(m_c->MSFlexGrid1, m_c->botones, m_c->TextCifBusqueda, m_c->btnbuscar, m_c->TextCif,
               m_ficha->tabla().columnaRejilla(QStringLiteral("cif")), variante.prefijoEstado),
        textos);
    anchosProporcionales(0.05, 0.25);
}

PanelEmpresas::~PanelEmpresas() = default;

bool PanelEmpresas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c->TextCodigo && event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a box or another window taking over is no exit.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            TextCodigo_LostFocus();
    }
    return PanelRegistro::eventFilter(watched, event);
}

bool PanelEmpresas::recargarRejilla(QString *error)
{
    FlexGrid *g = m_c->MSFlexGrid1;
    // Every data row is replaced below, so clearing the cells first would only cost time.
    g->setFormatString(m_ficha->tabla().formatoRejilla());
    aplicarAnchos();
    // One empty leading text per row fills the grid's single fixed column.
    auto filas = m_registros.leer_filas(1);
    if (!filas) {
        if (error)
            *error = filas.error();
        // Blank rows would pass for companies; show none instead.
        g->setRows(1);
        return false;
    }
    // The standalone form's grid has no key column: the last text of each row falls outside it.
    ponerFilas(std::move(*filas));
    return true;
}

PanelRegistro::Rechazo PanelEmpresas::rechazo(const ComprobacionesEmpresa::Rechazo &r) const
{
    // FocoSinCambio leaves this null: the rejection moves the focus nowhere.
    QWidget *foco = nullptr;
    switch (r.foco) {
    case ComprobacionesEmpresa::FocoCif:
        foco = m_c->TextCif;
        break;
    case ComprobacionesEmpresa::FocoNombre:
        foco = m_c->TextNombre;
        break;
    case ComprobacionesEmpresa::FocoClave:
        foco = m_c->TextB1Clave;
        break;
    case ComprobacionesEmpresa::FocoSinCambio:
        break;
    }
    return Rechazo {r.mensaje, foco, r.fallo};
}

std::optional<PanelRegistro::Rechazo> PanelEmpresas::comprobarAlta()
{
    if (const auto r = ComprobacionesEmpresa(m_registros, m_variante.conClave).alta(m_ficha->leer()))
        return rechazo(*r);
    return std::nullopt;
}

std::optional<PanelRegistro::Rechazo> PanelEmpresas::comprobarEdicion(int r)
{
    // Row 0 is the header; with no company row the checks see an empty original CIF and key. The
    // original CIF and key come from the grid, so a changed CIF or key is checked against the
    // other companies.
    const Empresa antes = r > 0 ? m_ficha->deFila(*m_c->MSFlexGrid1, r) : Empresa();
    const Empresa editada = m_ficha->conservaLoNoMostrado(m_ficha->leer(), antes);
    if (const auto no
        = ComprobacionesEmpresa(m_registros, m_variante.conClave).edicion(antes.cif, antes.clave, editada))
        return rechazo(*no);
    return std::nullopt;
}

std::optional<PanelRegistro::Rechazo> PanelEmpresas::comprobarEliminacion(int r)
{
    // Column 1 of the grid holds the CIF.
    const auto trabajadores = m_registros.existen_trabajadores_empresa(m_c->MSFlexGrid1->TextMatrix(r, 1));
    // A check that cannot run refuses the delete and is marked as a failure, never taken as "no
    // workers".
    if (!trabajadores)
        return Rechazo {QStringLiteral("No se ha podido comprobar si la empresa tiene trabajadores: %1\n"
                                       "La empresa no se ha eliminado.")
                            .arg(trabajadores.error()),
            nullptr, true};
    if (*trabajadores)
        return Rechazo {QStringLiteral("La empresa tiene trabajadores y debe de eliminar\r\n"
                                       "a estos primero para poder dar de baja a la  empresa")};
    return std::nullopt;
}

Resultado<> PanelEmpresas::guardarAlta() { return m_registros.nueva_empresa(m_ficha->leer()); }

Resultado<> PanelEmpresas::guardarEdicion(int r)
{
    const Empresa antes = m_ficha->deFila(*m_c->MSFlexGrid1, r);
    const Empresa editada = m_ficha->conservaLoNoMostrado(m_ficha->leer(), antes);
    // ConservarClave makes the standalone form's edit leave the stored key as it is.
    return m_registros.editar_empresa(antes.cif, editada,
        m_variante.conClave ? EmpresaRecords::EscribirClave : EmpresaRecords::ConservarClave);
}

Resultado<bool> PanelEmpresas::eliminarFila(int r)
{
    return m_registros.eliminar_empresa(m_c->MSFlexGrid1->TextMatrix(r, 1));
}

void PanelEmpresas::TextCodigo_LostFocus()
{
    // The guard stops a second message while the first is open: showing it and refocusing the box
    // can raise further focus-outs.
    if (m_comprobandoCodigo || ComprobacionesEmpresa::codigoPostalValido(m_c->TextCodigo->text()))
        return;
    const QScopedValueRollback<bool> comprobando(m_comprobandoCodigo, true);
    Prompter::info(QStringLiteral("Atención el campo Código postal debe de ser numerico"),
        QStringLiteral("Información"));
    // The invalid text is dropped and the user is sent back to the box.
    m_c->TextCodigo->clear();
    m_c->TextCodigo->setFocus();
}
