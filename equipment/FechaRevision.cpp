#include "FechaRevision.h"

namespace FechaRevision {

QDateTime deDia(const QDate &dia, const QTime &hora)
{
    // Wall-clock values: no time zone to look up (or to shift them) on every conversion.
    return dia.isValid() ? QDateTime(dia, hora.isValid() ? hora : QTime(0, 0), Qt::UTC) : QDateTime();
}

QDateTime fechaCero() { return deDia(QDate(1899, 12, 30)); }

bool tieneFecha(const QDateTime &fecha)
{
    return fecha.isValid() && !(fecha.date() == QDate(1899, 12, 30) && fecha.time() == QTime(0, 0));
}

QString guardada(const QDateTime &fecha)
{
    if (!tieneFecha(fecha))
        return QString();
    if (fecha.time() == QTime(0, 0))
        return fecha.date().toString(Qt::ISODate);
    return fecha.date().toString(Qt::ISODate) + fecha.time().toString(QStringLiteral("'T'HH:mm:ss"));
}

QDateTime leida(const QVariant &valor)
{
    QDateTime fecha;
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        fecha = deDia(dt.date(), dt.time());
        break;
    }
    case QMetaType::QDate:
        fecha = deDia(valor.toDate());
        break;
    default: {
        // "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm:ss[.zzz]".
        const QString texto = valor.toString().trimmed();
        if (texto.size() < 10)
            return {};
        const QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
        QTime hora(0, 0);
        if (texto.size() >= 19) {
            hora = QTime::fromString(texto.mid(11, 8), Qt::ISODate);
            if (!hora.isValid())
                return {};
        } else if (texto.size() != 10) {
            return {};
        }
        fecha = deDia(dia, hora);
        break;
    }
    }
    return tieneFecha(fecha) ? fecha : QDateTime();
}

QString mostrada(const QVariant &guardada)
{
    // The usual stored form, "yyyy-MM-dd", is turned around without a date conversion.
    if (guardada.typeId() == QMetaType::QString) {
        const QString t = guardada.toString();
        if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
            const QStringView v(t);
            bool a = false, m = false, d = false;
            const QDate dia(v.left(4).toInt(&a), v.mid(5, 2).toInt(&m), v.mid(8, 2).toInt(&d));
            if (a && m && d && dia.isValid() && dia != fechaCero().date()) {
                QString texto;
                texto.reserve(10);
                texto.append(v.mid(8, 2))
                    .append(QLatin1Char('/'))
                    .append(v.mid(5, 2))
                    .append(QLatin1Char('/'));
                return texto.append(v.left(4));
            }
        }
    }
    return mostrada(leida(guardada));
}

QString mostrada(const QDateTime &fecha)
{
    if (!tieneFecha(fecha))
        return QString();
    QString texto = fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (fecha.time() != QTime(0, 0))
        texto += fecha.time().toString(QStringLiteral(" H:mm:ss"));
    return texto;
}

} // namespace FechaRevision
