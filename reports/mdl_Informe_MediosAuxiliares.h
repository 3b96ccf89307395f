#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <vector>

class TxDocument;

// An auxiliary means' data sheet (9 rows) and its block of the communication; the owner
// company is not printed although the record holds it. The key is the whole
// identifier, kind prefix included, matched without regard to letter case.
class mdl_Informe_MediosAuxiliares
{
public:
    explicit mdl_Informe_MediosAuxiliares(ContextoInforme contexto);

    // The sheet in the editor, shown modally and unloaded when the user closes it; nothing is
    // shown for an identifier that matches nothing, nor for a record that cannot be read (the
    // outcome then says why).
    Resultado<> InformeMediosAuxiliaresIndividual(const QString &prefijo) const;
    // The block at the caret of `tx` (which it also sizes to A4 portrait); nothing is written for
    // a record that cannot be read.
    Resultado<> InformeMediosAuxiliares(const QString &prefijo, TxDocument &tx) const;
    // The same block for the records of one identifier already read (the communication reads
    // the whole register once).
    void InformeMediosAuxiliares(const std::vector<QSqlRecord> &registros, TxDocument &tx) const;

private:
    ContextoInforme m_contexto;
};
