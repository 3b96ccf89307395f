/*
 * Copies the selection to the system clipboard and pastes from it. A copy can carry RTF, HTML and
 * plain text, and a paste prefers RTF, then HTML, then plain text. clipboardAction handles cut,
 * copy, paste and delete. Paste is handed to pasteMime, which sends its own notify.
 */
#include "TxDocument.h"

#include "TxCodecs.h"
#include "TxPlainText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>

bool TxDocument::canCopy() const { return textCursor().hasSelection(); }

bool TxDocument::canPaste() const
{
    // The clipboard may hold no data at all, so a null pointer counts as nothing to paste.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && (mime->hasText() || mime->hasHtml() || mime->hasFormat(QStringLiteral("text/rtf")));
}

void TxDocument::clipboardAction(Tx::ClipboardAction action)
{
    QTextCursor &c = cursorRef();
    switch (action) {
    case Tx::ClipCut:
    case Tx::ClipCopy: {
        if (!c.hasSelection())
            return;
        const QTextDocumentFragment fragment = c.selection();
        // setMimeData gives ownership of this object to the clipboard, so it is not deleted here.
        auto *mime = new QMimeData;
        QByteArray rtf;
        // RTF is offered only when the codec manages to write it; HTML and plain text are always
        // set.
        if (TxCodecs::saveSelection(c, TxCodecs::Rtf, &rtf))
            mime->setData(QStringLiteral("text/rtf"), rtf);
        mime->setHtml(fragment.toHtml());
        mime->setText(TxPlainText::ofSelection(c));
        QGuiApplication::clipboard()->setMimeData(mime);
        // The text is removed only after the clipboard holds it, so a cut loses nothing.
        if (action == Tx::ClipCut)
            c.removeSelectedText();
        break;
    }
    case Tx::ClipPaste:
        pasteMime(QGuiApplication::clipboard()->mimeData());
        // Returns instead of breaking, because pasteMime has already called notify.
        return;
    case Tx::ClipDelete:
        c.removeSelectedText();
        break;
    default:
        // Unknown actions change nothing and send no notification.
        return;
    }
    notify();
}

bool TxDocument::pasteMime(const QMimeData *mime)
{
    if (!mime)
        return false;
    const QString rtf = QStringLiteral("text/rtf");
    // If the RTF fails to load, the paste falls through to HTML or plain text.
    if (mime->hasFormat(rtf) && loadFromMemory(mime->data(rtf), Tx::FormatRtf, true))
        return true;
    if (!mime->hasHtml() && !mime->hasText())
        return false;
    QTextCursor &c = cursorRef();
    // One edit block makes the removal and the insertion a single undo step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    if (mime->hasHtml())
        c.insertFragment(QTextDocumentFragment::fromHtml(mime->html(), activeDocument()));
    else
        insertWithFormat(c, mime->text());
    c.endEditBlock();
    notify();
    return true;
}
