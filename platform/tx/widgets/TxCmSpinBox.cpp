/*
 * Shows a length held in twips as centimetres; setTwips keeps the exact twips it was given, and
 * only an edit made in the field turns the shown centimetres back into twips.
 */
#include "TxCmSpinBox.h"

#include "TxUnits.h"

#include <QLocale>

TxCmSpinBox::TxCmSpinBox(double minimumCm, double maximumCm, QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setDecimals(2);
    setRange(minimumCm, maximumCm);
    setSingleStep(0.25);
    setSuffix(" cm");
    setAlignment(Qt::AlignRight);
    setMinimumWidth(90);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double cm) {
        // Skipped while setTwips sets the value, so rounding to two decimals never replaces the
        // exact twips.
        if (!m_setting)
            m_twips = TxUnits::cmToTwips(cm);
    });
}

void TxCmSpinBox::setTwips(int twips)
{
    m_setting = true;
    setValue(TxUnits::twipsToCm(twips));
    m_setting = false;
    // A value beyond the field's range is shown clamped and kept as the field shows it.
    const double cm = TxUnits::twipsToCm(twips);
    m_twips = cm >= minimum() && cm <= maximum() ? twips : TxUnits::cmToTwips(value());
}

int TxCmSpinBox::twips() const { return m_twips; }
