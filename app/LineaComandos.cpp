/*
 * Joins the arguments after the first with spaces and strips one surrounding quote at each end.
 */
#include "LineaComandos.h"

QString ficheroLineaComandos(const QStringList &argumentos)
{
    QString texto = argumentos.mid(1).join(QLatin1Char(' '));
    if (texto.startsWith(QLatin1Char('"')))
        texto.remove(0, 1);
    if (texto.endsWith(QLatin1Char('"')))
        texto.chop(1);
    return texto;
}
