#pragma once

#include "EditorInforme.h"

class QSqlRecord;
class TxDocument;

// The worker's data sheet (15 rows) and the worker block of the communication (its first 13).
// Both clear the project's editor flags before they look the worker up, found or not.
class mdl_Informe_Personal
{
public:
    explicit mdl_Informe_Personal(ContextoInforme contexto);

    // One sheet per worker with this DNI, one after the other, in the editor shown modally.
    void InformePersonalIndividual(const QString &dni) const;
    void InformePersonal(const QString &dni, TxDocument &tx) const;

    // "apellido1 apellido2, nombre", each missing part as "".
    static QString encabezado(const QSqlRecord &trabajador);

private:
    ContextoInforme m_contexto;
};
