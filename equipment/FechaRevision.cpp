#include "FechaRevision.h"

namespace FechaRevision {

QDateTime fechaCero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

bool tieneFecha(const QDateTime &fecha) { return fecha.isValid() && fecha != fechaCero(); }

QString guardada(const QDateTime &fecha)
{
    if (!tieneFecha(fecha))
        return QString();
    if (fecha.time() == QTime(0, 0))
        return fecha.date().toString(Qt::ISODate);
    return fecha.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime leida(const QVariant &valor)
{
    QDateTime fecha;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        fecha = valor.toDateTime();
        break;
    case QMetaType::QDate:
        fecha = valor.toDate().startOfDay();
        break;
    default: {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return {};
        fecha = QDateTime::fromString(texto, Qt::ISODateWithMs);
        if (!fecha.isValid())
            fecha = QDateTime::fromString(
                texto.left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        if (!fecha.isValid())
            fecha = QDate::fromString(texto.left(10), Qt::ISODate).startOfDay();
        break;
    }
    }
    return tieneFecha(fecha) ? fecha : QDateTime();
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
