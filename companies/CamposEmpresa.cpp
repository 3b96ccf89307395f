#include "CamposEmpresa.h"

const TablaCampos<Empresa> &camposEmpresa()
{
    using T = TablaCampos<Empresa>;
    static const T tabla = [] {
        T t {
            T::campo("cif", QStringLiteral("Cif/Nif"), "TextCif", &Empresa::cif),
            T::campo("nombre", QStringLiteral("Nombre"), "TextNombre", &Empresa::nombre),
            T::campo("direccion", QStringLiteral("Dirección"), "TextDireccion", &Empresa::direccion),
            T::campo("telefono", QStringLiteral("Teléfono"), "TextTelefono", &Empresa::telefono),
            T::campo("poblacion", QStringLiteral("Población"), "TextPoblacion", &Empresa::poblacion),
            T::campo("cpostal", QStringLiteral("C. Postal"), "TextCodigo", &Empresa::cpostal),
            T::campo("municipio", QStringLiteral("Municipio"), "TextMunicipio", &Empresa::municipio),
            T::campo("actividad", QStringLiteral("Actividad"), "TextActividad", &Empresa::actividad),
            T::campo("modalidad", QStringLiteral("Modalidad"), "CmbModalidad", &Empresa::modalidad),
            T::campo("nss", QStringLiteral("Afiliación S.S"), "TextNSS", &Empresa::nss),
            T::campo("clave", QStringLiteral("Clave"), "", &Empresa::clave),
            T::campo("trabajadores", QString(), "", &Empresa::trabajadores),
            T::campo("rpreventivos", QString(), "", &Empresa::rpreventivos),
        };
        t.soloLectura({QStringLiteral("trabajadores"), QStringLiteral("rpreventivos")});
        return t;
    }();
    return tabla;
}
