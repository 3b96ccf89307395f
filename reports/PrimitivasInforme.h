#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TxDocument;

// A report table: rows of cells, column 0 the label and column 1 the value in every report.
using TablaInforme = std::vector<QStringList>;

// The writing primitives every data sheet and every block of the communication uses. Each writes
// at the caret of the document it is given and neither sizes nor shows the editor: that is the
// caller's part.
namespace PrimitivasInforme {

// Bold, size and the formatting switch stay in force after the call, so what the caller writes
// next keeps the heading's look until it changes it. The caret ends at the end of the document.
void EscribirTitulo(TxDocument &tx, const QString &texto, qint16 tamanyo, bool negrita);
// Switches bold on (the size is left alone) and writes `lineas` empty lines; caret to the end.
void EscribirLineasEnBlanco(TxDocument &tx, qint16 lineas);
// Inserts the table as one RTF document at the caret; the caret ends after it.
void InsertarTablaRTF(TxDocument &tx, const TablaInforme &tabla, const QStringList &anchos);
// "0" to "3" as the reports print a conservation state; any other code gives "".
QString TextoEstado(const QString &codigo);

// The RTF document InsertarTablaRTF hands to the text control. `anchos` are the right edges of
// the cells in twips; the last cell always ends at 9026. A row has exactly one cell per width:
// missing texts give empty cells, and texts past the last width go into the last cell on lines
// of their own, so nothing is lost and no width is read that is not there.
QByteArray FragmentoTablaRTF(const TablaInforme &tabla, const QStringList &anchos);
// A cell's text as RTF: backslash and braces escaped, letters outside ASCII as \'xx (Windows-1252)
// or \uN? escapes, line ends kept as they are (the control reads them as line breaks of the cell).
QByteArray EscaparTextoRTF(const QString &texto);

constexpr int AnchoTabla = 9026; // twips: every report table is this wide
const QStringList &AnchosFicha(); // "2256", "9026": label column, value column

} // namespace PrimitivasInforme
