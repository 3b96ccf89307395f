#include "CamposEquipo.h"

#include "FechaRevision.h"
#include "registers/FechaGuardada.h"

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
            return FechaGuardada::escribir(e.valor(columna).toDateTime(), FechaGuardada::Forma::Dia);
        };
        campo.escribir
            = [columna](Equipo &e, const QVariant &v) { e.poner(columna, FechaGuardada::leida(v)); };
        campo.formato = [](const QVariant &v) { return FechaRevision::mostrada(v); };
        break;
    default:
        campo.leer = [columna](const Equipo &e) { return QVariant(e.texto(columna)); };
        campo.escribir = [columna](Equipo &e, const QVariant &v) { e.poner(columna, Db::text(v)); };
        break;
    }
    return campo;
}

// Where the form shows a field, from its kind: the one-line texts and the lists on the left (block
// 0), where the boxes are wide enough for a machine's, a person's or a company's name; the revision
// date and the check boxes on the right (block 1); the multi-line texts side by side below (block
// 2), each caption above its box. The identifier is in the strip above, beside the search. Each
// block fills its rows in the table's order.
SitioCampo sitioDe(const CampoEquipo &c, int filas[3])
{
    using S = SitioCampo;
    switch (c.tipo) {
    case CampoEquipo::Identificador:
        return S();
    case CampoEquipo::Texto:
        return S::en(S::Linea, c.etiqueta, filas[0]++, 1).hasta(c.maximo);
    case CampoEquipo::Regimen:
        return S::en(S::Lista, c.etiqueta, filas[0]++, 1).escribible();
    case CampoEquipo::Estado:
    case CampoEquipo::Persona:
    case CampoEquipo::Propietario:
        return S::en(S::Lista, c.etiqueta, filas[0]++, 1);
    case CampoEquipo::Fecha:
        return S::en(S::Propio, c.etiqueta, filas[1]++, 1).enBloque(1);
    case CampoEquipo::Indicador:
        return S::en(S::Casilla, c.etiqueta, filas[1]++, 0, 2).enBloque(1);
    case CampoEquipo::TextoLargo:
        return S::en(S::Varias, c.etiqueta, 0, filas[2]++).deLineas(2).rotuloEncima().enBloque(2);
    }
    return S();
}

} // namespace

TablaCampos<Equipo> camposEquipo(const VarianteEquipo &variante)
{
    std::vector<Campo> campos;
    int filas[3] = {0, 0, 0};
    for (const CampoEquipo &c : variante.campos) {
        campos.push_back(campoDe(c));
        campos.back().control = c.control;
        campos.back().sitio = sitioDe(c, filas);
    }
    const QString fecha = variante.campo(CampoEquipo::Fecha)->columna;
    Campo tiene;
    tiene.columna = columnaTieneFecha();
    tiene.leer = [fecha](const Equipo &e) {
        return QVariant(FechaGuardada::tieneFecha(e.valor(fecha).toDateTime()) ? 1 : 0);
    };
    tiene.escribir = [](Equipo &, const QVariant &) {};
    campos.push_back(tiene);
    return TablaCampos<Equipo>(std::move(campos));
}
