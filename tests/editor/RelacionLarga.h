#pragma once

#include <QByteArray>

class QWidget;

// A long RTF file as the tests of reading one want it: a title, then `filas` table rows, one
// company's workers after another, then `cierre` (by default a last paragraph and the brace).
QByteArray relacionLarga(int filas, const QByteArray &cierre = "\\pard Fin de la relacion\\par}");

// The progress window of a long operation, while it shows.
QWidget *ventanaProgreso();
