// The editing commands: undo and redo, the clipboard, delete, find and replace and select all,
// offered by the "Edicion" menu and by the right click's menu.
#include "frmTXEditorDoc.h"

#include "editor/dialogs/PortapapelesEditor.h"
#include "platform/Prompter.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

void frmTXEditorDoc::construirMenuEdicion(QMenu *menu, const QString &prefijo, bool atajos)
{
    // One row per menu item; a row with a null name stands for a separator, and the rows' order is
    // the order of the menu.
    struct Orden
    {
        const char *name;
        const char *caption;
        QKeySequence shortcut;
        std::function<void()> command;
    };
    const Orden ordenes[] = {
        {"Deshacer", "&Deshacer", QKeySequence(QStringLiteral("Ctrl+Z")), [this] { doc()->undo(); }},
        {"Rehacer", "&Rehacer", QKeySequence(QStringLiteral("Ctrl+Y")), [this] { doc()->redo(); }},
        {nullptr, nullptr, {}, {}},
        {"Cortar", "C&ortar", QKeySequence(QStringLiteral("Ctrl+X")), [this] { EditCutProc(); }},
        {"Copiar", "&Copiar", QKeySequence(QStringLiteral("Ctrl+C")), [this] { EditCopyProc(); }},
        {"Pegar", "&Pegar", QKeySequence(QStringLiteral("Ctrl+V")), [this] { EditPasteProc(); }},
        {"Borrar", "&Borrar", QKeySequence(Qt::Key_Delete), [this] { EditDeleteProc(); }},
        {nullptr, nullptr, {}, {}},
        {"Buscar", "B&uscar...", QKeySequence(QStringLiteral("Ctrl+F")),
            [this] { Tx->showFindReplace(Tx::FindDialog); }},
        {"Reemplazar", "R&eemplazar...", QKeySequence(QStringLiteral("Ctrl+H")),
            [this] { Tx->showFindReplace(Tx::ReplaceDialog); }},
        {nullptr, nullptr, {}, {}},
        {"SeleccionarTodo", "&Seleccionar Todo", QKeySequence(QStringLiteral("Ctrl+A")),
            [this] { EditSelectAll(); }},
    };
    // The same rows build both the "Edicion" menu and the right click's menu; only the prefix and
    // whether shortcuts are bound differ.
    for (const Orden &o : ordenes) {
        if (!o.name) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(QString::fromUtf8(o.caption));
        // The object name is the prefix followed by the row's name, e.g. "mnuEdicion" + "Cortar"
        // gives "mnuEdicionCortar"; habilitarEdicion finds the item again by exactly this name.
        a->setObjectName(prefijo + QString::fromLatin1(o.name));
        // With atajos false the items carry no shortcut, so the keys stay bound only to the menu
        // built with them.
        if (atajos)
            a->setShortcut(o.shortcut);
        alPulsar(a, o.command);
    }
}

// Run as a menu opens. It sets only undo, redo, cut, copy and paste; delete, find, replace and
// select all keep the state they were built with. An item not found under the prefix is skipped.
void frmTXEditorDoc::habilitarEdicion(const QString &prefijo)
{
    const TxDocument *d = doc();
    auto set = [&](const char *name, bool on) {
        if (QAction *a = menuItem(prefijo + QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    set("Deshacer", d->canUndo() != 0);
    set("Rehacer", d->canRedo() != 0);
    set("Cortar", Tx->canCopy());
    set("Copiar", Tx->canCopy());
    set("Pegar", puedePegar());
}

// The prefix must be the one the menu was built with, or no item is found and nothing changes.
void frmTXEditorDoc::mnuEdicion_Click() { habilitarEdicion(QStringLiteral("mnuEdicion")); }

void frmTXEditorDoc::mnuContextual_Click() { habilitarEdicion(QStringLiteral("mnuContex")); }

void frmTXEditorDoc::EditCutProc() { Tx->clipboardAction(Tx::ClipCut); }

void frmTXEditorDoc::EditCopyProc() { Tx->clipboardAction(Tx::ClipCopy); }

void frmTXEditorDoc::EditDeleteProc() { Tx->clipboardAction(Tx::ClipDelete); }

// The paste takes the clipboard's rich-text form, or its plain text when it has none, and
// leaves the clipboard as it was: what the user copied stays there for other programs too.
void frmTXEditorDoc::EditPasteProc()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const PortapapelesEditor::Contenido pegado
        = PortapapelesEditor::paraPegar(QApplication::clipboard()->mimeData());
    if (pegado.vacio())
        return;
    // Plain text replaces the selection without an error check; only the RTF load is watched for
    // errors the control reports.
    if (pegado.rtf.isEmpty()) {
        doc()->setSelText(pegado.texto);
    } else {
        avisarSiFalla(QStringLiteral("No se puede pegar el contenido del portapapeles."),
            [&] { doc()->loadFromMemory(pegado.rtf, Tx::FormatRtf, true); });
    }
    // Both paths end here, so the caret is brought into view after either kind of paste.
    Tx->refresh();
    Tx->ensureCaretVisible();
}

bool frmTXEditorDoc::puedePegar() const
{
    // The same test the paste makes, so "Pegar" is enabled exactly when a paste would insert
    // something.
    return !PortapapelesEditor::paraPegar(QApplication::clipboard()->mimeData()).vacio();
}

void frmTXEditorDoc::EditSelectAll()
{
    // The pointer in use is put back afterwards, whatever it was, rather than reset to a default.
    const Tx::MousePointer kept = Tx->mousePointer();
    Tx->setMousePointer(Tx::PointerWait);
    doc()->setSelStart(0);
    doc()->setSelLength(-1);
    Tx->setMousePointer(kept);
}

// Only the paste keys (Ctrl+V, Shift+Insert) paste, as the command does; no other key has
// anything to do with the clipboard.
void frmTXEditorDoc::Tx_KeyDown(int key, int shift, bool *handled)
{
    if (PortapapelesEditor::esPegado(key, shift)) {
        EditPasteProc();
        // The control may pass no flag; it is set only when one is given.
        if (handled)
            *handled = true;
    }
}

void frmTXEditorDoc::Tx_MouseDown(int button, int shift, int x, int y)
{
    Q_UNUSED(shift)
    if (button == Tx::MouseRight)
        Contextual->popup(Tx->mapToGlobal(QPoint(x, y)));
}

void frmTXEditorDoc::avisarSiFalla(const QString &text, const std::function<void()> &operation)
{
    // Failure is judged by the control's error count growing during the operation, not by any
    // return value; several errors in one operation still give a single message.
    const int before = m_errores;
    operation();
    if (m_errores != before)
        Prompter::info(text, QStringLiteral("Información"));
}
