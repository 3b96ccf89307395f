#pragma once

#include "platform/ProgramFolder.h"

#include <QLockFile>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;
class frm_aplicacion;

// The window the program starts with. It refuses a second instance, and a data folder it cannot
// write (which would hold the working database and the lock); otherwise it shows its
// picture and, after three seconds or a click on it, opens the main window and goes away.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    frmSplash(const ProgramFolder &folder, const QString &ficheroInicial, QWidget *parent = nullptr);
    ~frmSplash() override;

    // False when another instance is running or the data folder cannot be written: the refusal
    // has been shown, the program must end.
    bool Form_Load();

    QLabel *Picture1;
    QLabel *Label1;
    QTimer *Timer1;

    frm_aplicacion *principal() const { return m_principal; }

signals:
    // The main window could not be opened: the program must end.
    void fallo();
    // The main window has closed: the program ends.
    void terminado();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Timer1_Timer();
    void abrirPrincipal();

    ProgramFolder m_folder;
    QString m_fichero;
    std::unique_ptr<QLockFile> m_lock;
    frm_aplicacion *m_principal = nullptr;
};
