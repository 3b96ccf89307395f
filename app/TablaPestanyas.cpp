/*
 * Builds the main window's table of tabs, in tab-strip order. Each entry pairs a caption and a key
 * with a factory that creates the tab's panel from the program folder. Most entries also carry a
 * function that prints one record's data sheet through the matching report module. A small helper
 * fills these common fields. The companies entry also adds a local page shown under the tab and
 * marks itself as the tab whose selection feeds the contractor's communication. The list is built
 * on the first call and the same reference is returned afterwards.
 */
#include "TablaPestanyas.h"

#include "companies/PanelEmpresas.h"
#include "documents/PanelDocumentos.h"
#include "documents/PestanyaActas.h"
#include "equipment/PanelEquipos.h"
#include "personnel/PanelPersonal.h"
#include "platform/ProgramFolder.h"
#include "reports/mdl_Informe_Documentos.h"
#include "reports/mdl_Informe_Empresa.h"
#include "reports/mdl_Informe_Maquinaria.h"
#include "reports/mdl_Informe_MediosAuxiliares.h"
#include "reports/mdl_Informe_Personal.h"

namespace {

// With `ficha` left empty, as for the acts tab, the main window connects no print handler for that
// tab.
DefinicionPestanya pestanya(const QString &titulo, const QString &clave, DefinicionPestanya::Crear crear,
    DefinicionPestanya::Ficha ficha = {})
{
    DefinicionPestanya d;
    d.titulo = titulo;
    d.clave = clave;
    d.crear = std::move(crear);
    d.ficha = std::move(ficha);
    return d;
}

// The companies tab shows the support page under its form, and its grid names the company of
// the contractor's communication.
DefinicionPestanya empresas()
{
    // The helper covers only the common fields, so the page and report settings are set on the
    // returned copy afterwards.
    DefinicionPestanya d = pestanya(
        QStringLiteral("Datos Empresa"), QStringLiteral("fichaempresa"),
        [](const ProgramFolder &f) {
            return new PanelEmpresas(VarianteEmpresas::pestanya(), f.workingDatabase());
        },
        [](const ContextoInforme &c, const QString &cif) {
            return mdl_Informe_Empresa(c).InformeEmpresaIndividual(cif);
        });
    // The path is relative to the program folder; the main window resolves it with
    // `ProgramFolder::file` and loads it once the project exists.
    d.pagina = QStringLiteral("Webs/soporte_sin.html");
    d.marco = QStringLiteral("Frame11");
    d.nombrePagina = QStringLiteral("WebBrowser1");
    d.rotuloPagina = QStringLiteral("Soporte");
    // The main window keeps the last entry with this flag, so if more than one set it, the earlier
    // ones would be ignored.
    d.empresaDelInforme = true;
    return d;
}

} // namespace

const QList<DefinicionPestanya> &tablaPestanyas()
{
    // A function-local static is initialised only once, so this list is built once. The panel
    // factories run only when the window calls `crear`, not here.
    static const QList<DefinicionPestanya> tabla = {
        empresas(),
        pestanya(
            QStringLiteral("Datos Personal"), QStringLiteral("Dastos Personal"),
            [](const ProgramFolder &f) { return new PanelPersonal(f); },
            [](const ContextoInforme &c, const QString &dni) {
                return mdl_Informe_Personal(c).InformePersonalIndividual(dni);
            }),
        pestanya(
            QStringLiteral("Documentación Aportada"), QStringLiteral("fichadocumentacion"),
            [](const ProgramFolder &f) { return new PanelDocumentos(f); },
            [](const ContextoInforme &c, const QString &id) {
                return mdl_Informe_Documentos(c).InformeDocumentosIndividual(id);
            }),
        pestanya(QStringLiteral("Actas Ley 32/2006"), QStringLiteral("fichaactas"),
            [](const ProgramFolder &f) { return new PestanyaActas(f); }),
        pestanya(
            QStringLiteral("Maquinaria"), QStringLiteral("fichamaquinaria"),
            [](const ProgramFolder &f) {
                // The same panel class serves both machinery and auxiliary equipment; only the
                // variant passed in differs.
                return new PanelEquipos(VarianteEquipo::maquinaria(), f.workingDatabase());
            },
            [](const ContextoInforme &c, const QString &id) {
                return mdl_Informe_Maquinaria(c).InformeMaquinariaIndividual(id);
            }),
        pestanya(
            QStringLiteral("Medios Auxiliares"), QStringLiteral("fichamedios"),
            [](const ProgramFolder &f) {
                return new PanelEquipos(VarianteEquipo::mediosAuxiliares(), f.workingDatabase());
            },
            [](const ContextoInforme &c, const QString &id) {
                return mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliaresIndividual(id);
            }),
    };
    return tabla;
}
