#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Dates as the working database keeps them. A date column holds ISO text ("2026-03-01",
// "2026-03-01 08:30:00", with "T" or a blank between date and time) or, in files converted from
// the old format, the platform's serial day number (days since 30 December 1899, the fraction
// being the time of day). NULL, the empty text and the platform's zero date (day 0 at midnight)
// mean "no date".
namespace FechaAlmacenada {

// The stored value as a date and time: an invalid QDateTime for "no date"; std::nullopt when the
// value is not a date at all.
std::optional<QDateTime> leer(const QVariant &valor);
// What a date column is written with: "yyyy-MM-dd HH:mm:ss", or NULL for no date.
QVariant escribir(const QDateTime &fecha);
// The grid's text: "dd/MM/yyyy", followed by the time only when it is not midnight; "" for no
// date; a value that is not a date shows as stored, so nothing is hidden.
QString texto(const QVariant &valor);

} // namespace FechaAlmacenada
