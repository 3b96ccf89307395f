#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

// What the find and replace dialog asks for.
struct TxFindOptions
{
    QString text;
    QString replacement;
    bool matchCase = false;
    bool wholeWords = false;
    bool backwards = false;

    bool operator==(const TxFindOptions &o) const
    {
        return text == o.text && replacement == o.replacement && matchCase == o.matchCase
            && wholeWords == o.wholeWords && backwards == o.backwards;
    }
};

// The searching behind the find and replace dialog, on any part of a document.
class TxTextFinder
{
public:
    // The next occurrence after `from` (before it when searching backwards), going round the
    // end of the part once; a null cursor when the text is nowhere.
    static QTextCursor findNext(const QTextCursor &from, const TxFindOptions &options);

    // True when the selection of `cursor` is exactly one occurrence of the searched text.
    static bool selectionMatches(const QTextCursor &cursor, const TxFindOptions &options);

    // Replaces every occurrence in the document as one undo step; answers how many.
    static int replaceAll(QTextDocument *document, const TxFindOptions &options);

private:
    static QTextDocument::FindFlags flags(const TxFindOptions &options, bool backwards);
};
