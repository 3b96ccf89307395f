#pragma once

#include "platform/ProgramFolder.h"
#include "registers/Pestanya.h"

class FlexGrid;
class QPushButton;
class QTextBrowser;

// "Actas Ley 32/2006": the site's record sheets (the .txm files of the docs folder) under the
// local page that explains them. It keeps no mode flags; the window's load shows the page and
// lists the sheets, and the reload after a new or opened project leaves it alone (it lists files,
// not records).
class PestanyaActas : public Pestanya
{
    Q_OBJECT
public:
    PestanyaActas(const ProgramFolder &folder, QWidget *parent = nullptr);

    void activar() override { emit estado(QStringLiteral("Actas")); }
    void cargar() override;

    void cargar_grid_actas();
    void navegar(const QString &page);

    FlexGrid *grid;
    QTextBrowser *WebBrowser2;
    QPushButton *btnSalirActas;

private:
    void grid_Click();
    ProgramFolder m_folder;
};
