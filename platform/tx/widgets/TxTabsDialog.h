#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QListWidget;
class QPushButton;
class QTextBlockFormat;
class QTextCursor;
class TxCmSpinBox;

// One tab stop: its position from the left indent in twips and its alignment
// (0 left, 1 right, 2 centred, 3 decimal).
struct TxTabStop
{
    int position = 0;
    int type = 0;

    bool operator==(const TxTabStop &o) const { return position == o.position && type == o.type; }
};

// The control's "Tabulaciones" dialog: the tab stops of the paragraph, in position order.
class TxTabsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TxTabsDialog(QWidget *parent = nullptr);

    void setTabs(const QList<TxTabStop> &tabs);
    QList<TxTabStop> tabs() const { return m_tabs; }

    // The buttons: set the stop of the position and type fields (replacing one at the same
    // position), remove the chosen one, remove them all.
    void setStop();
    void removeStop();
    void clearStops();

    static QList<TxTabStop> fromFormat(const QTextBlockFormat &format);
    static void apply(QTextCursor &cursor, const QList<TxTabStop> &tabs);
    static QString describe(const TxTabStop &stop);

private:
    void refill(int current);
    void showCurrent();

    QList<TxTabStop> m_tabs;
    TxCmSpinBox *m_position;
    QComboBox *m_type;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_clear;
};
