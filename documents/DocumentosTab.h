#pragma once

#include "ControlesDocumentos.h"
#include "Documento.h"
#include "platform/ProgramFolder.h"
#include "registers/Pestanya.h"

#include <QString>

class ParEmpresas;

// "Documentación Aportada": the documents each company has handed in. The company is chosen in
// the pick-list pair; the grid shows its documents and the boxes below the selected one. A
// document is found by its identifier among every company's, added, edited and deleted with its
// company link, and its name can be taken from the catalogue (frm_relacion_documentos_existentes).
//
// The tab keeps no mode flags and writes no mode into the status bar: the mode is what the
// controls show. Add and edit each have their own Aceptar and Cancelar, which take the places of
// Eliminar and Salir. Choosing the tab refills the company pair and chooses the first company; a
// new or opened project refills the pair and empties the grid, so nothing of the previous project
// stays within reach.
class DocumentosTab : public Pestanya, public ControlesDocumentos
{
    Q_OBJECT
public:
    DocumentosTab(const ProgramFolder &folder, QWidget *parent = nullptr);

    void activar() override;
    void recargar() override;

    // Refills the company pair in table order, with no blank entry and nothing selected.
    void cargar_combos_empresas_documentos();
    // Chooses the first company and shows its documents.
    void seleccionarPrimera();

    // A company was chosen: its CIF, its documents, the selected one in the boxes.
    void CmbempresasD_Click();
    // The grid of the company `cif`'s documents; an empty key leaves the grid as it is.
    void actualiza_grid_documentos_empresa(const QString &cif);
    // The selected row in the boxes; the header row empties them.
    void MSFlexGridDOC_RowColChange();

private:
    enum Modo { Vista, Alta, Edicion };

    void buscarIntro();
    bool buscar_documento(const QString &id);
    void seleccionar_documento_en_grid(const QString &id);
    void btnbuscarempresa_Click();
    void btnImprimirD_Click();
    void BtnDoc_Click();

    void btnanyadirempresa_Click();
    void btneditardocumentoempresa_Click();
    void btneliminardocumentoempresa_Click();
    void btnaceptaranyadirempresa_Click();
    void btnacepediciondocumentoempresa_Click();
    void fallo_edicion();
    // An OK/Cancel confirmation with no icon and no caption of its own: true on OK.
    static bool confirmar(const QString &texto);
    void entrar_modo(Modo modo);
    void salir_modo();

    // The refusal of a typed identifier whose head is another kind's prefix; false when none.
    bool rechazarPrefijoAjeno(const QString &texto, QWidget *foco);
    // An information box under "Información", then the focus to the field to correct.
    void avisar(const QString &texto, QWidget *foco);
    Documento documentoDeLosCampos(const QString &id) const;
    QString prefijoPropio() const;
    QString cifMostrado() const;
    void recargarYMostrar(const QString &idSeleccion);
    void bloquearCampos(bool bloqueado);

    ProgramFolder m_folder;
    ParEmpresas *m_par;
    Modo m_modo = Vista;
};
