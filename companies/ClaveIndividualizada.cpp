#include "ClaveIndividualizada.h"

bool valida_claveindividualizada(const QString &clave)
{
    if (clave.isEmpty())
        return true;
    if (clave.size() != 11)
        return false;
    const QChar d1 = clave.at(0);
    const QChar d2 = clave.at(1);
    // Plain ASCII digits only: other scripts' digits are not part of a registration key.
    if (d1 < QLatin1Char('0') || d1 > QLatin1Char('9') || d2 < QLatin1Char('0') || d2 > QLatin1Char('9'))
        return false;
    const int n = (d1.unicode() - '0') * 10 + (d2.unicode() - '0');
    return n >= 1 && n <= 19;
}

QString une_claveindividualizada(const QString &b1, const QString &b2, const QString &b3)
{
    return b1 + b2 + b3;
}
