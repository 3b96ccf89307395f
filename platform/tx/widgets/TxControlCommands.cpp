// The control's commands that need more than the document: the clipboard with its rich-text
// form, the control's own dialogs and printing.
#include "TxControl.h"

#include "TxButtonBar.h"
#include "TxFindReplaceDialog.h"
#include "TxListDialog.h"
#include "TxParagraphDialog.h"
#include "TxRuler.h"
#include "TxStatusBar.h"
#include "TxStyleDialog.h"
#include "TxTableDialog.h"
#include "TxTabsDialog.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPlainText.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace {
const char *const RtfMime = "text/rtf";

// The rich-text form of a selection for the clipboard (the codec writes the document's default
// font, so the program that pastes it shows the text as it is here).
QByteArray selectionAsRtf(const QTextCursor &selection)
{
    QByteArray rtf;
    // A failed save yields an empty array, which mimeOfSelection takes as no rich-text form, so
    // the clipboard then carries only HTML and plain text.
    if (!TxCodecs::saveSelection(selection, TxCodecs::Rtf, &rtf))
        return QByteArray();
    return rtf;
}

// One runner is shared by every control; it stays empty, and dialogs run modally by themselves,
// until setDialogRunner gives it a function.
TxControl::DialogRunner &runner()
{
    static TxControl::DialogRunner r;
    return r;
}
} // namespace

// Setting an empty runner brings back the dialog's own exec for every control.
void TxControl::setDialogRunner(DialogRunner r) { runner() = std::move(r); }

int TxControl::runDialog(QDialog *dialog)
{
    // The modality is set before either path, so a runner receives the dialog as exec would show
    // it; callers compare the result with QDialog::Accepted.
    dialog->setWindowModality(Qt::ApplicationModal);
    return runner() ? runner()(dialog) : dialog->exec();
}

// Every form of a selection for the clipboard or a drag: rich text for word processors (and for a
// paste here), HTML and plain text for the other programs.
QMimeData *TxControl::mimeOfSelection(const QTextCursor &selection)
{
    // The object is handed to the clipboard or to a drag, which take ownership of it.
    auto *mime = new QMimeData;
    const QByteArray rtf = selectionAsRtf(selection);
    // Without a rich-text form the selection still goes out as HTML and text, and a paste falls
    // back to those.
    if (!rtf.isEmpty())
        mime->setData(RtfMime, rtf);
    mime->setHtml(selection.selection().toHtml());
    mime->setText(TxPlainText::ofSelection(selection));
    return mime;
}

// --- Clipboard --------------------------------------------------------------------------------

bool TxControl::canCopy() const { return m_doc->canCopy(); }

// Rich text, a web page's form or plain text can be pasted; an empty rich-text form alone is
// nothing to paste.
bool TxControl::canPaste() const
{
    // The clipboard may hold no data at all. Rich text of whitespace alone is trimmed to nothing
    // and does not count as pasteable.
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    return mime
        && (mime->hasText() || mime->hasHtml()
            || (mime->hasFormat(RtfMime) && !mime->data(RtfMime).trimmed().isEmpty()));
}

void TxControl::clipboardAction(Tx::ClipboardAction action)
{
    // Every action but copy may edit the text, so only copy skips keeping the column.
    if (action != Tx::ClipCopy)
        keepColumnThroughEdit();
    if (action == Tx::ClipCut || action == Tx::ClipCopy) {
        const QTextCursor c = m_doc->textCursor();
        // Cut and copy with nothing selected leave the clipboard untouched and emit nothing.
        if (!c.hasSelection())
            return;
        QApplication::clipboard()->setMimeData(mimeOfSelection(c));
        // The delete comes after the clipboard holds the selection, so a cut never loses the text.
        if (action == Tx::ClipCut)
            m_doc->clipboardAction(Tx::ClipDelete);
        emit stateChanged();
        return;
    }
    // A paste is refused here when canPaste finds nothing usable, such as an empty rich-text form
    // alone, so it never reaches the document.
    if (action == Tx::ClipPaste && !canPaste())
        return;
    if (action == Tx::ClipPaste || action == Tx::ClipDelete)
        m_doc->clipboardAction(action);
    // Paste, delete and any other action end by bringing the view up to date and scrolling the
    // caret into sight; cut and copy returned above.
    applyView();
    ensureCaretVisible();
}

// The text's own clipboard keys would copy without the rich-text form and paste only text and
// HTML; they take the control's road instead, the one the editor's menus take.
bool TxControl::onClipboardKey(QKeyEvent *event)
{
    Tx::ClipboardAction action;
    if (event->matches(QKeySequence::Copy))
        action = Tx::ClipCopy;
    else if (event->matches(QKeySequence::Cut))
        action = Tx::ClipCut;
    else if (event->matches(QKeySequence::Paste))
        action = Tx::ClipPaste;
    else
        return false;
    // Returning true tells the caller the key is consumed, so the text item does not act on it as
    // well.
    clipboardAction(action);
    return true;
}

// --- Bars -------------------------------------------------------------------------------------

