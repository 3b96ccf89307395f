/*
 * Find and replace over a QTextDocument, driven by a TxFindOptions. flags turns the options into
 * QTextDocument find flags. findNext searches once from a cursor and then once more from the far
 * end. selectionMatches checks whether a selection is exactly one occurrence. replaceAll replaces
 * every occurrence as one undo step.
 */
#include "TxTextFinder.h"

QTextDocument::FindFlags TxTextFinder::flags(const TxFindOptions &options, bool backwards)
{
    QTextDocument::FindFlags f;
    if (options.matchCase)
        f |= QTextDocument::FindCaseSensitively;
    if (options.wholeWords)
        f |= QTextDocument::FindWholeWords;
    if (backwards)
        f |= QTextDocument::FindBackward;
    return f;
}

QTextCursor TxTextFinder::findNext(const QTextCursor &from, const TxFindOptions &options)
{
    QTextDocument *doc = from.document();
    // A null cursor without a document or search text is the same result as no occurrence.
    if (!doc || options.text.isEmpty())
        return QTextCursor();
    const QTextDocument::FindFlags f = flags(options, options.backwards);
    QTextCursor found = doc->find(options.text, from, f);
    if (found.isNull()) {
        // The second search starts at the start of the document, or at its end when going
        // backwards. If there is only one occurrence it can be found again here.
        QTextCursor wrap(doc);
        wrap.movePosition(options.backwards ? QTextCursor::End : QTextCursor::Start);
        found = doc->find(options.text, wrap, f);
    }
    return found;
}

bool TxTextFinder::selectionMatches(const QTextCursor &cursor, const TxFindOptions &options)
{
    if (!cursor.hasSelection() || options.text.isEmpty())
        return false;
    QTextCursor probe(cursor.document());
    probe.setPosition(cursor.selectionStart());
    // Searches forward from the selection's start: the first occurrence found there must begin and
    // end exactly where the selection does.
    const QTextCursor found = cursor.document()->find(options.text, probe, flags(options, false));
    return !found.isNull() && found.selectionStart() == cursor.selectionStart()
        && found.selectionEnd() == cursor.selectionEnd();
}

int TxTextFinder::replaceAll(QTextDocument *document, const TxFindOptions &options)
{
    if (!document || options.text.isEmpty())
        return 0;
    const QTextDocument::FindFlags f = flags(options, false);
    // The edit block runs on its own cursor and only opens at the first occurrence, so a search
    // with no hits opens no undo step.
    QTextCursor block(document);
    int count = 0;
    QTextCursor at(document);
    for (;;) {
        QTextCursor found = document->find(options.text, at, f);
        if (found.isNull())
            break;
        if (count == 0)
            block.beginEditBlock();
        // Inserting over the found selection replaces it and leaves the cursor just after the new
        // text.
        found.insertText(options.replacement);
        ++count;
        // Searching on after the inserted text keeps a replacement that contains the searched
        // text from being found again, which would never end.
        at = found;
    }
    if (count > 0)
        block.endEditBlock();
    return count;
}
