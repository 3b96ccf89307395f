/*
 * Builds every control of the documents tab and lays them out on the given widget in four framed
 * bands (company pair, grid, identifier and search, document fields) above a button row, then
 * chains the Tab order to match. The document fields in the fourth band come from the shared field
 * list through DisposicionFormulario, so their four members are looked up by object name after
 * placing rather than created here. The mode-only buttons and the date widgets are built hidden.
 */
#include "ControlesDocumentos.h"

#include "CamposDocumento.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ControlesRegistro.h"
#include "registers/DisposicionFormulario.h"
#include "registers/IconosPrograma.h"
#include "registers/ValorControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives a widget the object name it is found by and the accessible name read out for it, then
// hands the same pointer back so the call can sit in a member initialiser.
template <class W> W *nombrado(W *w, const char *nombre, const QString &rotulo)
{
    w->setObjectName(QLatin1String(nombre));
    w->setAccessibleName(rotulo);
    return w;
}

// Ties the label to its field, so a shortcut in the label's text would move focus there; made
// without a parent, it is reparented when its layout is installed on a widget.
QLabel *etiqueta(const QString &texto, QWidget *campo)
{
    auto *label = new QLabel(texto);
    label->setBuddy(campo);
    return label;
}

QFrame *marco(const char *nombre) { return ControlesRegistro::marco(QLatin1String(nombre), nullptr); }

// A box that only shows a prefix: never typed into, never a stop of the Tab key.
QLineEdit *prefijo(const char *nombre, const QString &rotulo)
{
    auto *caja = nombrado(new QLineEdit, nombre, rotulo);
    ValorControl::poner(caja, QStringLiteral("do"));
    // Integer division gives 375 / 15 = 25, plus 8: a fixed 33 pixels whatever the window width.
    caja->setFixedWidth(375 / 15 + 8);
    ValorControl::bloquear(caja, true);
    caja->setFocusPolicy(Qt::NoFocus);
    return caja;
}

QPushButton *boton(const QString &texto, const char *nombre)
{
    // The accessible name drops the trailing space some captions carry: "Añadir " is read out as
    // "Añadir".
    return nombrado(new QPushButton(texto), nombre, texto.trimmed());
}

QToolButton *botonDibujo(const QIcon &icono, const QString &ayuda, const char *nombre)
{
    // An icon-only button has no caption, so the help text serves as both its accessible name and
    // its tooltip.
    auto *b = nombrado(new QToolButton, nombre, ayuda);
    b->setIcon(icono);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(ayuda);
    return b;
}

} // namespace

