/*
 * Maps a conservation-state cell's text to its row colours and to its code, with the state names
 * held once in a function-local static list whose size bounds the valid codes.
 */
#include "EstadoConservacion.h"

namespace EstadoConservacion {

const QStringList &textos()
{
    static const QStringList lista = {QStringLiteral("Bien"), QStringLiteral("Mal"),
        QStringLiteral("Pendiente de Revisión"), QStringLiteral("Pendiente de Modificación")};
    return lista;
}

std::optional<Colores> coloresDe(const QString &celda)
{
    // Code 1 paints a dark red row with white text, and codes 2 and 3 share orange with black
    // text; "0" and every other text return nothing.
    if (celda == QLatin1String("1"))
        return Colores {QColor(192, 0, 0), QColor(255, 255, 255)};
    if (celda == QLatin1String("2") || celda == QLatin1String("3"))
        return Colores {QColor(255, 192, 128), QColor(0, 0, 0)};
    return std::nullopt;
}

std::optional<int> codigoDe(const QString &celda)
{
    bool ok = false;
    const int codigo = celda.trimmed().toInt(&ok);
    // The upper bound follows the list, so "4" and "-1" give nothing, while " 2 " is trimmed and
    // gives 2, unlike in coloresDe.
    if (!ok || codigo < 0 || codigo >= textos().size())
        return std::nullopt;
    return codigo;
}

} // namespace EstadoConservacion
