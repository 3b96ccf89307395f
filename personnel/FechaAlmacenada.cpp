#include "FechaAlmacenada.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace FechaAlmacenada {

namespace {

const QDate kDiaCero(1899, 12, 30);

std::optional<QDateTime> deSerie(double dias)
{
    if (!std::isfinite(dias) || std::abs(dias) > 3.0e6)
        return std::nullopt;
    const double entero = std::floor(dias);
    const qint64 ms = qRound64((dias - entero) * 86400000.0);
    const QDateTime fecha(kDiaCero.addDays(qint64(entero)), QTime(0, 0));
    return fecha.addMSecs(ms);
}

} // namespace

std::optional<QDateTime> leer(const QVariant &valor)
{
    if (valor.isNull())
        return QDateTime();
    std::optional<QDateTime> fecha;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        fecha = valor.toDateTime();
        break;
    case QMetaType::QDate:
        fecha = valor.toDate().startOfDay();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        fecha = deSerie(valor.toDouble());
        break;
    default: {
        QString s = valor.toString().trimmed();
        if (s.isEmpty())
            return QDateTime();
        if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
            s[10] = QLatin1Char('T');
        if (s.size() == 10) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                fecha = d.startOfDay();
        } else {
            const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid())
                fecha = dt;
        }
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
    if (*fecha == kDiaCero.startOfDay())
        return QDateTime();
    return fecha;
}

QVariant escribir(const QDateTime &fecha)
{
    if (!fecha.isValid() || fecha == kDiaCero.startOfDay())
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
