#pragma once

#include <QComboBox>

// A combo box that can be locked like a read-only text box: it keeps its normal, readable look
// and can take the focus, but neither the mouse, the wheel nor the keyboard changes its value.
class ComboBloqueable : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBloqueable(QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_locked = false;
};
