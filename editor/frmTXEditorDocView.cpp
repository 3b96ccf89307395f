// The toolbar's state, the "Ver" menu (layout, bars, control characters, zoom) and the mode in
// which the user edits the page header or footer instead of the body.
#include "frmTXEditorDoc.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxButtonBar.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxRuler.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
// The Zoom submenu's percentages in order. Item i, counted from 1, shows Zooms[i - 1], so item 6
// is the 100% entry that starts checked. The loops below take the count of 11 from here.
const int Zooms[] = {10, 20, 25, 50, 75, 100, 150, 200, 250, 300, 400};
} // namespace

void frmTXEditorDoc::construirMenuVer()
{
    QMenu *ver = menuBar()->addMenu(QStringLiteral("&Ver"));
    ver->setObjectName(QStringLiteral("mnuView"));
    const char *disenos[] = {"&Normal", "&Diseño de página", "Diseño de página &centrado"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = ver->addAction(QString::fromUtf8(disenos[i]));
        a->setObjectName(QStringLiteral("mnuView_Layout%1").arg(i));
        // Only the layout whose index equals Tx::ViewCenteredPage starts checked, because the
        // indexes double as view modes in mnuView_Layout_Click.
        casilla(a, i == Tx::ViewCenteredPage);
        // The lambda captures i by value, so each item passes its own index.
        alPulsar(a, [this, i] { mnuView_Layout_Click(i); });
    }
    ver->addSeparator();
    // Starts unchecked. mnuView_Click enables it only when the view is not normal.
    QAction *encabezado = item(ver, "mnuEncabezadoPie", QStringLiteral("&Encabezado y pie de página"));
    casilla(encabezado, false);
    alPulsar(encabezado, [this] { mnuEncabezadoPie_Click(); });
    ver->addSeparator();
    const std::tuple<const char *, const char *, void (frmTXEditorDoc::*)()> barras[] = {
        {"mnuView_Toolbar", "&Barra de herramientas", &frmTXEditorDoc::mnuView_Toolbar_Click},
        {"mnuView_ParagraphBar", "Barra de &parrafos", &frmTXEditorDoc::mnuView_ParagraphBar_Click},
        {"mnuView_Ruler", "&Regla", &frmTXEditorDoc::mnuView_Ruler_Click},
        {"mnuView_StatusBar", "B&arra de estado", &frmTXEditorDoc::mnuView_StatusBar_Click},
    };
    for (const auto &[name, caption, handler] : barras) {
        QAction *a = item(ver, name, QString::fromUtf8(caption));
        // The four bars start checked, to match bars shown at build time. cambiarBarra flips the
        // bar and the mark separately, so the two stay in step only if they start in step.
        casilla(a, true);
        // The init-capture copies the member pointer because a structured binding cannot be
        // captured directly before C++20.
        alPulsar(a, [this, handler = handler] { (this->*handler)(); });
    }
    ver->addSeparator();
    QAction *control = item(ver, "mnuView_ControlChars", QStringLiteral("&Carácteres de control"));
    casilla(control, false);
    alPulsar(control, [this] { mnuView_ControlChars_Click(); });
    ver->addSeparator();
    QMenu *zoom = ver->addMenu(QStringLiteral("&Zoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuView_Zoom"));
    // Counting from 1 gives the object names ZoomItem1 to ZoomItem11, and mnuView_ZoomItem_Click
    // receives the same number.
    for (int i = 1; i <= 11; ++i) {
        QAction *a = zoom->addAction(QStringLiteral("%1%").arg(Zooms[i - 1]));
        a->setObjectName(QStringLiteral("mnuView_ZoomItem%1").arg(i));
        casilla(a, Zooms[i - 1] == 100);
        alPulsar(a, [this, i] { mnuView_ZoomItem_Click(i); });
    }
    // Both menus refresh their state just before opening, so the zoom check follows
    // Tx->zoomFactor() even when the zoom was changed outside this menu.
    connect(ver, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuView_Click);
    connect(zoom, &QMenu::aboutToShow, this, &frmTXEditorDoc::mnuView_Click);
}

// Cut and Copy both follow Tx->canCopy(). Undo and Redo are enabled on any nonzero count. Print,
// preview and find are always enabled. Each key must be present in m_botones.
void frmTXEditorDoc::ActualizarBotones()
{
    auto set
        = [this](const char *key, bool on) { m_botones.value(QString::fromLatin1(key))->setEnabled(on); };
    const TxDocument *d = doc();
    set("Cut", Tx->canCopy());
    set("Copy", Tx->canCopy());
    set("Paste", puedePegar());
    set("Print", true);
    set("PrintPreview", true);
    set("Find", true);
    set("Undo", d->canUndo() != 0);
    set("Redo", d->canRedo() != 0);
}

void frmTXEditorDoc::mnuView_Click()
{
    menuItem(QStringLiteral("mnuEncabezadoPie"))->setEnabled(Tx->viewMode() != Tx::ViewNormal);
    // Checks the item whose percentage equals the current zoom and clears the rest. A zoom outside
    // the list leaves no item checked.
    for (int i = 1; i <= 11; ++i)
        marcar(menuItem(QStringLiteral("mnuView_ZoomItem%1").arg(i)), Zooms[i - 1] == Tx->zoomFactor());
}

