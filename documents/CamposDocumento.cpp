#include "CamposDocumento.h"

const TablaCampos<Documento> &camposDocumento()
{
    using T = TablaCampos<Documento>;
    static const T tabla {
        // The identification box shows the identifier without its prefix: the tab fills it.
        T::campo("id", QStringLiteral("Identificación"), "", &Documento::id),
        T::campo("nombre", QStringLiteral("Documento"), "TextDocEmpresa", &Documento::nombre),
        T::campo(
            "observaciones", QStringLiteral("Observaciones"), "TextObserEmpresa", &Documento::observaciones),
        T::campo("estado", QString(), "TextEstEmpresa", &Documento::estado),
        T::campo("situacion", QString(), "TextSitEmpresa", &Documento::situacion),
        T::campo("fecha_ultima_revision", QString(), "", &Documento::fecha),
        T::campo("tiene_fecha_ultima_revision", QString(), "", &Documento::tieneFecha),
    };
    return tabla;
}
