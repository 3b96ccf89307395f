/*
 * Drives the documents tab: it keeps the company and CIF boxes paired, rebuilds the grid from
 * DocumentoRecords for the shown CIF, copies the selected row into the boxes, and runs the search,
 * print and catalogue-picker actions. Each store call makes a fresh DocumentoRecords on the
 * working database. Changing company drives the grid through CmbempresasD_Click, and the grid row
 * drives the boxes through MSFlexGridDOC_RowColChange. Messages go through Prompter; printing and
 * opening a sheet are emitted as signals.
 */
#include "DocumentosTab.h"

#include "DocumentoRecords.h"
#include "frm_relacion_documentos_existentes.h"
#include "platform/DialogoModal.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "registers/IdentificadorElemento.h"
#include "registers/ParEmpresas.h"
#include "registers/ValorControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace {

const QString kInformacion = QStringLiteral("Información");
const QString kNoEncontrado = QStringLiteral("Elemento no encontrado");

// Twips to the nearest whole twip, a half going to the even neighbour.
int ancho(double twips) { return int(std::nearbyint(twips)); }

} // namespace

// Pestanya is built first and ControlesDocumentos then places its controls on this same widget;
// m_par comes after both, so the two combo boxes exist when it takes them.
DocumentosTab::DocumentosTab(const ProgramFolder &folder, QWidget *parent)
    : Pestanya(parent)
    , ControlesDocumentos(this)
    , m_folder(folder)
    , m_par(new ParEmpresas(CmbempresasD, CmbcifD, ParEmpresas::SinHueco, this))
{
    setObjectName(QStringLiteral("Frame33"));
    // Opens with the document boxes locked.
    bloquearCampos(true);

    // After the pair's own handler, so the CIF has followed the name when the grid is rebuilt.
    connect(CmbempresasD, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Index -1 arrives when the combo is left with no selection and leaves the grid alone.
        if (index >= 0)
            CmbempresasD_Click();
    });
    connect(MSFlexGridDOC, &FlexGrid::RowColChange, this, &DocumentosTab::MSFlexGridDOC_RowColChange);
    connect(TextIdBusquedaEmpresa, &QLineEdit::returnPressed, this, [this] {
        // Enter searches only while the box is editable.
        if (!TextIdBusquedaEmpresa->isReadOnly())
            buscarIntro();
    });
    connect(btnbuscarempresa, &QPushButton::clicked, this, &DocumentosTab::btnbuscarempresa_Click);
    connect(btnImprimirD, &QToolButton::clicked, this, &DocumentosTab::btnImprimirD_Click);
    connect(BtnDoc, &QToolButton::clicked, this, &DocumentosTab::BtnDoc_Click);
    connect(btnanyadirempresa, &QPushButton::clicked, this, &DocumentosTab::btnanyadirempresa_Click);
    connect(btneditardocumentoempresa, &QPushButton::clicked, this,
        &DocumentosTab::btneditardocumentoempresa_Click);
    connect(btneliminardocumentoempresa, &QPushButton::clicked, this,
        &DocumentosTab::btneliminardocumentoempresa_Click);
    connect(btnaceptaranyadirempresa, &QPushButton::clicked, this,
        &DocumentosTab::btnaceptaranyadirempresa_Click);
    connect(btnacepediciondocumentoempresa, &QPushButton::clicked, this,
        &DocumentosTab::btnacepediciondocumentoempresa_Click);
    connect(btncancelaranyadirempresa, &QPushButton::clicked, this, &DocumentosTab::salir_modo);
    connect(btncancelediciondocumentoempresa, &QPushButton::clicked, this, &DocumentosTab::salir_modo);
    connect(btnSalirD, &QPushButton::clicked, this, &DocumentosTab::salir);
}

void DocumentosTab::activar()
{
    cargar_combos_empresas_documentos();
    seleccionarPrimera();
    emit estado(QStringLiteral("Control documental de empresas"));
}

void DocumentosTab::recargar()
{
    // A pending add or edit is dropped before the combos refill.
    if (m_modo != Vista)
        salir_modo();
    cargar_combos_empresas_documentos();
    // The grid and the boxes showed the previous project's documents: an edit or a delete must
    // never reach them in the new one.
    MSFlexGridDOC->setRows(1);
    MSFlexGridDOC_RowColChange();
}

void DocumentosTab::cargar_combos_empresas_documentos() { m_par->cargar(m_folder.workingDatabase()); }

