/*
 * Shifts the level and both indents of the bullet or numbered list at the selection. A
 * member-pointer table per list kind lets mover read and write either kind's three settings the
 * same way.
 */
#include "ListaNivel.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <climits>

namespace {
// The level and the two indents of one kind of list, as the control's settings index them.
struct Ajustes
{
    int (TxParagraphs::*leer)(Tx::ListSettingIndex) const;
    void (TxParagraphs::*escribir)(Tx::ListSettingIndex, int);
    Tx::ListSettingIndex nivel;
    Tx::ListSettingIndex primera;
    Tx::ListSettingIndex segunda;
};

bool mover(TxParagraphs &listas, const Ajustes &a, int signo)
{
    // Work is done in long long, so an indent plus a step cannot overflow int before the range
    // check.
    const long long level = (listas.*a.leer)(a.nivel);
    const long long first = (listas.*a.leer)(a.primera);
    const long long second = (listas.*a.leer)(a.segunda);
    // Example: level 2 with indents 720 and 1440 gives a step of 720; +1 yields level 3 with
    // indents 1440 and 2160.
    const long long step = second - first;
    const long long newLevel = level + signo;
    const long long newFirst = first + signo * step;
    const long long newSecond = second + signo * step;
    if (newLevel < 1 || newFirst < 0 || newSecond < 0 || newSecond > INT_MAX || newLevel > INT_MAX)
        return false;
    (listas.*a.escribir)(a.nivel, int(newLevel));
    (listas.*a.escribir)(a.primera, int(newFirst));
    (listas.*a.escribir)(a.segunda, int(newSecond));
    return true;
}
} // namespace

namespace ListaNivel {

bool cambiar(TxDocument *tx, int signo)
{
    // Any negative signo becomes -1, and anything else, zero included, becomes +1.
    signo = signo < 0 ? -1 : 1;
    bool changed = false;
    TxParagraphs &listas = tx->paragraphs();
    // For a list type that is neither bullets nor numbers, nothing moves and false is returned.
    if (listas.listType() == Tx::ListBullets)
        changed = mover(listas,
            {&TxParagraphs::bulletSetting, &TxParagraphs::setBulletSetting, Tx::BulletLevel,
                Tx::BulletFirstIndent, Tx::BulletSecondIndent},
            signo);
    else if (listas.listType() == Tx::ListNumbers)
        changed = mover(listas,
            {&TxParagraphs::numberingSetting, &TxParagraphs::setNumberingSetting, Tx::NumberingLevel,
                Tx::NumberingFirstIndent, Tx::NumberingSecondIndent},
            signo);
    listas.setListType(listas.listType());
    return changed;
}

} // namespace ListaNivel
