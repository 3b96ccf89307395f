/*
 * Builds the workers tab: a company-name list and a CIF list kept in step by a ParEmpresas pair
 * with no blank entry, above a notice and an exit button. Activating or reloading the tab refills
 * the pair from the project's working database and chooses its first company. With no company,
 * activation tells the user that one must be registered first, while a reload only clears the CIF
 * text.
 */
#include "PersonalTab.h"

#include "platform/Prompter.h"
#include "registers/ParEmpresas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The pair is built from the two boxes, which already exist here because members are initialised
// in declaration order and m_par is declared after Cmbempresas and Cmbcif.
PersonalTab::PersonalTab(const ProgramFolder &folder, QWidget *parent)
    : Pestanya(parent)
    , Cmbempresas(new QComboBox)
    , Cmbcif(new QComboBox)
    , btnsalirP(new QPushButton(QStringLiteral("Salir")))
    , m_folder(folder)
    , m_par(new ParEmpresas(Cmbempresas, Cmbcif, ParEmpresas::SinHueco, this))
{
    setObjectName(QStringLiteral("Frame22"));
    auto *frame = new QGroupBox;
    auto *top = new QHBoxLayout(frame);
    auto *labelEmpresa = new QLabel(QStringLiteral("Empresa:"));
    labelEmpresa->setBuddy(Cmbempresas);
    Cmbempresas->setObjectName(QStringLiteral("Cmbempresas"));
    Cmbempresas->setAccessibleName(QStringLiteral("Empresa:"));
    auto *labelCif = new QLabel(QStringLiteral("CIF:"));
    labelCif->setBuddy(Cmbcif);
    Cmbcif->setObjectName(QStringLiteral("Cmbcif"));
    Cmbcif->setAccessibleName(QStringLiteral("CIF:"));
    // Editable with a read-only line: the user picks a CIF but cannot type one, and vaciar has a
    // line edit whose text setEditText can blank.
    Cmbcif->setEditable(true);
    Cmbcif->lineEdit()->setReadOnly(true);
    top->addWidget(labelEmpresa);
    top->addWidget(Cmbempresas, 3);
    top->addSpacing(16);
    top->addWidget(labelCif);
    top->addWidget(Cmbcif, 2);

    auto *pending = new QLabel(QStringLiteral("El registro de los trabajadores de cada empresa estará disponible en "
                                              "una próxima versión."));
    pending->setAlignment(Qt::AlignCenter);
    pending->setWordWrap(true);
    btnsalirP->setObjectName(QStringLiteral("btnsalirP"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(pending, 1);
    layout->addWidget(btnsalirP, 0, Qt::AlignRight);

    connect(btnsalirP, &QPushButton::clicked, this, &PersonalTab::salir);
}

void PersonalTab::activar()
{
    emit estado(m_modos.textoEstado(QStringLiteral("Control de personal / ")));
    cargar_combos_empresas_personal();
    if (m_par->cuantas() > 0)
        seleccionarPrimera();
    else
        Prompter::info(
            QStringLiteral("Atención debe de dar de alta a una empresa para poder trabajar con el formulario"),
            QStringLiteral("Información"));
}

void PersonalTab::recargar()
{
    cargar_combos_empresas_personal();
    if (m_par->cuantas() > 0)
        seleccionarPrimera();
    else
        vaciar();
}

void PersonalTab::cargar_combos_empresas_personal()
{
    m_par->cargar(m_folder.workingDatabase());
}

void PersonalTab::seleccionarPrimera()
{
    m_par->seleccionarPrimera();
}

void PersonalTab::vaciar()
{
    Cmbcif->setEditText(QString());
}
