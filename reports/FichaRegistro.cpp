/*
 * Binds one register's Definicion to the report context: leer opens the register reader on the
 * working database, escribir writes a record as its name heading and one table, individual hands
 * both to mostrarFicha, and bloque writes at a caret the communication already holds. Both members
 * are references, so the context and definition must outlive the object.
 */
#include "FichaRegistro.h"

FichaRegistro::FichaRegistro(const ContextoInforme &contexto, const Definicion &definicion)
    : m_contexto(contexto)
    , m_definicion(definicion)
{
}

Resultado<RegistrosInforme::Filas> FichaRegistro::leer(const QString &clave) const
{
    return m_definicion.leer(RegistrosInforme(m_contexto.baseDatos), clave);
}

void FichaRegistro::escribir(TxDocument &tx, const QSqlRecord &registro) const
{
    // No blank lines before each record's heading.
    FichaInforme::escribir(tx, 0, FichaInforme::nombreOIdentificador(registro, m_definicion.columnaNombre),
        FichaInforme::tabla(m_definicion.filas, registro));
}

Resultado<> FichaRegistro::individual(const QString &clave) const
{
    return FichaInforme::mostrarFicha(
        m_contexto.editor, leer(clave), [this](TxDocument &tx, const QSqlRecord &r) { escribir(tx, r); });
}

Resultado<> FichaRegistro::bloque(const QString &clave, TxDocument &tx) const
{
    const Resultado<RegistrosInforme::Filas> registros = leer(clave);
    // Nothing has been written when the read fails; the reason is worded by falloDelInforme.
    if (!registros)
        return Resultado<>::fallo(FichaInforme::falloDelInforme(registros.error()));
    bloque(*registros, tx);
    return Hecho {};
}

void FichaRegistro::bloque(const RegistrosInforme::Filas &registros, TxDocument &tx) const
{
    // An empty key leaves the page size untouched too.
    if (registros.empty())
        return;
    if (m_definicion.bloquePoneLaPagina)
        FichaInforme::paginaA4Vertical(tx);
    for (const QSqlRecord &r : registros)
        escribir(tx, r);
}
