#pragma once

#include "DialogoFicheros.h"

#include <memory>

class QWidget;
struct FileDialogRequest;

// Qt's own texts and formats in Spanish, whatever the machine's language: the default locale,
// Qt's Spanish translation and the few texts it lacks ("Carpeta" in the file dialogs).
namespace IdiomaEspanol {

// Once, after the application object exists and before any window.
void instalar();

// The program's file dialog for a request: Qt's own dialog (the desktop's would follow the
// machine's language), showing the modification dates in the Spanish short format.
std::unique_ptr<DialogoFicheros> dialogoFicheros(const FileDialogRequest &request, QWidget *parent);

} // namespace IdiomaEspanol
