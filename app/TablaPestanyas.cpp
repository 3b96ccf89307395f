#include "TablaPestanyas.h"

#include "companies/CompaniesTab.h"
#include "documents/ActasTab.h"
#include "documents/DocumentosTab.h"
#include "equipment/PanelEquipos.h"
#include "personnel/PersonalTab.h"
#include "platform/ProgramFolder.h"
#include "reports/mdl_Informe_Documentos.h"
#include "reports/mdl_Informe_Empresa.h"
#include "reports/mdl_Informe_Maquinaria.h"
#include "reports/mdl_Informe_MediosAuxiliares.h"
#include "reports/mdl_Informe_Personal.h"

const QList<DefinicionPestanya> &tablaPestanyas()
{
    static const QList<DefinicionPestanya> tabla = {
        {QStringLiteral("Datos Empresa"), QStringLiteral("fichaempresa"),
            [](const ProgramFolder &f) { return new CompaniesTab(f); },
            [](const ContextoInforme &c, const QString &cif) { mdl_Informe_Empresa(c).InformeEmpresaIndividual(cif); },
            QStringLiteral("Webs/soporte_sin.html"), QStringLiteral("Frame11"), QStringLiteral("WebBrowser1"),
            QStringLiteral("Soporte"), true},
        {QStringLiteral("Datos Personal"), QStringLiteral("Dastos Personal"),
            [](const ProgramFolder &f) { return new PersonalTab(f); },
            [](const ContextoInforme &c, const QString &dni) { mdl_Informe_Personal(c).InformePersonalIndividual(dni); }},
        {QStringLiteral("Documentación Aportada"), QStringLiteral("fichadocumentacion"),
            [](const ProgramFolder &f) { return new DocumentosTab(f); },
            [](const ContextoInforme &c, const QString &id) { mdl_Informe_Documentos(c).InformeDocumentosIndividual(id); }},
        {QStringLiteral("Actas Ley 32/2006"), QStringLiteral("fichaactas"),
            [](const ProgramFolder &f) { return new ActasTab(f); }},
        {QStringLiteral("Maquinaria"), QStringLiteral("fichamaquinaria"),
            [](const ProgramFolder &f) { return new PanelEquipos(VarianteEquipo::maquinaria(), f.workingDatabase()); },
            [](const ContextoInforme &c, const QString &id) { mdl_Informe_Maquinaria(c).InformeMaquinariaIndividual(id); }},
        {QStringLiteral("Medios Auxiliares"), QStringLiteral("fichamedios"),
            [](const ProgramFolder &f) {
                return new PanelEquipos(VarianteEquipo::mediosAuxiliares(), f.workingDatabase());
            },
            [](const ContextoInforme &c, const QString &id) {
                mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliaresIndividual(id);
            }},
    };
    return tabla;
}
