#pragma once

#include "platform/ProgramFolder.h"

#include <QWidget>

class QComboBox;
class QPushButton;

// "Datos Personal": the workers of the chosen company. For now the company pick-list pair; the
// workers register itself is still to come.
class PersonalTab : public QWidget
{
    Q_OBJECT
public:
    PersonalTab(const ProgramFolder &folder, QWidget *parent = nullptr);

    // Refills the company pair in table order, with no blank entry.
    void cargar_combos_empresas_personal();
    // Chooses the first company (its choice handler shows its workers).
    void seleccionarPrimera();
    // No company: the grid keeps only its header.
    void vaciar();

    QComboBox *Cmbempresas;
    QComboBox *Cmbcif;
    QPushButton *btnsalirP;

signals:
    void salir();

private:
    void Cmbempresas_Click(int index);
    ProgramFolder m_folder;
};
