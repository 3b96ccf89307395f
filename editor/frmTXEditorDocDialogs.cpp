// The dialogs of their own windows that the window's commands open: each one receives the
// window's text control and is shown modally. Until those windows are part of the program the
// commands that open them show nothing.
#include "frmTXEditorDoc.h"

void frmTXEditorDoc::mostrarDialogoTabla() { }

void frmTXEditorDoc::mostrarDialogoMarcos() { }

void frmTXEditorDoc::mostrarDialogoImagen() { }

void frmTXEditorDoc::mostrarDialogoEncabezado() { }
