#pragma once

#include "TxCodes.h"

#include <QString>

class QTextCursor;
class QTextDocument;
class TxDocument;
class TxEditing;

// The fields of a document: runs of characters whose format carries an id and a kind. An id is
// unique across the parts; fields that come in again (a fragment, a paste) get new ones.
class TxFields
{
public:
    TxFields(const TxDocument &doc, TxEditing &editing)
        : m_doc(doc)
        , m_editing(editing)
    {
    }

    int insert(const QString &text); // at the selection; returns the new field's id
    int current() const; // 0 when the caret is not at a field
    Tx::FieldKind kind(int id) const;
    void setKind(int id, Tx::FieldKind kind);
    QString text(int id) const;
    void setText(int id, const QString &text);

    // The document's own calls, as content comes in.
    // Fields inserted between from and to of the active part are new fields: new ids.
    void giveNewIds(int from, int to);
    // A part taken in keeps its ids: those given from now on stay above them.
    void noteIdsIn(const QTextDocument &part);
    // The same for parts whose highest id is known already (found where they were made).
    void noteId(int id);
    // The highest field id among a part's formats; 0 when it has none.
    static int highestIdIn(const QTextDocument &part);

private:
    // The field's run, in the active part first, then the others; null when there is none. The
    // calls that change the run through it follow with the document's notices.
    QTextCursor cursorOf(int id) const;

    const TxDocument &m_doc;
    TxEditing &m_editing;
    int m_nextId = 1;
};
