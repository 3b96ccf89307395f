#pragma once

#include "Empresa.h"
#include "registers/TablaCampos.h"

// The fields of a company: table empresa, the companies grid (in this order, after its empty fixed
// column) and the controls of the company register. The registration key has no control of its
// own: the register shows it over three boxes. trabajadores and rpreventivos are read for the
// reports and never written here.
const TablaCampos<Empresa> &camposEmpresa();
