/*
 * Builds the fixed value lists that the workers tab's combos start from. In ControlesPersonal.cpp,
 * CmbOficio gets ListaOficios, CmbCualificacion gets ListaCualificaciones, and every other combo
 * gets ListaDireccionFacultativa. Each call returns a new list, so a caller may change its copy
 * freely.
 */
#include "ListasPersonal.h"

namespace ListasPersonal {

// Ten entries, shown in the combo in the order written here, since addItems keeps order. The list
// runs roughly from the safety role through site ranks to driver; it is not sorted. "Jefe de obra"
// and "Conductor" also appear among the trades.
QStringList ListaCualificaciones()
{
    return {QStringLiteral("Responsable de seguridad"), QStringLiteral("Peón"),
        QStringLiteral("Ayudante oficial"), QStringLiteral("Oficial"), QStringLiteral("Oficial 1ª"),
        QStringLiteral("Encargado"), QStringLiteral("Jefe de obra"), QStringLiteral("Jefe de planta"),
        QStringLiteral("Jefe de almacén"), QStringLiteral("Conductor")};
}

// Seven entries for the site's supervising professionals, in the order written here. "Arquitecto",
// "Arquitecto Técnico", "Ingeniero" and "Ingeniero Técnico" also appear in the trades list, so
// picking one there does not mean the worker holds this role.
QStringList ListaDireccionFacultativa()
{
    return {QStringLiteral("Coordinador Seguridad y Salud"), QStringLiteral("Arquitecto"),
        QStringLiteral("Arquitecto Técnico"), QStringLiteral("Ingeniero"),
        QStringLiteral("Ingeniero Técnico"), QStringLiteral("Director de obra"),
        QStringLiteral("Director de ejecución de obra")};
}

// The trades are alphabetical if accents are ignored, which puts "prótesis" before "proyección".
// Keep that order when adding one: the combo shows fifteen at a time in the order given, so an
// entry out of place is hard to find.
QStringList ListaOficios()
{
    return {QStringLiteral("Albañil"), QStringLiteral("Alicatador"), QStringLiteral("Aprendiz"),
        QStringLiteral("Arquitecto"), QStringLiteral("Arquitecto Técnico"),
        QStringLiteral("Ayudante de topógrafo"), QStringLiteral("Cantero"),
        QStringLiteral("Capataz construcción"), QStringLiteral("Carpintero"), QStringLiteral("Cerrajero"),
        QStringLiteral("Chapista"), QStringLiteral("Conductor"), QStringLiteral("Electricista"),
        QStringLiteral("Encargado construcción"), QStringLiteral("Encofrador"),
        QStringLiteral("Escultor en madera"), QStringLiteral("Especialista carpintero-ebanista"),
        QStringLiteral("Especialista corte de piedra"), QStringLiteral("Especialista cosidos estáticos"),
        QStringLiteral("Especialista en anclajes"), QStringLiteral("Especialista en forja"),
        QStringLiteral("Especialista en fungicidas"), QStringLiteral("Especialista en gommage"),
        QStringLiteral("Especialista en gunitado"), QStringLiteral("Especialista en inyecciones"),
        QStringLiteral("Especialista en lampisteria"), QStringLiteral("Especialista en osmosis pasiva"),
        QStringLiteral("Especialista en prótesis madera"), QStringLiteral("Especialista en proyección calor"),
        QStringLiteral("Especialista en reproducciones"), QStringLiteral("Especialista en vitrales"),
        QStringLiteral("Especialista escayolista"), QStringLiteral("Especialista formulación poliéster"),
        QStringLiteral("Especialista impermeables Gel-Coat"), QStringLiteral("Especialista láser artlight"),
        QStringLiteral("Especialista preparación epoxy"), QStringLiteral("Especialista restaurador"),
        QStringLiteral("Especialista restaurador fachada"),
        QStringLiteral("Especialista restaurador pintura"),
        QStringLiteral("Especialista restaurador retablo"), QStringLiteral("Estructurista"),
        QStringLiteral("Ferrallista"), QStringLiteral("Fontanero"), QStringLiteral("Gruista"),
        QStringLiteral("Ingeniero"), QStringLiteral("Ingeniero Técnico"),
        QStringLiteral("Instalador de Aire acondicionado"), QStringLiteral("Instalador de Calefacción"),
        QStringLiteral("Instalador de Fontanería"), QStringLiteral("Instalador de Gas"),
        QStringLiteral("Instalador de Muro cortina"), QStringLiteral("Instalador de Saneamiento"),
        QStringLiteral("Instalador de Telecomunicaciones"), QStringLiteral("Instalador eléctrico"),
        QStringLiteral("Jardinero"), QStringLiteral("Jefe de obra"), QStringLiteral("Maquinista"),
        QStringLiteral("Marmolista"), QStringLiteral("Metalista"),
        QStringLiteral("Montador especialista de andamios"), QStringLiteral("Oficial"),
        QStringLiteral("Peón"), QStringLiteral("Pintor"), QStringLiteral("Pizarrista"),
        QStringLiteral("Restaurador de artesanados"), QStringLiteral("Revocador"), QStringLiteral("Soldador"),
        QStringLiteral("Topógrafo"), QStringLiteral("Vidriero"), QStringLiteral("Yesaire")};
}

} // namespace ListasPersonal
