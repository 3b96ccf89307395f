#pragma once

#include <optional>

class QWidget;

// The colour dialog of the Format menu's colour commands, preset with a 0x00BBGGRR colour and
// without its custom-colour part: the colour chosen, or nothing when cancelled.
namespace DialogoColor {
std::optional<int> elegir(int preset, QWidget *parent = nullptr);
}
