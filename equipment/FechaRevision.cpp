/*
 * Formats revision dates for display. A stored "yyyy-MM-dd" string is reordered to "dd/MM/yyyy" by
 * slicing its characters. Every other stored value goes through FechaGuardada::leida to the
 * QDateTime overload, which adds the time only when it is not midnight.
 */
#include "FechaRevision.h"

#include "registers/FechaGuardada.h"

namespace FechaRevision {

QString mostrada(const QVariant &guardada)
{
    // The usual stored form, "yyyy-MM-dd", is turned around without a date conversion.
    if (guardada.typeId() == QMetaType::QString) {
        const QString t = guardada.toString();
        if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
            const QStringView v(t);
            bool a = false, m = false, d = false;
            const QDate dia(v.left(4).toInt(&a), v.mid(5, 2).toInt(&m), v.mid(8, 2).toInt(&d));
            // The parsed date is only a check, because the output reuses the original characters.
            // An invalid day or the stored zero date falls through to the general path instead.
            if (a && m && d && dia.isValid() && dia != FechaGuardada::fechaCero().date()) {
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
    return mostrada(FechaGuardada::leida(guardada));
}

QString mostrada(const QDateTime &fecha)
{
    if (!FechaGuardada::tieneFecha(fecha))
        return QString();
    QString texto = fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Only a time of exactly 00:00:00 is left out; any other time is appended with an unpadded
    // hour, as in " 9:05:00".
    if (fecha.time() != QTime(0, 0))
        texto += fecha.time().toString(QStringLiteral(" H:mm:ss"));
    return texto;
}

} // namespace FechaRevision
