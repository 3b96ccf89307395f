#pragma once

#include "Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a long operation: what is being done, how far it is, and "Cancelar". It comes up
// only when the operation is still running a short while after it started, so quick ones show
// nothing; it blocks input to the program's other windows, while everything keeps repainting:
// each advance() lets the events pending run, a few times a second.
//
// The operation calls advance() often (every few tens of milliseconds of work); once it answers
// false the user has pressed "Cancelar" (or closed the window) and the operation undoes what it
// made. The window goes when this object does.
class ProgressWindow : public Progress
{
public:
    // `doing`: what the window says first, e.g. "Generando la comunicación...".
    explicit ProgressWindow(const QString &doing, QWidget *parent = nullptr);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    bool advance(qint64 done, qint64 total, const QString &doing = QString()) override;
    bool canceled() const override { return m_canceled; }
    bool breathe() override;
    void cancel() { m_canceled = true; }

    // The window, once it has come up (tests find its button through it).
    QWidget *window() const { return m_window; }

    // Runs `work` on a thread of its own while the program's windows go on repainting, under a
    // window saying `doing` once it takes long. For work that touches nothing of the windows' (a
    // read of the database on a connection of its own). Returns when the work is done, false when
    // "Cancelar" was pressed meanwhile: the work still ran to its end, and the caller lets it go.
    // What the work throws is thrown here.
    static bool aside(const QString &doing, const std::function<void()> &work, QWidget *parent = nullptr);

    // How long an operation runs before its window comes up.
    static constexpr int DelayMs = 400;

private:
    void showWindow();

    QString m_doing;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_window;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    qint64 m_done = 0;
    qint64 m_total = 0; // none yet: the bar only shows that work goes on
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    bool m_canceled = false;
};
