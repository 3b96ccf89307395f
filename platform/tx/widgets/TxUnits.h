#pragma once

#include <QtGlobal>
#include <cmath>

// Lengths the dialogs show in centimetres are kept in twips, as the control counts them. Qt's
// text formats take lengths in 1/96 inch (15 twips), whatever device lays the document out.
namespace TxUnits {
constexpr double TwipsPerCm = 1440.0 / 2.54;
constexpr double TwipsPerFormatUnit = 15.0;

inline double twipsToCm(int twips) { return twips / TwipsPerCm; }

inline int cmToTwips(double cm) { return int(std::lround(cm * TwipsPerCm)); }

inline qreal twipsToFormat(int twips) { return twips / TwipsPerFormatUnit; }

inline int formatToTwips(qreal units) { return int(std::lround(units * TwipsPerFormatUnit)); }
} // namespace TxUnits
