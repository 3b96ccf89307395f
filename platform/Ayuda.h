#pragma once

#include <QString>

class ProgramFolder;

// Shows a help text of the "help" folder. The help is shipped as HTML: "ayuda.chm" is shown from
// "help/ayuda.html" in the program's own help window. A missing file is reported under
// "Gestión de errores" with the path that was looked for.
void MostrarAyuda(const ProgramFolder &folder, const QString &fichero);
// The path MostrarAyuda reads for a given help name.
QString rutaAyuda(const ProgramFolder &folder, const QString &fichero);
