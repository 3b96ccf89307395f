#pragma once

class TxDocument;

// "Incrementar nivel" and "Decrementar nivel" of the Format menu: the list of the selected
// paragraphs one level deeper (+1) or shallower (-1). Both indents move by the distance between
// them and the level by one. A list never goes above level 1 nor to a negative indent: at that
// edge the command changes nothing. The list type is written back in every case, which applies
// the list settings to the selection. Answers whether the level changed.
namespace ListaNivel {
bool cambiar(TxDocument *tx, int signo);
}
