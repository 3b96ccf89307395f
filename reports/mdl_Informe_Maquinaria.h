#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <vector>

class TxDocument;

// A machine's data sheet (13 rows) and the machine block of the communication. The key is the whole
// identifier, kind prefix included, matched without regard to letter case.
class mdl_Informe_Maquinaria
{
public:
    explicit mdl_Informe_Maquinaria(ContextoInforme contexto);

    // The sheet in the editor, shown modally and unloaded when the user closes it; nothing is
    // shown for an identifier that matches nothing, nor for a record that cannot be read (the
    // outcome then says why).
    Resultado<> InformeMaquinariaIndividual(const QString &prefijo) const;
    // The block at the caret of `tx` (which it also sizes to A4 portrait); nothing is written for
    // a record that cannot be read.
    Resultado<> InformeMaquinaria(const QString &prefijo, TxDocument &tx) const;
    // The same block for the records of one identifier already read (the communication reads
    // the whole register once).
    void InformeMaquinaria(const std::vector<QSqlRecord> &registros, TxDocument &tx) const;

private:
    ContextoInforme m_contexto;
};
