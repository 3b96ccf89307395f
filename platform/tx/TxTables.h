#pragma once

#include "TxCodes.h"

#include <QString>
#include <functional>

class QTextDocument;
class QTextTable;
class TxDocument;
struct TxContent;
class TxEditing;

// The tables of a document, by the ids the control gives them (rows and columns from 1; 0 in a
// cell attribute means all). Every table carries an id: those read from files or brought in by a
// fragment get new ones of the control's own.
class TxTables
{
public:
    TxTables(const TxDocument &doc, TxEditing &editing)
        : m_doc(doc)
        , m_editing(editing)
    {
    }

    int insert(int rows, int columns, int position = -1, int tableId = 0);
    double cellAttribute(int id, int row, int column, Tx::CellAttribute attribute) const;
    void setCellAttribute(int id, int row, int column, Tx::CellAttribute attribute, double value);
    QString cellText(int id, int row, int column) const;
    void setCellText(int id, int row, int column, const QString &text);
    int cellStart(int id, int row, int column) const; // from 1; 0 when there is none
    int cellLength(int id, int row, int column) const;
    int rows(int id) const;
    int columns(int id) const;
    int atInputPos() const;
    int rowAtInputPos() const;
    int colAtInputPos() const;
    void insertColumn(Tx::TableInsertWhere where);
    void insertLines(Tx::TableInsertWhere where, int count);
    void deleteColumn();
    void deleteLines(); // the rows the selection touches
    bool canInsert() const;
    bool canInsertColumn() const;
    bool canInsertLines() const;
    bool canDeleteColumn() const;
    bool canDeleteLines() const;
    const QTextTable *find(int id) const; // in the active part first, then the others
    // A change the caller makes to a table by rules of its own (the table dialog's settings): the
    // pages laid out before it go and the notices of an edit follow. False when there is no such
    // table.
    bool change(int id, const std::function<void(QTextTable &)> &edit);
    // The same for the table the caret is in, the one the user sees, whatever its id.
    bool changeAtInput(const std::function<void(QTextTable &)> &edit);
    // Dotted lines where a table has none, on screen only: never printed.
    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on);

    // The document's own calls, as content comes in.
    // Tables of a part taken in without an id get ids of the control's own.
    void giveIds(QTextDocument *doc);
    // The same for every part of a content not taken in yet: the ids taking it in would give.
    static void giveIds(const TxContent &content);
    // Whether every table of a whole part has an id already (a long report, a file this program
    // wrote): told without going over the part's tables.
    static bool allNamed(const QTextDocument &doc);
    // Tables of a fragment without an id; with `again`, every table (a fragment that went in
    // before).
    void giveFragmentIds(QTextDocument &fragment, bool again = false);
    // After a fragment went in (or failed to) inside an edit the caller keeps open.
    void fragmentInserted(bool ok);
    // A new content has no tables waiting to be filed, and its ids are not known yet.
    void forgetUnfiled()
    {
        m_unfiledId = 0;
        m_nextKnown = 0;
    }
    // A part's text changed (QTextDocument::contentsChange).
    void noteChange(const QTextDocument &part, int from, int removed, int added);

private:
    QTextTable *lookUp(int id) const;
    bool changed(QTextTable *table, const std::function<void(QTextTable &)> &edit);
    // Above every id of the parts: found by going over every table once (a long document has
    // thousands), then kept as ids are given and tables come in, until text goes.
    int nextId() const;
    void noteId(int id);

    const TxDocument &m_doc;
    TxEditing &m_editing;
    bool m_gridLines = false;
    // Inside an edit the caller keeps open, inserted tables are not yet under their frames, so
    // the walk of nextId() misses them: the first id after them is kept here meanwhile.
    int m_unfiledId = 0;
    int m_lastFragmentId = 0;
    mutable int m_nextKnown = 0; // none until walked
};
