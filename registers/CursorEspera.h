#pragma once

#include <QGuiApplication>

// The hourglass pointer for as long as a write or a reload runs; restored on every way out. The
// message boxes show the arrow over it while they wait for an answer.
class CursorEspera
{
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
