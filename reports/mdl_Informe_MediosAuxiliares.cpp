/*
 * Describes the auxiliary means record to FichaRegistro, which reads by the whole identifier and
 * writes the table. Each public method builds a FichaRegistro over the context and this definition
 * and delegates to it: individual() for the modal sheet, and bloque() for the block, by identifier
 * or from records read.
 */
#include "mdl_Informe_MediosAuxiliares.h"

#include "FichaRegistro.h"

#include <utility>

namespace {

using FichaInforme::Regla;

const FichaRegistro::Definicion &medio()
{
    // Holds nine rows and no "propietario" row, so the owner is never printed. The two yes/no
    // fields use SiNo, the revision date uses Fecha, and the state uses Estado. Records are read
    // through RegistrosInforme::mediosAuxiliares.
    static const FichaRegistro::Definicion d {
        {
            {QStringLiteral("Código"), QStringLiteral("prefijo")},
            {QStringLiteral("Estado de conservación"), QStringLiteral("estado_conservacion"), Regla::Estado},
            {QStringLiteral("Actuación preventiva"), QStringLiteral("actuacion_preventiva")},
            {QStringLiteral("Prueba de servicio"), QStringLiteral("prueba_de_servicio"), Regla::SiNo},
            {QStringLiteral("Vida útil"), QStringLiteral("vida_util")},
            {QStringLiteral("Situación"), QStringLiteral("situacion")},
            {QStringLiteral("Acta de aprobación de uso"), QStringLiteral("acta_aprobacion_uso"), Regla::SiNo},
            {QStringLiteral("Fecha de la última revisión"), QStringLiteral("fecha_ultima_revision"),
                Regla::Fecha},
            {QStringLiteral("Observaciones"), QStringLiteral("observaciones")},
        },
        QStringLiteral("medio_auxiliar"),
        [](const RegistrosInforme &r, const QString &prefijo) { return r.mediosAuxiliares(prefijo); },
        true,
    };
    return d;
}

} // namespace

mdl_Informe_MediosAuxiliares::mdl_Informe_MediosAuxiliares(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

Resultado<> mdl_Informe_MediosAuxiliares::InformeMediosAuxiliaresIndividual(const QString &prefijo) const
{
    // A new FichaRegistro per call over the shared static definition.
    return FichaRegistro(m_contexto, medio()).individual(prefijo);
}

Resultado<> mdl_Informe_MediosAuxiliares::InformeMediosAuxiliares(
    const QString &prefijo, TxDocument &tx) const
{
    // Read failures come back in the outcome, and nothing is written for them.
    return FichaRegistro(m_contexto, medio()).bloque(prefijo, tx);
}

void mdl_Informe_MediosAuxiliares::InformeMediosAuxiliares(
    const std::vector<QSqlRecord> &registros, TxDocument &tx) const
{
    // Writes records already read; no outcome is needed.
    FichaRegistro(m_contexto, medio()).bloque(registros, tx);
}
