#include "TablaPestanyas.h"

#include "PestanyaPendiente.h"
#include "companies/CompaniesTab.h"
#include "documents/ActasTab.h"
#include "documents/DocumentosTab.h"
#include "equipment/PanelEquipos.h"
#include "personnel/PersonalTab.h"
#include "platform/ProgramFolder.h"

const QList<DefinicionPestanya> &tablaPestanyas()
{
    static const QList<DefinicionPestanya> tabla = {
        {QStringLiteral("Datos Empresa"), QStringLiteral("fichaempresa"),
            [](const ProgramFolder &f) { return new CompaniesTab(f); }, QStringLiteral("Webs/soporte_sin.html"),
            QStringLiteral("Frame11"), QStringLiteral("WebBrowser1"), QStringLiteral("Soporte")},
        {QStringLiteral("Datos Personal"), QStringLiteral("Dastos Personal"),
            [](const ProgramFolder &f) { return new PersonalTab(f); }},
        {QStringLiteral("Documentación Aportada"), QStringLiteral("fichadocumentacion"),
            [](const ProgramFolder &f) { return new DocumentosTab(f); }},
        {QStringLiteral("Actas Ley 32/2006"), QStringLiteral("fichaactas"),
            [](const ProgramFolder &f) { return new ActasTab(f); }},
        {QStringLiteral("Maquinaria"), QStringLiteral("fichamaquinaria"),
            [](const ProgramFolder &f) { return new PanelEquipos(VarianteEquipo::maquinaria(), f.workingDatabase()); }},
        {QStringLiteral("Medios Auxiliares"), QStringLiteral("fichamedios"),
            [](const ProgramFolder &f) {
                return new PanelEquipos(VarianteEquipo::mediosAuxiliares(), f.workingDatabase());
            }},
    };
    return tabla;
}
