/*
 * Unpacks a 0x00BBGGRR preset into a QColor for the non-native dialog, then packs the chosen
 * colour back the same way; an invalid result means cancelled.
 */
#include "DialogoColor.h"

#include <QColorDialog>

namespace DialogoColor {

std::optional<int> elegir(int preset, QWidget *parent)
{
    const QColor start((preset & 0xFF), (preset >> 8) & 0xFF, (preset >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent, QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}

} // namespace DialogoColor
