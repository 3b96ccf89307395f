#pragma once

#include "EditorInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <vector>

class TxDocument;

// The worker's data sheet (15 rows) and the worker block of the communication (its first 13).
class mdl_Informe_Personal
{
public:
    explicit mdl_Informe_Personal(ContextoInforme contexto);

    // One sheet per worker with this DNI, one after the other, in the editor shown modally. Workers
    // that cannot be read show nothing, and the outcome says why.
    Resultado<> InformePersonalIndividual(const QString &dni) const;
    Resultado<> InformePersonal(const QString &dni, TxDocument &tx) const;
    // The same block for the workers of one DNI already read.
    void InformePersonal(const std::vector<QSqlRecord> &trabajadores, TxDocument &tx) const;

    // "apellido1 apellido2, nombre", each missing part as "".
    static QString encabezado(const QSqlRecord &trabajador);

private:
    static void escribirBloques(const std::vector<QSqlRecord> &trabajadores, TxDocument &tx);

    ContextoInforme m_contexto;
};
