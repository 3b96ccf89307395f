#include "PanelEmpresas.h"

#include "CursorEspera.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const QString kInformacion = QStringLiteral("Información");
const QString kFormatoSinClave = QStringLiteral(
    "|Cif/Nif|Nombre|Dirección|Teléfono|Población|C. Postal|Municipio|Actividad|Modalidad|Afiliación S.S");

} // namespace

PanelEmpresas::PanelEmpresas(
    const VarianteEmpresas &variante, const QString &databasePath, ModosRegistro &modos, QWidget *parent)
    : QWidget(parent)
    , m_variante(variante)
    , m_modos(modos)
    , m_registros(databasePath)
    , m_c(std::make_unique<ControlesEmpresa>(this, variante))
    , m_ficha(new FichaEmpresa(*m_c, variante, m_registros, this))
{
    connect(m_c->MSFlexGrid1, &FlexGrid::RowColChange, this, &PanelEmpresas::MSFlexGrid1_RowColChange);
    connect(m_c->btnanyadir, &QPushButton::clicked, this, &PanelEmpresas::btnanyadir_Click);
    connect(m_c->btneditar, &QPushButton::clicked, this, &PanelEmpresas::btneditar_Click);
    connect(m_c->btneliminar, &QPushButton::clicked, this, &PanelEmpresas::aceptar_o_eliminar_empresa);
    connect(m_c->btnsalir, &QPushButton::clicked, this, &PanelEmpresas::salir_o_cancelar_empresa);
    connect(m_c->btnbuscar, &QPushButton::clicked, this, [this] { buscar(true); });
    connect(m_c->TextCifBusqueda, &QLineEdit::returnPressed, this, [this] {
        if (!m_c->TextCifBusqueda->isReadOnly())
            buscar(true);
    });
    connect(m_c->btnimprimir, &QToolButton::clicked, this, &PanelEmpresas::btnimprimir_Click);
    m_c->TextCodigo->installEventFilter(this);
    m_c->MSFlexGrid1->installEventFilter(this);
    if (m_c->TextRecursos) {
        FichaEmpresa::bloquear(m_c->TextRecursos, true);
        FichaEmpresa::bloquear(m_c->TextTrabajadores, true);
    }
    apariencia(true);
}

PanelEmpresas::~PanelEmpresas() = default;

FlexGrid *PanelEmpresas::MSFlexGrid1() const { return m_c->MSFlexGrid1; }

QString PanelEmpresas::cifSeleccionado() const
{
    const int r = m_c->MSFlexGrid1->Row();
    return r > 0 ? m_c->MSFlexGrid1->TextMatrix(r, FichaEmpresa::ColCif) : QString();
}

bool PanelEmpresas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c->TextCodigo && event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a box or another window taking over is no exit.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            TextCodigo_LostFocus();
    } else if (watched == m_c->MSFlexGrid1 && event->type() == QEvent::Resize) {
        aplicarAnchos();
    }
    return QWidget::eventFilter(watched, event);
}

void PanelEmpresas::aplicarAnchos()
{
    FlexGrid *g = m_c->MSFlexGrid1;
    const double twips = g->width() * 15.0;
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, qRound((c == 0 ? 0.05 : 0.25) * twips));
}

bool PanelEmpresas::actualiza_grid_empresas(QString *error)
{
    FlexGrid *g = m_c->MSFlexGrid1;
    const int anterior = g->Row();
    // Every data row is replaced below, so clearing the cells first would only cost time.
    g->setFormatString(m_variante.conClave ? kFormatoSinClave + QStringLiteral("|Clave") : kFormatoSinClave);
    aplicarAnchos();
    auto filas = m_registros.leer_filas(1, error);
    if (!filas) {
        // Blank rows would pass for companies; show none instead.
        g->setRows(1);
        return false;
    }
    if (!m_variante.conClave)
        for (QStringList &fila : *filas)
            fila.removeLast();
    g->setDataRows(*filas);
    // The grid keeps its row position (the last row when it became shorter, the first when it had
    // none) without raising the row change: the caller runs the row loader.
    if (g->Rows() > 1) {
        const QSignalBlocker bloqueo(g);
        g->setRow(anterior < 1 ? 1 : qMin(anterior, g->Rows() - 1));
    }
    return true;
}

