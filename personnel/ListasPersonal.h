#pragma once

#include <QStringList>

// The value lists the workers tab offers in its editable lists; the user may also type any text.
namespace ListasPersonal {
QStringList ListaCualificaciones();
QStringList ListaDireccionFacultativa();
QStringList ListaOficios();
} // namespace ListasPersonal
