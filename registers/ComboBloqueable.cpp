#include "ComboBloqueable.h"

#include <QKeyEvent>
#include <QLineEdit>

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
