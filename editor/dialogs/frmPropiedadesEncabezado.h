#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TxDocument;
class UpDown;

// "Propiedades de Encabezado y Pie de página": how far the header and the footer stand from the
// page edge, in millimetres, and whether the first page has a header and footer of its own.
class frmPropiedadesEncabezado : public QDialog
{
    Q_OBJECT
public:
    explicit frmPropiedadesEncabezado(TxDocument *tx, QWidget *parent = nullptr);

    // The toolbar's HeaderProperties key: the dialog on tx, run modally.
    static void abrir(TxDocument *tx, QWidget *parent = nullptr);

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Fila
    {
        QLineEdit *txt = nullptr;
        UpDown *updown = nullptr;
    };
    void crearFila(Fila &fila, const char *txtName, const char *updownName);

    TxDocument *m_tx;
    Fila m_header;
    Fila m_footer;
    QCheckBox *m_chkFirstPageDifferent;
};
