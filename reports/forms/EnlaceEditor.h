#pragma once

#include "reports/EditorInforme.h"

class MTXEditor;

// The reports' editor hooks on the program's own editor: the project's two flags (nothing to set
// while there is no project), the shared window's text control, its modal showing (also while a
// job makes the document) and unloading. The owner must outlive the hooks.
EditorInforme enlaceEditor(MTXEditor &modulo);
