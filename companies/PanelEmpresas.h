#pragma once

#include "ComprobacionesEmpresa.h"
#include "ControlesEmpresa.h"
#include "EmpresaRecords.h"
#include "VarianteEmpresas.h"
#include "registers/PanelRegistro.h"

#include <memory>

class FichaEmpresa;
class FlexGrid;

// The company register on screen: the grid of every company, the selected company's fields, the
// search by CIF, add, edit and delete with their checks, and printing. The main window's companies
// tab and the standalone company form are both this panel; VarianteEmpresas holds what differs.
// The modes and the add / edit / delete flows are PanelRegistro's; this class gives the company's
// display, read-back, checks and store.
//
// The grid is the panel's copy of the table: the fields, the search, the delete and the edit take
// the keys and the values from the grid's cells; only the fill reads the database.
class PanelEmpresas : public PanelRegistro
{
    Q_OBJECT
public:
    PanelEmpresas(const VarianteEmpresas &variante, const QString &databasePath, QWidget *parent = nullptr);
    ~PanelEmpresas() override;

    // Reads every company into the grid, keeping the grid's current row position. It does not run
    // the row loader. False (with the reason) when the table cannot be read: the grid then holds
    // its header only.
    bool actualiza_grid_empresas(QString *error = nullptr) { return recargarRejilla(error); }
    // Shows the grid's selected row in the fields (the grid's row-change handler).
    void MSFlexGrid1_RowColChange() { mostrarSeleccionada(); }

    FlexGrid *MSFlexGrid1() const { return rejilla(); }
    // The CIF in column 1 of the selected row; "" when the grid holds no company.
    QString cifSeleccionado() const { return claveSeleccionada(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool recargarRejilla(QString *error) override;
    std::optional<Rechazo> comprobarAlta() override;
    std::optional<Rechazo> comprobarEdicion(int r) override;
    std::optional<Rechazo> comprobarEliminacion(int r) override;
    Resultado<> guardarAlta() override;
    Resultado<> guardarEdicion(int r) override;
    Resultado<bool> eliminarFila(int r) override;

private:
    void TextCodigo_LostFocus();
    Rechazo rechazo(const ComprobacionesEmpresa::Rechazo &r) const;

    VarianteEmpresas m_variante;
    EmpresaRecords m_registros;
    std::unique_ptr<ControlesEmpresa> m_c;
    FichaEmpresa *m_ficha;
    bool m_comprobandoCodigo = false;
};