// Members built here follow their declaration order in the struct; the four document fields are
// not in this list and are only assigned once the layout below has made them.
ControlesDocumentos::ControlesDocumentos(QWidget *tab)
    : CmbempresasD(nombrado(new ComboBloqueable, "CmbempresasD", QStringLiteral("Empresa")))
    , CmbcifD(nombrado(new ComboBloqueable, "CmbcifD", QStringLiteral("CIF")))
    , MSFlexGridDOC(nombrado(new FlexGrid, "MSFlexGridDOC", QStringLiteral("Documentos de la empresa")))
    , TextFijoD(prefijo("TextFijoD", QStringLiteral("Prefijo de la identificación")))
    , TextIdEmpresa(nombrado(new QLineEdit, "TextIdEmpresa", QStringLiteral("Identificación")))
    , Text3(prefijo("Text3", QStringLiteral("Prefijo de la búsqueda")))
    , TextIdBusquedaEmpresa(nombrado(new QLineEdit, "TextIdBusquedaEmpresa",
          QStringLiteral("Búsqueda del registro por su identificación")))
    , btnbuscarempresa(boton(QStringLiteral("Buscar"), "btnbuscarempresa"))
    , BtnDoc(botonDibujo(
          IconosPrograma::boton(QStringLiteral("Nuevo")), QStringLiteral("Añadir Documento"), "BtnDoc"))
    , TextFechaUltimaRevisionEmpresa(
          nombrado(new QLineEdit, "TextFechaUltimaRevisionEmpresa", QStringLiteral("Fecha ultima revisión")))
    , DTPickerDocumentoEmpresa(
          nombrado(new QDateEdit, "DTPickerDocumentoEmpresa", QStringLiteral("Fecha ultima revisión")))
    , btnImprimirD(botonDibujo(IconosPrograma::impresora(), QStringLiteral("Imprimir"), "btnImprimirD"))
    , btnanyadirempresa(boton(QStringLiteral("Añadir "), "btnanyadirempresa"))
    , btneditardocumentoempresa(boton(QStringLiteral("Editar "), "btneditardocumentoempresa"))
    , btneliminardocumentoempresa(boton(QStringLiteral("Eliminar "), "btneliminardocumentoempresa"))
    , btnaceptaranyadirempresa(boton(QStringLiteral("Aceptar"), "btnaceptaranyadirempresa"))
    , btnacepediciondocumentoempresa(boton(QStringLiteral("Aceptar"), "btnacepediciondocumentoempresa"))
    , btnSalirD(boton(QStringLiteral("Salir"), "btnSalirD"))
    , btncancelaranyadirempresa(boton(QStringLiteral("Cancelar"), "btncancelaranyadirempresa"))
    , btncancelediciondocumentoempresa(boton(QStringLiteral("Cancelar"), "btncancelediciondocumentoempresa"))
{
    // The CIF follows the company chosen beside it and is never picked itself: locked, and drawn
    // as every locked box is.
    CmbcifD->setEditable(true);
    ValorControl::bloquear(CmbcifD, true);
    // Identifiers typed here are cut at 15 characters.
    TextIdEmpresa->setMaxLength(15);
    // A header naming only Documento until the tab sets the full format when it loads a company's
    // documents.
    MSFlexGridDOC->setFormatString(QStringLiteral("|Documento"));
    MSFlexGridDOC->verticalHeader()->setVisible(false);
    MSFlexGridDOC->horizontalHeader()->setStretchLastSection(true);
    BtnDoc->setEnabled(false);
    // Hidden from the start, so the tab opens showing only the controls of view mode.
    for (QWidget *oculto : std::initializer_list<QWidget *> {TextFechaUltimaRevisionEmpresa,
             DTPickerDocumentoEmpresa, btnaceptaranyadirempresa, btnacepediciondocumentoempresa,
             btncancelaranyadirempresa, btncancelediciondocumentoempresa})
        oculto->setVisible(false);

    auto *frame14 = marco("Frame14");
    auto *empresa = new QHBoxLayout(frame14);
    empresa->addWidget(etiqueta(QStringLiteral("Empresa:"), CmbempresasD));
    // Stretch factors 3 and 2 split spare width three fifths to the company name and two fifths to
    // the CIF.
    empresa->addWidget(CmbempresasD, 3);
    empresa->addSpacing(16);
    empresa->addWidget(etiqueta(QStringLiteral("CIF:"), CmbcifD));
    empresa->addWidget(CmbcifD, 2);

    auto *frame15 = marco("Frame15");
    auto *rejilla = new QVBoxLayout(frame15);
    rejilla->addWidget(MSFlexGridDOC);

    auto *frame16 = marco("Frame16");
    auto *ident = new QHBoxLayout(frame16);
    // No spacing, so the prefix box sits flush against the identifier box and the two read as one
    // value; the explicit spacings set the other gaps.
    ident->setSpacing(0);
    ident->addWidget(etiqueta(QStringLiteral("Identificación:"), TextIdEmpresa));
    ident->addSpacing(8);
    ident->addWidget(TextFijoD);
    ident->addWidget(TextIdEmpresa, 2);
    ident->addSpacing(24);
    ident->addWidget(
        etiqueta(QStringLiteral("Búsqueda del registro por su identificación:"), TextIdBusquedaEmpresa));
    ident->addSpacing(8);
    ident->addWidget(Text3);
    ident->addWidget(TextIdBusquedaEmpresa, 2);
    ident->addSpacing(8);
    ident->addWidget(btnbuscarempresa);

    auto *frame17 = marco("Frame17");
    auto *datos = new QGridLayout(frame17);
    DisposicionFormulario::Ganchos ganchos;
    // Called for each placed field with its widget; only the remarks box is altered, and the cast
    // relies on that field being made as a QPlainTextEdit.
    ganchos.preparar = [](const CampoColocado &c, QWidget *w) {
        if (c.control != QLatin1String("TextObserEmpresa"))
            return;
        auto *observaciones = static_cast<QPlainTextEdit *>(w);
        observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // 1455 / 15 = 97 pixels, a fixed height the layout cannot stretch.
        observaciones->setFixedHeight(1455 / 15);
    };
    // Places the shared fields into frame17's grid from row 0; the returned placement list feeds
    // the Tab order further down.
    const auto campos = DisposicionFormulario::colocar(
        datos, camposDocumento().colocados(), 0, frame17, DisposicionFormulario::Rejilla(), ganchos);
    // findChild searches frame17's descendants by object name and gives nullptr when none matches,
    // so these names must agree with the field list.
    auto campo
        = [frame17](const char *nombre) { return frame17->findChild<QWidget *>(QLatin1String(nombre)); };
    TextDocEmpresa = static_cast<QLineEdit *>(campo("TextDocEmpresa"));
    TextObserEmpresa = static_cast<QPlainTextEdit *>(campo("TextObserEmpresa"));
    TextEstEmpresa = static_cast<QPlainTextEdit *>(campo("TextEstEmpresa"));
    TextSitEmpresa = static_cast<QPlainTextEdit *>(campo("TextSitEmpresa"));
    // The extra widgets go into the same grid the fields fill: BtnDoc at row 0, column 2, the two
    // date widgets on row 4.
    datos->addWidget(BtnDoc, 0, 2);
    datos->addWidget(TextFechaUltimaRevisionEmpresa, 4, 1);
    datos->addWidget(DTPickerDocumentoEmpresa, 4, 2);

    // View mode shows Añadir, Editar, Eliminar and Salir; a mode's Aceptar and Cancelar take the
    // last two places, as hidden buttons leave no gap.
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnImprimirD);
    botones->addStretch(1);
    for (QPushButton *b : {btnanyadirempresa, btneditardocumentoempresa, btneliminardocumentoempresa,
             btnaceptaranyadirempresa, btnacepediciondocumentoempresa, btnSalirD, btncancelaranyadirempresa,
             btncancelediciondocumentoempresa}) {
        // 975 / 15 = 65 pixels, so short captions such as "Salir" keep a common minimum width with
        // the others.
        b->setMinimumWidth(975 / 15);
        botones->addWidget(b);
    }

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(frame14);
    // Only the grid's frame has a stretch factor, so it alone takes any extra height.
    layout->addWidget(frame15, 1);
    layout->addWidget(frame16);
    layout->addWidget(frame17);
    layout->addLayout(botones);

    // The fields are made after the buttons: the Tab key is told the reading order.
    QList<QWidget *> orden {
        CmbempresasD, CmbcifD, MSFlexGridDOC, TextIdEmpresa, TextIdBusquedaEmpresa, btnbuscarempresa};
    // focos gives the focusable widgets of the placed fields in their placement order.
    orden << DisposicionFormulario::focos(campos);
    // The new document's button reads beside the document's name.
    orden.insert(orden.indexOf(TextDocEmpresa) + 1, BtnDoc);
    orden << TextFechaUltimaRevisionEmpresa << DTPickerDocumentoEmpresa << btnImprimirD << btnanyadirempresa
          << btneditardocumentoempresa << btneliminardocumentoempresa << btnaceptaranyadirempresa
          << btnacepediciondocumentoempresa << btnSalirD << btncancelaranyadirempresa
          << btncancelediciondocumentoempresa;
    // setTabOrder links one pair at a time: for A, B, C it sets A before B, then B before C, which
    // yields the whole chain.
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}
