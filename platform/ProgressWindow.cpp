/*
 * Shows progress in a modal window that appears only once an operation has lasted DelayMs. advance
 * and breathe pump events at most every EventsEveryMs. The Cancelar button, Escape and closing the
 * window all just set m_canceled, and the operation sees it on its next call. aside runs a piece
 * of work on a separate thread while this window keeps the screen alive.
 */
#include "ProgressWindow.h"

#include "Prompter.h"
#include "WorkAside.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <memory>

namespace {

constexpr int EventsEveryMs = 50;

// Closing the window or pressing Escape is the same as "Cancelar".
class Ventana : public QDialog
{
public:
    Ventana(QWidget *parent, std::function<void()> cancelar)
        : QDialog(parent)
        , m_cancelar(std::move(cancelar))
    {
    }

protected:
    // Escape and closing only raise the flag; the window stays until the ProgressWindow is
    // destroyed.
    void reject() override { m_cancelar(); }
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        m_cancelar();
    }

private:
    std::function<void()> m_cancelar;
};

} // namespace

ProgressWindow::ProgressWindow(const QString &doing, QWidget *parent)
    : m_doing(doing)
    , m_parent(parent)
{
    m_started.start();
    m_lastEvents.start();
}

// m_window is a QPointer, so it is null if the window was never shown and the delete then does
// nothing.
ProgressWindow::~ProgressWindow() { delete m_window.data(); }

void ProgressWindow::showWindow()
{
    // With no parent given, the active window is used.
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    auto *window = new Ventana(parent, [this] { m_canceled = true; });
    window->setObjectName(QStringLiteral("ProgressWindow"));
    window->setWindowTitle(Prompter::defaultTitle());
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowFlags(window->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_label = new QLabel(m_doing, window);
    m_label->setObjectName(QStringLiteral("lblProgreso"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setMinimumWidth(380);
    m_bar = new QProgressBar(window);
    m_bar->setObjectName(QStringLiteral("barraProgreso"));
    m_bar->setAccessibleName(QStringLiteral("Progreso"));
    // The bar shows busy until a total is known.
    m_bar->setRange(0, 0);
    m_label->setBuddy(m_bar);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), window);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setDefault(true);
    QObject::connect(cancelar, &QPushButton::clicked, window, [this] { m_canceled = true; });
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cancelar);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addLayout(botones);
    m_window = window;
    window->show();
}

bool ProgressWindow::advance(qint64 done, qint64 total, const QString &doing)
{
    if (m_canceled)
        return false;
    if (!doing.isEmpty())
        m_doing = doing;
    m_done = done;
    m_total = total;
    return breathe();
}

bool ProgressWindow::breathe()
{
    if (m_canceled)
        return false;
    // Calls within 50 ms of the last pump return at once, so a cancel is seen on the first call
    // after that interval.
    if (m_lastEvents.elapsed() < EventsEveryMs)
        return true;
    m_lastEvents.restart();
    // The window appears only once the operation has run DelayMs, so short operations never show
    // it.
    if (!m_window && m_started.elapsed() >= DelayMs)
        showWindow();
    if (m_window) {
        if (m_label->text() != m_doing)
            m_label->setText(m_doing);
        // The bar counts in thousandths, so totals past what an int holds still move it.
        if (m_total > 0) {
            m_bar->setRange(0, 1000);
            // The bar's value is done × 1000 / total: 3 of 7 gives 428, and done is first clamped
            // to 0 … total.
            m_bar->setValue(int(qBound<qint64>(0, m_done, m_total) * 1000 / m_total));
        } else {
            m_bar->setRange(0, 0);
        }
        // The window holds the input: the user can only press "Cancelar" meanwhile.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // Nothing may be clicked before the window is up; the screen repaints all the same.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !m_canceled;
}

bool ProgressWindow::aside(const QString &doing, const std::function<void()> &work, QWidget *parent)
{
    // The window belongs to this stack object and is deleted on return or on a rethrow.
    ProgressWindow progress(doing, parent);
    std::exception_ptr thrown;
    const std::unique_ptr<QThread> thread(WorkAside::thread(
        WorkAside::DataRead, [&work] { work(); },
        [&thrown](const QString &, std::exception_ptr failure) { thrown = std::move(failure); }));
    thread->start();
    // Waiting half the pump interval lets advance(0, 0) run often, and a total of 0 keeps the bar
    // busy.
    while (!thread->wait(QDeadlineTimer(EventsEveryMs / 2))) {
        // Once cancelled the window waits for the work to end, and goes on repainting meanwhile.
        if (!progress.advance(0, 0))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (thrown)
        std::rethrow_exception(thrown);
    // The result is false when the user cancelled, even though the work ran to its end.
    return !progress.canceled();
}
