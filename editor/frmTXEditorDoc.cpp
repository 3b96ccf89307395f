#include "frmTXEditorDoc.h"

#include "editor/ServiciosEditor.h"
#include "editor/dialogs/CambiosDocumento.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxButtonBar.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxRuler.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

frmTXEditorDoc::ModalRunner &modalRunner()
{
    static frmTXEditorDoc::ModalRunner runner;
    return runner;
}

} // namespace

frmTXEditorDoc::frmTXEditorDoc(ServiciosEditor &servicios, const OpcionesEditor &opciones, QWidget *parent)
    : QMainWindow(parent)
    , m_servicios(servicios)
    , m_opciones(opciones)
{
    setObjectName(QStringLiteral("frmTXEditorDoc"));
    setWindowTitle(QStringLiteral("Previsualización"));
    resize(11925 / 15, 8505 / 15);

    Tx = new TxControl;
    Tx->setObjectName(QStringLiteral("Tx"));
    // As designed: the page centred in the window, as the "Ver" menu's check mark shows.
    Tx->setViewMode(Tx::ViewCenteredPage);
    Tx->setAccessibleName(QStringLiteral("Documento"));
    TXButtonBar1 = new TxButtonBar;
    TXButtonBar1->setObjectName(QStringLiteral("TXButtonBar1"));
    TXButtonBar1->setAccessibleName(QStringLiteral("Barra de párrafos"));
    TXRuler1 = new TxRuler;
    TXRuler1->setObjectName(QStringLiteral("TXRuler1"));
    TXRuler1->setAccessibleName(QStringLiteral("Regla"));
    TXStatusBar1 = new TxStatusBar;
    TXStatusBar1->setObjectName(QStringLiteral("TXStatusBar1"));
    TXStatusBar1->setAccessibleName(QStringLiteral("Barra de estado"));
    btnPonerEncabezado = new QPushButton(QStringLiteral("Botón trampa 1 (No Tocar)"));
    btnPonerEncabezado->setObjectName(QStringLiteral("btnPonerEncabezado"));
    btnPonerEncabezado->setVisible(false);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TXButtonBar1);
    layout->addWidget(TXRuler1);
    layout->addWidget(Tx, 1);
    layout->addWidget(TXStatusBar1);
    layout->addWidget(btnPonerEncabezado);
    setCentralWidget(central);

    construirToolbar();
    construirMenus();

    connect(btnPonerEncabezado, &QPushButton::clicked, this, &frmTXEditorDoc::btnPonerEncabezado_Click);
    connect(Tx, &TxControl::error, this, &frmTXEditorDoc::Tx_Error);
    // Work the document runs aside of its own accord (its page count) has nobody waiting for it
    // to say that it failed: the window says so.
    connect(
        doc(), &TxDocument::failedAside, this, [](const QString &message) { Prompter::errorBox(message); });
    connect(Tx, &TxControl::headerFooterActivated, this, &frmTXEditorDoc::Tx_HeaderFooterActivated);
    connect(Tx, &TxControl::headerFooterDeactivated, this, &frmTXEditorDoc::Tx_HeaderFooterDeactivated);
    connect(Tx, &TxControl::keyDown, this, &frmTXEditorDoc::Tx_KeyDown);
    connect(Tx, &TxControl::mouseDown, this, &frmTXEditorDoc::Tx_MouseDown);
    connect(Tx, &TxControl::objectDblClick, this, &frmTXEditorDoc::Tx_ObjectDblClick);
    connect(Tx, &TxControl::stateChanged, this, &frmTXEditorDoc::ActualizarBotones);

    Form_Load();
    m_cambios = new CambiosDocumento(*doc(), this);
}

frmTXEditorDoc::~frmTXEditorDoc() = default;

TxDocument *frmTXEditorDoc::doc() const { return Tx->document(); }

void frmTXEditorDoc::setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }

void frmTXEditorDoc::mostrarModal(const OpcionesEditor &opciones)
{
    if (m_cerrado)
        return;
    m_opciones = opciones;
    // What the caller wrote before showing is where the user starts from.
    m_cambios->marcarGuardado();
    mostrarHastaCerrar();
}

void frmTXEditorDoc::mostrarHastaCerrar()
{
    // The window comes up on the first page of what the caller wrote or loaded: the caret is
    // there too, where the screen shows it, not at the end where the writing left it.
    if (doc()->activePart() == TxDocument::Body)
        doc()->setSelStart(0);
    // The keys go to the document when the window comes up; left to Qt they would go to the
    // first box of the window, the font list of the button bar.
    Tx->setFocus();
    if (modalRunner()) {
        show();
        modalRunner()(*this);
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &frmTXEditorDoc::cerrado, &loop, &QEventLoop::quit);
    if (!isVisible())
        showMaximized();
    loop.exec();
}

