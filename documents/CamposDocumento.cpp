#include "CamposDocumento.h"

#include "registers/FechaGuardada.h"

namespace {

using T = TablaCampos<Documento>;

// The revision date, read in any stored form and written in the documents' own; the record holds
// it in local time, as the date box gives it.
T::Campo fecha()
{
    T::Campo c = T::campo("fecha_ultima_revision", QString(), "", &Documento::fecha);
    c.leer = [](const Documento &d) {
        return FechaGuardada::escribir(d.fecha, FechaGuardada::Forma::ConMilisegundos);
    };
    c.escribir = [](Documento &d, const QVariant &v) {
        const QDateTime leida = FechaGuardada::leida(v);
        d.fecha = leida.isValid() ? QDateTime(leida.date(), leida.time()) : QDateTime();
    };
    return c;
}

} // namespace

const TablaCampos<Documento> &camposDocumento()
{
    static const T tabla = [] {
        T t {
            // The identification box shows the identifier without its prefix: the tab fills it.
            T::campo("id", QStringLiteral("Identificación"), "", &Documento::id),
            T::campo("nombre", QStringLiteral("Documento"), "TextDocEmpresa", &Documento::nombre),
            T::campo("observaciones", QStringLiteral("Observaciones"), "TextObserEmpresa",
                &Documento::observaciones),
            T::campo("estado", QString(), "TextEstEmpresa", &Documento::estado),
            T::campo("situacion", QString(), "TextSitEmpresa", &Documento::situacion),
            fecha(),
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
