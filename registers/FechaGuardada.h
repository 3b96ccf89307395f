#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Dates as a project keeps them, for every register. A date column holds ISO text ("2026-03-01",
// "2026-03-01 08:30:00", "2026-03-01T08:30:00.000": "T" or a blank between date and time, the
// seconds and their fraction optional) or, in files converted from the old format, the platform's
// serial day number (days since 30 December 1899, the fraction being the time of day). NULL, the
// empty text and the platform's zero date (day 0 at midnight) mean "no date".
//
// Every register reads every form, whichever register wrote it; each writes the form it has
// always written (Forma), so the files the program writes stay as they were.
//
// Dates are wall-clock values, held in UTC terms: reading one never consults the system's time
// zone (a file lookup per call) nor moves it across a clock change.
namespace FechaGuardada {

enum class Forma {
    Dia, // machinery, auxiliary means: "2024-05-31", "2024-05-31T10:30:00" off midnight; "" none
    DiaYHora, // workers: "2024-05-31 10:30:00"; NULL none
    ConMilisegundos, // documents: "2024-05-31T10:30:00.000"; NULL none
};

// The date and time as written, whatever the machine's time zone.
QDateTime deDia(const QDate &dia, const QTime &hora = QTime(0, 0));
QDateTime fechaCero();
// A real date: valid and not the zero date.
bool tieneFecha(const QDateTime &fecha);

// The stored value as a date and time: an invalid QDateTime for "no date"; std::nullopt when the
// value is not a date at all.
std::optional<QDateTime> leer(const QVariant &valor);
// The same, with a value that is no date read as "no date".
QDateTime leida(const QVariant &valor);

// What a date column is written with, in the register's form.
QVariant escribir(const QDateTime &fecha, Forma forma);

} // namespace FechaGuardada
