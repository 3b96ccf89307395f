#pragma once

#include "reports/EditorInforme.h"

class MTXEditor;

// The reports' editor hooks on the program's own editor: the shared window's text control, its
// modal showing (also while a job makes the document), each with the options the report gives,
// and unloading. The owner must outlive the hooks.
EditorInforme enlaceEditor(MTXEditor &modulo);
