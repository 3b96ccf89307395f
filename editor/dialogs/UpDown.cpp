#include "UpDown.h"

#include <QLineEdit>

UpDown::UpDown(int minimum, int maximum, const char *name, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setObjectName(QLatin1String(name));
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(1);
    // A vertical bar grows downwards; a spinner's up arrow raises the value.
    setInvertedAppearance(true);
    setInvertedControls(true);
    // The box beside it takes the keys; the arrows are for the mouse, as on the original form.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize UpDown::sizeHint() const
{
    const int height = QLineEdit().sizeHint().height();
    return QSize(QScrollBar::sizeHint().width(), height);
}
