#include "IsValidEmail.h"

#include <QStringList>

namespace {

// Judged on the character itself, never on its lower-case form: letters outside ASCII whose
// lower case is an ASCII letter (the Kelvin sign, the dotted capital I) and digits of other
// scripts are not part of an address.
bool caracterValido(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'-' || u == u'.';
}

bool parteValida(const QString &parte)
{
    if (parte.isEmpty())
        return false;
    for (const QChar c : parte)
        if (!caracterValido(c))
            return false;
    return !parte.startsWith(QLatin1Char('.')) && !parte.endsWith(QLatin1Char('.'));
}

} // namespace

bool IsValidEmail(const QString &strEmail)
{
    const QStringList partes = strEmail.split(QLatin1Char('@'));
    if (partes.size() != 2)
        return false;
    for (const QString &parte : partes)
        if (!parteValida(parte))
            return false;
    const QString &dominio = partes.at(1);
    const int punto = dominio.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return false;
    const int ultima = int(dominio.size()) - punto - 1;
    if (ultima < 2 || ultima > 3)
        return false;
    return !strEmail.contains(QStringLiteral(".."));
}
