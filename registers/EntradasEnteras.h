#pragma once

#include <QStyledItemDelegate>

// The entries of an open list drawn whole: a line too long for the room the list has goes on in
// the lines below it, never cut with an ellipsis. Entries are names a user typed (up to 255
// characters), and the open list is where a name cut in the closed one is read whole.
class EntradasEnteras : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width a line of text takes at most before it breaks; 0: lines never break.
    void setAnchoLinea(int ancho) { m_anchoLinea = ancho; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_anchoLinea = 0;
};