void frmTXEditorDoc::Form_Load()
{
    TxDocument *d = doc();
    d->setFormatSelection(true);
    d->setAlignment(Tx::AlignLeft);

    Tx->setButtonBarHandle(TXButtonBar1);
    Tx->setStatusBarHandle(TXStatusBar1);
    Tx->setRulerHandle(TXRuler1);

    AjustarTx();
    setWindowState(windowState() | Qt::WindowMaximized);

    const bool apaisada = m_opciones.apaisada;
    m_servicios.setUnidadesMedida(2);
    d->setPageWidth(apaisada ? Tx::A4Long : Tx::A4Short);
    d->setPageHeight(apaisada ? Tx::A4Short : Tx::A4Long);

    m_encabezadoPieActivo = Tx::HfNone;
    btnPonerEncabezado_Click();

    // What the window wrote to start with is not the user's to undo.
    d->clearUndoRedo();
    ActualizarBotones();
}

void frmTXEditorDoc::btnPonerEncabezado_Click() { PonerEncabezado(); }

// The header every report is written below: a one-row table, the text of the left cell free
// for the caller, a page-number field right-aligned in the right cell.
void frmTXEditorDoc::PonerEncabezado()
{
    TxDocument *d = doc();
    if (d->headerFooterKinds() == Tx::HfNone)
        d->setHeaderFooterKinds(Tx::HfAll);
    d->setHeaderFooterMode(Tx::HfModeEdit);
    Tx->activateHeaderFooter(Tx::HfHeader);
    d->selectHeaderFooter(Tx::HfHeader);

    d->setFormatSelection(true);
    d->setFontBold(1);
    d->setFontSize(8);
    const qint32 w = d->pageWidth() - d->pageMarginL() - d->pageMarginR() - 100;
    Tx->setTableGridLines(true);

    const int id = SiguienteIdTabla();
    d->tables().insert(1, 2, -1, id);
    d->tables().setCellAttribute(id, 0, 0, Tx::CellBorderWidth, 10);
    d->tables().setCellAttribute(id, 0, 0, Tx::CellLeftPadding, 0);
    d->tables().setCellAttribute(id, 0, 0, Tx::CellRightPadding, 0);
    d->tables().setCellAttribute(id, 0, 0, Tx::CellTopPadding, 50);
    d->tables().setCellAttribute(id, 0, 0, Tx::CellBottomPadding, 50);
    d->tables().setCellAttribute(id, 0, 1, Tx::CellWidth, 0.85 * w);
    d->tables().setCellAttribute(id, 0, 2, Tx::CellWidth, 0.15 * w);
    d->tables().setCellText(id, 1, 1, QString());
    d->tables().setCellText(id, 1, 2, QString());

    d->setSelStart(d->tables().cellStart(id, 1, 2) - 1);
    d->setSelLength(d->tables().cellLength(id, 1, 2));
    d->fields().insert(QString());
    d->fields().setKind(d->fields().current(), Tx::FieldPageNumber);
    d->setAlignment(Tx::AlignRight);

    d->setSelStart(d->text().size());
    d->setSelLength(0);
    d->setFontSize(10);

    Tx->activateHeaderFooter(Tx::HfBody);
    m_encabezadoPieActivo = Tx::HfNone;
    d->selectHeaderFooter(Tx::HfNone);
    m_botones.value(QStringLiteral("HeaderProperties"))->setEnabled(false);
    m_botones.value(QStringLiteral("SwitchBetweenHeaderAndFooter"))->setEnabled(false);
}

qint16 frmTXEditorDoc::SiguienteIdTabla() { return m_servicios.SiguienteIdTabla(); }

// The layout gives the text control whatever the bars leave, at once, whenever a bar is shown
// or hidden or the window changes size; these only make it happen now.
void frmTXEditorDoc::AjustarTx()
{
    if (QLayout *l = centralWidget()->layout())
        l->activate();
}

void frmTXEditorDoc::ResizeLo()
{
    if (!isMinimized())
        AjustarTx();
}

void frmTXEditorDoc::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    AjustarTx();
}

void frmTXEditorDoc::Tx_Error(int number, bool *cancelDisplay)
{
    m_ultimoError = Tx::Error(number);
    ++m_errores;
    if (cancelDisplay)
        *cancelDisplay = true;
}

void frmTXEditorDoc::Tx_HeaderFooterActivated(int kind)
{
    if (kind == Tx::HfHeader || kind == Tx::HfFooter)
        m_encabezadoPieActivo = Tx::HeaderFooterKind(kind);
    m_botones.value(QStringLiteral("HeaderProperties"))->setEnabled(true);
    m_botones.value(QStringLiteral("SwitchBetweenHeaderAndFooter"))->setEnabled(true);
}

void frmTXEditorDoc::Tx_HeaderFooterDeactivated()
{
    m_botones.value(QStringLiteral("HeaderProperties"))->setEnabled(false);
    m_botones.value(QStringLiteral("SwitchBetweenHeaderAndFooter"))->setEnabled(false);
}
