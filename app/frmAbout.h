#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's picture, its legal warning and its version. Nothing in the
// program opens it; it is kept for a future "Acerca de" entry.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // There is no system-information tool to start on this platform: it says so.
    void StartSysInfo();
    // No registry here: the value is never found.
    static bool GetKeyValue(
        quint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

    QLabel *Picture1;
    QLabel *lblDisclaimer;
    QLabel *lblVersion;
};
