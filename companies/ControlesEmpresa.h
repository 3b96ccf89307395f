#pragma once

#include "VarianteEmpresas.h"
#include "registers/ControlesRegistro.h"

#include <QList>

class ComboBloqueable;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The controls of the company register laid out in their container: the grid, the CIF and search
// strip, the record fields (placed by the form's builder from the companies' field table) and the
// buttons. Controls a variant does not have stay null. The tab
// order follows the reading order of the fields, row by row.
class ControlesEmpresa
{
public:
    ControlesEmpresa(QWidget *contenedor, const VarianteEmpresas &variante);

    // The three boxes of the registration key; empty when the variant has none.
    QList<QWidget *> clave() const;

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    FlexGrid *MSFlexGrid1 = nullptr;

    QLineEdit *TextCif = nullptr;
    QLineEdit *TextCifBusqueda = nullptr;
    QPushButton *btnbuscar = nullptr;

    QLineEdit *TextB1Clave = nullptr;
    QLineEdit *TextB2Clave = nullptr;
    QLineEdit *TextB3Clave = nullptr;
    QLineEdit *TextNombre = nullptr;
    QLineEdit *TextNSS = nullptr;
    QLineEdit *TextDireccion = nullptr;
    QLineEdit *TextCodigo = nullptr;
    QLineEdit *TextMunicipio = nullptr;
    ComboBloqueable *TextPoblacion = nullptr;
    QLineEdit *TextTelefono = nullptr;
    ComboBloqueable *CmbModalidad = nullptr;
    QPlainTextEdit *TextActividad = nullptr;
    QLineEdit *TextRecursos = nullptr;
    QLineEdit *TextTrabajadores = nullptr;
    QPushButton *btnAccesos = nullptr;

    ControlesRegistro::Botonera botones; // btnimprimir, btnanyadir, btneditar, btneliminar, btnsalir

private:
    QFrame *construyeRejilla(QWidget *contenedor);
    QFrame *construyeBusqueda(QWidget *contenedor, int anchoEtiquetas);
    QFrame *construyeFicha(QWidget *contenedor, const VarianteEmpresas &variante, int anchoEtiquetas);
    void ordenTabulacion(const VarianteEmpresas &variante);

    QList<QWidget *> m_ficha; // the record block's fields, in reading order
};
