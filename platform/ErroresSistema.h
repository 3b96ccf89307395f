#pragma once

#include <QString>

// The reason of a failed system call (an errno value) in Spanish, as the user reads it in a
// message box: "Es una carpeta", "Permiso denegado", ... The system's own text is English (or
// whatever language the machine runs in); the program speaks Spanish only.
QString textoErrorSistema(int numero);
