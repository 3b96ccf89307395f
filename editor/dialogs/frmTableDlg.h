#pragma once

#include <QDialog>

class QComboBox;
class TxDocument;

// "Atributos de la tabla": a new table of 1 to 100 rows and 1 to 12 columns at the caret.
class frmTableDlg : public QDialog
{
    Q_OBJECT
public:
    enum { MaxFilas = 100, MaxColumnas = 12 };

    explicit frmTableDlg(TxDocument *tx, QWidget *parent = nullptr);

    // The insert-table command: the dialog on tx, run modally.
    static void abrir(TxDocument *tx, QWidget *parent = nullptr);

    void accept() override;

private:
    // The whole number a box's text starts with (a half to the even one), when it is within
    // 1..maximum; otherwise the user is told and nothing is returned.
    std::optional<int> leer(QComboBox *box, int maximum, const QString &what);

    TxDocument *m_tx;
    QComboBox *m_cboRows;
    QComboBox *m_cboColumns;
};
