#pragma once

#include "platform/ModosRegistro.h"

#include <QWidget>

class PanelEmpresas;
class ProgramFolder;

// "Control empresas / T. Autónomos": the company register in a window of its own, without the
// registration key (a company added here has none, an edit here keeps the stored one) and with the
// selected company's preventive resources and workers present on the site. Its mode flags are its
// own and it has no status bar. "Salir" and the close box close only this window. Nothing in the
// program opens it.
class frmEmpresa : public QWidget
{
    Q_OBJECT
public:
    explicit frmEmpresa(const ProgramFolder &folder, QWidget *parent = nullptr);

    PanelEmpresas *panel() const { return m_panel; }
    const ModosRegistro &modos() const;

    // Enter (13) runs the search with the search box's text and empties the box, leaving the focus
    // where it is; any other key code does nothing.
    void TextCifBusquedaEmpresa(int keyAscii);

signals:
    void modificado();
    void imprimir(const QString &cif);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    PanelEmpresas *m_panel;
    bool m_centrada = false;
};
