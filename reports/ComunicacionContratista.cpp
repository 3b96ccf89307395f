#include "ComunicacionContratista.h"

#include "EdicionAgrupada.h"
#include "FichaInforme.h"
#include "RegistrosInforme.h"
#include "mdl_Informe_Documentos.h"
#include "mdl_Informe_Empresa.h"
#include "mdl_Informe_Maquinaria.h"
#include "mdl_Informe_MediosAuxiliares.h"
#include "mdl_Informe_Personal.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "registers/ContadoresEmpresa.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <functional>
#include <utility>

namespace {

QString saltos(int n) { return QStringLiteral("\r\n").repeated(n); }

// One section of the communication: written only when the company has records of its kind.
// Each listed key gets the block of every record with that key (in the whole register, as the
// block's own lookup finds them); the register is read once and its records grouped by key, so
// the section costs the register's length rather than that length once per record.
struct Seccion
{
    QString encabezado;
    Resultado<int> (ContadoresEmpresa::*contar)(const QString &) const;
    Resultado<QStringList> (RegistrosInforme::*listar)(const QString &) const;
    Resultado<RegistrosInforme::Filas> (RegistrosInforme::*todas)() const;
    QString columnaClave;
    std::function<void(const RegistrosInforme::Filas &registros, TxDocument &tx)> bloque;
};

// Keys match as the database matches them: exactly, without regard to letter case.
QHash<QString, RegistrosInforme::Filas> porClave(
    const RegistrosInforme::Filas &registros, const QString &columna)
{
    QHash<QString, RegistrosInforme::Filas> indice;
    for (const QSqlRecord &r : registros) {
        const QVariant clave = r.value(columna);
        if (!clave.isNull())
            indice[clave.toString().toCaseFolded()].push_back(r);
    }
    return indice;
}

// The title, the legal text and the lines above the company's data.
void escribirPrincipio(TxDocument &tx)
{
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
    tx.setSelText(ComunicacionContratista::textoLegal());
    tx.setSelText(saltos(1));
    tx.setSelText(QStringLiteral("Así mismo me comprometo a actualizar dicha relación en el momento que se "
                                 "produzcan cambios en la misma."));
    tx.setSelText(saltos(2));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Obra :"));
    tx.setSelText(saltos(2));
    tx.setSelText(QStringLiteral("Datos de la empresa Contratista/Subcontratista :"));
    tx.setSelText(saltos(2));
}

// The closing sentence, the date line and the signature block, to be filled in by hand.
void escribirFinal(TxDocument &tx)
{
    tx.setSelText(saltos(2));
    tx.setFontSize(10);
    tx.setFontBold(0);
    tx.setSelText(QStringLiteral("Se remite relación de Personal, a efectos de informar al Coordinador de "
                                 "Seguridad y Salud de la Obra :"));
    tx.setSelText(saltos(3));
    tx.setSelText(ComunicacionContratista::lineaFecha(QDate::currentDate().year()));
    tx.setSelText(saltos(7));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Por la Empresa Contratista/Subcontratista (Sello y Firma)"));
    tx.setSelText(saltos(7));
    tx.setSelText(QStringLiteral("Fdo. D. "));
}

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
        "estarán presentes en obra, bajo mi responsabilidad y de acuerdo con lo establecido en el R.D. "
        "171/2004 "
        "en su Art. 10 Deber de vigilancia del empresario principal, los trabajadores abajo reseñados. ");
    return texto;
}

// To be completed by hand but the year, which is the year the communication is printed.
QString ComunicacionContratista::lineaFecha(int anyo)
{
    return QString(13, QLatin1Char(' ')) + QStringLiteral("En") + QString(61, QLatin1Char(' '))
        + QStringLiteral("a") + QString(9, QLatin1Char(' ')) + QStringLiteral("de")
        + QString(18, QLatin1Char(' ')) + QStringLiteral("de ") + QString::number(anyo);
}

