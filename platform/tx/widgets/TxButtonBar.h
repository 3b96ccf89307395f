#pragma once

#include <QPointer>
#include <QToolBar>

class QComboBox;
class QToolButton;
class TxControl;

// The control's formatting bar: font, size, bold, italic, underline, the four alignments and the
// two list kinds. It follows the caret of the control it is bound to and acts on it.
class TxButtonBar : public QToolBar
{
    Q_OBJECT
public:
    explicit TxButtonBar(TxControl *control = nullptr, QWidget *parent = nullptr);

    void setControl(TxControl *control);
    TxControl *control() const { return m_control; }

    // Reads the control's state into the buttons now (it is otherwise read once events settle).
    void updateNow();

private:
    QToolButton *addButton(const char *name, const QString &text, const QString &tip, bool checkable);
    void scheduleUpdate();
    void done();

    QPointer<TxControl> m_control;
    QComboBox *m_family;
    QComboBox *m_size;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    QToolButton *m_align[4];
    QToolButton *m_bullets;
    QToolButton *m_numbers;
    bool m_pending = false;
    QMetaObject::Connection m_connection;
};
