#include "CamposEquipo.h"

#include "FechaRevision.h"

namespace {

using Campo = TablaCampos<Equipo>::Campo;

Campo campoDe(const CampoEquipo &c)
{
    Campo campo;
    campo.columna = c.columna;
    campo.cabecera = c.cabecera;
    const QString columna = c.columna;
    switch (c.tipo) {
    case CampoEquipo::Estado:
        campo.leer = [columna](const Equipo &e) { return QVariant(e.valor(columna).toInt()); };
        campo.escribir = [columna](Equipo &e, const QVariant &v) { e.poner(columna, v.toInt()); };
        break;
    case CampoEquipo::Fecha:
        // The stored text goes to the database; the grid shows the short date and keeps the
        // stored value with the cell.
        campo.leer = [columna](const Equipo &e) {
            return QVariant(FechaRevision::guardada(e.valor(columna).toDateTime()));
        };
        campo.escribir
            = [columna](Equipo &e, const QVariant &v) { e.poner(columna, FechaRevision::leida(v)); };
        campo.formato = [](const QVariant &v) { return FechaRevision::mostrada(v); };
        break;
    default:
        campo.leer = [columna](const Equipo &e) { return QVariant(e.texto(columna)); };
        campo.escribir = [columna](Equipo &e, const QVariant &v) { e.poner(columna, Db::text(v)); };
        break;
    }
    return campo;
}

} // namespace

TablaCampos<Equipo> camposEquipo(const VarianteEquipo &variante)
{
    std::vector<Campo> campos;
    for (const CampoEquipo &c : variante.campos)
        campos.push_back(campoDe(c));
    const QString fecha = variante.campo(CampoEquipo::Fecha)->columna;
    Campo tiene;
    tiene.columna = columnaTieneFecha();
    tiene.leer = [fecha](const Equipo &e) {
        return QVariant(FechaRevision::tieneFecha(e.valor(fecha).toDateTime()) ? 1 : 0);
    };
    tiene.escribir = [](Equipo &, const QVariant &) {};
    campos.push_back(tiene);
    return TablaCampos<Equipo>(std::move(campos));
}
