/*
 * Writes worker sheets and worker blocks straight through FichaInforme, without FichaRegistro,
 * because the two need different row lists. The sheet reads the workers for a DNI and passes them
 * with a writer callback to mostrarFicha. The block reads the same rows, or takes them already
 * read, and writes them through escribirBloques. Every worker is headed with encabezado.
 */
#include "mdl_Informe_Personal.h"

#include "FichaInforme.h"
#include "RegistrosInforme.h"

#include <QSqlRecord>
#include <utility>

namespace {

using FichaInforme::Regla;

// The sheet prints every row; the block stops before the last two.
const FichaInforme::Filas &filasTrabajador()
{
    // Fifteen rows; the three yes/no fields use SiNo, and the rest use the default rule.
    static const FichaInforme::Filas filas {
        {QStringLiteral("DNI"), QStringLiteral("dni")},
        {QStringLiteral("Número de la seguridad social"), QStringLiteral("nss")},
        {QStringLiteral("Teléfono familiar"), QStringLiteral("telefono_familiar")},
        {QStringLiteral("Formación preventiva"), QStringLiteral("formacion_preventiva")},
        {QStringLiteral("Cualificación profesional"), QStringLiteral("cualificacion_profesional")},
        {QStringLiteral("Revisión médica"), QStringLiteral("revision_medica"), Regla::SiNo},
        {QStringLiteral("Autorizaciones"), QStringLiteral("autorizaciones")},
        {QStringLiteral("Carnets profesionales"), QStringLiteral("carnets_profesionales")},
        {QStringLiteral("Oficio / profesión"), QStringLiteral("oficio_profesion")},
        {QStringLiteral("Capacidades profesionales"), QStringLiteral("capacidades_laborales")},
        {QStringLiteral("Aptitud"), QStringLiteral("aptitud")},
        {QStringLiteral("Dirección facultativa"), QStringLiteral("direccion_facultativa")},
        {QStringLiteral("Cargo"), QStringLiteral("cargo")},
        {QStringLiteral("Entrega de EPIs"), QStringLiteral("entrega_epis"), Regla::SiNo},
        {QStringLiteral("Es recurso preventivo"), QStringLiteral("recurso_preventivo"), Regla::SiNo},
    };
    return filas;
}

const FichaInforme::Filas &filasBloque()
{
    // Copies the first 13 rows, dropping "Entrega de EPIs" and "Es recurso preventivo". It is
    // built once, on the first call, from the static list above, and `end() - 2` needs at least
    // two rows there.
    static const FichaInforme::Filas filas(filasTrabajador().begin(), filasTrabajador().end() - 2);
    return filas;
}

} // namespace

mdl_Informe_Personal::mdl_Informe_Personal(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

QString mdl_Informe_Personal::encabezado(const QSqlRecord &t)
{
    using FichaInforme::valor;
    // Each part is read with Regla::Texto, so a missing part adds nothing but its separator:
    // apellido1 "X", no apellido2 and nombre "Y" give "X , Y".
    return valor(t, QStringLiteral("apellido1"), Regla::Texto) + QLatin1Char(' ')
        + valor(t, QStringLiteral("apellido2"), Regla::Texto) + QStringLiteral(", ")
        + valor(t, QStringLiteral("nombre"), Regla::Texto);
}

Resultado<> mdl_Informe_Personal::InformePersonalIndividual(const QString &dni) const
{
    const auto filas = RegistrosInforme(m_contexto.baseDatos).trabajadores(dni);
    // Passes 0 to escribir, as the block does, so no empty lines are put before a worker in either
    // form.
    return FichaInforme::mostrarFicha(m_contexto.editor, filas, [](TxDocument &tx, const QSqlRecord &r) {
        FichaInforme::escribir(tx, 0, encabezado(r), FichaInforme::tabla(filasTrabajador(), r));
    });
}

Resultado<> mdl_Informe_Personal::InformePersonal(const QString &dni, TxDocument &tx) const
{
    const auto filas = RegistrosInforme(m_contexto.baseDatos).trabajadores(dni);
    // Nothing is written when the read fails; the error is wrapped by falloDelInforme.
    if (!filas)
        return Resultado<>::fallo(FichaInforme::falloDelInforme(filas.error()));
    escribirBloques(*filas, tx);
    return Hecho {};
}

void mdl_Informe_Personal::InformePersonal(const std::vector<QSqlRecord> &trabajadores, TxDocument &tx) const
{
    // No read is made here, so no failure is possible.
    escribirBloques(trabajadores, tx);
}

// An empty list writes nothing, and no page setup is applied here, unlike the documents' block.
void mdl_Informe_Personal::escribirBloques(const std::vector<QSqlRecord> &trabajadores, TxDocument &tx)
{
    for (const QSqlRecord &r : trabajadores)
        FichaInforme::escribir(tx, 0, encabezado(r), FichaInforme::tabla(filasBloque(), r));
}
