/*
 * Holds the two fixed value lists of the company controls as function-local statics, built on
 * first call and then handed out by reference, so every caller shares one list.
 */
#include "ListasEmpresa.h"

namespace ListasEmpresa {

const QStringList &ListaProvincias()
{
    // Fifty-two provinces plus the empty item, 53 items in all; the empty first item is the "no
    // province" choice. Stored provinces are matched exactly, so a changed spelling here would
    // leave existing rows unable to show.
    static const QStringList lista = {
        QString(),
        QStringLiteral("A Coruña"),
        QStringLiteral("Álava"),
        QStringLiteral("Albacete"),
        QStringLiteral("Alicante"),
        QStringLiteral("Almería"),
        QStringLiteral("Asturias"),
        QStringLiteral("Ávila"),
        QStringLiteral("Badajoz"),
        QStringLiteral("Barcelona"),
        QStringLiteral("Burgos "),
        QStringLiteral("Cáceres"),
        QStringLiteral("Cádiz"),
        QStringLiteral("Cantabria"),
        QStringLiteral("Castellón de la Plana"),
        QStringLiteral("Ceuta"),
        QStringLiteral("Ciudad Real"),
        QStringLiteral("Córdoba"),
        QStringLiteral("Cuenca"),
        QStringLiteral("Girona"),
        QStringLiteral("Granada"),
        QStringLiteral("Guadalajara"),
        QStringLiteral("Guipuzcoa"),
        QStringLiteral("Huelva"),
        QStringLiteral("Huesca"),
        QStringLiteral("Illes Balears"),
        QStringLiteral("Jaén"),
        QStringLiteral("La Rioja "),
        QStringLiteral("Las Palmas"),
        QStringLiteral("León"),
        QStringLiteral("Lleida"),
        QStringLiteral("Lugo"),
        QStringLiteral("Madrid"),
        QStringLiteral("Malaga"),
        QStringLiteral("Melilla"),
        QStringLiteral("Murcia"),
        QStringLiteral("Navarra"),
        QStringLiteral("Ourense"),
        QStringLiteral("Palencia"),
        QStringLiteral("Pontevedra"),
        QStringLiteral("Salamanca"),
        QStringLiteral("Santa Cruz de Tenerife"),
        QStringLiteral("Segovia"),
        QStringLiteral("Sevilla"),
        QStringLiteral("Soria"),
        QStringLiteral("Tarragona"),
        QStringLiteral("Teruel"),
        QStringLiteral("Toledo"),
        QStringLiteral("Valencia"),
        QStringLiteral("Valladolid"),
        QStringLiteral("Vizcaya"),
        QStringLiteral("Zamora"),
        QStringLiteral("Zaragoza"),
    };
    return lista;
}

const QStringList &ModalidadEmpresa()
{
    // The standalone form offers only the first six of these (mid(0, 6)), so
    // "Promotor-Contratista" and "U.T.E." are offered only in the main window's tab; moving an
    // item changes which six that form shows.
    static const QStringList lista = {
        QStringLiteral("Contratista principal"),
        QStringLiteral("Contratista"),
        QStringLiteral("Subcontrata"),
        QStringLiteral("Subcontrata (Control calidad)"),
        QStringLiteral("Trabajador autónomo"),
        QStringLiteral("Empresa trabajo temporal"),
        QStringLiteral("Promotor-Contratista"),
        QStringLiteral("U.T.E."),
    };
    return lista;
}

} // namespace ListasEmpresa
