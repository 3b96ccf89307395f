#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help viewer: one window, reused for every help text, opened maximised.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static HelpWindow *instance();
    void showFile(const QString &path);
    QString currentFile() const { return m_file; }

private:
    HelpWindow();
    QTextBrowser *m_browser;
    QString m_file;
};
