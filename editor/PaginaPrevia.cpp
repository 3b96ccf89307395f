/*
 * A white page widget whose painting is left to a function its owner sets. A mouse release is
 * passed on as a signal.
 */
#include "PaginaPrevia.h"

#include <QMouseEvent>
#include <QPainter>

PaginaPrevia::PaginaPrevia(QWidget *parent)
    : QWidget(parent)
{
    // The whole rectangle is filled white on each paint, so Qt need not paint the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void PaginaPrevia::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_pintor)
        m_pintor(painter);
}

void PaginaPrevia::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is in the widget's own coordinates.
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}
