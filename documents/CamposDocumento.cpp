#include "CamposDocumento.h"

const TablaCampos<Documento> &camposDocumento()
{
    using T = TablaCampos<Documento>;
    static const T tabla = [] {
        T t {
            // The identification box shows the identifier without its prefix: the tab fills it.
            T::campo("id", QStringLiteral("Identificación"), "", &Documento::id),
            T::campo("nombre", QStringLiteral("Documento"), "TextDocEmpresa", &Documento::nombre),
            T::campo("observaciones", QStringLiteral("Observaciones"), "TextObserEmpresa",
                &Documento::observaciones),
            T::campo("estado", QString(), "TextEstEmpresa", &Documento::estado),
            T::campo("situacion", QString(), "TextSitEmpresa", &Documento::situacion),
            T::campo("fecha_ultima_revision", QString(), "", &Documento::fecha),
            T::campo("tiene_fecha_ultima_revision", QString(), "", &Documento::tieneFecha),
        };
        // The caption in the grid's first column, the field in the second.
        using S = SitioCampo;
        t.colocar({
            {"nombre", S::en(S::Linea, QStringLiteral("Documento:"), 0, 1)},
            {"observaciones", S::en(S::Varias, QStringLiteral("Observaciones:"), 1, 1, 2)},
            {"estado", S::en(S::Varias, QStringLiteral("Estado:"), 2, 1).escondido()},
            {"situacion", S::en(S::Varias, QStringLiteral("Situación:"), 3, 1).escondido()},
        });
        return t;
    }();
    return tabla;
}
