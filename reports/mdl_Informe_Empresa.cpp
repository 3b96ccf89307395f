/*
 * Describes the company record to the generic FichaRegistro, which does the reading and the
 * writing. Each public method builds a FichaRegistro over the context and the shared definition
 * and delegates to it: individual() for the modal sheet, and bloque() for the block, either by CIF
 * or from rows already read.
 */
#include "mdl_Informe_Empresa.h"

#include "FichaRegistro.h"

#include <utility>

namespace {

// Holds nine label/column rows with no formatting rule, then "nombre", a reader that fetches the
// company by CIF through RegistrosInforme::empresa, and false. Machines and auxiliary means pass
// true in this last place.
const FichaRegistro::Definicion &empresa()
{
    static const FichaRegistro::Definicion d {
        {
            {QStringLiteral("CIF/NIF"), QStringLiteral("cif")},
            {QStringLiteral("Clave individualizada de identificación registral"), QStringLiteral("clave")},
            {QStringLiteral("Número de la seguridad social"), QStringLiteral("nss")},
            {QStringLiteral("Teléfono"), QStringLiteral("telefono")},
            {QStringLiteral("Dirección"), QStringLiteral("direccion")},
            {QStringLiteral("Municipio"), QStringLiteral("municipio")},
            {QStringLiteral("Código postal"), QStringLiteral("cpostal")},
            {QStringLiteral("Actividad"), QStringLiteral("actividad")},
            {QStringLiteral("Modalidad"), QStringLiteral("modalidad")},
        },
        QStringLiteral("nombre"),
        [](const RegistrosInforme &r, const QString &cif) { return r.empresa(cif); },
        false,
    };
    return d;
}

} // namespace

mdl_Informe_Empresa::mdl_Informe_Empresa(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

Resultado<> mdl_Informe_Empresa::InformeEmpresaIndividual(const QString &cif) const
{
    // A new FichaRegistro is built on each call; only the definition is static.
    return FichaRegistro(m_contexto, empresa()).individual(cif);
}

Resultado<> mdl_Informe_Empresa::InformeEmpresa(const QString &cif, TxDocument &tx) const
{
    // Read failures come back in the outcome, and nothing is written for them.
    return FichaRegistro(m_contexto, empresa()).bloque(cif, tx);
}

void mdl_Informe_Empresa::InformeEmpresa(const std::vector<QSqlRecord> &filas, TxDocument &tx) const
{
    // No read is made here, so there is no outcome to return.
    FichaRegistro(m_contexto, empresa()).bloque(filas, tx);
}
