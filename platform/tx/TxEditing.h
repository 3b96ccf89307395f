#pragma once

#include "TxCodes.h"

class QString;
class QTextCursor;
class QTextDocument;

// What the document's tables, fields, images and lists need of it to change it, beyond the calls
// anyone may make: the caret they edit at, text in the sticky format and the notices that follow
// an edit. The document hands this to them alone; its callers move the caret through
// setTextCursor() and setSelStart(), which keep the selection and the list settings in step.
class TxEditing
{
public:
    // The caret of the active part, to edit at and to leave where the edit ends.
    virtual QTextCursor &cursorRef() = 0;
    // A part to change, where the change is not the caret's to make (every part holding a field,
    // the resources of the active one); the edit is followed by notify().
    virtual QTextDocument *editablePart(Tx::HeaderFooterKind kind) = 0;
    // Text in the sticky insertion format (never a field's): "\r\n", "\r" and "\n" end paragraphs.
    virtual void insertWithFormat(QTextCursor &cursor, const QString &text) = 0;
    // After an edit: the page breaks that came in are adopted and the views and menus follow.
    virtual void notify() = 0;
    // A change Qt does not report as one of the text (a table's widths or its cells' padding):
    // the pages laid out before it are stale.
    virtual void dropPager() = 0;
    // Raises the error event, with the message lastErrorMessage() answers.
    virtual void fail(Tx::Error number, const QString &message) = 0;

protected:
    ~TxEditing() = default;
};
