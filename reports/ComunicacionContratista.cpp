#include "ComunicacionContratista.h"

#include "EdicionAgrupada.h"
#include "FichaInforme.h"
#include "RegistrosInforme.h"
#include "mdl_Informe_Documentos.h"
#include "mdl_Informe_Empresa.h"
#include "mdl_Informe_MediosAuxiliares.h"
#include "mdl_Informe_Maquinaria.h"
#include "mdl_Informe_Personal.h"
#include "personnel/ContadoresEmpresa.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <functional>
#include <utility>

namespace {

QString saltos(int n)
{
    return QStringLiteral("\r\n").repeated(n);
}

// One section of the communication: written only when the company has records of its kind.
struct Seccion
{
    QString encabezado;
    std::optional<qint16> (ContadoresEmpresa::*contar)(const QString &, QString *) const;
    std::optional<QStringList> (RegistrosInforme::*listar)(const QString &, QString *) const;
    std::function<void(const QString &clave, TxDocument &tx)> bloque;
};

} // namespace

ComunicacionContratista::ComunicacionContratista(ContextoInforme contexto)
    : m_contexto(std::move(contexto))
{
}

const QString &ComunicacionContratista::textoLegal()
{
    static const QString texto = QStringLiteral(
        "La empresa, cuyos datos se reflejan abajo, comunica al Coordinador de Seguridad y Salud durante la "
        "ejecución de la obra, que durante la realización de sus actuaciones en la misma, en algún momento "
        "estarán presentes en obra, bajo mi responsabilidad y de acuerdo con lo establecido en el R.D. 171/2004 "
        "en su Art. 10 Deber de vigilancia del empresario principal, los trabajadores abajo reseñados. ");
    return texto;
}

// To be completed by hand; the year is printed as the form has always printed it.
const QString &ComunicacionContratista::lineaFecha()
{
    static const QString linea = QString(13, QLatin1Char(' ')) + QStringLiteral("En") + QString(61, QLatin1Char(' '))
        + QStringLiteral("a") + QString(9, QLatin1Char(' ')) + QStringLiteral("de") + QString(18, QLatin1Char(' '))
        + QStringLiteral("de 2006");
    return linea;
}

bool ComunicacionContratista::escribir(TxDocument &tx, const QString &cif, QString *error) const
{
    const ContadoresEmpresa contadores(m_contexto.baseDatos);
    const RegistrosInforme registros(m_contexto.baseDatos);
    const mdl_Informe_Personal personal(m_contexto);
    const mdl_Informe_Documentos documentos(m_contexto);
    const mdl_Informe_Maquinaria maquinaria(m_contexto);
    const mdl_Informe_MediosAuxiliares medios(m_contexto);
    const Seccion secciones[] = {
        {QStringLiteral("Datos del personal :"), &ContadoresEmpresa::ContarRegistros_personalempresa,
            &RegistrosInforme::dnisDeEmpresa,
            [&](const QString &k, TxDocument &t) { personal.InformePersonal(k, t); }},
        {QStringLiteral("Relación de documentos que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_documentosempresa, &RegistrosInforme::documentosDeEmpresa,
            [&](const QString &k, TxDocument &t) { documentos.InformeDocumentos(k, t); }},
        {QStringLiteral("Relación de maquinaria que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_maquinariaempresa, &RegistrosInforme::maquinasDeEmpresa,
            [&](const QString &k, TxDocument &t) { maquinaria.InformeMaquinaria(k, t); }},
        {QStringLiteral("Relación de medios auxiliares que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_mediosempresa, &RegistrosInforme::mediosDeEmpresa,
            [&](const QString &k, TxDocument &t) { medios.InformeMediosAuxiliares(k, t); }},
    };

    const EdicionAgrupada grupo(tx);
    tx.setFormatSelection(true);
    tx.setFontBold(1);
    tx.setFontSize(10);
    tx.setAlignment(Tx::AlignCenter);
    tx.setSelText(saltos(4));
    tx.setSelText(QStringLiteral("COMUNICACIÓN DEL CONTRATISTA/SUBCONTRATISTA"));
    tx.setSelText(saltos(1));
    tx.setSelText(QStringLiteral("RELACIÓN DE PERSONAL PRESENTE EN OBRA"));
    tx.setSelText(saltos(3));
    tx.setFontBold(0);
    tx.setAlignment(Tx::AlignJustify);
    tx.setSelText(textoLegal());
    tx.setSelText(saltos(1));
    tx.setSelText(QStringLiteral("Así mismo me comprometo a actualizar dicha relación en el momento que se "
                                 "produzcan cambios en la misma."));
    tx.setSelText(saltos(2));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Obra :"));
    tx.setSelText(saltos(2));
    tx.setSelText(QStringLiteral("Datos de la empresa Contratista/Subcontratista :"));
    tx.setSelText(saltos(2));
    mdl_Informe_Empresa(m_contexto).InformeEmpresa(cif, tx);

    for (const Seccion &s : secciones) {
        const std::optional<qint16> cuantos = (contadores.*s.contar)(cif, error);
        if (!cuantos)
            return false;
        if (*cuantos <= 0)
            continue;
        tx.setSelText(saltos(2));
        tx.setFontSize(10);
        tx.setSelText(s.encabezado);
        tx.setSelText(saltos(2));
        const std::optional<QStringList> claves = (registros.*s.listar)(cif, error);
        if (!claves)
            return false;
        for (const QString &clave : *claves)
            s.bloque(clave, tx);
    }

    tx.setSelText(saltos(2));
    tx.setFontSize(10);
    tx.setFontBold(0);
    tx.setSelText(QStringLiteral("Se remite relación de Personal, a efectos de informar al Coordinador de "
                                 "Seguridad y Salud de la Obra :"));
    tx.setSelText(saltos(3));
    tx.setSelText(lineaFecha());
    tx.setSelText(saltos(7));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Por la Empresa Contratista/Subcontratista (Sello y Firma)"));
    tx.setSelText(saltos(7));
    tx.setSelText(QStringLiteral("Fdo. D. "));
    return true;
}

void ComunicacionContratista::InformeComunicacion(int filasGrid, const std::optional<QString> &cif) const
{
    if (filasGrid < 2) {
        Prompter::info(QStringLiteral("Debe de dar de alta alguna empresa para poder generar el informe"));
        return;
    }
    if (!cif) {
        Prompter::info(QStringLiteral("Debe de introducir un elemento"));
        return;
    }
    const EditorInforme &editor = m_contexto.editor;
    QString error;
    bool completo = false;
    const bool sinExcepcion = FichaInforme::protegido([&] {
        editor.limpiarBanderas();
        TxDocument *tx = editor.documento();
        if (!tx) {
            completo = true;
            return;
        }
        FichaInforme::paginaA4Vertical(*tx);
        completo = escribir(*tx, *cif, &error);
        if (completo)
            editor.mostrar();
    });
    if (!sinExcepcion || !completo) {
        if (sinExcepcion)
            Prompter::errorBox(QStringLiteral("No se ha podido generar el informe: %1").arg(error));
        FichaInforme::protegido([&] { editor.cerrar(); });
    }
}