void DocumentosTab::seleccionarPrimera() { m_par->seleccionarPrimera(); }

QString DocumentosTab::prefijoPropio() const { return TextFijoD->text(); }

QString DocumentosTab::cifMostrado() const { return CmbcifD->currentText(); }

void DocumentosTab::CmbempresasD_Click()
{
    const int index = CmbempresasD->currentIndex();
    // The CIF list runs parallel to the company list, the same index naming the same company; the
    // bound keeps a shorter CIF list from taking an index it lacks.
    if (index >= 0 && index < CmbcifD->count())
        CmbcifD->setCurrentIndex(index);
    actualiza_grid_documentos_empresa(cifMostrado());
    MSFlexGridDOC_RowColChange();
}

void DocumentosTab::actualiza_grid_documentos_empresa(const QString &cif)
{
    // An empty CIF leaves the grid as it was.
    if (cif.isEmpty())
        return;
    // The old row is read before Clear so it can be restored below.
    const int anterior = MSFlexGridDOC->Row();
    MSFlexGridDOC->Clear();
    MSFlexGridDOC->setFormatString(QStringLiteral("|Identificación|Documento|Observaciones"));
    // Pixels times 15 give twips; a hidden grid has no real width, so 12015 twips is used. With
    // 12015, column 0 gets 600.75, rounded to 601, and each data column 3827.979, rounded to 3828.
    const double w = MSFlexGridDOC->isVisible() ? MSFlexGridDOC->width() * 15.0 : 12015.0;
    MSFlexGridDOC->setColWidth(0, ancho(w * 0.05));
    for (int col = 1; col <= 3; ++col)
        MSFlexGridDOC->setColWidth(col, ancho(w * 0.3186));
    MSFlexGridDOC->setRows(1);
    // A grid that cannot be read shows its header only, and says why: it is no company without
    // documents.
    auto filas = DocumentoRecords(m_folder.workingDatabase()).documentos_empresa(cif);
    if (!filas) {
        Prompter::errorBox(
            QStringLiteral("No se han podido leer los documentos de la empresa: %1").arg(filas.error()));
        return;
    }
    MSFlexGridDOC->setDataRows(std::move(*filas));
    // The row position stays where it was, within the new rows, as the grid control keeps it.
    const QSignalBlocker sinAviso(MSFlexGridDOC);
    if (MSFlexGridDOC->Rows() > 1)
        MSFlexGridDOC->setRow(qBound(1, anterior, MSFlexGridDOC->Rows() - 1));
}

void DocumentosTab::MSFlexGridDOC_RowColChange()
{
    const int r = MSFlexGridDOC->Row();
    if (r != 0) {
        // Columns 1 to 3 hold identifier, name and remarks; the identifier is shown in its display
        // form.
        ValorControl::poner(
            TextIdEmpresa, IdentificadorElemento::identificadorMostrado(MSFlexGridDOC->TextMatrix(r, 1)));
        ValorControl::poner(TextDocEmpresa, MSFlexGridDOC->TextMatrix(r, 2));
        TextObserEmpresa->setPlainText(MSFlexGridDOC->TextMatrix(r, 3));
        return;
    }
    // Row 0 is the header, meaning no document: every box, the hidden ones included, is emptied.
    for (QWidget *caja : std::initializer_list<QWidget *> {TextIdEmpresa, TextDocEmpresa, TextEstEmpresa,
             TextSitEmpresa, TextFechaUltimaRevisionEmpresa, TextObserEmpresa})
        ValorControl::vaciar(caja);
}

bool DocumentosTab::rechazarPrefijoAjeno(const QString &texto, QWidget *foco)
{
    // rechazo answers a message for text it refuses against the prefijosAjenos list and nothing
    // otherwise; only a message stops the search.
    const auto mensaje = IdentificadorElemento::rechazo(
        texto, IdentificadorElemento::prefijosAjenos(prefijoPropio(), QStringLiteral("el documento")));
    if (!mensaje)
        return false;
    avisar(*mensaje, foco);
    return true;
}

void DocumentosTab::avisar(const QString &texto, QWidget *foco)
{
    Prompter::info(texto, kInformacion);
    // Focus goes back to the box the message is about, so the user can correct it there.
    foco->setFocus();
}

