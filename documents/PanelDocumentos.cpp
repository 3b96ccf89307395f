#include "PanelDocumentos.h"

#include "CamposDocumento.h"
#include "DocumentoRecords.h"
#include "frm_relacion_documentos_existentes.h"
#include "platform/DialogoModal.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/IdentificadorElemento.h"
#include "registers/ParClaves.h"
#include "registers/ValorControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <cmath>

namespace {

const QString kInformacion = QStringLiteral("Información");
const QString kNoEncontrado = QStringLiteral("Elemento no encontrado");

// Twips to the nearest whole twip, a half going to the even neighbour.
int ancho(double twips) { return int(std::nearbyint(twips)); }

} // namespace

PanelDocumentos::PanelDocumentos(const ProgramFolder &folder, QWidget *parent)
    : PanelRegistro(parent)
    , ControlesDocumentos(this)
    , m_folder(folder)
    , m_enlace(camposDocumento(), this)
    , m_par(new ParClaves(CmbempresasD, CmbcifD, ParClaves::SinHueco, this))
{
    setObjectName(QStringLiteral("Frame33"));

    ControlesRegistro::Botonera botones;
    botones.imprimir = btnImprimirD;
    botones.anyadir = btnanyadirempresa;
    botones.editar = btneditardocumentoempresa;
    botones.eliminar = btneliminardocumentoempresa;
    botones.salir = btnSalirD;
    // No status text of its own: choosing the tab writes it.
    Piezas piezas = Piezas::con(MSFlexGridDOC, botones, TextIdBusquedaEmpresa, btnbuscarempresa,
        TextIdEmpresa, camposDocumento().columnaRejilla(QStringLiteral("id")), QString());
    // Add and edit have their own Aceptar and Cancelar.
    piezas.aceptarAlta = btnaceptaranyadirempresa;
    piezas.cancelarAlta = btncancelaranyadirempresa;
    piezas.aceptarEdicion = btnacepediciondocumentoempresa;
    piezas.cancelarEdicion = btncancelediciondocumentoempresa;
    Textos textos;
    textos.confirmarEliminacion = QStringLiteral(
        "Atención va a eliminar el documento seleccionado. Confirma la eliminación de los datos");
    textos.confirmarEdicion = QStringLiteral(
        "Atención va a editar el documento seleccionado. Confirma la modificación de los datos");
    textos.falloEliminacion = QStringLiteral("No se puede eliminar el registro");
    textos.falloEdicion = QStringLiteral("No se puede editar el registro seleccionado");
    textos.falloAlta = QStringLiteral("Imposible añadir el documento");
    Reglas reglas;
    reglas.imprimirEnModos = true;
    reglas.altaFallidaSigue = true;
    reglas.falloLectura = QStringLiteral("%1"); // the reload says which company's documents
    montar(piezas, textos, reglas);

    // After the pair's own handler, so the CIF has followed the name when the grid is rebuilt.
    connect(CmbempresasD, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            CmbempresasD_Click();
    });
    connect(BtnDoc, &QToolButton::clicked, this, &PanelDocumentos::BtnDoc_Click);
}

void PanelDocumentos::activar()
{
    // Without the companies no grid of documents belongs to any: the one shown goes too.
    if (!cargarEmpresas(*m_par, m_folder.workingDatabase()))
        vaciarRejilla();
    m_par->seleccionarPrimera();
    emit estado(QStringLiteral("Control documental de empresas"));
}

void PanelDocumentos::recargar()
{
    volverAVista();
    cargarEmpresas(*m_par, m_folder.workingDatabase());
    // The grid and the boxes showed the previous project's documents: an edit or a delete must
    // never reach them in the new one.
    vaciarRejilla();
}

void PanelDocumentos::vaciarRejilla()
{
    MSFlexGridDOC->setRows(1);
    mostrarSeleccionada();
}

QString PanelDocumentos::cifMostrado() const { return CmbcifD->currentText(); }

void PanelDocumentos::CmbempresasD_Click()
{
    const int index = CmbempresasD->currentIndex();
    if (index >= 0 && index < CmbcifD->count())
        CmbcifD->setCurrentIndex(index);
    rellenarRejilla();
    mostrarSeleccionada();
}

bool PanelDocumentos::recargarRejilla(QString *error)
{
    const QString cif = cifMostrado();
    if (cif.isEmpty())
        return true;
    const int anterior = MSFlexGridDOC->Row();
    MSFlexGridDOC->Clear();
    MSFlexGridDOC->setFormatString(QStringLiteral("|Identificación|Documento|Observaciones"));
    const double w = MSFlexGridDOC->isVisible() ? MSFlexGridDOC->width() * 15.0 : 12015.0;
    MSFlexGridDOC->setColWidth(0, ancho(w * 0.05));
    for (int col = 1; col <= 3; ++col)
        MSFlexGridDOC->setColWidth(col, ancho(w * 0.3186));
    MSFlexGridDOC->setRows(1);
    // A grid that cannot be read shows its header only, and says why: it is no company without
    // documents.
    auto filas = DocumentoRecords(m_folder.workingDatabase()).documentos_empresa(cif);
    if (!filas) {
        if (error)
            *error
                = QStringLiteral("No se han podido leer los documentos de la empresa: %1").arg(filas.error());
        return false;
    }
    MSFlexGridDOC->setDataRows(std::move(*filas));
    // The row position stays where it was, within the new rows, as the grid control keeps it;
    // a document just stored is selected instead.
    const QSignalBlocker sinAviso(MSFlexGridDOC);
    if (MSFlexGridDOC->Rows() > 1)
        MSFlexGridDOC->setRow(qBound(1, anterior, MSFlexGridDOC->Rows() - 1));
    if (!m_idGuardado.isEmpty())
        seleccionarClave(std::exchange(m_idGuardado, QString()));
    return true;
}

