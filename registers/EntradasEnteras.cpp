#include "EntradasEnteras.h"

#include <QApplication>
#include <QStyle>

void EntradasEnteras::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
}

// The style breaks the lines of an entry at the width of the rect it is given, less its text
// margins: the height asked for is that of the entry broken at m_anchoLinea, with the room above
// and below it that makes a row easy to pick.
QSize EntradasEnteras::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *vista = option.widget;
    const QStyle *estilo = vista ? vista->style() : QApplication::style();
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    QStyleOptionViewItem opcion = option;
    if (m_anchoLinea > 0)
        opcion.rect = QRect(0, 0, m_anchoLinea + 2 * margen, 1);
    QSize s = QStyledItemDelegate::sizeHint(opcion, index);
    s.rheight() += 2 * margen;
    return s;
}
