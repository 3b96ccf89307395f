#pragma once

#include "TxTextFinder.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The control's find (kind 1) and replace (kind 2) dialog. It stays open beside the text while
// the user steps through the occurrences, so it is shown without blocking.
class TxFindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum Kind { Find = 1, Replace = 2 };

    explicit TxFindReplaceDialog(QWidget *parent = nullptr);

    // Where the dialog searches: the caret and selection of the part being edited.
    void setTarget(std::function<QTextCursor()> cursor, std::function<void(const QTextCursor &)> select);

    void setKind(int kind);
    int kind() const { return m_kind; }

    void setOptions(const TxFindOptions &options);
    TxFindOptions options() const;

    // The buttons' actions; each answers whether it found anything. A search that finds nothing
    // tells the user so.
    bool findNext();
    bool replace();
    int replaceAll();

    static QString notFoundText(const QString &searched);

private:
    void updateButtons();
    void notFound();

    int m_kind = Find;
    std::function<QTextCursor()> m_cursor;
    std::function<void(const QTextCursor &)> m_select;
    QLineEdit *m_text;
    QLabel *m_replaceLabel;
    QLineEdit *m_replacement;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWords;
    QCheckBox *m_backwards;
    QPushButton *m_findButton;
    QPushButton *m_replaceButton;
    QPushButton *m_replaceAllButton;
    QPushButton *m_closeButton;
};
