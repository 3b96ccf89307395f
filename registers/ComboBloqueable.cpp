#include "ComboBloqueable.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ComboBloqueable::ComboBloqueable(QWidget *parent)
    : QComboBox(parent)
{
}

void ComboBloqueable::setLocked(bool locked)
{
    m_locked = locked;
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
}

void ComboBloqueable::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

// Locked, a list is drawn as a box whose text cannot be typed over, on the colour every locked box
// has: its button look would pass for a list still open to a choice. An editable list's own line
// edit already has that look.
void ComboBloqueable::paintEvent(QPaintEvent *event)
{
    if (!m_locked || isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    opcion.editable = true;
    painter.drawComplexControl(QStyle::CC_ComboBox, opcion);
    const QRect texto
        = style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(texto, palette().brush(QPalette::Base));
    opcion.editable = false;
    painter.drawControl(QStyle::CE_ComboBoxLabel, opcion);
}

void ComboBloqueable::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ComboBloqueable::keyPressEvent(QKeyEvent *event)
{
    // Tab and Shift+Tab still move on; every other key would change the value.
    if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBloqueable::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
