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

const QList<DefinicionPestanya> &tablaPestanyas()
{
    static const QList<DefinicionPestanya> tabla = {
        {QStringLiteral("Datos Empresa"), QStringLiteral("fichaempresa"),
            [](const ProgramFolder &f) {
                return new PanelEmpresas(VarianteEmpresas::pestanya(), f.workingDatabase());
            },
            [](const ContextoInforme &c, const QString &cif) { mdl_Informe_Empresa(c).InformeEmpresaIndividual(cif); },
            QStringLiteral("Webs/soporte_sin.html"), QStringLiteral("Frame11"), QStringLiteral("WebBrowser1"),
            QStringLiteral("Soporte"), true},
        {QStringLiteral("Datos Personal"), QStringLiteral("Dastos Personal"),
            [](const ProgramFolder &f) { return new PanelPersonal(f); },
            [](const ContextoInforme &c, const QString &dni) { mdl_Informe_Personal(c).InformePersonalIndividual(dni); }},
        {QStringLiteral("Documentación Aportada"), QStringLiteral("fichadocumentacion"),
            [](const ProgramFolder &f) { return new PanelDocumentos(f); },
            [](const ContextoInforme &c, const QString &id) { mdl_Informe_Documentos(c).InformeDocumentosIndividual(id); }},
        {QStringLiteral("Actas Ley 32/2006"), QStringLiteral("fichaactas"),
            [](const ProgramFolder &f) { return new PestanyaActas(f); }},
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