// The grid holds what the row shows; state and situation, which it does not hold, keep what the
// boxes show.
void PanelDocumentos::mostrarFila(int r)
{
    if (r != 0) {
        const Documento d = m_enlace.deFila(*MSFlexGridDOC, r, m_enlace.leer());
        ValorControl::poner(TextIdEmpresa, IdentificadorElemento::identificadorMostrado(d.id));
        m_enlace.mostrar(d);
        return;
    }
    vaciarCampos();
    ValorControl::vaciar(TextFechaUltimaRevisionEmpresa);
}

// The identifier's box is the tab's own: the stored identifier carries a prefix it does not show.
void PanelDocumentos::vaciarCampos()
{
    ValorControl::vaciar(TextIdEmpresa);
    m_enlace.vaciar();
}

void PanelDocumentos::bloquearCampos(bool bloqueado)
{
    ValorControl::bloquear(TextIdEmpresa, bloqueado);
    for (QWidget *caja : m_enlace.controles())
        ValorControl::bloquear(caja, bloqueado);
}

void PanelDocumentos::alCambiarModo(bool vista)
{
    // A new document carries the day it is entered as its revision date.
    if (modos().modoAnyadir)
        DTPickerDocumentoEmpresa->setDate(QDate::currentDate());
    if (vista)
        ValorControl::bloquear(TextFechaUltimaRevisionEmpresa, true);
    TextIdBusquedaEmpresa->clear();
    BtnDoc->setEnabled(!vista);
}

std::optional<QString> PanelDocumentos::prefijoAjeno(const QString &texto) const
{
    return IdentificadorElemento::rechazo(
        texto, IdentificadorElemento::prefijosAjenos(TextFijoD->text(), QStringLiteral("el documento")));
}

QString PanelDocumentos::identificadorTecleado() const
{
    return IdentificadorElemento::identificadorGuardado(TextIdEmpresa->text(), TextFijoD->text());
}

// The focus is in the box while the search speaks, as the search button leaves it.
bool PanelDocumentos::buscarTexto(const QString &texto)
{
    TextIdBusquedaEmpresa->setFocus();
    if (const auto mensaje = prefijoAjeno(texto)) {
        Prompter::info(*mensaje, kInformacion);
        TextIdBusquedaEmpresa->setFocus();
        return true;
    }
    const QString id = IdentificadorElemento::identificadorGuardado(texto, TextFijoD->text());
    if (!buscar_documento(id))
        return false;
    if (seleccionarClave(id))
        mostrarSeleccionada();
    return true;
}

bool PanelDocumentos::buscar_documento(const QString &id)
{
    const DocumentoRecords store(m_folder.workingDatabase());
    const auto enlazado = store.estadocumento_en_tabla_empresadocumento(id);
    if (!enlazado) {
        Prompter::info(kNoEncontrado, kInformacion);
        return false;
    }
    if (!*enlazado) {
        Prompter::info(kNoEncontrado, kInformacion);
        return true;
    }
    const auto empresa = store.empresa_del_documento(id);
    const auto documento = store.cargar_documento(id);
    if (!empresa || !documento) {
        Prompter::info(kNoEncontrado, kInformacion);
        return false;
    }
    // Choosing the owner company rebuilds its grid and shows its selected row, before the boxes
    // take the found document. A link whose company is gone (deleted outside the program) has no
    // company to show the document under: the boxes alone would put it beside another company's
    // grid, where Imprimir, Editar and Eliminar act on that company's row.
    const int index = CmbempresasD->findText(*empresa, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        Prompter::info(kNoEncontrado, kInformacion);
        return false;
    }
    if (index == CmbempresasD->currentIndex())
        CmbempresasD_Click();
    else
        CmbempresasD->setCurrentIndex(index);
    TextIdEmpresa->setText(id);
    m_enlace.mostrar(*documento);
    const QDateTime fecha = documento->fecha;
    TextFechaUltimaRevisionEmpresa->setText(!fecha.isValid() ? QString()
            : fecha.time() == QTime(0, 0) ? QLocale().toString(fecha.date(), QLocale::ShortFormat)
                                          : QLocale().toString(fecha, QLocale::ShortFormat));
    return true;
}

void PanelDocumentos::BtnDoc_Click()
{
    frm_relacion_documentos_existentes picker(
        m_folder.catalogueDatabase(),
        [this] { emit abrirHoja(m_folder.file(QStringLiteral("data/seguridad/Check.txm")), false); },
        window());
    DialogoModal::ejecutar(&picker);
    if (picker.aceptado) {
        // With no name row selected (an empty group) there is nothing to copy.
        if (const auto nombre = picker.documentoElegido())
            ValorControl::poner(TextDocEmpresa, *nombre);
    }
}
