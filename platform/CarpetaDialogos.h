#pragma once

#include <QString>

// Where a file dialog starts. Never in the program folder: that folder is the program's, among its
// data/, docs/ and help/, and an installed program may not even write there.
namespace CarpetaDialogos {

// The folder of the open project's file (empty: the project has no file yet) when it still
// exists, else the user's documents folder, else the home folder.
QString inicial(const QString &ficheroProyecto);

} // namespace CarpetaDialogos
