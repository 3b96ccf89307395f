#pragma once

#include "Equipo.h"
#include "VarianteEquipo.h"
#include "registers/TablaCampos.h"

// The field table of a register of equipment, built from its fields: the grid's columns in
// order, then tiene_fecha_ultima_revision, which every write sets and nothing shows. The record
// controls are bound by the forms, per kind of field, so no field names a control here.
TablaCampos<Equipo> camposEquipo(const VarianteEquipo &variante);

// The column every write sets beside the revision date.
inline QString columnaTieneFecha() { return QStringLiteral("tiene_fecha_ultima_revision"); }
