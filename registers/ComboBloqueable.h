#pragma once

#include <QComboBox>

class EntradasEnteras;

// A combo box that can be locked like a read-only text box: it keeps its normal, readable look
// and can take the focus, but neither the mouse, the wheel nor the keyboard changes its value.
//
// Its entries may be as long as a name a user typed: the list never asks the window for the
// room of its longest entry (so a long name never widens the window past the screen), cuts the
// chosen entry with an ellipsis where it does not fit, and shows every entry whole when open, as
// wide as the screen lets it and on several lines beyond that.
class ComboBloqueable : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBloqueable(QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The chosen entry as the closed list draws it: whole, or cut with an ellipsis.
    QString textoMostrado() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The width the list takes to show `caracteres` average characters.
    int anchoPara(int caracteres) const;
    QRect campoTexto() const;
    // Sizes the open list for its entries on the screen it opens on.
    void prepararLista();

    bool m_locked = false;
    EntradasEnteras *m_entradas;
};
