#pragma once

#include "platform/tx/TxTwips.h"

#include <QtGlobal>
#include <cmath>

// Lengths the dialogs show in centimetres are kept in twips, as the control counts them; format
// lengths are read back as whole twips.
namespace TxUnits {
constexpr double TwipsPerCm = 1440.0 / 2.54;
constexpr double TwipsPerFormatUnit = TxTwips::PerFormatUnit;

inline double twipsToCm(int twips) { return twips / TwipsPerCm; }

inline int cmToTwips(double cm) { return int(std::lround(cm * TwipsPerCm)); }

inline qreal twipsToFormat(int twips) { return twips / TwipsPerFormatUnit; }

inline int formatToTwips(qreal units) { return int(std::lround(units * TwipsPerFormatUnit)); }
} // namespace TxUnits
