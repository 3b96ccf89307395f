/*
 * The colour dialog and the conversion to and from the control's colour numbers. A handler kept in
 * one function-local static answers every request once it is installed. Without one, a non-native
 * QColorDialog runs modally.
 */
#include "ColorPrompt.h"

#include <QColorDialog>

namespace {

ColorPrompt::Handler &installed()
{
    static ColorPrompt::Handler handler;
    return handler;
}

} // namespace

namespace ColorPrompt {

void install(Handler handler) { installed() = std::move(handler); }

std::optional<QColor> show(const QColor &preset, QWidget *parent)
{
    if (installed())
        return installed()(preset);
    QColorDialog dialog(preset, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

// Red is the low byte and blue the third: 0x00336699 gives red 0x99, green 0x66 and blue 0x33. The
// top byte is ignored, and toBgr packs the colour back the same way.
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int toBgr(const QColor &colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

} // namespace ColorPrompt
