#include "ControlesPersonal.h"

#include "ListasPersonal.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/ControlesRegistro.h"
#include "registers/ValorControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

enum Tipo { Linea, Varias, Lista, Casilla };

// One record field: its control's name, its caption, its kind, its character limit (0: none),
// and its place: row, column (0 to 2) and how many columns it spans.
struct DefCampo
{
    const char *nombre;
    const char *rotulo;
    Tipo tipo;
    int limite;
    int fila;
    int columna;
    int columnas;
};

// The form's reading order, row by row.
const DefCampo kCampos[] = {
    {"TextDni", "DNI:", Linea, 50, 0, 0, 1},
    {"TextNombreP", "Nombre:", Linea, 255, 0, 1, 1},
    {"TextApellido1", "Apellido 1º:", Linea, 255, 0, 2, 1},
    {"TextApellido2", "Apellido 2º:", Linea, 255, 1, 0, 1},
    {"TextTelefonoP", "Teléfono:", Linea, 50, 1, 1, 1},
    {"TextNSSP", "Afiliación S.S:", Linea, 50, 1, 2, 1},
    {"CmbOficio", "Oficio / Profesión:", Lista, 0, 2, 0, 1},
    {"CmbCualificacion", "Cualificación profesional:", Lista, 0, 2, 1, 1},
    {"CmbDireccion", "Dirección facultativa:", Lista, 0, 2, 2, 1},
    {"CheckRevision", "Revisión médica:", Casilla, 0, 3, 0, 1},
    {"CheckEntrega", "Entrega epis:", Casilla, 0, 3, 1, 1},
    {"CheckRecurso", "Recurso preventivo:", Casilla, 0, 3, 2, 1},
    {"TextEmail", "Email:", Linea, 0, 4, 0, 1},
    {"TextObservaciones", "Observaciones:", Linea, 0, 4, 1, 2},
    {"TextFormacion", "Formación preventiva:", Varias, 0, 5, 0, 1},
    {"TextCapacidades", "Capacidades profesionales:", Varias, 0, 5, 1, 1},
    {"TextCargo", "Cargo:", Varias, 0, 5, 2, 1},
    {"TextAptitud", "Aptitud:", Varias, 0, 6, 0, 1},
    {"TextCarnets", "Carnets profesionales:", Varias, 0, 6, 1, 1},
    {"TextAutorizaciones", "Autorizaciones:", Varias, 0, 6, 2, 1},
};

QStringList lista(const char *nombre)
{
    const QLatin1String n(nombre);
    if (n == QLatin1String("CmbOficio"))
        return ListasPersonal::ListaOficios();
    if (n == QLatin1String("CmbCualificacion"))
        return ListasPersonal::ListaCualificaciones();
    return ListasPersonal::ListaDireccionFacultativa();
}

QWidget *crearCampo(const DefCampo &d, QWidget *padre)
{
    const QString rotulo = QString::fromUtf8(d.rotulo);
    QWidget *w = nullptr;
    switch (d.tipo) {
    case Linea: {
        auto *e = new QLineEdit(padre);
        if (d.limite > 0)
            e->setMaxLength(d.limite);
        w = e;
        break;
    }
    case Varias: {
        auto *e = new QPlainTextEdit(padre);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setTabChangesFocus(true);
        e->setFixedHeight(QFontMetrics(padre->font()).lineSpacing() * 3 + 12);
        w = e;
        break;
    }
    case Lista: {
        auto *c = new ComboBloqueable(padre);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(lista(d.nombre));
        c->setMaxVisibleItems(15);
        // The longest trade would otherwise set the width of a whole column of the form.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        c->setCurrentIndex(-1);
        w = c;
        break;
    }
    case Casilla:
        w = new QCheckBox(rotulo.chopped(1), padre);
        w->setMinimumWidth(w->sizeHint().width());
        break;
    }
    w->setObjectName(QLatin1String(d.nombre));
    w->setAccessibleName(rotulo.chopped(1));
    return w;
}

QLabel *rotuloDe(const QString &texto, QWidget *campo, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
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
    vbox->addWidget(MSFlexGrid2, 1);
    vbox->addWidget(busqueda(contenedor));
    vbox->addWidget(ficha(contenedor));
    vbox->addWidget(botones(contenedor));

    QList<QWidget *> orden {Cmbempresas, Cmbcif, MSFlexGrid2, TextDniBusqueda, btnbuscarP};
    orden << campos << btnimprimirP << btnanyadirP << btneditarP << btneliminarP << btnsalirP;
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
    Cmbcif->setFocusPolicy(Qt::NoFocus);
    auto *fila = new QHBoxLayout(marco);
    fila->setContentsMargins(8, 5, 8, 5);
    fila->addWidget(rotuloDe(QStringLiteral("Empresa:"), Cmbempresas, marco));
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
    fila->addStretch(1);
    fila->addWidget(rotuloDe(QStringLiteral("Búsqueda por DNI:"), TextDniBusqueda, barra));
    fila->addWidget(TextDniBusqueda);
    fila->addWidget(btnbuscarP);
    return barra;
}

QWidget *ControlesPersonal::ficha(QWidget *contenedor)
{
    // Three columns of equal width, each caption above its box: captions and the names of trades,
    // qualifications and addresses are long, and side by side they would leave the boxes too
    // narrow to read.
    auto *marco = new QGroupBox(contenedor);
    marco->setObjectName(QStringLiteral("FrameFichaP"));
    auto *grid = new QGridLayout(marco);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    for (int columna = 0; columna < 3; ++columna)
        grid->setColumnStretch(columna, 1);
    for (const DefCampo &d : kCampos) {
        QWidget *w = crearCampo(d, marco);
        campos.append(w);
        if (d.tipo == Casilla) {
            grid->addWidget(w, d.fila, d.columna, Qt::AlignLeft);
            continue;
        }
        auto *celda = new QVBoxLayout;
        celda->setSpacing(1);
        celda->addWidget(rotuloDe(QString::fromUtf8(d.rotulo), w, marco));
        celda->addWidget(w);
        grid->addLayout(celda, d.fila, d.columna, 1, d.columnas);
    }
    TextDni = marco->findChild<QLineEdit *>(QStringLiteral("TextDni"));
    return marco;
}

QWidget *ControlesPersonal::botones(QWidget *contenedor)
{
    // Añadir and Editar hide while a worker is entered; the others keep their place.
    const auto b = ControlesRegistro::botonera(contenedor, QStringLiteral("btnimprimirP"),
        QStringLiteral("btnanyadirP"), QStringLiteral("btneditarP"), QStringLiteral("btneliminarP"),
        QStringLiteral("btnsalirP"));
    std::tie(btnimprimirP, btnanyadirP, btneditarP, btneliminarP, btnsalirP)
        = std::tie(b.imprimir, b.anyadir, b.editar, b.eliminar, b.salir);
    return b.barra;
}