void frmTXEditorDoc::mnuView_Layout_Click(int Index)
{
    // The chosen layout gets the only check among the three.
    for (int i = 0; i < 3; ++i)
        marcar(menuItem(QStringLiteral("mnuView_Layout%1").arg(i)), i == Index);
    Tx->setViewMode(Tx::ViewMode(Index)); // the menu items are numbered as the view modes
}

void frmTXEditorDoc::mnuView_ZoomItem_Click(int Index)
{
    const QString caption = menuItem(QStringLiteral("mnuView_ZoomItem%1").arg(Index))->text();
    // Reads the percentage back from the caption: "150%" gives "150" before the '%', then 150.
    // This relies on the caption format set in construirMenuVer.
    Tx->setZoomFactor(caption.left(caption.indexOf(QLatin1Char('%'))).toInt());
}

void frmTXEditorDoc::cambiarBarra(QWidget *bar, const char *itemName)
{
    // Toggles visibility. After the toggle, ResizeLo runs for the ruler and AjustarTx runs for the
    // status bar; the other bars get neither call.
    bar->setHidden(!bar->isHidden());
    if (bar == TXRuler1)
        ResizeLo();
    else if (bar == TXStatusBar1)
        AjustarTx();
    QAction *a = menuItem(QString::fromLatin1(itemName));
    // The stored mark in m_marcas is the truth, not a->isChecked(). casilla resets the visible
    // check on every click.
    marcar(a, !m_marcas.value(a));
}

void frmTXEditorDoc::mnuView_Toolbar_Click() { cambiarBarra(Toolbar1, "mnuView_Toolbar"); }

void frmTXEditorDoc::mnuView_ParagraphBar_Click() { cambiarBarra(TXButtonBar1, "mnuView_ParagraphBar"); }

void frmTXEditorDoc::mnuView_Ruler_Click() { cambiarBarra(TXRuler1, "mnuView_Ruler"); }

void frmTXEditorDoc::mnuView_StatusBar_Click() { cambiarBarra(TXStatusBar1, "mnuView_StatusBar"); }

void frmTXEditorDoc::mnuView_ControlChars_Click()
{
    // Flips the editor's setting and the menu mark together.
    Tx->setControlChars(!Tx->controlChars());
    QAction *a = menuItem(QStringLiteral("mnuView_ControlChars"));
    marcar(a, !m_marcas.value(a));
}

// Entering the mode goes to the header; a document whose only part is a footer (or a
// first-page one) opens that part instead of leaving the user in the body unaware.
void frmTXEditorDoc::mnuEncabezadoPie_Click()
{
    QAction *a = menuItem(QStringLiteral("mnuEncabezadoPie"));
    TxDocument *d = doc();
    if (!m_marcas.value(a)) {
        // A document with no header or footer gets both kinds, so the mode has something to edit.
        if (d->headerFooterKinds() == Tx::HfNone)
            d->setHeaderFooterKinds(Tx::HfHeader | Tx::HfFooter);
        d->setHeaderFooterMode(Tx::HfModeEdit);
        if (d->headerFooterKinds() != Tx::HfNone) {
            // Tries the header first; activePart() shows whether it took.
            Tx->activateHeaderFooter(Tx::HfHeader);
            if (d->activePart() == TxDocument::Header)
                m_encabezadoPieActivo = Tx::HfHeader;
            // While the body is still active, tries the footer, then the first-page header, then
            // the first-page footer. Once one activates, the later passes see a non-body part and
            // skip.
            for (Tx::HeaderFooterKind otra : {Tx::HfFooter, Tx::HfFirstHeader, Tx::HfFirstFooter}) {
                if (d->activePart() == TxDocument::Body)
                    Tx->activateHeaderFooter(otra);
            }
        }
        marcar(a, true);
    } else {
        // Leaving the mode returns to the body and clears the recorded part.
        Tx->activateHeaderFooter(Tx::HfBody);
        m_encabezadoPieActivo = Tx::HfNone;
        marcar(a, false);
    }
}

void frmTXEditorDoc::CambiarEncabezadoPie()
{
    // Swaps header and footer. From any other recorded part, nothing happens.
    const Tx::HeaderFooterKind destino = m_encabezadoPieActivo == Tx::HfFooter ? Tx::HfHeader
        : m_encabezadoPieActivo == Tx::HfHeader                                ? Tx::HfFooter
                                                                               : Tx::HfNone;
    if (destino == Tx::HfNone)
        return;
    Tx->activateHeaderFooter(destino);
    doc()->selectHeaderFooter(destino);
}

// A menu item with a check mark that only the commands set: a click does not toggle it by itself.
void frmTXEditorDoc::casilla(QAction *a, bool on)
{
    a->setCheckable(true);
    marcar(a, on);
    // After any trigger, restores the check from m_marcas; the command then changes it through
    // marcar.
    connect(a, &QAction::triggered, this, [this, a] { a->setChecked(m_marcas.value(a)); });
}

void frmTXEditorDoc::marcar(QAction *a, bool on)
{
    // All mark changes go through here so that the map and the visible check agree.
    m_marcas.insert(a, on);
    a->setChecked(on);
}
