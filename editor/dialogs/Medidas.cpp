/*
 * Converts between twips and dialog text through one factor per unit, and parses the leading
 * numbers of list texts. Reading uses a strict locale parse and half-to-even rounding; writing
 * prints two decimals without grouping.
 */
#include "Medidas.h"

#include <cmath>
#include <limits>

namespace Medidas {

namespace {
double factor(int unidad)
{
    switch (unidad) {
    case Pulgadas:
        return TwipsPorPulgada;
    case Centimetros:
        return TwipsPorCentimetro;
    default:
        // Any other unit gives 0, which both conversions treat as unknown.
        return 0.0;
    }
}
} // namespace

long long redondeoPar(double value)
{
    const double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5)
        return static_cast<long long>(whole) + 1;
    if (rest < 0.5)
        return static_cast<long long>(whole);
    const auto w = static_cast<long long>(whole);
    // For -2.5, floor is -3 with a rest of 0.5; -3 % 2 is -1, not 0, so the result is -2, the even
    // neighbour.
    return (w % 2 == 0) ? w : w + 1;
}

std::optional<int> dlgString2Twips(const QString &text, int unidad, const QLocale &locale)
{
    if (text.isEmpty())
        return 0;
    const double f = factor(unidad);
    if (f == 0.0)
        return 0;
    // "2.5" in a comma locale is not 25: a thousands separator in a length is a typing slip.
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double twips = value * f;
    // Lengths outside int are refused before rounding, so the cast to long long in redondeoPar
    // stays within range.
    if (twips > std::numeric_limits<int>::max() || twips < std::numeric_limits<int>::min())
        return std::nullopt;
    const long long rounded = redondeoPar(twips);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(rounded);
}

std::optional<QString> twips2DlgString(double twips, int unidad, const QLocale &locale)
{
    const double f = factor(unidad);
    if (f == 0.0)
        return std::nullopt;
    QLocale plain = locale;
    // Grouping is left out, so the text shown is one that dlgString2Twips accepts, since it
    // rejects group separators.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString((twips + 0.0005) / f, 'f', 2);
}

// Any unit other than Pulgadas, including unknown ones, gets "cm".
QString etiqueta(int unidad) { return unidad == Pulgadas ? QStringLiteral("inch") : QStringLiteral("cm"); }

std::optional<double> numeroInicial(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    QString number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (!point && (c == QLatin1Char('.') || c == QLatin1Char(','))) {
            number += QLatin1Char('.');
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point, such as "-" or ".", gives nothing.
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace Medidas
