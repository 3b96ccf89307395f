#pragma once

#include <QWidget>

class QGroupBox;
class QProgressBar;

// "Actualizando Datos. Por favor espere....": the window shown while a long grid is coloured.
// It is application-modal, so while events run between rows the user cannot act on the grid
// being rebuilt (nor on anything else) until the colouring ends.
class frmProgreso : public QWidget
{
    Q_OBJECT
public:
    explicit frmProgreso(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QProgressBar *PBplanes;
};
