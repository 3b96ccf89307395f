#pragma once

class FlexGrid;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The controls of the "Documentación Aportada" tab, each with its object name and the accessible
// name of its label, laid out in reading order (which is also the Tab order) on the tab's widget.
struct ControlesDocumentos
{
    explicit ControlesDocumentos(QWidget *tab);

    QComboBox *CmbempresasD;
    QComboBox *CmbcifD;
    FlexGrid *MSFlexGridDOC;
    QLineEdit *TextFijoD;
    QLineEdit *TextIdEmpresa;
    QLineEdit *Text3;
    QLineEdit *TextIdBusquedaEmpresa;
    QPushButton *btnbuscarempresa;
    QLineEdit *TextDocEmpresa;
    QToolButton *BtnDoc;
    QPlainTextEdit *TextObserEmpresa;
    // Kept with the document but shown by nothing.
    QPlainTextEdit *TextEstEmpresa;
    QPlainTextEdit *TextSitEmpresa;
    QLineEdit *TextFechaUltimaRevisionEmpresa;
    QDateEdit *DTPickerDocumentoEmpresa;

    QToolButton *btnImprimirD;
    QPushButton *btnanyadirempresa;
    QPushButton *btneditardocumentoempresa;
    QPushButton *btneliminardocumentoempresa;
    QPushButton *btnaceptaranyadirempresa;
    QPushButton *btnacepediciondocumentoempresa;
    QPushButton *btnSalirD;
    QPushButton *btncancelaranyadirempresa;
    QPushButton *btncancelediciondocumentoempresa;
};
