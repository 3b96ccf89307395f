#pragma once

#include <functional>
#include <optional>

class TxDocument;

// "Color del texto..." and "Color de fondo...": the colour dialog preset with the selection's
// colour (black when the selection mixes colours), and the colour chosen applied when it differs
// from the selection's or the selection was mixed. A cancelled dialog changes nothing.
namespace ColorFormato {

enum { ColorTexto = 1 }; // FormatColorProc's index; any other is the background

// Shows the colour dialog preset with a 0x00BBGGRR colour: the colour chosen, nothing when
// cancelled.
using ElegirColor = std::function<std::optional<int>(int preset)>;

// FormatColorProc. Answers whether a colour was written.
bool FormatColorProc(TxDocument *tx, int index, const ElegirColor &elegir);

} // namespace ColorFormato