void PanelEmpresas::MSFlexGrid1_RowColChange()
{
    m_ficha->mostrar(*m_c->MSFlexGrid1, m_c->MSFlexGrid1->Row());
}

void PanelEmpresas::apariencia(bool vista)
{
    m_c->MSFlexGrid1->setEnabled(vista);
    m_c->btnanyadir->setVisible(vista);
    m_c->btneditar->setVisible(vista);
    m_c->btneliminar->setText(vista ? QStringLiteral("Eliminar") : QStringLiteral("Aceptar"));
    m_c->btnsalir->setText(vista ? QStringLiteral("Salir") : QStringLiteral("Cancelar"));
    FichaEmpresa::bloquear(m_c->TextCifBusqueda, !vista);
    m_ficha->bloquear(vista);
    m_c->btnbuscar->setEnabled(vista);
    m_c->btnimprimir->setEnabled(vista);
}

void PanelEmpresas::ponerModo(ModosRegistro::Modo modo)
{
    m_modos.poner(modo);
    if (!m_variante.prefijoEstado.isEmpty())
        emit estado(m_modos.textoEstado(m_variante.prefijoEstado));
    apariencia(modo == ModosRegistro::Visualizacion);
}

void PanelEmpresas::btnanyadir_Click()
{
    ponerModo(ModosRegistro::Anyadir);
    // The province stays as shown: it becomes the new company's unless the user changes it.
    m_c->TextCifBusqueda->clear();
    m_ficha->vaciar();
    m_c->TextCif->setFocus();
}

void PanelEmpresas::btneditar_Click()
{
    ponerModo(ModosRegistro::Edicion);
    m_c->TextCif->setFocus();
}

void PanelEmpresas::vuelve_visualizacion()
{
    ponerModo(ModosRegistro::Visualizacion);
    MSFlexGrid1_RowColChange();
    m_c->TextCif->setFocus();
}

void PanelEmpresas::salir_o_cancelar_empresa()
{
    if (m_modos.modoVisualizacion)
        emit salir();
    else if (m_modos.modoAnyadir || m_modos.modoEdicion)
        vuelve_visualizacion();
}

void PanelEmpresas::aceptar_o_eliminar_empresa()
{
    if (m_modos.modoVisualizacion)
        eliminar();
    else if (m_modos.modoAnyadir)
        anyadir();
    else if (m_modos.modoEdicion)
        editar();
}

void PanelEmpresas::enfocar(ComprobacionesEmpresa::Foco foco)
{
    switch (foco) {
    case ComprobacionesEmpresa::FocoCif:
        m_c->TextCif->setFocus();
        break;
    case ComprobacionesEmpresa::FocoNombre:
        m_c->TextNombre->setFocus();
        break;
    case ComprobacionesEmpresa::FocoClave:
        if (m_c->TextB1Clave)
            m_c->TextB1Clave->setFocus();
        break;
    case ComprobacionesEmpresa::FocoSinCambio:
        break;
    }
}

