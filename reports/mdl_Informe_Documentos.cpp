/*
 * Builds a document's data sheet and its block of the communication from the document rows that
 * RegistrosInforme reads for one identifier. The sheet path first works out every document's type
 * through tipoDocumento, then passes the rows and a writer callback to FichaInforme::mostrarFicha.
 * The block path writes the shared two-row table straight into the caller's TxDocument. Both paths
 * head each document with nombre().
 */
#include "mdl_Informe_Documentos.h"

#include "FichaInforme.h"
#include "RegistrosInforme.h"

#include <QSqlRecord>
#include <QVariant>
#include <utility>

namespace {

using FichaInforme::Regla;

// Shared by the sheet and the block; the sheet adds a third row for the type. The function-local
// static is built on the first call and returned by reference.
const FichaInforme::Filas &filasBloque()
{
    static const FichaInforme::Filas filas {
        {QStringLiteral("Código"), QStringLiteral("id")},
        {QStringLiteral("Observaciones"), QStringLiteral("observaciones")},
    };
    return filas;
}

// The heading comes from the record's "nombre" field, resolved through
// FichaInforme::nombreOIdentificador.
QString nombre(const QSqlRecord &documento)
{
    return FichaInforme::nombreOIdentificador(documento, QStringLiteral("nombre"));
}

} // namespace

mdl_Informe_Documentos::mdl_Informe_Documentos(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

Resultado<QString> mdl_Informe_Documentos::tipoDocumento(const QString &id) const
{
    // A failed read of the document's company links becomes this outcome's failure, unchanged.
    const auto empresa = RegistrosInforme(m_contexto.baseDatos).empresaDelDocumento(id);
    if (!empresa)
        return Resultado<QString>::fallo(empresa.error());
    // No linked company row means the document belongs to the site.
    if (empresa->empty())
        return QStringLiteral("Documento de obra");
    // When several companies are linked, only the first row is used.
    const QSqlRecord &e = empresa->front();
    // Only a null name switches to the CIF wording; an empty name still takes this branch and ends
    // the text after "empresa ".
    if (!e.value(QStringLiteral("nombre")).isNull())
        return QStringLiteral("Documento de la empresa ") + e.value(QStringLiteral("nombre")).toString();
    return QStringLiteral("Documento de la empresa con CIF ")
        + FichaInforme::valor(e, QStringLiteral("cif"), Regla::Texto);
}

Resultado<> mdl_Informe_Documentos::InformeDocumentosIndividual(const QString &id) const
{
    Resultado<std::vector<QSqlRecord>> filas = RegistrosInforme(m_contexto.baseDatos).documentos(id);
    // Each document's type is read before anything is written: a company that cannot be read
    // fails the sheet instead of passing for a site document.
    QStringList tipos;
    // The `filas &&` test ends the loop at the first type that fails, because the row list has
    // just been replaced by that failure, which mostrarFicha then receives.
    for (size_t i = 0; filas && i < filas->size(); ++i) {
        const Resultado<QString> tipo
            = tipoDocumento(FichaInforme::valor((*filas)[i], QStringLiteral("id"), Regla::Texto));
        if (tipo)
            tipos << *tipo;
        else
            filas = Resultado<std::vector<QSqlRecord>>::fallo(tipo.error());
    }
    // Pairs the n-th written document with the n-th type in tipos. tipos.value gives "" past the
    // end instead of failing.
    qsizetype siguiente = 0;
    return FichaInforme::mostrarFicha(m_contexto.editor, filas, [&](TxDocument &tx, const QSqlRecord &d) {
        TablaInforme tabla = FichaInforme::tabla(filasBloque(), d);
        tabla.push_back({QStringLiteral("Tipo de documento"), tipos.value(siguiente++)});
        // The second argument is the number of empty lines before each document: two in the sheet,
        // one in the block.
        FichaInforme::escribir(tx, 2, nombre(d), tabla);
    });
}

Resultado<> mdl_Informe_Documentos::InformeDocumentos(const QString &id, TxDocument &tx) const
{
    const auto filas = RegistrosInforme(m_contexto.baseDatos).documentos(id);
    // Nothing is written when the read fails; the error is wrapped by falloDelInforme.
    if (!filas)
        return Resultado<>::fallo(FichaInforme::falloDelInforme(filas.error()));
    InformeDocumentos(*filas, tx);
    return Hecho {};
}

void mdl_Informe_Documentos::InformeDocumentos(
    const std::vector<QSqlRecord> &documentos, TxDocument &tx) const
{
    // With no documents not even the page setup is applied, so the caller's document is left
    // untouched.
    if (documentos.empty())
        return;
    // The page is set to A4 portrait once, before the first document.
    FichaInforme::paginaA4Vertical(tx);
    for (const QSqlRecord &d : documentos)
        FichaInforme::escribir(tx, 1, nombre(d), FichaInforme::tabla(filasBloque(), d));
}
