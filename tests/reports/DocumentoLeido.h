#pragma once

#include <QColor>
#include <QStringList>
#include <vector>

class QTextDocument;

// A report as the user sees it in the editor, read back from the document: the paragraphs and
// tables of the body in order, with the formatting the reports promise.
struct CeldaLeida
{
    QString texto;
    bool negrita = false;
    bool bordes = false; // a single border of 10 twips on all four sides
    QColor fondo; // invalid when the cell is not shaded
};

struct ElementoLeido
{
    bool esTabla = false;
    QString texto; // a paragraph
    bool negrita = false;
    double puntos = 0;
    int alineacion = 0; // as the control counts it: 0 left, 1 right, 2 centred, 3 justified
    std::vector<std::vector<CeldaLeida>> filas; // a table
    QList<double> anchos; // column widths in twips
};

std::vector<ElementoLeido> leerDocumento(const QTextDocument &doc);

// The body as lines: a paragraph is its text; a table row is "label = value" (cells joined
// with " = "), each cell's line breaks shown as "¶".
QStringList lineas(const QTextDocument &doc);
// The same without empty paragraphs: the order of what is written.
QStringList lineasConTexto(const QTextDocument &doc);
