/*
 * The standalone company window: the constructor builds the panel with the form variant, forwards
 * its quit, changed and print signals, and loads the grid at once.
 */
#include "frmEmpresa.h"

#include "PanelEmpresas.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

frmEmpresa::frmEmpresa(const ProgramFolder &folder, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_panel(new PanelEmpresas(VarianteEmpresas::formulario(), folder.workingDatabase(), this))
{
    setObjectName(QStringLiteral("frm_empresas"));
    setWindowTitle(QStringLiteral("Control empresas / T. Autónomos"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_panel);
    // Fixed at 780 by 560 pixels; together with the fixed-size hint the window cannot be resized.
    setFixedSize(780, 560);

    // Only this window closes, never the program.
    connect(m_panel, &PanelEmpresas::salir, this, &QWidget::close);
    connect(m_panel, &PanelEmpresas::modificado, this, &frmEmpresa::modificado);
    connect(m_panel, &PanelEmpresas::imprimir, this, &frmEmpresa::imprimir);
    Form_Load();
}

const ModosRegistro &frmEmpresa::modos() const { return m_panel->modos(); }

void frmEmpresa::Form_Load()
{
    // A table that cannot be read leaves the grid with its header only and the fields empty.
    m_panel->recargar();
}

void frmEmpresa::TextCifBusquedaEmpresa(int keyAscii)
{
    // 13 is the Enter key code.
    if (keyAscii == 13)
        m_panel->buscar(false);
}

void frmEmpresa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred on the first show only; later shows keep wherever the user moved it.
    if (m_centrada)
        return;
    m_centrada = true;
    if (const QScreen *pantalla = screen()) {
        // The frame geometry includes the title bar, so the whole window is centred on the
        // screen's free area.
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}
