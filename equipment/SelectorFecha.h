#pragma once

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date picker with a check box: cleared, it holds no date. It keeps the real value it was
// given (time of day included) for as long as the user leaves the date alone, so a record saved
// without touching its date stores the very same value.
class SelectorFecha : public QWidget
{
    Q_OBJECT
public:
    explicit SelectorFecha(QWidget *parent = nullptr);

    // An invalid value clears the check box.
    void ponerValor(const QDateTime &valor);
    // Invalid when the check box is cleared.
    QDateTime valor() const;

    QCheckBox *casilla() const { return m_casilla; }
    QDateEdit *fecha() const { return m_fecha; }

signals:
    void editado(); // the user changed the date or the check box

private:
    QCheckBox *m_casilla;
    QDateEdit *m_fecha;
    QDateTime m_valor;
};
