/*
 * Pairs a check box with a date edit. ponerValor loads a stored date-time, valor reads it back,
 * and editado fires only for changes the user makes. The full stored value is kept in m_valor and
 * returned untouched while the shown day still matches it. Otherwise a day-only value is built
 * from the picker.
 */
#include "SelectorFecha.h"

#include "registers/FechaGuardada.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

SelectorFecha::SelectorFecha(QWidget *parent)
    : QWidget(parent)
    , m_casilla(new QCheckBox(this))
    , m_fecha(new QDateEdit(this))
{
    m_casilla->setObjectName(QStringLiteral("casilla"));
    m_casilla->setAccessibleName(QStringLiteral("Con fecha"));
    m_fecha->setObjectName(QStringLiteral("fecha"));
    m_fecha->setCalendarPopup(true);
    m_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_fecha->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    m_fecha->setDate(QDate::currentDate());
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    fila->addWidget(m_casilla);
    fila->addWidget(m_fecha, 1);
    setFocusProxy(m_casilla);
    connect(m_casilla, &QCheckBox::toggled, m_fecha, &QWidget::setEnabled);
    connect(m_casilla, &QCheckBox::clicked, this, &SelectorFecha::editado);
    connect(m_fecha, &QDateEdit::userDateChanged, this, [this] {
        // Date changes made by code, such as those in ponerValor, are filtered out: only changes
        // made while the box has focus or its calendar is open count.
        if (m_fecha->hasFocus() || m_fecha->calendarWidget()->isVisible())
            emit editado();
    });
}

void SelectorFecha::ponerValor(const QDateTime &valor)
{
    m_valor = valor;
    // Blocks the date edit so loading never emits editado. The check box is not blocked, but
    // editado hangs off clicked, which setChecked does not emit.
    const QSignalBlocker bloqueo(m_fecha);
    m_casilla->setChecked(valor.isValid());
    m_fecha->setEnabled(valor.isValid());
    if (valor.isValid())
        m_fecha->setDate(valor.date());
}

QDateTime SelectorFecha::valor() const
{
    if (!m_casilla->isChecked())
        return {};
    // Same day: the time of day survives. A stored 03/04/2020 10:15 comes back unchanged, while
    // picking 05/04/2020 gives that day from FechaGuardada::deDia.
    if (m_valor.isValid() && m_valor.date() == m_fecha->date())
        return m_valor;
    return FechaGuardada::deDia(m_fecha->date());
}
