#pragma once

#include "PanelEmpresas.h"

class ProgramFolder;

// The content of the main window's first tab, "Datos Empresa": the company register with the
// registration key, working on the project's working database. Its mode lives in the main
// window's companies flags; each mode change reports its status text through estado().
//
// The frame connects: estado -> status panel, modificado -> the project's modified mark,
// salir -> closing the main window, imprimir -> the company data sheet.
class CompaniesTab : public PanelEmpresas
{
    Q_OBJECT
public:
    CompaniesTab(const ProgramFolder &folder, ModosRegistro &modos, QWidget *parent = nullptr);
};
