#pragma once

#include "EditorInforme.h"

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
    // matches no company (or a database that cannot be read) shows nothing and says nothing.
    void InformeEmpresaIndividual(const QString &cif) const;
    // The block at the caret of `tx`; nothing is written for an unknown CIF.
    void InformeEmpresa(const QString &cif, TxDocument &tx) const;
    // The same block for the company's row already read (none: nothing is written).
    void InformeEmpresa(const std::vector<QSqlRecord> &filas, TxDocument &tx) const;

private:
    ContextoInforme m_contexto;
};
