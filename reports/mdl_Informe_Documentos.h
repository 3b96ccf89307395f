#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <vector>

class TxDocument;

// A document's data sheet (code, remarks and who handed it in) and the shorter document block of
// the communication. Each document begins with empty lines: two in the sheet, one in the block.
class mdl_Informe_Documentos
{
public:
    explicit mdl_Informe_Documentos(ContextoInforme contexto);

    // The sheet, shown modally. A document, or the company that handed it in, that cannot be read
    // shows nothing (never a site document), and the outcome says why.
    Resultado<> InformeDocumentosIndividual(const QString &id) const;
    Resultado<> InformeDocumentos(const QString &id, TxDocument &tx) const;
    // The same block for the documents of one identifier already read.
    void InformeDocumentos(const std::vector<QSqlRecord> &documentos, TxDocument &tx) const;

    // "Documento de obra", "Documento de la empresa <nombre>" or, for a company without a name,
    // "Documento de la empresa con CIF <cif>": from the document's first link to a company; the
    // reason when the link or the company cannot be read.
    Resultado<QString> tipoDocumento(const QString &id) const;

private:
    ContextoInforme m_contexto;
};
