#pragma once

#include "platform/ProgramFolder.h"
#include "registers/Pestanya.h"

class ParEmpresas;
class QComboBox;
class QPushButton;

// "Documentación Aportada": the documents each company has handed in. For now the company
// pick-list pair and the tab's buttons; the document register itself is still to come. It keeps
// no mode flags. Choosing the tab refills the company pair, chooses the first company and then
// writes its status text; the reload refills the pair and chooses nothing.
class DocumentosTab : public Pestanya
{
    Q_OBJECT
public:
    DocumentosTab(const ProgramFolder &folder, QWidget *parent = nullptr);

    void activar() override;
    void recargar() override { cargar_combos_empresas_documentos(); }

    // Refills the company pair in table order, with no blank entry and nothing selected.
    void cargar_combos_empresas_documentos();
    // Chooses the first company and shows its documents.
    void seleccionarPrimera();

    QComboBox *CmbempresasD;
    QComboBox *CmbcifD;
    QPushButton *btneditardocumentoempresa;
    QPushButton *btneliminardocumentoempresa;
    QPushButton *btnSalirD;
    // The view-mode places of the edit, delete and exit buttons; the layout keeps the buttons
    // there, so these stay hidden.
    QPushButton *btnpos1empresa;
    QPushButton *btnpos2empresa;
    QPushButton *btnpos3empresa;

private:
    ProgramFolder m_folder;
    ParEmpresas *m_par;
};
