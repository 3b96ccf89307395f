#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

// The colour dialog of the editor. The program shows the platform's dialog preset with a colour;
// tests install a handler that answers at once. Nothing (std::nullopt) means the user cancelled.
namespace ColorPrompt {

using Handler = std::function<std::optional<QColor>(const QColor &preset)>;

// Installs a handler for every later dialog; an empty one goes back to the real dialog.
void install(Handler handler);
std::optional<QColor> show(const QColor &preset, QWidget *parent);

// The control's colour numbers (0x00BBGGRR) and back.
QColor fromBgr(int bgr);
int toBgr(const QColor &colour);

} // namespace ColorPrompt