void TxControl::setButtonBarHandle(TxButtonBar *bar)
{
    // A null handle is ignored; otherwise the bar binds itself to this control. The same holds for
    // the status bar and the ruler below.
    if (bar)
        bar->setControl(this);
}

void TxControl::setStatusBarHandle(TxStatusBar *bar)
{
    if (bar)
        bar->setControl(this);
}

void TxControl::setRulerHandle(TxRuler *ruler)
{
    if (ruler)
        ruler->setControl(this);
}

// --- Dialogs ----------------------------------------------------------------------------------

void TxControl::selectInActivePart(const QTextCursor &cursor)
{
    // A cursor into any document other than the active part's is dropped rather than set.
    if (cursor.document() != m_doc->activeDocument())
        return;
    m_doc->setTextCursor(cursor, true);
    pushCursorToView();
    ensureCaretVisible();
}

void TxControl::showFindReplace(Tx::FindReplace kind)
{
    // The dialog is made once, parented to the control, and reused on later calls.
    if (!m_find) {
        m_find = new TxFindReplaceDialog(this);
        m_find->setWindowFlag(Qt::Tool);
        // The target functions read the caret afresh on each search and report each match through
        // selectInActivePart.
        m_find->setTarget(
            [this] { return m_doc->textCursor(); }, [this](const QTextCursor &c) { selectInActivePart(c); });
    }
    m_find->setKind(kind);
    // A selection on one line is what the user most likely wants to look for.
    const QString selected = m_doc->textCursor().selectedText();
    // For example, a selection of "total" becomes the search text. A selection spanning two
    // paragraphs contains U+2029 and is passed over, as is one of 100 characters or more. In those
    // cases the previous search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && selected.size() < 100) {
        TxFindOptions o = m_find->options();
        o.text = selected;
        m_find->setOptions(o);
    }
    // The dialog is modeless; raising and activating it brings an already open one to the front.
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

