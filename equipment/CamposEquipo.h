#pragma once

#include "Equipo.h"
#include "VarianteEquipo.h"
#include "registers/TablaCampos.h"

// The field table of a register of equipment, built from its fields: the grid's columns in
// order, then tiene_fecha_ultima_revision, which every write sets and nothing shows. Each field
// names its control and its place on the form; the record controls are read and filled by the
// forms, per kind of field (a name shown for a key kept, a date that may be none).
TablaCampos<Equipo> camposEquipo(const VarianteEquipo &variante);

// The column every write sets beside the revision date.
inline QString columnaTieneFecha() { return QStringLiteral("tiene_fecha_ultima_revision"); }
