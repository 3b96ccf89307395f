#pragma once

#include <QMessageBox>

// The program's message box. A question with only Yes and No must be answered by one of them:
// Escape and the window's close button do nothing (as on the platform the program was designed
// for), so a slip of the finger never answers "No" to "Guardar cambios". A box with Cancel keeps
// Escape and the close button as Cancel; a box with one button closes with them.
class CajaMensaje : public QMessageBox
{
    Q_OBJECT
public:
    // `botones`: Prompter buttons (Ok, Cancel, Yes, No), added with their Spanish captions.
    CajaMensaje(int botones, QWidget *parent = nullptr);

    // The Prompter button that a QMessageBox::exec() result stands for.
    int respuesta(int resultado) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_botones;
    bool m_soloSiNo;
};