bool TxControl::fontDialog()
{
    const QTextCharFormat f = m_doc->insertionFormat();
    QFont current(m_doc->fontName());
    // A font size of zero or less is shown as 10 points.
    current.setPointSizeF(m_doc->fontSize() > 0 ? m_doc->fontSize() : 10);
    current.setBold(m_doc->fontBold() != 0);
    current.setItalic(m_doc->fontItalic());
    current.setUnderline(m_doc->fontUnderline());
    // Strikeout is read from the insertion format rather than from a font getter of the document.
    current.setStrikeOut(f.fontStrikeOut());
    QFontDialog dialog(current, this);
    dialog.setObjectName("TxFontDialog");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle("Fuente");
    // The dialog shows the family it finds installed (a substitute for Arial, say); only what the
    // user changed is written, so that accepting untouched keeps the document's own names.
    const QFont shown = dialog.currentFont();
    if (runDialog(&dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    if (chosen.family() != shown.family())
        m_doc->setFontName(chosen.family());
    // Sizes are compared fuzzily, so a float that rounds differently does not count as a change.
    if (!qFuzzyCompare(chosen.pointSizeF(), shown.pointSizeF()))
        m_doc->setFontSize(chosen.pointSizeF());
    if (chosen.bold() != shown.bold())
        m_doc->setFontBold(chosen.bold() ? 1 : 0);
    if (chosen.italic() != shown.italic())
        m_doc->setFontItalic(chosen.italic());
    if (chosen.underline() != shown.underline())
        m_doc->setFontUnderline(chosen.underline());
    // A change of strikeout is applied only to a selection; with a bare caret it is dropped.
    if (chosen.strikeOut() != shown.strikeOut() && m_doc->textCursor().hasSelection()) {
        QTextCharFormat strike;
        strike.setFontStrikeOut(chosen.strikeOut());
        QTextCursor c = m_doc->textCursor();
        c.mergeCharFormat(strike);
        m_doc->setTextCursor(c, true);
    }
    // Accepting reports true even when nothing was changed.
    return true;
}

bool TxControl::paragraphDialog()
{
    QTextCursor c = m_doc->textCursor();
    const TxParagraphSettings before = TxParagraphDialog::fromFormat(c.blockFormat());
    TxParagraphDialog dialog(this);
    dialog.setSettings(before);
    if (runDialog(&dialog) != QDialog::Accepted)
        return false;
    // The settings read before the dialog are passed to apply together with those chosen, as
    // tableDialog does.
    TxParagraphDialog::apply(c, before, dialog.settings());
    m_doc->setTextCursor(c, false);
    return true;
}

void TxControl::listDialog()
{
    TxParagraphs &lists = m_doc->paragraphs();
    TxListSettings s;
    s.type = lists.listType();
    // The number format is always read from the numbering settings. Level and indents come from
    // numbering only for numbered lists, and from the bullet settings for any other type.
    s.numberFormat = Tx::NumberingFormat(lists.numberingSetting(Tx::NumberingFormatIndex));
    if (s.type == Tx::ListNumbers) {
        s.level = lists.numberingSetting(Tx::NumberingLevel);
        s.firstIndent = lists.numberingSetting(Tx::NumberingFirstIndent);
        s.secondIndent = lists.numberingSetting(Tx::NumberingSecondIndent);
    } else {
        s.level = lists.bulletSetting(Tx::BulletLevel);
        s.firstIndent = lists.bulletSetting(Tx::BulletFirstIndent);
        s.secondIndent = lists.bulletSetting(Tx::BulletSecondIndent);
    }
    TxListDialog dialog(this);
    dialog.setSettings(s);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const TxListSettings out = dialog.settings();
    // Settings are written only to the kind chosen. A type that is neither numbers nor bullets
    // changes only the type, which is set after the settings.
    if (out.type == Tx::ListNumbers) {
        lists.setNumberingSetting(Tx::NumberingFormatIndex, out.numberFormat);
        lists.setNumberingSetting(Tx::NumberingLevel, out.level);
        lists.setNumberingSetting(Tx::NumberingFirstIndent, out.firstIndent);
        lists.setNumberingSetting(Tx::NumberingSecondIndent, out.secondIndent);
    } else if (out.type == Tx::ListBullets) {
        lists.setBulletSetting(Tx::BulletLevel, out.level);
        lists.setBulletSetting(Tx::BulletFirstIndent, out.firstIndent);
        lists.setBulletSetting(Tx::BulletSecondIndent, out.secondIndent);
    }
    lists.setListType(out.type);
}

void TxControl::tabsDialog()
{
    QTextCursor c = m_doc->textCursor();
    TxTabsDialog dialog(this);
    dialog.setTabs(TxTabsDialog::fromFormat(c.blockFormat()));
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    TxTabsDialog::apply(c, dialog.tabs());
    m_doc->setTextCursor(c, false);
}

// Callers get a copy; changing it does not touch the control's styles.
TxStyleSettings TxControl::styles() const { return *m_styles; }

void TxControl::styleDialog()
{
    TxStyleDialog dialog(this);
    dialog.setSettings(*m_styles);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    *m_styles = dialog.settings();
    // The accepted settings are kept even when no style is current. For example, a current of -1
    // stores the dialog's settings but formats no text.
    if (m_styles->current < 0 || m_styles->current >= m_styles->styles.size())
        return;
    QTextCursor c = m_doc->textCursor();
    TxStyleDialog::apply(c, m_styles->styles[m_styles->current]);
    m_doc->setTextCursor(c, true);
}

void TxControl::tableDialog()
{
    const QTextCursor c = m_doc->textCursor();
    const QTextTable *table = c.currentTable();
    // With the caret outside a table the dialog is not shown.
    if (!table)
        return;
    // The column is taken from the cell under the caret and used both to read the settings and to
    // apply them.
    const int column = table->cellAt(c).column();
    const TxTableSettings before = TxTableDialog::fromTable(table, column);
    TxTableDialog dialog(TxTableDialog::Properties, this);
    dialog.setSettings(before);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const TxTableSettings after = dialog.settings();
    m_doc->tables().changeAtInput(
        [&](QTextTable &edited) { TxTableDialog::apply(&edited, column, before, after); });
    refresh();
}

bool TxControl::insertTableDialog()
{
    TxTableDialog dialog(TxTableDialog::Insert, this);
    if (runDialog(&dialog) != QDialog::Accepted)
        return false;
    const TxTableSettings s = dialog.settings();
    const int id = m_doc->tables().insert(s.rows, s.columns, -1);
    // An id of 0 means the table was not inserted, and nothing more is done.
    if (id == 0)
        return false;
    m_doc->tables().change(id, [&s](QTextTable &table) {
        // Only padding and border width are taken from the dialog. Every other property keeps what
        // the insert made, since apply receives that as both its starting and target values.
        const TxTableSettings made = TxTableDialog::fromTable(&table, 0);
        TxTableSettings wanted = made;
        wanted.cellPadding = s.cellPadding;
        wanted.borderWidth = s.borderWidth;
        TxTableDialog::apply(&table, 0, made, wanted);
    });
    // The width is set on each cell of row 0, with columns counted from 1 there. For example, 3
    // columns give columns 1, 2 and 3.
    if (s.columnWidth > 0)
        for (int col = 0; col < m_doc->tables().columns(id); ++col)
            m_doc->tables().setCellAttribute(id, 0, col + 1, Tx::CellWidth, s.columnWidth);
    refresh();
    return true;
}

// --- Printing ---------------------------------------------------------------------------------

bool TxControl::printDoc(const QString &title, int from, int to, int copies, QPrinter *printer)
{
    // Printing without a printer uses a high-resolution one local to this call.
    QPrinter fallback(QPrinter::HighResolution);
    QPrinter *target = printer ? printer : &fallback;
    target->setDocName(title);
    const int pages = m_doc->pageCount();
    // Worked with 5 pages: from 0 and to 0 give 1 to 5; from 7 becomes 5, and to 3 is then raised
    // to 5. At least one copy is always printed.
    from = std::clamp(from, 1, pages);
    to = std::clamp(to < 1 ? pages : to, from, pages);
    return m_doc->printDoc(*target, from, to, std::max(1, copies));
}
