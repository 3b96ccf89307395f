#pragma once

#include "platform/tx/TxContent.h"

#include <QPointer>

class TxControl;
class frmTXEditorDoc;

// The beginning of a long file shown in the editor window while the whole is read: a control of
// its own takes the place of the window's control, with the bars following it, and the window's
// document is not touched meanwhile. When this goes, the window's control comes back as it was:
// with the whole document in it, or, after "Cancelar" or a failed read, with the one it had.
//
// Nothing can be typed into the beginning: the progress window holds the input while it shows.
class VistaPrincipio
{
public:
    VistaPrincipio(frmTXEditorDoc &ventana, TxContent &&principio);
    ~VistaPrincipio();
    VistaPrincipio(const VistaPrincipio &) = delete;
    VistaPrincipio &operator=(const VistaPrincipio &) = delete;

private:
    void enlazarBarras(TxControl *control);

    frmTXEditorDoc &m_ventana;
    QPointer<TxControl> m_control;
    bool m_teniaFoco = false;
};
