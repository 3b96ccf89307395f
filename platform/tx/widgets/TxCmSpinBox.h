#pragma once

#include <QDoubleSpinBox>

// A length field in centimetres (with a decimal comma) that keeps its value in twips, so that
// a value read back unchanged is the very value that was set.
class TxCmSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TxCmSpinBox(double minimumCm = 0.0, double maximumCm = 60.0, QWidget *parent = nullptr);

    void setTwips(int twips);
    int twips() const;

private:
    int m_twips = 0;
    bool m_setting = false;
};
