#pragma once

#include "ControlesEmpresa.h"
#include "Empresa.h"
#include "VarianteEmpresas.h"
#include "registers/CamposMostrados.h"
#include "registers/EnlaceCampos.h"

class EmpresaRecords;
class FlexGrid;

// The record fields of the company register as a fill / read-back pair over the company field
// table: shows one grid row in the fields, reads the fields back into a company, locks and unlocks
// them, and remembers which fields the user changed since the row was shown. The registration
// key, split over three boxes, and the two counts are the parts the table does not cover.
class FichaEmpresa : public CamposMostrados
{
    Q_OBJECT
public:
    FichaEmpresa(ControlesEmpresa &controles, const VarianteEmpresas &variante,
        const EmpresaRecords &registros, QWidget *raiz);

    // The field table of this variant (without the key column for the standalone form).
    const TablaCampos<Empresa> &tabla() const { return m_enlace.tabla(); }

    // The row loader (mostrar): row r of the grid in the fields, with the two counts where the
    // variant shows them. Row 0, a province the list does not hold or a count that cannot be read
    // leave every field empty but the province, which keeps what it showed.
    // Empties every field, the province and the counts included: a new company starts with no
    // province rather than inheriting the one shown before, which the user may never notice.
    void vaciar() override;
    Empresa leer() const;
    // The company as the grid holds it in row r.
    Empresa deFila(const FlexGrid &grid, int r) const;
    // An edit never writes back what was not on screen: when the last row could not be shown,
    // every field the user did not change keeps the stored value.
    Empresa conservaLoNoMostrado(Empresa editada, const Empresa &guardada) const;

    void bloquear(bool bloqueado) override;

protected:
    bool intentaMostrar(const FlexGrid &grid, int r) override;
    void sinFila(int r) override;

private:
    // Every control of the record: the table's and the key's boxes.
    QList<QWidget *> controles() const;
    // Every field emptied but `conservado` (nullptr: none).
    void vaciarSalvo(QWidget *conservado);

    ControlesEmpresa &m_c;
    VarianteEmpresas m_variante;
    const EmpresaRecords &m_registros;
    EnlaceCampos<Empresa> m_enlace;
    // Any of the key's boxes counts as the user's change of the column "clave".
};
