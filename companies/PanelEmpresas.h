#pragma once

#include "ComprobacionesEmpresa.h"
#include "ControlesEmpresa.h"
#include "EmpresaRecords.h"
#include "FichaEmpresa.h"
#include "VarianteEmpresas.h"
#include "platform/ModosRegistro.h"

#include <QWidget>
#include <memory>

class FlexGrid;

// The company register on screen: the grid of every company, the selected company's fields, the
// search by CIF, add, edit and delete with their checks, and printing. The main window's companies
// tab and the standalone company form are both this panel; VarianteEmpresas holds what differs.
//
// The grid is the panel's copy of the table: the fields, the search, the delete and the edit take
// the keys and the values shown from the grid's cells; only the fill reads the database.
class PanelEmpresas : public QWidget
{
    Q_OBJECT
public:
    PanelEmpresas(const VarianteEmpresas &variante, const QString &databasePath, ModosRegistro &modos,
        QWidget *parent = nullptr);
    ~PanelEmpresas() override;

    // Reads every company into the grid, keeping the grid's current row position. It does not run
    // the row loader. False (with the reason) when the table cannot be read: the grid then holds
    // its header only.
    bool actualiza_grid_empresas(QString *error = nullptr);
    // Shows the grid's selected row in the fields (the grid's row-change handler).
    void MSFlexGrid1_RowColChange();

    FlexGrid *MSFlexGrid1() const;
    // The CIF in column 1 of the selected row; "" when the grid holds no company.
    QString cifSeleccionado() const;
    ModosRegistro &modos() const { return m_modos; }

signals:
    void estado(const QString &texto); // the status text of the mode just entered
    void modificado(); // a company was stored, changed or deleted
    void salir(); // "Salir" in view mode
    void imprimir(const QString &cif); // the data sheet of this company

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Searches the CIF typed in the search box, then empties the box.
    void buscar(bool darFoco);

private:
    void btnanyadir_Click();
    void btneditar_Click();
    void aceptar_o_eliminar_empresa();
    void salir_o_cancelar_empresa();
    void TextCodigo_LostFocus();
    void btnimprimir_Click();
    bool busca_cif_en_grid(const QString &cif);

    void eliminar();
    void anyadir();
    void editar();
    void vuelve_visualizacion();
    void ponerModo(ModosRegistro::Modo modo);
    void apariencia(bool vista);
    void enfocar(ComprobacionesEmpresa::Foco foco);
    void aplicarAnchos();

    VarianteEmpresas m_variante;
    ModosRegistro &m_modos;
    EmpresaRecords m_registros;
    std::unique_ptr<ControlesEmpresa> m_c;
    FichaEmpresa *m_ficha;
    bool m_comprobandoCodigo = false;
};
