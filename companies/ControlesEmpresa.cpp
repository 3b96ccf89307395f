#include "ControlesEmpresa.h"

#include "ListasEmpresa.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"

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
    vbox->addWidget(construyeRejilla(contenedor), 1);
    vbox->addWidget(construyeBusqueda(contenedor, anchoEtiquetas));
    vbox->addWidget(construyeFicha(contenedor, variante, anchoEtiquetas));
    botones
        = ControlesRegistro::botonera(contenedor, QStringLiteral("btnimprimir"), QStringLiteral("btnanyadir"),
            QStringLiteral("btneditar"), QStringLiteral("btneliminar"), QStringLiteral("btnsalir"));
    vbox->addWidget(botones.barra);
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
    label1->setFixedWidth(anchoEtiquetas);
    QLabel *label12 = etiqueta(
        QStringLiteral("Label12"), QStringLiteral("Búsqueda por CIF/NIF:"), TextCifBusqueda, Frame2);

    auto *row = new QHBoxLayout(Frame2);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(6);
    row->addWidget(label1);
    row->addWidget(TextCif, 3);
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
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    grid->setColumnMinimumWidth(0, anchoEtiquetas);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 3);

    int fila = 0;
    if (variante.conClave) {
        TextB1Clave = caja(QStringLiteral("TextB1Clave"), 2, Frame3);
        TextB2Clave = caja(QStringLiteral("TextB2Clave"), 2, Frame3);
        TextB3Clave = caja(QStringLiteral("TextB3Clave"), 7, Frame3);
        const QFontMetrics fm(Frame3->font());
        const int digito = fm.horizontalAdvance(QStringLiteral("0"));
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
        grid->addLayout(clave, fila++, 0, 1, 6);
    }

    TextNombre = caja(QStringLiteral("TextNombre"), 255, Frame3);
    TextNSS = caja(QStringLiteral("TextNSS"), 50, Frame3);
    grid->addWidget(
        etiqueta(QStringLiteral("Label2"), QStringLiteral("Nombre:"), TextNombre, Frame3), fila, 0);
    grid->addWidget(TextNombre, fila, 1, 1, 3);
    grid->addWidget(
        etiqueta(QStringLiteral("Label25"), QStringLiteral("Afiliación S.S:"), TextNSS, Frame3), fila, 4);
    grid->addWidget(TextNSS, fila++, 5);

    TextDireccion = caja(QStringLiteral("TextDireccion"), 255, Frame3);
    grid->addWidget(
        etiqueta(QStringLiteral("Label3"), QStringLiteral("Dirección:"), TextDireccion, Frame3), fila, 0);
    grid->addWidget(TextDireccion, fila++, 1, 1, 5);

    TextCodigo = caja(QStringLiteral("TextCodigo"), 5, Frame3);
    TextMunicipio = caja(QStringLiteral("TextMunicipio"), 255, Frame3);
    TextPoblacion = new ComboBloqueable(Frame3);
    TextPoblacion->setObjectName(QStringLiteral("TextPoblacion"));
    TextPoblacion->addItems(ListasEmpresa::ListaProvincias());
    TextPoblacion->setMaxVisibleItems(15);
    grid->addWidget(
        etiqueta(QStringLiteral("Label4"), QStringLiteral("Código Postal:"), TextCodigo, Frame3), fila, 0);
    grid->addWidget(TextCodigo, fila, 1);
    grid->addWidget(
        etiqueta(QStringLiteral("Label5"), QStringLiteral("Localidad:"), TextMunicipio, Frame3), fila, 2);
    grid->addWidget(TextMunicipio, fila, 3);
    grid->addWidget(
        etiqueta(QStringLiteral("Label6"), QStringLiteral("Provincia:"), TextPoblacion, Frame3), fila, 4);
    grid->addWidget(TextPoblacion, fila++, 5);

    TextTelefono = caja(QStringLiteral("TextTelefono"), 50, Frame3);
    CmbModalidad = new ComboBloqueable(Frame3);
    CmbModalidad->setObjectName(QStringLiteral("CmbModalidad"));
    CmbModalidad->setEditable(true);
    CmbModalidad->setInsertPolicy(QComboBox::NoInsert);
    CmbModalidad->addItems(variante.modalidades);
    grid->addWidget(
        etiqueta(QStringLiteral("Label7"), QStringLiteral("Teléfono:"), TextTelefono, Frame3), fila, 0);
    grid->addWidget(TextTelefono, fila, 1);
    grid->addWidget(
        etiqueta(QStringLiteral("Label8"), QStringLiteral("Modalidad:"), CmbModalidad, Frame3), fila, 2);
    grid->addWidget(CmbModalidad, fila++, 3, 1, 3);

    TextActividad = new QPlainTextEdit(Frame3);
    TextActividad->setObjectName(QStringLiteral("TextActividad"));
    TextActividad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextActividad->setTabChangesFocus(true);
    TextActividad->setFixedHeight(QFontMetrics(Frame3->font()).lineSpacing() * 2 + 14);
    QLabel *label9 = etiqueta(QStringLiteral("Label9"), QStringLiteral("Actividad:"), TextActividad, Frame3);
    label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label9->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(label9, fila, 0);
    grid->addWidget(TextActividad, fila++, 1, 1, 5);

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
        grid->addLayout(cuentas, fila++, 0, 1, 6);
    }
    return Frame3;
}

void ControlesEmpresa::ordenTabulacion(const VarianteEmpresas &variante)
{
    QList<QWidget *> orden = {MSFlexGrid1, TextCif, TextCifBusqueda, btnbuscar};
    orden << clave() << TextNombre << TextNSS << TextDireccion << TextCodigo << TextMunicipio << TextPoblacion
          << TextTelefono << CmbModalidad << TextActividad;
    if (variante.conContadores)
        orden << TextRecursos << TextTrabajadores << btnAccesos;
    ControlesRegistro::ordenTabulacion(orden, botones);
}

QList<QWidget *> ControlesEmpresa::clave() const
{
    if (!TextB1Clave)
        return {};
    return {TextB1Clave, TextB2Clave, TextB3Clave};
}
