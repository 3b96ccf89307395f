#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TxControl;
class UpDown;

// "Escalado de imagen": the horizontal and vertical scale of the selected image, 10 to 250 %,
// with a lock that keeps both equal. The opener writes the spinners, runs the dialog and reads
// tag(): "1" after "Aceptar", "0" otherwise.
class frmEscalaImg : public QDialog
{
    Q_OBJECT
public:
    enum { Minimo = 10, Maximo = 250 };

    explicit frmEscalaImg(QWidget *parent = nullptr);

    // Tx_ObjectDblClick: the scale of the object selected in tx, shown, and applied on
    // "Aceptar"; the control is repainted either way.
    static void abrir(TxControl *tx);

    void setUpDownX(int percent);
    void setUpDownY(int percent);
    int upDownX() const;
    int upDownY() const;
    QString tag() const { return m_tag; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Eje
    {
        QLineEdit *txt = nullptr;
        UpDown *upDown = nullptr;
    };
    void crearEje(Eje &eje, const char *txtName, const char *upDownName);
    void textoCambiado(Eje &eje);
    void validar(Eje &eje, Eje &otro);
    void upDownCambiado(Eje &eje, Eje &otro);

    Eje m_x;
    Eje m_y;
    QCheckBox *m_chkProporcion;
    bool m_Actualizando = false;
    QString m_tag = QStringLiteral("0");
};