void DocumentosTab::buscarIntro()
{
    const QString texto = TextIdBusquedaEmpresa->text();
    // A refused text is cleared at once, unlike a failed lookup below.
    if (rechazarPrefijoAjeno(texto, TextIdBusquedaEmpresa)) {
        TextIdBusquedaEmpresa->clear();
        return;
    }
    // The typed text becomes the stored identifier, using this tab's own prefix.
    const QString id = IdentificadorElemento::identificadorGuardado(texto, prefijoPropio());
    if (!buscar_documento(id))
        return; // a failed lookup keeps the typed text, for the user to correct
    seleccionar_documento_en_grid(id);
    TextIdBusquedaEmpresa->clear();
    TextIdBusquedaEmpresa->setFocus();
}

bool DocumentosTab::buscar_documento(const QString &id)
{
    const DocumentoRecords store(m_folder.workingDatabase());
    const auto enlazado = store.estadocumento_en_tabla_empresadocumento(id);
    if (!enlazado) {
        Prompter::info(kNoEncontrado, kInformacion);
        return false;
    }
    // No link names the identifier: reported, but true, so the caller clears the search box.
    if (!*enlazado) {
        Prompter::info(kNoEncontrado, kInformacion);
        return true;
    }
    const auto empresa = store.empresa_del_documento(id);
    const auto documento = store.cargar_documento(id);
    // A read error on either lookup keeps the typed text, as a failed link check does.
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
    // setCurrentIndex to the index already shown emits no change, so the click is run directly to
    // rebuild the grid.
    if (index == CmbempresasD->currentIndex())
        CmbempresasD_Click();
    else
        CmbempresasD->setCurrentIndex(index);
    // Set after the grid rebuild, whose row change would otherwise overwrite them with the
    // selected row.
    TextIdEmpresa->setText(id);
    TextDocEmpresa->setText(documento->nombre);
    TextEstEmpresa->setPlainText(documento->estado);
    TextSitEmpresa->setPlainText(documento->situacion);
    TextObserEmpresa->setPlainText(documento->observaciones);
    const QDateTime fecha = documento->fecha;
    // A revision at exactly 00:00 shows the day only; any other time shows date and time, both in
    // the locale's short format.
    TextFechaUltimaRevisionEmpresa->setText(!fecha.isValid() ? QString()
            : fecha.time() == QTime(0, 0) ? QLocale().toString(fecha.date(), QLocale::ShortFormat)
                                          : QLocale().toString(fecha, QLocale::ShortFormat));
    return true;
}

void DocumentosTab::seleccionar_documento_en_grid(const QString &id)
{
    for (int r = 1; r < MSFlexGridDOC->Rows(); ++r) {
        // An exact, case-sensitive match on the stored identifier; no match leaves the grid row
        // and the boxes as the search set them.
        if (MSFlexGridDOC->TextMatrix(r, 1) == id) {
            MSFlexGridDOC->setRow(r);
            MSFlexGridDOC_RowColChange();
            return;
        }
    }
}

void DocumentosTab::btnbuscarempresa_Click()
{
    // The boxes are locked again before a search fills them.
    bloquearCampos(true);
    TextIdBusquedaEmpresa->setFocus();
    buscarIntro();
}

void DocumentosTab::btnImprimirD_Click()
{
    const int r = MSFlexGridDOC->Row();
    // Row 0 is the header, so nothing is selected.
    if (r == 0) {
        Prompter::info(QStringLiteral("Debe de introducir un elemento"));
        return;
    }
    // Column 1 holds the row's stored identifier.
    emit imprimir(MSFlexGridDOC->TextMatrix(r, 1));
}

void DocumentosTab::BtnDoc_Click()
{
    // The picker reads the catalogue database; its callback lets it ask this tab to open the check
    // sheet, and window() parents it to the top-level window.
    frm_relacion_documentos_existentes picker(
        m_folder.catalogueDatabase(),
        [this] { emit abrirHoja(m_folder.file(QStringLiteral("data/seguridad/Check.txm")), false); },
        window());
    DialogoModal::ejecutar(&picker);
    // Nothing is copied when the picker was closed without accepting.
    if (picker.aceptado) {
        // With no name row selected (an empty group) there is nothing to copy.
        if (const auto nombre = picker.documentoElegido())
            ValorControl::poner(TextDocEmpresa, *nombre);
    }
}

void DocumentosTab::bloquearCampos(bool bloqueado)
{
    // Only these document boxes change; the search box and the combos keep their state.
    for (QWidget *caja : std::initializer_list<QWidget *> {
             TextIdEmpresa, TextDocEmpresa, TextEstEmpresa, TextSitEmpresa, TextObserEmpresa})
        ValorControl::bloquear(caja, bloqueado);
}
