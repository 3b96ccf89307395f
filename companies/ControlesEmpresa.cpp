/*
 * Lays out the company register inside its container as a vertical stack: the grid frame, the CIF
 * and search strip, the record frame and the button bar. The record frame puts the key boxes on
 * row 0 when the variant has a key, and the table-driven fields from `camposEmpresa` come from
 * `DisposicionFormulario::colocar`. The count boxes and the expulsions button go on row 6 when the
 * variant has counts. The builder creates the table-driven fields itself, so their member pointers
 * are found afterwards by object name, and the names in the field table must match the ones looked
 * up here. The tab order is set last, once every pointer is filled.
 */
#include "ControlesEmpresa.h"

#include "CamposEmpresa.h"
#include "ListasEmpresa.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "registers/DisposicionFormulario.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ControlesRegistro::caja;
using ControlesRegistro::marco;

namespace {

// Takes the object name first, as the calls in this file list it, and passes the arguments on in
// the shared helper's order.
QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *campo, QWidget *padre)
{
    return ControlesRegistro::etiqueta(texto, campo, padre, nombre);
}

} // namespace

ControlesEmpresa::ControlesEmpresa(QWidget *contenedor, const VarianteEmpresas &variante)
{
    const QFontMetrics fm(contenedor->font());
    // One label column for the CIF strip and the record block, so their boxes line up.
    const int anchoEtiquetas = fm.horizontalAdvance(QStringLiteral("Código Postal:")) + 12;

    auto *vbox = new QVBoxLayout(contenedor);
    vbox->setContentsMargins(6, 6, 6, 6);
    vbox->setSpacing(6);
    // Stretch 1 gives the grid all the extra height; the strip, the record frame and the buttons
    // keep their natural height.
    vbox->addWidget(construyeRejilla(contenedor), 1);
    vbox->addWidget(construyeBusqueda(contenedor, anchoEtiquetas));
    vbox->addWidget(construyeFicha(contenedor, variante, anchoEtiquetas));
    // The button bar has to exist before `ordenTabulacion`, which appends its buttons to the tab
    // order.
    botones
        = ControlesRegistro::botonera(contenedor, QStringLiteral("btnimprimir"), QStringLiteral("btnanyadir"),
            QStringLiteral("btneditar"), QStringLiteral("btneliminar"), QStringLiteral("btnsalir"));
    vbox->addWidget(botones.barra);
    // Must come after the three frames are built, since it reads the pointers they fill.
    ordenTabulacion(variante);
}

