#pragma once

#include "Persona.h"
#include "registers/TablaCampos.h"

// The fields of a worker: table personal, the workers grid (in this order, after its empty fixed
// column) and the controls of the workers tab. cif has no control of its own (the tab takes it
// from the company chosen), the entry and exit dates none at all, and "baja" is no column of
// personal: the grid shows the leave state worked out from bajas there.
const TablaCampos<Persona> &camposPersona();

namespace CamposPersona {
// The two words the grid shows for a Yes/No value.
QString palabra(bool valor);
// The grid's text for a stored date: "dd/MM/yyyy", followed by the time only when it is not
// midnight; "" for no date; a value that is no date shows as stored, so nothing is hidden.
QString textoFecha(const QVariant &valor);
extern const char *const kBaja;
} // namespace CamposPersona
