#include "ListaNivel.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <climits>

namespace {
// The level and the two indents of one kind of list, as the control's settings index them.
struct Ajustes
{
    int (TxDocument::*leer)(Tx::ListSettingIndex) const;
    void (TxDocument::*escribir)(Tx::ListSettingIndex, int);
    Tx::ListSettingIndex nivel;
    Tx::ListSettingIndex primera;
    Tx::ListSettingIndex segunda;
};

bool mover(TxDocument *tx, const Ajustes &a, int signo)
{
    const long long level = (tx->*a.leer)(a.nivel);
    const long long first = (tx->*a.leer)(a.primera);
    const long long second = (tx->*a.leer)(a.segunda);
    const long long step = second - first;
    const long long newLevel = level + signo;
    const long long newFirst = first + signo * step;
    const long long newSecond = second + signo * step;
    if (newLevel < 1 || newFirst < 0 || newSecond < 0 || newSecond > INT_MAX || newLevel > INT_MAX)
        return false;
    (tx->*a.escribir)(a.nivel, int(newLevel));
    (tx->*a.escribir)(a.primera, int(newFirst));
    (tx->*a.escribir)(a.segunda, int(newSecond));
    return true;
}
} // namespace

namespace ListaNivel {

bool cambiar(TxDocument *tx, int signo)
{
    signo = signo < 0 ? -1 : 1;
    bool changed = false;
    if (tx->listType() == Tx::ListBullets)
        changed = mover(tx,
            {&TxDocument::bulletSetting, &TxDocument::setBulletSetting, Tx::BulletLevel,
                Tx::BulletFirstIndent, Tx::BulletSecondIndent},
            signo);
    else if (tx->listType() == Tx::ListNumbers)
        changed = mover(tx,
            {&TxDocument::numberingSetting, &TxDocument::setNumberingSetting, Tx::NumberingLevel,
                Tx::NumberingFirstIndent, Tx::NumberingSecondIndent},
            signo);
    tx->setListType(tx->listType());
    return changed;
}

} // namespace ListaNivel
