/*
 * Offers the selection's text or background colour to the chooser and writes back the choice.
 */
#include "ColorFormato.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

namespace ColorFormato {

bool FormatColorProc(TxDocument *tx, int index, const ElegirColor &elegir)
{
    const bool texto = index == ColorTexto;
    const int c = texto ? tx->foreColor() : tx->textBackColor();
    const std::optional<int> n = elegir(c == Tx::ColourMixed ? Tx::ColourBlack : c);
    // Picking a uniform selection's own colour writes nothing; after a mixed selection any choice
    // is written.
    if (!n || (*n == c && c != Tx::ColourMixed))
        return false;
    if (texto)
        tx->setForeColor(*n);
    else
        tx->setTextBackColor(*n);
    return true;
}

} // namespace ColorFormato
