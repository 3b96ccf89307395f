#pragma once

#include "PanelEmpresas.h"

class ProgramFolder;

// The content of the main window's first tab, "Datos Empresa": the company register with the
// registration key, working on the project's working database. It owns its mode flags; each mode
// change reports its status text through estado(). Choosing the tab writes the status text of its
// mode and refreshes nothing.
class CompaniesTab : public PanelEmpresas
{
    Q_OBJECT
public:
    explicit CompaniesTab(const ProgramFolder &folder, QWidget *parent = nullptr);
};
