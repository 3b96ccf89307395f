#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TxDocument;

// "Atributos de la imagen": the distances between the selected image and the text around it,
// in the editor's unit, and whether the image is kept inside the document or saved in a file of
// its own, and in which image format. "Aceptar" writes into the document; "Cancelar" writes
// nothing.
class frmImageDlg : public QDialog
{
    Q_OBJECT
public:
    frmImageDlg(TxDocument *tx, int unidadesMedida, QWidget *parent = nullptr);

    // The image-attributes command: the dialog on tx, run modally.
    static void abrir(TxDocument *tx, int unidadesMedida, QWidget *parent = nullptr);

    // The entries of an image filter "desc|pattern|desc|pattern...": one per pair, each a
    // description, "|" and its pattern.
    static QStringList entradasFiltro(const QString &filter);

    void accept() override;

private:
    // Whether the selected object takes the save options (only images do).
    bool ImagenGuardarEnFichero() const;
    void cargar();

    TxDocument *m_tx;
    int m_unidad;
    QGroupBox *m_frame1;
    QRadioButton *m_optEmbed;
    QRadioButton *m_optSaveToFile;
    QComboBox *m_cboFileFormats;
    QGroupBox *m_bordes;
    QLineEdit *m_txt[4];
    QLabel *m_lblBorder[4];
    QLabel *m_lblMeasurement[4];
};
