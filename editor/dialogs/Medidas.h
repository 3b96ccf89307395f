#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Lengths in the editor's dialogs. The document counts twips (1440 to the inch); a dialog shows
// and reads them in the editor-wide unit, inches or centimetres, with the user's decimal
// separator. Widget-free, so every dialog and its tests share the one conversion.
namespace Medidas {

// The editor-wide unit setting (UnidadesMedida): the editor window sets centimetres.
enum Unidad : int { Pulgadas = 1, Centimetros = 2 };

constexpr int TwipsPorPulgada = 1440;
constexpr int TwipsPorCentimetro = 567;
constexpr double TwipsPorMilimetro = 56.7;
constexpr int TwipsPorPunto = 20;

// DlgString2Twips: a length typed in a dialog, in twips to the nearest whole twip (a half to
// the even one). Empty text and an unknown unit give 0; text that is not a number in the
// locale, or a length beyond what a Long holds, gives nothing, so the caller can refuse it.
std::optional<int> dlgString2Twips(const QString &text, int unidad, const QLocale &locale = QLocale());

// Twips2DlgString: twips as a dialog shows them, two decimals and no thousands separator
// ("29,69" for 16837 twips in centimetres). Nothing for an unknown unit.
std::optional<QString> twips2DlgString(double twips, int unidad, const QLocale &locale = QLocale());

// The caption beside a length box: "inch" or "cm".
QString etiqueta(int unidad);

// The number a text starts with, as the dialogs' lists read it ("12 pt" is 12, " 1,5" is 1.5):
// leading blanks, a sign, digits and a decimal point or comma. Nothing when no digit starts it.
std::optional<double> numeroInicial(const QString &text);

// To the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long redondeoPar(double value);

} // namespace Medidas
