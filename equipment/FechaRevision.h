#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// How machines and auxiliary means show their optional last-revision date (stored and read as
// every register's dates are: registers/FechaGuardada).
namespace FechaRevision {

// What the grids and the read-only date box show: the short date, with the time only when it is
// not midnight; "" for no date.
QString mostrada(const QDateTime &fecha);
// The same from a stored value; a value that is no date shows as no date.
QString mostrada(const QVariant &guardada);

} // namespace FechaRevision
