#pragma once

#include "VarianteEquipo.h"
#include "registers/ControlesRegistro.h"
#include "registers/DisposicionFormulario.h"

#include <QHash>
#include <QList>
#include <QString>

class ComboBloqueable;
class FlexGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class SelectorFecha;

// The controls of a register of equipment laid out in their container: the grid, the identifier
// and search row, the record (placed by the form's builder from the places the variant's field
// table gives: one-line texts and lists on the left, the revision date and the check boxes on the
// right, the multi-line texts side by side below) and the buttons. The tab order follows the
// reading order.
class ControlesEquipo
{
public:
    ControlesEquipo(QWidget *contenedor, const VarianteEquipo &variante);

    // The control of a field, by column; the hidden key list of a pick-list pair, by column.
    QWidget *control(const QString &columna) const { return m_controles.value(columna); }
    QComboBox *claves(const QString &columna) const { return m_claves.value(columna); }
    // Every control of the record, the identifier box first, in tab order.
    const QList<QWidget *> &registro() const { return m_registro; }

    FlexGrid *rejilla = nullptr;
    QLineEdit *fijo = nullptr;
    QLineEdit *id = nullptr;
    QLineEdit *fijoBusqueda = nullptr;
    QLineEdit *busqueda = nullptr;
    QPushButton *buscar = nullptr;
    QLineEdit *textoFecha = nullptr;
    SelectorFecha *selectorFecha = nullptr;
    ControlesRegistro::Botonera botones;

private:
    QWidget *construyeRejilla(QWidget *contenedor, const VarianteEquipo &v);
    QWidget *construyeIdentificacion(QWidget *contenedor, const VarianteEquipo &v, int anchoEtiquetas);
    QWidget *construyeFicha(QWidget *contenedor, const VarianteEquipo &v, int anchoEtiquetas);
    // The register's hooks to the form's builder: a list's items and hidden keys, and the revision
    // date's box and picker, which share one cell.
    void preparaCampo(const CampoEquipo &campo, QWidget *w);
    DisposicionFormulario::Hecho construyeFecha(const CampoEquipo &campo, QWidget *padre);

    QHash<QString, QWidget *> m_controles;
    QHash<QString, QComboBox *> m_claves;
    QList<QWidget *> m_registro;
};
