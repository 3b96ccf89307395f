/*
 * Describes the machine record to the generic FichaRegistro, which reads by the whole identifier
 * and writes the table. The three public methods each build a FichaRegistro over the context and
 * this one definition and delegate to it: individual() for the modal sheet, and bloque() for the
 * block, either by identifier or from records already read.
 */
#include "mdl_Informe_Maquinaria.h"

#include "FichaRegistro.h"

#include <utility>

namespace {

using FichaInforme::Regla;

// Holds 13 rows; the key column "prefijo" is printed as "Código". A Regla tag picks how a value is
// shown: Estado for the conservation state, SiNo for the three yes/no fields, Fecha for the last
// revision, and the default for the rest. Records are read through RegistrosInforme::maquinas, and
// the last entry is true, as for auxiliary means.
const FichaRegistro::Definicion &maquina()
{
    static const FichaRegistro::Definicion d {
        {
            {QStringLiteral("Código"), QStringLiteral("prefijo")},
            {QStringLiteral("Estado de conservación"), QStringLiteral("estado_conservacion"), Regla::Estado},
            {QStringLiteral("Actuación preventiva"), QStringLiteral("actuacion_preventiva")},
            {QStringLiteral("Tiene instrucciones de manejo"), QStringLiteral("instrucciones_manejo"),
                Regla::SiNo},
            {QStringLiteral("DNI del responsable de mantenimiento"),
                QStringLiteral("responsable_mantenimiento")},
            {QStringLiteral("DNI del maquinista"), QStringLiteral("maquinista")},
            {QStringLiteral("Regimen"), QStringLiteral("regimen")},
            {QStringLiteral("Marcado C.E."), QStringLiteral("marcado_ce"), Regla::SiNo},
            {QStringLiteral("Propietario"), QStringLiteral("propietario")},
            {QStringLiteral("Situación"), QStringLiteral("situacion")},
            {QStringLiteral("Tiene acta de aprobación de uso"), QStringLiteral("acta_aprobacion_uso"),
                Regla::SiNo},
            {QStringLiteral("Fecha de la última revisión"), QStringLiteral("fecha_ultima_revision"),
                Regla::Fecha},
            {QStringLiteral("Observaciones"), QStringLiteral("observaciones")},
        },
        QStringLiteral("maquinaria"),
        [](const RegistrosInforme &r, const QString &prefijo) { return r.maquinas(prefijo); },
        true,
    };
    return d;
}

} // namespace

mdl_Informe_Maquinaria::mdl_Informe_Maquinaria(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

Resultado<> mdl_Informe_Maquinaria::InformeMaquinariaIndividual(const QString &prefijo) const
{
    // A new FichaRegistro per call; the static definition is shared by all three methods.
    return FichaRegistro(m_contexto, maquina()).individual(prefijo);
}

Resultado<> mdl_Informe_Maquinaria::InformeMaquinaria(const QString &prefijo, TxDocument &tx) const
{
    // Read failures come back in the outcome, and nothing is written for them.
    return FichaRegistro(m_contexto, maquina()).bloque(prefijo, tx);
}

void mdl_Informe_Maquinaria::InformeMaquinaria(const std::vector<QSqlRecord> &registros, TxDocument &tx) const
{
    // Writes from records read elsewhere, so nothing can fail here.
    FichaRegistro(m_contexto, maquina()).bloque(registros, tx);
}
