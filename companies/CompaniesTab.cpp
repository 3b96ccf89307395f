#include "CompaniesTab.h"

#include "platform/ProgramFolder.h"

CompaniesTab::CompaniesTab(const ProgramFolder &folder, ModosRegistro &modos, QWidget *parent)
    : PanelEmpresas(VarianteEmpresas::pestanya(), folder.workingDatabase(), modos, parent)
{
    setObjectName(QStringLiteral("CompaniesTab"));
    setAccessibleName(QStringLiteral("Datos Empresa"));
}
