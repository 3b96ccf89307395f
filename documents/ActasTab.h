#pragma once

#include "platform/ProgramFolder.h"

#include <QWidget>

class FlexGrid;
class QPushButton;
class QTextBrowser;

// "Actas Ley 32/2006": the site's record sheets (the .txm files of the docs folder) under the
// local page that explains them.
class ActasTab : public QWidget
{
    Q_OBJECT
public:
    ActasTab(const ProgramFolder &folder, QWidget *parent = nullptr);

    void cargar_grid_actas();
    void navegar(const QString &page);

    FlexGrid *grid;
    QTextBrowser *WebBrowser2;
    QPushButton *btnSalirActas;

signals:
    void salir();
    // A sheet was chosen: its full path and whether it opens on a landscape page.
    void abrirActa(const QString &path, bool apaisada);

private:
    void grid_Click();
    ProgramFolder m_folder;
};