void PanelEmpresas::eliminar()
{
    if (Prompter::ask(Prompter::NoIcon, QString(),
            QStringLiteral("Atención va a eliminar la empresa seleccionada. Confirma la eliminación "
                           "de los datos"),
            Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok) {
        m_modos.poner(ModosRegistro::Visualizacion);
        return;
    }
    FlexGrid *g = m_c->MSFlexGrid1;
    const int r = g->Row();
    QString error;
    bool borradoFallido = false;
    // With no company in the grid there is nothing to delete: the header is never a key.
    if (r > 0) {
        const QString cif = g->TextMatrix(r, FichaEmpresa::ColCif);
        if (m_registros.existen_trabajadores_empresa(cif)) {
            Prompter::info(QStringLiteral("La empresa tiene trabajadores y debe de eliminar\r\n"
                                          "a estos primero para poder dar de baja a la  empresa"),
                kInformacion);
        } else {
            std::optional<bool> borrada;
            {
                const CursorEspera espera;
                borrada = m_registros.eliminar_empresa(cif, &error);
            }
            borradoFallido = !borrada.has_value();
            if (borrada.value_or(false))
                emit modificado();
        }
    }
    if (borradoFallido) {
        Prompter::errorBox(QStringLiteral("No se puede eliminar el registro"));
        actualiza_grid_empresas();
    } else if (!actualiza_grid_empresas(&error)) {
        Prompter::errorBox(error);
    }
    MSFlexGrid1_RowColChange();
    m_modos.poner(ModosRegistro::Visualizacion);
}

void PanelEmpresas::anyadir()
{
    const Empresa nueva = m_ficha->leer();
    if (const auto rechazo = ComprobacionesEmpresa(m_registros, m_variante.conClave).alta(nueva)) {
        Prompter::info(rechazo->mensaje, kInformacion);
        enfocar(rechazo->foco);
        return;
    }
    QString error;
    bool leida = false;
    {
        const CursorEspera espera;
        if (m_registros.nueva_empresa(nueva))
            emit modificado();
        leida = actualiza_grid_empresas(&error);
        repaint();
        vuelve_visualizacion();
    }
    if (!leida)
        Prompter::errorBox(error);
}

void PanelEmpresas::editar()
{
    if (Prompter::ask(Prompter::NoIcon, QString(),
            QStringLiteral("Atención va a editar la empresa seleccionado. Confirma la modificación "
                           "de los datos"),
            Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok)
        return;
    FlexGrid *g = m_c->MSFlexGrid1;
    const int r = g->Row();
    bool guardada = false;
    // With no company in the grid there is no company to edit: the header is never a key.
    if (r > 0) {
        const Empresa antes = m_ficha->deFila(*g, r);
        const Empresa editada = m_ficha->conservaLoNoMostrado(m_ficha->leer(), antes);
        const auto rechazo = ComprobacionesEmpresa(m_registros, m_variante.conClave)
                                 .edicion(antes.cif, antes.clave, editada);
        if (rechazo) {
            Prompter::info(rechazo->mensaje, kInformacion);
            enfocar(rechazo->foco);
            return;
        }
        const CursorEspera espera;
        guardada = m_registros.editar_empresa(antes.cif, editada,
            m_variante.conClave ? EmpresaRecords::EscribirClave : EmpresaRecords::ConservarClave);
    }
    QString error;
    if (guardada) {
        emit modificado();
        vuelve_visualizacion();
        const bool leida = actualiza_grid_empresas(&error);
        MSFlexGrid1_RowColChange();
        if (!leida)
            Prompter::errorBox(error);
        return;
    }
    Prompter::errorBox(QStringLiteral("No se puede editar el registro seleccionado"));
    vuelve_visualizacion();
    actualiza_grid_empresas();
    MSFlexGrid1_RowColChange();
}

void PanelEmpresas::buscar(bool darFoco)
{
    if (!busca_cif_en_grid(m_c->TextCifBusqueda->text()))
        Prompter::info(QStringLiteral("Elemento no encontrado"), kInformacion);
    m_c->TextCifBusqueda->clear();
    if (darFoco)
        m_c->TextCifBusqueda->setFocus();
}

// Exact and with regard to case, as the grid shows the CIF; the first equal row is selected.
bool PanelEmpresas::busca_cif_en_grid(const QString &cif)
{
    if (cif.isEmpty())
        return false;
    FlexGrid *g = m_c->MSFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, FichaEmpresa::ColCif) == cif) {
            g->setRow(r);
            return true;
        }
    }
    return false;
}

void PanelEmpresas::TextCodigo_LostFocus()
{
    if (m_comprobandoCodigo || ComprobacionesEmpresa::codigoPostalValido(m_c->TextCodigo->text()))
        return;
    const QScopedValueRollback<bool> comprobando(m_comprobandoCodigo, true);
    Prompter::info(QStringLiteral("Atención el campo Código postal debe de ser numerico"), kInformacion);
    m_c->TextCodigo->clear();
    m_c->TextCodigo->setFocus();
}

void PanelEmpresas::btnimprimir_Click()
{
    const int r = m_c->MSFlexGrid1->Row();
    if (r == 0) {
        Prompter::info(QStringLiteral("Debe de introducir un elemento"));
        return;
    }
    emit imprimir(m_c->MSFlexGrid1->TextMatrix(r, FichaEmpresa::ColCif));
}