Resultado<> ComunicacionContratista::escribir(TxDocument &tx, const QString &cif) const
{
    const ContadoresEmpresa contadores(m_contexto.baseDatos);
    const RegistrosInforme registros(m_contexto.baseDatos);
    const mdl_Informe_Personal personal(m_contexto);
    const mdl_Informe_Documentos documentos(m_contexto);
    const mdl_Informe_Maquinaria maquinaria(m_contexto);
    const mdl_Informe_MediosAuxiliares medios(m_contexto);
    const Seccion secciones[] = {
        {QStringLiteral("Datos del personal :"), &ContadoresEmpresa::ContarRegistros_personalempresa,
            &RegistrosInforme::dnisDeEmpresa, &RegistrosInforme::todosLosTrabajadores, QStringLiteral("dni"),
            [&](const RegistrosInforme::Filas &r, TxDocument &t) { personal.InformePersonal(r, t); }},
        {QStringLiteral("Relación de documentos que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_documentosempresa, &RegistrosInforme::documentosDeEmpresa,
            &RegistrosInforme::todosLosDocumentos, QStringLiteral("id"),
            [&](const RegistrosInforme::Filas &r, TxDocument &t) { documentos.InformeDocumentos(r, t); }},
        {QStringLiteral("Relación de maquinaria que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_maquinariaempresa, &RegistrosInforme::maquinasDeEmpresa,
            &RegistrosInforme::todasLasMaquinas, QStringLiteral("prefijo"),
            [&](const RegistrosInforme::Filas &r, TxDocument &t) { maquinaria.InformeMaquinaria(r, t); }},
        {QStringLiteral("Relación de medios auxiliares que aporta la empresa  :"),
            &ContadoresEmpresa::ContarRegistros_mediosempresa, &RegistrosInforme::mediosDeEmpresa,
            &RegistrosInforme::todosLosMedios, QStringLiteral("prefijo"),
            [&](const RegistrosInforme::Filas &r, TxDocument &t) { medios.InformeMediosAuxiliares(r, t); }},
    };

    const EdicionAgrupada grupo(tx);
    escribirPrincipio(tx);
    mdl_Informe_Empresa(m_contexto).InformeEmpresa(cif, tx);

    for (const Seccion &s : secciones) {
        const Resultado<int> cuantos = (contadores.*s.contar)(cif);
        if (!cuantos)
            return Resultado<>::fallo(cuantos.error());
        if (*cuantos <= 0)
            continue;
        tx.setSelText(saltos(2));
        tx.setFontSize(10);
        tx.setSelText(s.encabezado);
        tx.setSelText(saltos(2));
        const Resultado<QStringList> claves = (registros.*s.listar)(cif);
        if (!claves)
            return Resultado<>::fallo(claves.error());
        const Resultado<RegistrosInforme::Filas> todas = (registros.*s.todas)();
        if (!todas)
            return Resultado<>::fallo(todas.error());
        const QHash<QString, RegistrosInforme::Filas> indice = porClave(*todas, s.columnaClave);
        for (const QString &clave : *claves)
            s.bloque(indice.value(clave.toCaseFolded()), tx);
    }

    escribirFinal(tx);
    return Hecho {};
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
    Resultado<> hecho = Hecho {};
    const bool sinExcepcion = FichaInforme::protegido([&] {
        editor.limpiarBanderas();
        TxDocument *tx = editor.documento();
        if (!tx)
            return;
        FichaInforme::paginaA4Vertical(*tx);
        hecho = escribir(*tx, *cif);
        if (hecho)
            editor.mostrar();
    });
    if (!sinExcepcion || !hecho) {
        if (sinExcepcion)
            Prompter::errorBox(QStringLiteral("No se ha podido generar el informe: %1").arg(hecho.error()));
        FichaInforme::protegido([&] { editor.cerrar(); });
    }
}
