/*
 * Swaps the editor window's control for a new one that shows the beginning's content, copying the
 * view settings and moving the bars to it. The destructor moves the bars back, shows the window's
 * control again, deletes the new one and returns focus if it had been there.
 */
#include "VistaPrincipio.h"

#include "editor/frmTXEditorDoc.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QApplication>
#include <QBoxLayout>

VistaPrincipio::VistaPrincipio(frmTXEditorDoc &ventana, TxContent &&principio)
    : m_ventana(ventana)
{
    TxControl *tx = ventana.Tx;
    auto *layout = qobject_cast<QBoxLayout *>(tx->parentWidget()->layout());
    // Without a box layout no control is made, and the destructor then does nothing.
    if (!layout)
        return;
    m_control = new TxControl;
    m_control->setObjectName(QStringLiteral("TxPrincipio"));
    m_control->setAccessibleName(tx->accessibleName());
    m_control->setViewMode(tx->viewMode());
    m_control->setZoomFactor(tx->zoomFactor());
    m_control->setControlChars(tx->controlChars());
    m_control->setTableGridLines(tx->tableGridLines());
    // The status bar's count of the beginning's pages, laid out again by the pager, would stop
    // the window as long as their layout for the screen did.
    m_control->document()->countAlwaysAside(true);
    m_control->document()->adoptContent(std::move(principio));
    // Whether focus was inside the window's control, so that the destructor can give it back.
    m_teniaFoco = tx->isAncestorOf(QApplication::focusWidget());
    // The new control takes the window control's place in the layout, with stretch 1.
    layout->insertWidget(layout->indexOf(tx), m_control, 1);
    tx->hide();
    enlazarBarras(m_control);
}

VistaPrincipio::~VistaPrincipio()
{
    if (!m_control)
        return;
    TxControl *tx = m_ventana.Tx;
    // The bars return to the window's control before the new control is deleted.
    enlazarBarras(tx);
    tx->show();
    // The QPointer reads null if the control is already gone, so nothing is deleted twice.
    delete m_control.data();
    if (m_teniaFoco)
        tx->setFocus();
}

void VistaPrincipio::enlazarBarras(TxControl *control)
{
    control->setButtonBarHandle(m_ventana.TXButtonBar1);
    control->setRulerHandle(m_ventana.TXRuler1);
    control->setStatusBarHandle(m_ventana.TXStatusBar1);
}
