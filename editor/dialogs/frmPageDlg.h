#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TxDocument;

// "Configurar página": paper size with a list of standard papers, the four page margins, the
// option that appends a contents index when printing, previewing or making a PDF, and the
// document's HTML stylesheet settings, carried through without being shown. "Ok" is enabled only
// while the sizes are valid and writes them into the document; "Cancel" writes nothing.
class frmPageDlg : public QDialog
{
    Q_OBJECT
public:
    // incluirIndice: the editor-wide IncluirIndice, read on opening and written by "Ok".
    frmPageDlg(TxDocument *tx, bool *incluirIndice, int unidadesMedida, QWidget *parent = nullptr);

    // FormatDocProc: the dialog on tx, run modally.
    static void FormatDocProc(
        TxDocument *tx, bool *incluirIndice, int unidadesMedida, QWidget *parent = nullptr);

    // The papers of the list, in its order, and the size that choosing one writes (twips).
    struct Papel
    {
        const char *nombre;
        int ancho;
        int alto;
    };
    static const Papel Papeles[6];
    enum { UserDefined = 5 };

    // DetectarTamanoPapel's table: the list entry of a size in twips.
    static int papelDe(int ancho, int alto);

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *caja(const char *name);
    void cboPaperSize_Click(int index);
    bool ValidarMedidas() const;
    void DetectarTamanoPapel();
    void actualizarOk();
    void optStylesheetOptions_Click(int index);

    TxDocument *m_tx;
    bool *m_incluirIndice;
    int m_unidad;
    QComboBox *m_cboPaperSize;
    QLineEdit *m_txtPaperWidth;
    QLineEdit *m_txtPaperHeight;
    QLineEdit *m_txtLeftMargin;
    QLineEdit *m_txtTopMargin;
    QLineEdit *m_txtRightMargin;
    QLineEdit *m_txtBottomMargin;
    QLabel *m_lblMeasurement[6];
    QGroupBox *m_frmStylesheet;
    QRadioButton *m_optStylesheetOptions[4];
    QLabel *m_lblStylesheetFile;
    QLineEdit *m_txtStylesheetFile;
    QPushButton *m_btnOK;
    QCheckBox *m_chkIndice;
};
