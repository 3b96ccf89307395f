#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <vector>

class TxDocument;

// The company's data sheet, and the same heading and nine-row table as the first block of the
// contractor's communication. Only reads the working database.
class mdl_Informe_Empresa
{
public:
    explicit mdl_Informe_Empresa(ContextoInforme contexto);

    // The sheet in the editor, shown modally and unloaded when the user closes it. A CIF that
    // matches no company shows nothing and says nothing; a company that cannot be read shows
    // nothing either, and the outcome says why.
    Resultado<> InformeEmpresaIndividual(const QString &cif) const;
    // The block at the caret of `tx`; nothing is written for an unknown or unreadable CIF.
    Resultado<> InformeEmpresa(const QString &cif, TxDocument &tx) const;
    // The same block for the company's row already read (none: nothing is written).
    void InformeEmpresa(const std::vector<QSqlRecord> &filas, TxDocument &tx) const;

private:
    ContextoInforme m_contexto;
};
