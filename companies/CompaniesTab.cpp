/*
 * Builds the companies tab as a `PanelEmpresas` in its tab variant, working on the folder's
 * working database, and gives it an object name and an accessible name.
 */
#include "CompaniesTab.h"

#include "platform/ProgramFolder.h"

CompaniesTab::CompaniesTab(const ProgramFolder &folder, QWidget *parent)
    : PanelEmpresas(VarianteEmpresas::pestanya(), folder.workingDatabase(), parent)
{
    setObjectName(QStringLiteral("CompaniesTab"));
    setAccessibleName(QStringLiteral("Datos Empresa"));
}
