#include "TxStatusBar.h"

#include "TxControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

TxStatusBar::TxStatusBar(TxControl *control, QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName("TXStatusBar1");
    setAccessibleName("Barra de estado");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(3);
    m_page = addSection("lblPagina", "Página", 2);
    m_line = addSection("lblLinea", "Línea", 1);
    m_column = addSection("lblColumna", "Columna", 1);
    m_zoom = addSection("lblZoom", "Zoom", 1);
    layout->addStretch(3);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &TxStatusBar::updateNow);
    setControl(control);
}

QLabel *TxStatusBar::addSection(const char *name, const QString &accessibleName, int stretch)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(fontMetrics().horizontalAdvance("Página 888 de 888") / (stretch > 1 ? 1 : 2) + 12);
    static_cast<QHBoxLayout *>(layout())->addWidget(label, stretch);
    return label;
}

void TxStatusBar::setControl(TxControl *control)
{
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
    m_timer->start();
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
    m_timer->stop();
    if (!m_control) {
        m_page->setText("Página");
        m_line->setText("Línea");
        m_column->setText("Columna");
        m_zoom->clear();
        return;
    }
    // A long document is paginated in the background: the last count stays until the new one.
    const int pages = m_control->pageCountSoon();
    if (pages > 0)
        m_pages = pages;
    showCaret();
}

void TxStatusBar::showCaret()
{
    m_caretPending = false;
    if (!m_control)
        return;
    m_page->setText(QString("Página %1 de %2").arg(std::min(m_control->currentPage(), m_pages)).arg(m_pages));
    m_line->setText(QString("Línea %1").arg(m_control->currentLine()));
    m_column->setText(QString("Columna %1").arg(m_control->currentColumn()));
    m_zoom->setText(QString("Zoom %1 %").arg(m_control->zoomFactor()));
}
