#include "DocumentosTab.h"

#include "registers/ParEmpresas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DocumentosTab::DocumentosTab(const ProgramFolder &folder, QWidget *parent)
    : Pestanya(parent)
    , CmbempresasD(new QComboBox)
    , CmbcifD(new QComboBox)
    , btneditardocumentoempresa(new QPushButton(QStringLiteral("Editar ")))
    , btneliminardocumentoempresa(new QPushButton(QStringLiteral("Eliminar ")))
    , btnSalirD(new QPushButton(QStringLiteral("Salir")))
    , btnpos1empresa(new QPushButton)
    , btnpos2empresa(new QPushButton)
    , btnpos3empresa(new QPushButton)
    , m_folder(folder)
    , m_par(new ParEmpresas(CmbempresasD, CmbcifD, ParEmpresas::SinHueco, this))
{
    setObjectName(QStringLiteral("Frame33"));
    auto *frame14 = new QGroupBox;
    frame14->setObjectName(QStringLiteral("Frame14"));
    auto *top = new QHBoxLayout(frame14);
    auto *labelEmpresa = new QLabel(QStringLiteral("Empresa:"));
    labelEmpresa->setBuddy(CmbempresasD);
    CmbempresasD->setObjectName(QStringLiteral("CmbempresasD"));
    CmbempresasD->setAccessibleName(QStringLiteral("Empresa:"));
    CmbempresasD->setMinimumWidth(5775 / 15);
    auto *labelCif = new QLabel(QStringLiteral("CIF:"));
    labelCif->setBuddy(CmbcifD);
    CmbcifD->setObjectName(QStringLiteral("CmbcifD"));
    CmbcifD->setAccessibleName(QStringLiteral("CIF:"));
    CmbcifD->setEditable(true);
    CmbcifD->lineEdit()->setReadOnly(true);
    CmbcifD->setMinimumWidth(3000 / 15);
    top->addWidget(labelEmpresa);
    top->addWidget(CmbempresasD, 3);
    top->addSpacing(16);
    top->addWidget(labelCif);
    top->addWidget(CmbcifD, 2);

    auto *pending = new QLabel(QStringLiteral("El registro de la documentación aportada por cada empresa estará "
                                              "disponible en una próxima versión."));
    pending->setAlignment(Qt::AlignCenter);
    pending->setWordWrap(true);

    btneditardocumentoempresa->setObjectName(QStringLiteral("btneditardocumentoempresa"));
    btneliminardocumentoempresa->setObjectName(QStringLiteral("btneliminardocumentoempresa"));
    btnSalirD->setObjectName(QStringLiteral("btnSalirD"));
    for (auto [button, name] : {std::pair{btnpos1empresa, "btnpos1empresa"}, std::pair{btnpos2empresa, "btnpos2empresa"},
                                std::pair{btnpos3empresa, "btnpos3empresa"}}) {
        button->setObjectName(QString::fromLatin1(name));
        button->setVisible(false);
    }
    btneditardocumentoempresa->setEnabled(false);
    btneliminardocumentoempresa->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btneditardocumentoempresa);
    buttons->addWidget(btneliminardocumentoempresa);
    buttons->addWidget(btnSalirD);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame14);
    layout->addWidget(pending, 1);
    layout->addLayout(buttons);

    connect(btnSalirD, &QPushButton::clicked, this, &DocumentosTab::salir);
}

void DocumentosTab::activar()
{
    cargar_combos_empresas_documentos();
    seleccionarPrimera();
    emit estado(QStringLiteral("Control documental de empresas"));
}

void DocumentosTab::cargar_combos_empresas_documentos()
{
    m_par->cargar(m_folder.workingDatabase());
}

void DocumentosTab::seleccionarPrimera()
{
    m_par->seleccionarPrimera();
}
