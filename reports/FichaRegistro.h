#pragma once

#include "EditorInforme.h"
#include "FichaInforme.h"
#include "RegistrosInforme.h"

#include <functional>

// A register whose sheet and block are one heading (the record's name) and one table per record
// found by its key: companies, machines and auxiliary means. What differs between them is data.
class FichaRegistro
{
public:
    using Lector
        = std::function<Resultado<RegistrosInforme::Filas>(const RegistrosInforme &, const QString &)>;

    struct Definicion
    {
        FichaInforme::Filas filas;
        QString columnaNombre;
        Lector leer;
        bool bloquePoneLaPagina = false; // the machine and auxiliary-means blocks size the page too
    };

    FichaRegistro(const ContextoInforme &contexto, const Definicion &definicion);

    // The sheet alone in the editor: nothing is shown for a key that matches nothing. A record
    // that cannot be read is the outcome's failure, with its reason.
    Resultado<> individual(const QString &clave) const;
    // The block at the caret of `tx`, for the communication; nothing is written for a record that
    // cannot be read, and the outcome says why.
    Resultado<> bloque(const QString &clave, TxDocument &tx) const;
    // The same block for the records of one key already read.
    void bloque(const RegistrosInforme::Filas &registros, TxDocument &tx) const;

private:
    void escribir(TxDocument &tx, const QSqlRecord &registro) const;
    Resultado<RegistrosInforme::Filas> leer(const QString &clave) const;

    const ContextoInforme &m_contexto;
    const Definicion &m_definicion;
};
