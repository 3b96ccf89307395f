#pragma once

#include "ControlesDocumentos.h"
#include "Documento.h"
#include "platform/ProgramFolder.h"
#include "registers/EnlaceCampos.h"
#include "registers/PanelRegistro.h"

#include <QString>
#include <optional>

class ParClaves;

// "Documentación Aportada": the documents each company has handed in. The company is chosen in
// the pick-list pair; the grid shows its documents and the boxes below the selected one. A
// document is found by its identifier among every company's, added, edited and deleted with its
// company link, and its name can be taken from the catalogue (frm_relacion_documentos_existentes).
// The modes and the add / edit / delete flows are PanelRegistro's, with this register's
// differences as its Reglas: Imprimir stays enabled while a document is entered, and a failed
// insert keeps add mode with what was typed.
//
// The tab keeps no mode flags and writes no mode into the status bar: the mode is what the
// controls show. Add and edit each have their own Aceptar and Cancelar, which take the places of
// Eliminar and Salir. Choosing the tab refills the company pair and chooses the first company; a
// new or opened project refills the pair and empties the grid, so nothing of the previous project
// stays within reach.
class PanelDocumentos : public PanelRegistro, public ControlesDocumentos
{
    Q_OBJECT
public:
    PanelDocumentos(const ProgramFolder &folder, QWidget *parent = nullptr);

    ModosRegistro *modosRegistro() override { return nullptr; }
    void activar() override;
    void recargar() override;

protected:
    // The grid of the chosen company's documents; with no company chosen it stays as it is.
    bool recargarRejilla(QString *error) override;
    void mostrarFila(int r) override;
    void vaciarCampos() override;
    void bloquearCampos(bool bloqueado) override;
    void alCambiarModo(bool vista) override;
    bool buscarTexto(const QString &texto) override;
    std::optional<Rechazo> comprobarAlta() override;
    std::optional<Rechazo> comprobarEdicion(int r) override;
    Resultado<> guardarAlta() override;
    Resultado<> guardarEdicion(int r) override;
    Resultado<bool> eliminarFila(int r) override;

private:
    // A company was chosen: its CIF, its documents, the selected one in the boxes.
    void CmbempresasD_Click();
    // Shows the document `id` found among every company's: its company chosen, its row selected.
    // False when the lookup failed, the typed text then stays for the user to correct.
    bool buscar_documento(const QString &id);
    void BtnDoc_Click();
    // The grid of no company: its header alone, the boxes emptied.
    void vaciarRejilla();

    // The refusal of a typed identifier whose head is another kind's prefix.
    std::optional<QString> prefijoAjeno(const QString &texto) const;
    // The identifier typed in the boxes, with this kind's prefix.
    QString identificadorTecleado() const;
    Documento documentoDeLosCampos(const QString &id) const;
    QString cifMostrado() const;

    ProgramFolder m_folder;
    EnlaceCampos<Documento> m_enlace;
    ParClaves *m_par;
    QString m_idGuardado; // the document just stored: the reload selects it
};
