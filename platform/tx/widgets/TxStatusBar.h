#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class TxControl;

// The control's status bar: "Página x de y", "Línea n", "Columna n" and the zoom. The caret's
// place is read as soon as events settle; the page count lays the whole document out, so it is
// read again only once the typing pauses.
class TxStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit TxStatusBar(TxControl *control = nullptr, QWidget *parent = nullptr);

    void setControl(TxControl *control);
    TxControl *control() const { return m_control; }

    // Reads everything now, the page count included.
    void updateNow();
    QString pageText() const;
    QString lineText() const;
    QString columnText() const;
    QString zoomText() const;

private:
    QLabel *addSection(const char *name, int stretch);
    void scheduleUpdate();
    void showCaret();

    QPointer<TxControl> m_control;
    QLabel *m_page;
    QLabel *m_line;
    QLabel *m_column;
    QLabel *m_zoom;
    QTimer *m_timer;
    int m_pages = 1;
    bool m_caretPending = false;
    QList<QMetaObject::Connection> m_connections;
};
