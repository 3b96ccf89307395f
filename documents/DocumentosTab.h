#pragma once

#include "platform/ProgramFolder.h"

#include <QWidget>

class QComboBox;
class QPushButton;

// "Documentación Aportada": the documents each company has handed in. For now the company
// pick-list pair and the tab's buttons; the document register itself is still to come.
class DocumentosTab : public QWidget
{
    Q_OBJECT
public:
    DocumentosTab(const ProgramFolder &folder, QWidget *parent = nullptr);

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

signals:
    void salir();

private:
    void CmbempresasD_Click(int index);
    ProgramFolder m_folder;
};
