#pragma once

#include <QScrollBar>

// An up-down spinner beside a text box: only the two arrows, up raising the value. It keeps its
// own value within its range and leaves the box to the dialog, which keeps both in step.
class UpDown : public QScrollBar
{
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, const char *name, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
