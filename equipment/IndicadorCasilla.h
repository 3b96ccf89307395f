#pragma once

#include <QString>
#include <optional>

// A check box's state as the machinery and auxiliary-means tables hold it: written as the text
// "0" or "1"; read back as a Boolean ("1" or -1 and the words for true count as ticked). Any other
// text, the empty one of an unset column included, does not read as a Boolean.
namespace IndicadorCasilla {

inline QString escrito(bool marcado) { return marcado ? QStringLiteral("1") : QStringLiteral("0"); }

inline std::optional<bool> leido(const QString &texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true")
        || t == QStringLiteral("verdadero"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QStringLiteral("falso"))
        return false;
    return std::nullopt;
}

} // namespace IndicadorCasilla
