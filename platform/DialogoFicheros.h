#pragma once

#include <QFileDialog>

// The program's file dialog: Qt's own, except that the name typed in it is always one file name.
// Qt reads a typed text holding double quotes as a list of quoted names and answers one of them
// (`informe "final".rtf` gives "final"), another file than the user named; a name may well hold
// quotes on this system.
class DialogoFicheros : public QFileDialog
{
    Q_OBJECT
public:
    using QFileDialog::QFileDialog;

    // The file chosen once the dialog is accepted: the name typed, or the one picked in the list.
    QString elegido() const;

    void accept() override;

private:
    QString m_escrito; // the name typed with quotes, taken whole
};
