#include "FechaAlmacenada.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace FechaAlmacenada {

namespace {

const QDate kDiaCero(1899, 12, 30);

// Stored dates carry no time zone: they are kept as written, in UTC terms, so that reading one
// never consults the system's zone (a file lookup per call) nor moves it across a clock change.
QDateTime fechaHora(const QDate &dia, const QTime &hora = QTime(0, 0))
{
    return QDateTime(dia, hora, Qt::UTC);
}

std::optional<QDateTime> deSerie(double dias)
{
    if (!std::isfinite(dias) || std::abs(dias) > 3.0e6)
        return std::nullopt;
    const double entero = std::floor(dias);
    const qint64 ms = qRound64((dias - entero) * 86400000.0);
    return fechaHora(kDiaCero.addDays(qint64(entero))).addMSecs(ms);
}

// The value of `n` decimal digits from `desde`; -1 when any of them is not a digit.
int digitos(const QString &s, int desde, int n)
{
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

// "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm", ":ss" and ".zzz": read digit
// by digit, since a grid fill reads thousands of them.
std::optional<QDateTime> deTexto(const QString &s)
{
    const int anyo = digitos(s, 0, 4), mes = digitos(s, 5, 2), dia = digitos(s, 8, 2);
    if (anyo < 0 || mes < 0 || dia < 0 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return std::nullopt;
    const QDate fecha(anyo, mes, dia);
    if (!fecha.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return fechaHora(fecha);
    if (s.at(10) != QLatin1Char('T') && s.at(10) != QLatin1Char(' '))
        return std::nullopt;
    const int h = digitos(s, 11, 2), m = digitos(s, 14, 2);
    if (h < 0 || m < 0 || s.size() < 16 || s.at(13) != QLatin1Char(':'))
        return std::nullopt;
    int seg = 0, ms = 0;
    if (s.size() > 16) {
        seg = digitos(s, 17, 2);
        if (seg < 0 || s.at(16) != QLatin1Char(':'))
            return std::nullopt;
        if (s.size() > 19) {
            if (s.at(19) != QLatin1Char('.') || s.size() > 23)
                return std::nullopt;
            const int n = int(s.size()) - 20;
            ms = digitos(s, 20, n);
            if (ms < 0 || n == 0)
                return std::nullopt;
            for (int i = n; i < 3; ++i)
                ms *= 10;
        }
    }
    const QTime hora(h, m, seg, ms);
    if (!hora.isValid())
        return std::nullopt;
    return fechaHora(fecha, hora);
}

} // namespace

std::optional<QDateTime> leer(const QVariant &valor)
{
    if (valor.isNull())
        return QDateTime();
    std::optional<QDateTime> fecha;
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        fecha = fechaHora(dt.date(), dt.time());
        break;
    }
    case QMetaType::QDate:
        fecha = fechaHora(valor.toDate());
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
        if (!fecha) {
            bool numero = false;
            const double dias = s.toDouble(&numero);
            if (numero)
                fecha = deSerie(dias);
        }
        break;
    }
    }
    if (!fecha || !fecha->isValid())
        return std::nullopt;
    if (*fecha == fechaHora(kDiaCero))
        return QDateTime();
    return fecha;
}

QVariant escribir(const QDateTime &fecha)
{
    if (!fecha.isValid() || (fecha.date() == kDiaCero && fecha.time() == QTime(0, 0)))
        return QVariant(QMetaType(QMetaType::QString));
    return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString texto(const QVariant &valor)
{
    const auto fecha = leer(valor);
    if (!fecha)
        return valor.toString();
    if (!fecha->isValid())
        return QString();
    if (fecha->time() == QTime(0, 0))
        return fecha->toString(QStringLiteral("dd/MM/yyyy"));
    return fecha->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace FechaAlmacenada
