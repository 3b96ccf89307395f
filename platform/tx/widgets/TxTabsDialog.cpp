/*
 * Shows a paragraph's tab stops as a list kept sorted by position, in a dialog where a position
 * field and an alignment combo pick out a stop. The Establecer, Eliminar and Eliminar todas
 * buttons edit m_tabs, and each then calls refill, which rebuilds the list from m_tabs and picks
 * the row to select. Picking a row copies that stop back into the two fields through showCurrent.
 * The static fromFormat and apply convert between these stops and the tab positions of a
 * QTextBlockFormat, in the same 0 to 3 alignment order as the combo.
 */
#include "TxTabsDialog.h"

#include "TxCmSpinBox.h"
#include "TxDialogButtons.h"
#include "TxUnits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Indexed by TxTabStop::type, in the same order as the combo entries and the tab types in apply.
const char *const TypeNames[] = {"Izquierda", "Derecha", "Centrada", "Decimal"};
}

TxTabsDialog::TxTabsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TxTabsDialog");
    setWindowTitle("Tabulaciones");

    auto *grid = new QGridLayout;
    auto *positionLabel = new QLabel("&Posición:");
    m_position = new TxCmSpinBox(0.0, 60.0);
    m_position->setObjectName("txtPosicion");
    m_position->setAccessibleName("Posición");
    positionLabel->setBuddy(m_position);
    auto *typeLabel = new QLabel("&Alineación:");
    m_type = new QComboBox;
    m_type->setObjectName("cboAlineacionTab");
    m_type->setAccessibleName("Alineación");
    // Combo index i is alignment type i, so currentIndex can be stored as the type without a
    // lookup.
    for (const char *name : TypeNames)
        m_type->addItem(name);
    typeLabel->setBuddy(m_type);
    auto *listLabel = new QLabel("&Tabulaciones:");
    m_list = new QListWidget;
    m_list->setObjectName("lstTabulaciones");
    m_list->setAccessibleName("Tabulaciones");
    listLabel->setBuddy(m_list);
    m_list->setMinimumHeight(140);

    auto *set = new QPushButton("&Establecer");
    set->setObjectName("btnEstablecer");
    m_remove = new QPushButton("E&liminar");
    m_remove->setObjectName("btnEliminar");
    m_clear = new QPushButton("Eliminar t&odas");
    m_clear->setObjectName("btnEliminarTodas");

    grid->addWidget(positionLabel, 0, 0);
    grid->addWidget(m_position, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(listLabel, 2, 0, 1, 2);
    grid->addWidget(m_list, 3, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    // The button column spans all four grid rows, beside both the fields and the list.
    grid->addLayout(buttons, 0, 2, 4, 1);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(TxDialogButtons::okCancel(this));

    connect(set, &QPushButton::clicked, this, &TxTabsDialog::setStop);
    connect(m_remove, &QPushButton::clicked, this, &TxTabsDialog::removeStop);
    connect(m_clear, &QPushButton::clicked, this, &TxTabsDialog::clearStops);
    connect(m_list, &QListWidget::currentRowChanged, this, &TxTabsDialog::showCurrent);
    // Starts with an empty list, so Eliminar and Eliminar todas begin disabled.
    refill(-1);
}

QString TxTabsDialog::describe(const TxTabStop &stop)
{
    // The Spanish locale gives a decimal comma: 1440 twips is 2.54 cm and is shown as 2,54 cm
    // followed by the type name.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    return QString("%1 cm  %2")
        .arg(es.toString(TxUnits::twipsToCm(stop.position), 'f', 2), TypeNames[qBound(0, stop.type, 3)]);
}

void TxTabsDialog::setTabs(const QList<TxTabStop> &tabs)
{
    m_tabs = tabs;
    std::sort(m_tabs.begin(), m_tabs.end(),
        [](const TxTabStop &a, const TxTabStop &b) { return a.position < b.position; });
    // Selects the first stop when there is one, which also fills the fields from it.
    refill(m_tabs.isEmpty() ? -1 : 0);
}

void TxTabsDialog::setStop()
{
    TxTabStop stop {m_position->twips(), m_type->currentIndex()};
    auto at = std::find_if(
        m_tabs.begin(), m_tabs.end(), [&](const TxTabStop &t) { return t.position == stop.position; });
    if (at != m_tabs.end())
        *at = stop;
    else
        m_tabs.append(stop);
    std::sort(m_tabs.begin(), m_tabs.end(),
        [](const TxTabStop &a, const TxTabStop &b) { return a.position < b.position; });
    // The list is sorted again first, so indexOf finds the stop's new row and that row is
    // selected.
    refill(int(m_tabs.indexOf(stop)));
}

void TxTabsDialog::removeStop()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_tabs.size())
        return;
    m_tabs.removeAt(row);
    // Keeps the same row selected, or the new last row when the last was removed: removing row 2
    // of 3 leaves 2 stops and selects row 1. An emptied list gives -1, which selects nothing.
    refill(qMin(row, int(m_tabs.size()) - 1));
}

void TxTabsDialog::clearStops()
{
    m_tabs.clear();
    refill(-1);
}

void TxTabsDialog::refill(int current)
{
    // Blocks currentRowChanged while the list is rebuilt, so showCurrent does not overwrite the
    // fields. This is why the Eliminar button's state is set here by hand.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TxTabStop &t : m_tabs)
        m_list->addItem(describe(t));
    m_list->setCurrentRow(current);
    m_remove->setEnabled(current >= 0);
    m_clear->setEnabled(!m_tabs.isEmpty());
}

void TxTabsDialog::showCurrent()
{
    const int row = m_list->currentRow();
    m_remove->setEnabled(row >= 0);
    if (row < 0 || row >= m_tabs.size())
        return;
    // The row is checked against m_tabs first, so an empty selection leaves the fields as they
    // are.
    m_position->setTwips(m_tabs[row].position);
    m_type->setCurrentIndex(m_tabs[row].type);
}

QList<TxTabStop> TxTabsDialog::fromFormat(const QTextBlockFormat &format)
{
    QList<TxTabStop> out;
    for (const QTextOption::Tab &t : format.tabPositions()) {
        // Any tab type other than the three below, left tabs included, is read as type 0.
        int type = 0;
        if (t.type == QTextOption::RightTab)
            type = 1;
        else if (t.type == QTextOption::CenterTab)
            type = 2;
        else if (t.type == QTextOption::DelimiterTab)
            type = 3;
        // Format positions are rounded to whole twips.
        out.append({TxUnits::formatToTwips(t.position), type});
    }
    return out;
}

void TxTabsDialog::apply(QTextCursor &cursor, const QList<TxTabStop> &tabs)
{
    static const QTextOption::TabType types[]
        = {QTextOption::LeftTab, QTextOption::RightTab, QTextOption::CenterTab, QTextOption::DelimiterTab};
    QList<QTextOption::Tab> out;
    for (const TxTabStop &t : tabs)
        out.append(QTextOption::Tab(TxUnits::twipsToFormat(t.position), types[qBound(0, t.type, 3)],
            t.type == 3 ? QChar(',') : QChar()));
    QTextBlockFormat f;
    f.setTabPositions(out);
    // Only the tab positions are set in f, so merging leaves the blocks' other properties as they
    // were.
    cursor.mergeBlockFormat(f);
}
