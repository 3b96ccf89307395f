#pragma once

#include <QList>

class ComboBloqueable;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The controls of the workers tab laid out in their container, top to bottom: the company
// pick-list pair, the grid of the company's workers, the search by DNI, the worker's fields and
// the buttons. The fields are placed by the form's builder from the places the workers' field table
// gives them, so the Tab key follows the reading order of the form.
class ControlesPersonal
{
public:
    explicit ControlesPersonal(QWidget *contenedor);

    // The record fields in reading order: the text boxes, the lists and the check boxes.
    QList<QWidget *> campos;

    // The company: names and, at the same positions, CIFs.
    ComboBloqueable *Cmbempresas = nullptr;
    ComboBloqueable *Cmbcif = nullptr;
    FlexGrid *MSFlexGrid2 = nullptr;
    // The search by DNI.
    QLineEdit *TextDniBusqueda = nullptr;
    QPushButton *btnbuscarP = nullptr;
    // The first field, where the focus goes after every change of mode.
    QLineEdit *TextDni = nullptr;
    // The buttons, left to right.
    QToolButton *btnimprimirP = nullptr;
    QPushButton *btnanyadirP = nullptr, *btneditarP = nullptr, *btneliminarP = nullptr, *btnsalirP = nullptr;

private:
    QWidget *empresa(QWidget *contenedor);
    QWidget *busqueda(QWidget *contenedor);
    QWidget *ficha(QWidget *contenedor);
    QWidget *botones(QWidget *contenedor);
};
