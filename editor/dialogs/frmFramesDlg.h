#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class TxDocument;

// "Marcos de párrafo": the frame lines of the selected paragraphs. Only the sides and styles
// whose boxes the user clicked are switched; the line width and the distance to the text are
// written whenever their boxes are not empty.
class frmFramesDlg : public QDialog
{
    Q_OBJECT
public:
    // FrameStyle bits.
    enum Bit {
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8,
        TabLines = 16,
        SingleLines = 32,
        DoubleLines = 64,
        ConnectedFrames = 128
    };

    explicit frmFramesDlg(TxDocument *tx, QWidget *parent = nullptr);

    // The paragraph-frames command: the dialog on tx, run modally.
    static void abrir(TxDocument *tx, QWidget *parent = nullptr);

    // The FrameStyle value "Aceptar" writes: the clicked boxes, switched on in the low byte and
    // off in the high byte.
    int valorEstilo() const;
    int cambios() const { return m_Cambios; }

    void accept() override;

private:
    QCheckBox *casilla(const QString &caption, const char *name, int bit);
    void cargar();
    // The points of a width or distance box: the whole number its text starts with (a half to
    // the even one), kept within its list. Nothing when the text is not a number.
    std::optional<int> puntos(QComboBox *box, int minimum, int maximum) const;

    TxDocument *m_tx;
    QCheckBox *m_chk[7] = {};
    int m_bits[7] = {};
    int m_count = 0;
    QComboBox *m_cboLineWidth;
    QComboBox *m_cboTextDistance;
    int m_Cambios = 0;
    // What the boxes showed on opening, to write a width or distance back exactly as it was
    // when its box was left alone.
    QString m_shownWidth;
    QString m_shownDistance;
    int m_width = -1;
    int m_distance = -1;
};
