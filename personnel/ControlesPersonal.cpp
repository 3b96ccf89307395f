/*
 * Builds the workers tab inside the container given to the constructor, top to bottom: company
 * frame, workers grid, DNI search bar, record form and button bar. Each private builder creates
 * its widgets, stores them in the public pointers and returns one widget that the constructor
 * stacks in a vertical layout. The form's fields are placed by DisposicionFormulario from the
 * positions in camposPersona(), with a hook that fills each combo. The Tab chain is linked last,
 * because it reads pointers that only the builders set.
 */
#include "ControlesPersonal.h"

#include "CamposPersona.h"
#include "ListasPersonal.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ControlesRegistro.h"
#include "registers/DisposicionFormulario.h"
#include "registers/ValorControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Picks a combo's value list by its object name. Any name other than the two tested gets the
// facultative-direction list, so a new combo in the field table would get that list as well.
QStringList lista(const QString &nombre)
{
    if (nombre == QLatin1String("CmbOficio"))
        return ListasPersonal::ListaOficios();
    if (nombre == QLatin1String("CmbCualificacion"))
        return ListasPersonal::ListaCualificaciones();
    return ListasPersonal::ListaDireccionFacultativa();
}

QLabel *rotuloDe(const QString &texto, QWidget *campo, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    // The buddy ties the caption to the box it names.
    l->setBuddy(campo);
    // A caption is read whole; the boxes beside or below it give way instead.
    l->setMinimumWidth(l->sizeHint().width() + 6);
    return l;
}

} // namespace

ControlesPersonal::ControlesPersonal(QWidget *contenedor)
{
    auto *vbox = new QVBoxLayout(contenedor);
    vbox->setContentsMargins(6, 6, 6, 6);
    vbox->setSpacing(6);
    vbox->addWidget(empresa(contenedor));
    MSFlexGrid2 = new FlexGrid(contenedor);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("Trabajadores"));
    MSFlexGrid2->setMinimumHeight(110);
    MSFlexGrid2->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Only the grid has a stretch factor, so all spare height goes to it; the other rows keep
    // their natural height.
    vbox->addWidget(MSFlexGrid2, 1);
    vbox->addWidget(busqueda(contenedor));
    vbox->addWidget(ficha(contenedor));
    vbox->addWidget(botones(contenedor));

    // The chain runs company, grid, search, fields in reading order, then the buttons. Cmbcif
    // stays in the list but is skipped, since it takes no focus.
    QList<QWidget *> orden {Cmbempresas, Cmbcif, MSFlexGrid2, TextDniBusqueda, btnbuscarP};
    orden << campos << btnimprimirP << btnanyadirP << btneditarP << btneliminarP << btnsalirP;
    // Each pass links one widget to the next, so n widgets give n-1 links. If campos is empty,
    // btnbuscarP simply leads to btnimprimirP.
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

QWidget *ControlesPersonal::empresa(QWidget *contenedor)
{
    auto *marco = new QGroupBox(contenedor);
    marco->setObjectName(QStringLiteral("FrameEmpresaP"));
    Cmbempresas = new ComboBloqueable(marco);
    Cmbempresas->setObjectName(QStringLiteral("Cmbempresas"));
    Cmbempresas->setAccessibleName(QStringLiteral("Empresa"));
    Cmbcif = new ComboBloqueable(marco);
    Cmbcif->setObjectName(QStringLiteral("Cmbcif"));
    Cmbcif->setAccessibleName(QStringLiteral("CIF"));
    // The CIF follows the company chosen; it is shown, never typed or picked: a CIF picked here
    // would send a new worker to another company than the one named.
    Cmbcif->setEditable(true);
    ValorControl::bloquear(Cmbcif, true);
    // With no focus, neither Tab nor a click can stop on the CIF.
    Cmbcif->setFocusPolicy(Qt::NoFocus);
    auto *fila = new QHBoxLayout(marco);
    fila->setContentsMargins(8, 5, 8, 5);
    fila->addWidget(rotuloDe(QStringLiteral("Empresa:"), Cmbempresas, marco));
    // Stretch 3 against the CIF's 1: of 400 spare pixels the company name gets 300 and the CIF
    // 100.
    fila->addWidget(Cmbempresas, 3);
    fila->addSpacing(16);
    fila->addWidget(rotuloDe(QStringLiteral("CIF:"), Cmbcif, marco));
    fila->addWidget(Cmbcif, 1);
    return marco;
}

QWidget *ControlesPersonal::busqueda(QWidget *contenedor)
{
    auto *barra = new QWidget(contenedor);
    TextDniBusqueda = new QLineEdit(barra);
    TextDniBusqueda->setObjectName(QStringLiteral("TextDniBusqueda"));
    TextDniBusqueda->setMaxLength(50);
    TextDniBusqueda->setAccessibleName(QStringLiteral("Búsqueda por DNI"));
    btnbuscarP = new QPushButton(QStringLiteral("Buscar"), barra);
    btnbuscarP->setObjectName(QStringLiteral("btnbuscarP"));
    btnbuscarP->setAutoDefault(false);
    auto *fila = new QHBoxLayout(barra);
    fila->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the caption, box and button to the right edge.
    fila->addStretch(1);
    fila->addWidget(rotuloDe(QStringLiteral("Búsqueda por DNI:"), TextDniBusqueda, barra));
    fila->addWidget(TextDniBusqueda);
    fila->addWidget(btnbuscarP);
    return barra;
}

QWidget *ControlesPersonal::ficha(QWidget *contenedor)
{
    auto *marco = new QGroupBox(contenedor);
    marco->setObjectName(QStringLiteral("FrameFichaP"));
    DisposicionFormulario::Rejilla rejilla;
    rejilla.margenes = QMargins(8, 4, 8, 6);
    rejilla.horizontal = 12;
    rejilla.vertical = 4;
    rejilla.estiramientos = {{0, 1}, {1, 1}, {2, 1}};
    rejilla.holguraRotulo = 6;
    rejilla.margenVarias = 12;
    DisposicionFormulario::Ganchos ganchos;
    // Runs for each placed control; only combos are filled. Index -1 leaves every list showing no
    // choice until a record sets one.
    ganchos.preparar = [](const CampoColocado &c, QWidget *w) {
        auto *lista = qobject_cast<QComboBox *>(w);
        if (!lista)
            return;
        lista->addItems(::lista(c.control));
        lista->setMaxVisibleItems(15);
        // The longest trade would otherwise set the width of a whole column of the form.
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(8);
        lista->setCurrentIndex(-1);
    };
    campos = DisposicionFormulario::focos(DisposicionFormulario::colocar(
        new QGridLayout(marco), camposPersona().colocados(), 0, marco, rejilla, ganchos));
    // Found by object name among the frame's children; stays null if the field table places no
    // control named TextDni.
    TextDni = marco->findChild<QLineEdit *>(QStringLiteral("TextDni"));
    return marco;
}

QWidget *ControlesPersonal::botones(QWidget *contenedor)
{
    // Añadir and Editar hide while a worker is entered; the others keep their place.
    const auto b = ControlesRegistro::botonera(contenedor, QStringLiteral("btnimprimirP"),
        QStringLiteral("btnanyadirP"), QStringLiteral("btneditarP"), QStringLiteral("btneliminarP"),
        QStringLiteral("btnsalirP"));
    // Assigning one tuple of references to another copies each of the bar's pointers into its
    // member, in the order listed.
    std::tie(btnimprimirP, btnanyadirP, btneditarP, btneliminarP, btnsalirP)
        = std::tie(b.imprimir, b.anyadir, b.editar, b.eliminar, b.salir);
    return b.barra;
}
