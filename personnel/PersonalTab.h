#pragma once

#include "platform/ProgramFolder.h"
#include "registers/Pestanya.h"

class ParEmpresas;
class QComboBox;
class QPushButton;

// "Datos Personal": the workers of the chosen company. For now the company pick-list pair; the
// workers register itself is still to come. Choosing the tab writes the status text of its mode,
// refills the company pair and chooses the first company (or says there is none).
class PersonalTab : public Pestanya
{
    Q_OBJECT
public:
    PersonalTab(const ProgramFolder &folder, QWidget *parent = nullptr);

    ModosRegistro *modosRegistro() override { return &m_modos; }
    void activar() override;
    void cargar() override { }
    void recargar() override;

    // Refills the company pair in table order, with no blank entry.
    void cargar_combos_empresas_personal();
    // Chooses the first company (its choice handler shows its workers).
    void seleccionarPrimera();
    // No company: the grid keeps only its header.
    void vaciar();

    QComboBox *Cmbempresas;
    QComboBox *Cmbcif;
    QPushButton *btnsalirP;

private:
    ProgramFolder m_folder;
    ModosRegistro m_modos;
    ParEmpresas *m_par;
};
