/*
 * Shows the caret's page, line and column and the zoom of a TxControl in four sunken label
 * sections, each text also set as the section's accessible name. A state or zoom change from the
 * control restarts a 400 ms single-shot timer whose timeout runs updateNow, the only place the
 * page count is read, and queues one zero-delay showCaret for the cheaper caret fields. pagesReady
 * runs updateNow at once. m_control is a QPointer, so once the control is destroyed updateNow
 * shows the bare captions.
 */
#include "TxStatusBar.h"

#include "TxControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// A screen reader reads a section by its accessible name: the section's whole text, the value
// with it ("Página 3 de 12"), not its caption alone. Set only on a change, each of which the
// reader is told about.
void showSection(QLabel *section, const QString &text)
{
    // Returns early when both already match, so a field that did not change is not set again on
    // every state change.
    if (section->text() == text && section->accessibleName() == text)
        return;
    section->setText(text);
    section->setAccessibleName(text);
    section->setAccessibleDescription(text);
}

} // namespace

TxStatusBar::TxStatusBar(TxControl *control, QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName("TXStatusBar1");
    setAccessibleName("Barra de estado");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(3);
    m_page = addSection("lblPagina", 2);
    m_line = addSection("lblLinea", 1);
    m_column = addSection("lblColumna", 1);
    m_zoom = addSection("lblZoom", 1);
    layout->addStretch(3);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &TxStatusBar::updateNow);
    setControl(control);
}

QLabel *TxStatusBar::addSection(const char *name, int stretch)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The page section (stretch 2) gets the full width of the widest expected page text, the
    // others half of it, plus 12 pixels. For example, a 120 px text gives 132 px and 72 px.
    label->setMinimumWidth(fontMetrics().horizontalAdvance("Página 888 de 888") / (stretch > 1 ? 1 : 2) + 12);
    static_cast<QHBoxLayout *>(layout())->addWidget(label, stretch);
    return label;
}

void TxStatusBar::setControl(TxControl *control)
{
    // Dropping the old connections first keeps exactly one connection per signal, even when the
    // same control is set twice.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_control = control;
    if (control) {
        m_connections << connect(control, &TxControl::stateChanged, this, &TxStatusBar::scheduleUpdate);
        m_connections << connect(control, &TxControl::zoomChanged, this, &TxStatusBar::scheduleUpdate);
        m_connections << connect(control, &TxControl::pagesReady, this, &TxStatusBar::updateNow);
    }
    updateNow();
}

void TxStatusBar::scheduleUpdate()
{
    // Restarting on every change defers the costly page count until changes stop for 400 ms.
    m_timer->start();
    // At most one zero-delay showCaret is queued at a time; showCaret clears the flag when it
    // runs.
    if (m_caretPending)
        return;
    m_caretPending = true;
    QTimer::singleShot(0, this, &TxStatusBar::showCaret);
}

QString TxStatusBar::pageText() const { return m_page->text(); }

QString TxStatusBar::lineText() const { return m_line->text(); }

QString TxStatusBar::columnText() const { return m_column->text(); }

QString TxStatusBar::zoomText() const { return m_zoom->text(); }

void TxStatusBar::updateNow()
{
    // Stopped so a pending timeout does not count the pages again right after this count.
    m_timer->stop();
    if (!m_control) {
        showSection(m_page, "Página");
        showSection(m_line, "Línea");
        showSection(m_column, "Columna");
        showSection(m_zoom, "Zoom");
        // The zoom section shows no text but keeps "Zoom" as its accessible name.
        m_zoom->clear();
        return;
    }
    // A long document is paginated in the background: the last count stays until the new one.
    const int pages = m_control->pageCountSoon();
    // A count of 0 means none yet, so the last known count (1 at first) stays.
    if (pages > 0)
        m_pages = pages;
    showCaret();
}

void TxStatusBar::showCaret()
{
    m_caretPending = false;
    if (!m_control)
        return;
    showSection(
        m_page, QString("Página %1 de %2").arg(std::min(m_control->currentPage(), m_pages)).arg(m_pages));
    showSection(m_line, QString("Línea %1").arg(m_control->currentLine()));
    showSection(m_column, QString("Columna %1").arg(m_control->currentColumn()));
    showSection(m_zoom, QString("Zoom %1 %").arg(m_control->zoomFactor()));
}
