/*
 * Converts between what a date column can hold and a QDateTime tagged UTC, in both directions.
 * leer sorts a QVariant by its type: date types keep their wall-clock parts under UTC, numbers go
 * through deSerie as serial days from kDiaCero, and text goes through the digit-by-digit deTexto,
 * with numeric text falling back to deSerie. NULL, blank text and the zero date come out as an
 * invalid QDateTime, and anything unreadable comes out as std::nullopt. escribir goes the other
 * way, into the text of one of the three Forma values.
 */
#include "FechaGuardada.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace FechaGuardada {

namespace {

// Day 0 of the serial count. At midnight it is also the zero date that tieneFecha treats as no
// date.
const QDate kDiaCero(1899, 12, 30);

std::optional<QDateTime> deSerie(double dias)
{
    // An infinite, NaN or very large serial is refused as no date at all.
    if (!std::isfinite(dias) || std::abs(dias) > 3.0e6)
        return std::nullopt;
    // The floor keeps the fraction in [0, 1) for negatives too. For example, -0.25 gives entero -1
    // and a fraction of 0.75, so 29 December 1899 at 18:00; 1.5 gives 31 December 1899 at 12:00.
    const double entero = std::floor(dias);
    // 86 400 000 is the number of milliseconds in a day, and the result is rounded to the nearest
    // millisecond.
    const qint64 ms = qRound64((dias - entero) * 86400000.0);
    return deDia(kDiaCero.addDays(qint64(entero))).addMSecs(ms);
}

// The value of `n` decimal digits from `desde`; -1 when any of them is not a digit.
int digitos(const QString &s, int desde, int n)
{
    // This guard also stops reads past the end, so callers can test fixed positions on text of any
    // length.
    if (desde + n > s.size())
        return -1;
    int v = 0;
    for (int i = desde; i < desde + n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The milliseconds of the fraction of a second from `desde` to the end (a trailing "Z" allowed):
// its first three digits count; -1 when it is no fraction.
int fraccion(const QString &s, int desde)
{
    int fin = int(s.size());
    if (s.endsWith(QLatin1Char('Z')))
        --fin;
    if (fin <= desde)
        return -1;
    int ms = 0;
    for (int i = desde; i < fin; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        if (i < desde + 3)
            ms = ms * 10 + (c - u'0');
    }
    // Pads a fraction shorter than three digits. For example, ".5" reads as 5 and is multiplied by
    // 10 twice to give 500, while ".123456" gives 123 with no padding.
    for (int i = fin - desde; i < 3; ++i)
        ms *= 10;
    return ms;
}

// "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm", ":ss" and ".zzz" (and a "Z"):
// read digit by digit, since a grid fill reads thousands of them.
std::optional<QDateTime> deTexto(const QString &s)
{
    // The three digit reads come first: they fail unless the text has at least ten characters, so
    // s.at(4) and s.at(7) are then in range.
    const int anyo = digitos(s, 0, 4), mes = digitos(s, 5, 2), dia = digitos(s, 8, 2);
    if (anyo < 0 || mes < 0 || dia < 0 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return std::nullopt;
    const QDate fecha(anyo, mes, dia);
    if (!fecha.isValid())
        return std::nullopt;
    // Exactly ten characters: the date alone, at midnight.
    if (s.size() == 10)
        return deDia(fecha);
    if (s.at(10) != QLatin1Char('T') && s.at(10) != QLatin1Char(' '))
        return std::nullopt;
    const int h = digitos(s, 11, 2), m = digitos(s, 14, 2);
    if (h < 0 || m < 0 || s.at(13) != QLatin1Char(':'))
        return std::nullopt;
    int seg = 0, ms = 0;
    // "yyyy-MM-ddTHH:mmZ" is 17 characters long and has no seconds.
    const bool z = s.size() == 17 && s.at(16) == QLatin1Char('Z');
    if (s.size() > 16 && !z) {
        seg = digitos(s, 17, 2);
        if (seg < 0 || s.at(16) != QLatin1Char(':'))
            return std::nullopt;
        // A "Z" directly after the seconds ends the text. Anything else must be a "." and digits,
        // which may themselves end in "Z" (handled by fraccion).
        if (s.size() > 19 && s.mid(19) != QLatin1String("Z")) {
            if (s.at(19) != QLatin1Char('.'))
                return std::nullopt;
            ms = fraccion(s, 20);
            if (ms < 0)
                return std::nullopt;
        }
    }
    // QTime rejects hours from 24 and minutes or seconds from 60, so "2024-05-31T25:00" is no
    // date.
    const QTime hora(h, m, seg, ms);
    if (!hora.isValid())
        return std::nullopt;
    return deDia(fecha, hora);
}

} // namespace

QDateTime deDia(const QDate &dia, const QTime &hora)
{
    // An invalid time becomes midnight. An invalid date gives an invalid QDateTime, which leer
    // then reports as not a date.
    return dia.isValid() ? QDateTime(dia, hora.isValid() ? hora : QTime(0, 0), Qt::UTC) : QDateTime();
}

QDateTime fechaCero() { return deDia(kDiaCero); }

bool tieneFecha(const QDateTime &fecha)
{
    // Only day 0 at exactly midnight is the zero date; day 0 at 06:00 still counts as a date.
    return fecha.isValid() && !(fecha.date() == kDiaCero && fecha.time() == QTime(0, 0));
}

std::optional<QDateTime> leer(const QVariant &valor)
{
    if (valor.isNull())
        return QDateTime();
    std::optional<QDateTime> fecha;
    switch (valor.typeId()) {
    // Date and time are taken apart and re-tagged UTC, so a local 10:30 stays 10:30.
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        fecha = deDia(dt.date(), dt.time());
        break;
    }
    case QMetaType::QDate:
        fecha = deDia(valor.toDate());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        fecha = deSerie(valor.toDouble());
        break;
    default: {
        const QString s = valor.toString().trimmed();
        if (s.isEmpty())
            return QDateTime();
        fecha = deTexto(s);
        // When the ISO read fails, numeric text such as "45000.5" is read as a serial day.
        if (!fecha) {
            bool numero = false;
            const double dias = s.toDouble(&numero);
            if (numero)
                fecha = deSerie(dias);
        }
        break;
    }
    }
    // A QDate that is invalid, or a serial or text that did not parse, ends here as not a date.
    if (!fecha || !fecha->isValid())
        return std::nullopt;
    if (!tieneFecha(*fecha))
        return QDateTime();
    return fecha;
}

QDateTime leida(const QVariant &valor) { return leer(valor).value_or(QDateTime()); }

QVariant escribir(const QDateTime &fecha, Forma forma)
{
    const bool conFecha = tieneFecha(fecha);
    switch (forma) {
    case Forma::Dia:
        // In Dia form, no date is written as an empty, non-null string; the other two forms write
        // a null QString variant.
        if (!conFecha)
            return QVariant(QString());
        // Midnight writes the date alone, as in "2024-05-31".
        if (fecha.time() == QTime(0, 0))
            return fecha.date().toString(Qt::ISODate);
        return fecha.date().toString(Qt::ISODate) + fecha.time().toString(QStringLiteral("'T'HH:mm:ss"));
    case Forma::DiaYHora:
        if (!conFecha)
            return QVariant(QMetaType(QMetaType::QString));
        return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Forma::ConMilisegundos:
        if (!conFecha)
            return QVariant(QMetaType(QMetaType::QString));
        return fecha.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    }
    // Reached only for a value outside the three forms: an invalid QVariant.
    return {};
}

} // namespace FechaGuardada
