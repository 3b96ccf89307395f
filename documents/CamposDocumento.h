#pragma once

#include "Documento.h"
#include "registers/TablaCampos.h"

// The fields of a document: the grid shows the identifier, the name and the remarks; state,
// situation and revision date are stored but shown by no control of the tab.
const TablaCampos<Documento> &camposDocumento();
