#pragma once

#include "platform/tx/TxCodecs.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TxDocument;

// The report tables a document receives, read from their RTF once per shape (the widths and the
// number of rows): each further table of that shape is the same reading with the record's texts in
// its cells. A communication writes thousands of tables of a handful of shapes, and reading the
// RTF of each was most of its cost.
//
// The reading keeps the texts exactly when they contain nothing the RTF reader treats on its own
// (see admite()); a table with any other text is read from its own RTF as before.
class PlantillasTablaRTF : public QObject
{
public:
    // The set kept with `tx` (made at its first use, gone with it).
    static PlantillasTablaRTF &de(TxDocument &tx);

    // The RTF of a table of the shape being inserted whose cells hold `textos`, row by row: the
    // caller's writing of its tables, which the set reads once per shape.
    using Escritura = std::function<QByteArray(const std::vector<QString> &textos)>;

    // Inserts, at the caret of `tx`, the table whose cells hold `celdas` row by row (`filas` rows,
    // one cell per width), exactly as reading its RTF (`rtf`) would; false, with nothing done, when
    // one of the texts must be read from the RTF itself.
    bool insertar(TxDocument &tx, const std::vector<QString> &celdas, int filas, const QStringList &anchos,
        const Escritura &rtf);

    // A text the RTF reader gives back unchanged but for each CR LF inside it, which becomes a
    // line break of the cell: no blank or line end at either edge (the reader drops those), no
    // other control character, nothing the reader removes or replaces.
    static bool admite(const QString &texto);

private:
    explicit PlantillasTablaRTF(QObject *parent);

    struct Plantilla;
    Plantilla *plantilla(int filas, const QStringList &anchos, const Escritura &rtf);

    // By shape; null where the shape's reading did not come out as one table with a cell per text.
    std::map<QByteArray, std::unique_ptr<Plantilla>> m_plantillas;
};