QFrame *ControlesEmpresa::construyeRejilla(QWidget *contenedor)
{
    Frame1 = marco(QStringLiteral("Frame1"), contenedor);
    MSFlexGrid1 = new FlexGrid(Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Empresas"));
    MSFlexGrid1->setMinimumHeight(96);
    MSFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto *box = new QVBoxLayout(Frame1);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(MSFlexGrid1);
    return Frame1;
}

QFrame *ControlesEmpresa::construyeBusqueda(QWidget *contenedor, int anchoEtiquetas)
{
    Frame2 = marco(QStringLiteral("Frame2"), contenedor);
    TextCif = caja(QStringLiteral("TextCif"), 50, Frame2);
    TextCifBusqueda = caja(QStringLiteral("TextCifBusqueda"), 50, Frame2);
    btnbuscar = new QPushButton(QStringLiteral("Buscar"), Frame2);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setAutoDefault(false);

    QLabel *label1 = etiqueta(QStringLiteral("Label1"), QStringLiteral("CIF/NIF:"), TextCif, Frame2);
    // Only this label is fixed; the search caption takes its natural width.
    label1->setFixedWidth(anchoEtiquetas);
    QLabel *label12 = etiqueta(
        QStringLiteral("Label12"), QStringLiteral("Búsqueda por CIF/NIF:"), TextCifBusqueda, Frame2);

    auto *row = new QHBoxLayout(Frame2);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(6);
    row->addWidget(label1);
    row->addWidget(TextCif, 3);
    // The spacing and the stretch push the search caption, its box and the button to the
    // right-hand side of the strip.
    row->addSpacing(24);
    row->addStretch(1);
    row->addWidget(label12);
    row->addWidget(TextCifBusqueda, 3);
    row->addWidget(btnbuscar);
    return Frame2;
}

QFrame *ControlesEmpresa::construyeFicha(
    QWidget *contenedor, const VarianteEmpresas &variante, int anchoEtiquetas)
{
    Frame3 = marco(QStringLiteral("Frame3"), contenedor);
    auto *grid = new QGridLayout(Frame3);
    // Without a key the three boxes stay null, and `clave()` relies on that.
    if (variante.conClave) {
        TextB1Clave = caja(QStringLiteral("TextB1Clave"), 2, Frame3);
        TextB2Clave = caja(QStringLiteral("TextB2Clave"), 2, Frame3);
        TextB3Clave = caja(QStringLiteral("TextB3Clave"), 7, Frame3);
        const QFontMetrics fm(Frame3->font());
        const int digito = fm.horizontalAdvance(QStringLiteral("0"));
        // Two digit widths plus padding; for example, a 7 px digit gives 32 px. The third box is
        // sized for seven wide "M" characters plus 12 px.
        TextB1Clave->setFixedWidth(digito * 2 + 18);
        TextB2Clave->setFixedWidth(digito * 2 + 18);
        TextB3Clave->setFixedWidth(fm.horizontalAdvance(QStringLiteral("MMMMMMM")) + 12);
        const QString rotulo = QStringLiteral("Clave individualizada de identificación registral");
        TextB1Clave->setAccessibleName(rotulo + QStringLiteral(" (caracteres 1 y 2)"));
        TextB2Clave->setAccessibleName(rotulo + QStringLiteral(" (caracteres 3 y 4)"));
        TextB3Clave->setAccessibleName(rotulo + QStringLiteral(" (caracteres 5 a 11)"));
        auto *clave = new QHBoxLayout;
        clave->setSpacing(4);
        clave->addWidget(etiqueta(QStringLiteral("Label72"), rotulo + QLatin1Char(':'), TextB1Clave, Frame3));
        clave->addSpacing(6);
        clave->addWidget(TextB1Clave);
        clave->addWidget(etiqueta(QStringLiteral("Label73"), QStringLiteral("-"), nullptr, Frame3));
        clave->addWidget(TextB2Clave);
        clave->addWidget(etiqueta(QStringLiteral("Label74"), QStringLiteral("-"), nullptr, Frame3));
        clave->addWidget(TextB3Clave);
        clave->addStretch(1);
        // Three boxes and two dashes: a row no single field owns.
        grid->addLayout(clave, 0, 0, 1, 6);
    }

    DisposicionFormulario::Rejilla rejilla;
    rejilla.margenes = QMargins(8, 6, 8, 6);
    rejilla.horizontal = 6;
    rejilla.vertical = 5;
    // Column 0 holds the captions and gets the shared label width; the field columns 1, 3 and 5
    // take extra width in the ratio 2:3:3.
    rejilla.anchosMinimos = {{0, anchoEtiquetas}};
    rejilla.estiramientos = {{1, 2}, {3, 3}, {5, 3}};
    rejilla.margenVarias = 14;
    rejilla.sangriaRotuloVarias = 4;
    DisposicionFormulario::Ganchos ganchos;
    // Fills the two lists by control name as the builder creates them: the provinces from
    // `ListasEmpresa` and the modalities from the variant. The `static_cast` relies on the table
    // placing both as lists.
    ganchos.preparar = [&variante](const CampoColocado &c, QWidget *w) {
        if (c.control == QLatin1String("TextPoblacion")) {
            auto *provincias = static_cast<QComboBox *>(w);
            provincias->addItems(ListasEmpresa::ListaProvincias());
            provincias->setMaxVisibleItems(15);
        } else if (c.control == QLatin1String("CmbModalidad")) {
            static_cast<QComboBox *>(w)->addItems(variante.modalidades);
        }
    };
    // The builder returns what it placed, and `focos` turns that into the widgets in reading
    // order; they are kept for the tab order.
    m_ficha = DisposicionFormulario::focos(
        DisposicionFormulario::colocar(grid, camposEmpresa().colocados(), 0, Frame3, rejilla, ganchos));
    // A name missing from the field table, or a widget of another type, leaves the pointer null.
    TextNombre = Frame3->findChild<QLineEdit *>(QStringLiteral("TextNombre"));
    TextNSS = Frame3->findChild<QLineEdit *>(QStringLiteral("TextNSS"));
    TextDireccion = Frame3->findChild<QLineEdit *>(QStringLiteral("TextDireccion"));
    TextCodigo = Frame3->findChild<QLineEdit *>(QStringLiteral("TextCodigo"));
    TextMunicipio = Frame3->findChild<QLineEdit *>(QStringLiteral("TextMunicipio"));
    TextPoblacion = Frame3->findChild<ComboBloqueable *>(QStringLiteral("TextPoblacion"));
    TextTelefono = Frame3->findChild<QLineEdit *>(QStringLiteral("TextTelefono"));
    CmbModalidad = Frame3->findChild<ComboBloqueable *>(QStringLiteral("CmbModalidad"));
    TextActividad = Frame3->findChild<QPlainTextEdit *>(QStringLiteral("TextActividad"));

    // The counts row goes on row 6, below the table's rows 1 to 5.
    if (variante.conContadores) {
        TextRecursos = caja(QStringLiteral("TextRecursos"), 0, Frame3);
        TextTrabajadores = caja(QStringLiteral("TextTrabajadores"), 0, Frame3);
        TextRecursos->setAlignment(Qt::AlignRight);
        TextTrabajadores->setAlignment(Qt::AlignRight);
        TextRecursos->setFixedWidth(56);
        TextTrabajadores->setFixedWidth(56);
        btnAccesos = new QPushButton(QStringLiteral("Expulsiones de Obra"), Frame3);
        btnAccesos->setObjectName(QStringLiteral("btnAccesos"));
        btnAccesos->setAutoDefault(false);
        btnAccesos->setStyleSheet(QStringLiteral("QPushButton { background-color: #ffff00; color: black; "
                                                 "border: 1px solid #8a8a00; padding: 3px 10px; }"));
        auto *cuentas = new QHBoxLayout;
        cuentas->setSpacing(6);
        cuentas->addWidget(etiqueta(
            QStringLiteral("Label11"), QStringLiteral("Nº Recursos Preventivos:"), TextRecursos, Frame3));
        cuentas->addWidget(TextRecursos);
        cuentas->addSpacing(18);
        cuentas->addWidget(etiqueta(QStringLiteral("Label10"),
            QStringLiteral("Nº Trabajadores presentes en la obra:"), TextTrabajadores, Frame3));
        cuentas->addWidget(TextTrabajadores);
        cuentas->addStretch(1);
        cuentas->addWidget(btnAccesos);
        // Counts kept by other registers, with the button that lists the expulsions.
        grid->addLayout(cuentas, 6, 0, 1, 6);
    }
    return Frame3;
}

void ControlesEmpresa::ordenTabulacion(const VarianteEmpresas &variante)
{
    // Tab order: the grid, the strip, the key boxes, the record fields in reading order, the
    // counts when present, and then the buttons, added by the shared helper.
    QList<QWidget *> orden = {MSFlexGrid1, TextCif, TextCifBusqueda, btnbuscar};
    orden << clave() << m_ficha;
    if (variante.conContadores)
        orden << TextRecursos << TextTrabajadores << btnAccesos;
    ControlesRegistro::ordenTabulacion(orden, botones);
}

QList<QWidget *> ControlesEmpresa::clave() const
{
    // The three key boxes are created together, so a null first box means the variant has no key.
    if (!TextB1Clave)
        return {};
    return {TextB1Clave, TextB2Clave, TextB3Clave};
}
