#pragma once

#include <QString>
#include <QStringList>

// The project file named on the command line: the arguments after the program's name, taken as
// one text, without one leading and one trailing double quote. Empty when nothing remains.
QString ficheroLineaComandos(const QStringList &argumentos);
