#include "mdl_Informe_Documentos.h"

#include "FichaInforme.h"
#include "RegistrosInforme.h"

#include <QSqlRecord>
#include <QVariant>
#include <utility>

namespace {

using FichaInforme::Regla;

const FichaInforme::Filas &filasBloque()
{
    static const FichaInforme::Filas filas {
        {QStringLiteral("Código"), QStringLiteral("id")},
        {QStringLiteral("Observaciones"), QStringLiteral("observaciones")},
    };
    return filas;
}

QString nombre(const QSqlRecord &documento)
{
    return FichaInforme::nombreOIdentificador(documento, QStringLiteral("nombre"));
}

} // namespace

mdl_Informe_Documentos::mdl_Informe_Documentos(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

QString mdl_Informe_Documentos::tipoDocumento(const QString &id) const
{
    const auto empresa = RegistrosInforme(m_contexto.baseDatos).empresaDelDocumento(id);
    if (!empresa || empresa->empty())
        return QStringLiteral("Documento de obra");
    const QSqlRecord &e = empresa->front();
    if (!e.value(QStringLiteral("nombre")).isNull())
        return QStringLiteral("Documento de la empresa ") + e.value(QStringLiteral("nombre")).toString();
    return QStringLiteral("Documento de la empresa con CIF ")
        + FichaInforme::valor(e, QStringLiteral("cif"), Regla::Texto);
}

void mdl_Informe_Documentos::InformeDocumentosIndividual(const QString &id) const
{
    const auto filas = RegistrosInforme(m_contexto.baseDatos).documentos(id);
    FichaInforme::mostrarFicha(
        m_contexto.editor, filas.valor_o({}), true, [this](TxDocument &tx, const QSqlRecord &d) {
            TablaInforme tabla = FichaInforme::tabla(filasBloque(), d);
            tabla.push_back({QStringLiteral("Tipo de documento"),
                tipoDocumento(FichaInforme::valor(d, QStringLiteral("id"), Regla::Texto))});
            FichaInforme::escribir(tx, 2, nombre(d), tabla);
        });
}

void mdl_Informe_Documentos::InformeDocumentos(const QString &id, TxDocument &tx) const
{
    const auto filas = RegistrosInforme(m_contexto.baseDatos).documentos(id);
    if (filas)
        InformeDocumentos(*filas, tx);
}

void mdl_Informe_Documentos::InformeDocumentos(
    const std::vector<QSqlRecord> &documentos, TxDocument &tx) const
{
    if (documentos.empty())
        return;
    m_contexto.editor.limpiarBanderas();
    FichaInforme::paginaA4Vertical(tx);
    for (const QSqlRecord &d : documentos)
        FichaInforme::escribir(tx, 1, nombre(d), FichaInforme::tabla(filasBloque(), d));
}
