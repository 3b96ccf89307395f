#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The optional last-revision date of machines, auxiliary means and documents. The zero date
// (30 December 1899, 00:00) is the platform's "no date" and can never be stored as a date.
namespace FechaRevision {

// The date and time as written, whatever the machine's time zone.
QDateTime deDia(const QDate &dia, const QTime &hora = QTime(0, 0));
QDateTime fechaCero();
// A real date: valid and not the zero date.
bool tieneFecha(const QDateTime &fecha);
// The stored form: ISO text ("2024-05-31", with the time only when it is not midnight); an
// empty text for no date.
QString guardada(const QDateTime &fecha);
// A stored value (ISO text, a date or a date and time) read back; invalid for no date.
QDateTime leida(const QVariant &valor);
// What the grids and the read-only date box show: the short date, with the time only when it is
// not midnight; "" for no date.
QString mostrada(const QDateTime &fecha);
// The same from a stored value.
QString mostrada(const QVariant &guardada);

} // namespace FechaRevision
