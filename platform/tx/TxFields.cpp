/*
 * Fields are runs of characters whose char format carries FieldId and FieldKind, with m_nextId
 * handing out ids. A field is found by scanning a part's fragments for its id. cursorOf() returns
 * a cursor over the run; setKind() and setText() change the run through it, and every change ends
 * with notify(). Ids already in parts taken in are kept below m_nextId by noteIdsIn() and
 * noteId(). Fields inserted again are renumbered by giveNewIds().
 */
#include "TxFields.h"

#include "TxDocument.h"
#include "TxEditing.h"

#include "TxFormat.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

// A field is a run of characters whose format carries its id and kind. An empty field still needs
// one character to carry that format: a zero-width space, which nobody sees.
namespace {
const QChar EmptyFieldMark(0x200B);

// The id of the character at `position`, or 0 outside the text or off any field. The last position
// counted is characterCount() - 2, before the document's final paragraph separator.
int fieldIdAt(const QTextDocument *doc, int position)
{
    if (position < 0 || position >= doc->characterCount() - 1)
        return 0;
    const QTextBlock block = doc->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (position >= f.position() && position < f.position() + f.length())
            return f.charFormat().intProperty(TxProp::FieldId);
    }
    return 0;
}
}

void TxFields::giveNewIds(int from, int to)
{
    QTextDocument *doc = m_editing.editablePart(m_doc.activePart());
    struct Run
    {
        int start;
        int end;
        int id;
    };
    QList<Run> runs;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int id = f.charFormat().intProperty(TxProp::FieldId);
            if (id && f.position() >= from && f.position() < to)
                runs.append({f.position(), f.position() + f.length(), id});
        }
    }
    // Each old id gets one new id, so the fragments of one field, and two copies of a field in one
    // paste, share it. E.g. ids 3, 3, 5 with m_nextId 12 become 12, 12, 13.
    QHash<int, int> renumbered;
    for (const Run &run : std::as_const(runs)) {
        auto it = renumbered.find(run.id);
        if (it == renumbered.end())
            it = renumbered.insert(run.id, m_nextId++);
        QTextCursor c(doc);
        c.setPosition(run.start);
        c.setPosition(run.end, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setProperty(TxProp::FieldId, *it);
        c.mergeCharFormat(f);
    }
}

int TxFields::insert(const QString &text)
{
    const int id = m_nextId++;
    // Starts from the document's insertion format, so the field looks like text typed there.
    QTextCharFormat format = m_doc.insertionFormat();
    format.setProperty(TxProp::FieldId, id);
    format.setProperty(TxProp::FieldKind, Tx::FieldPlain);
    QString runText = text;
    // '\r' is dropped and '\n' becomes a space, so a field stays within one paragraph, which
    // cursorOf() relies on.
    runText.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (runText.isEmpty())
        runText = EmptyFieldMark;
    QTextCursor &c = m_editing.cursorRef();
    // Replacing the selection and inserting the run undo as one step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    c.insertText(runText, format);
    c.endEditBlock();
    m_editing.notify();
    return id;
}

// The character before the caret is tried first, then the one after, so a caret at either edge of
// a field finds it. Where two fields touch, the one before wins.
int TxFields::current() const
{
    const QTextCursor c = m_doc.textCursor();
    const QTextDocument *doc = m_doc.activeDocument();
    if (int id = fieldIdAt(doc, c.position() - 1))
        return id;
    return fieldIdAt(doc, c.position());
}

QTextCursor TxFields::cursorOf(int id) const
{
    if (id <= 0)
        return QTextCursor();
    // The active part is searched first, then the fixed list of parts, which can search it twice.
    for (TxDocument::Part kind : {m_doc.activePart(), TxDocument::Body, TxDocument::Header,
             TxDocument::FirstHeader, TxDocument::Footer, TxDocument::FirstFooter}) {
        const QTextDocument *doc = m_doc.part(kind);
        int start = -1;
        int end = -1;
        QTextBlock b = doc->begin();
        for (; b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().intProperty(TxProp::FieldId) != id)
                    continue;
                // Start is the first matching fragment and end is the last one in that paragraph;
                // later paragraphs are not searched.
                if (start < 0)
                    start = f.position();
                end = f.position() + f.length();
            }
            if (start >= 0)
                break; // a field never crosses a paragraph
        }
        if (start >= 0) {
            QTextCursor c(b);
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            return c;
        }
    }
    return QTextCursor();
}

Tx::FieldKind TxFields::kind(int id) const
{
    const QTextCursor c = cursorOf(id);
    if (c.isNull())
        return Tx::FieldPlain;
    // Reads the format of the run's first character. An unknown id reads as Plain.
    QTextCursor probe(c.document());
    probe.setPosition(c.selectionStart() + 1);
    return Tx::FieldKind(probe.charFormat().intProperty(TxProp::FieldKind));
}

void TxFields::setKind(int id, Tx::FieldKind kind)
{
    QTextCursor c = cursorOf(id);
    if (c.isNull())
        return;
    // Only FieldKind is merged, so the id and the look of the run stay.
    QTextCharFormat f;
    f.setProperty(TxProp::FieldKind, kind);
    c.mergeCharFormat(f);
    m_editing.notify();
}

QString TxFields::text(int id) const
{
    QString s = cursorOf(id).selectedText();
    // An empty field's mark is removed, so it reads as an empty string.
    s.remove(EmptyFieldMark);
    return s;
}

void TxFields::setText(int id, const QString &text)
{
    QTextCursor c = cursorOf(id);
    if (c.isNull())
        return;
    // The first character's format is kept, so the new text keeps the field's id, kind and look.
    QTextCursor probe(c.document());
    probe.setPosition(c.selectionStart() + 1);
    const QTextCharFormat format = probe.charFormat();
    QString runText = text;
    runText.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (runText.isEmpty())
        runText = EmptyFieldMark;
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(runText, format);
    c.endEditBlock();
    m_editing.notify();
}

// Every format the part's text has used, not its every run: a long part is taken in at the cost
// of its few formats (one no longer used only keeps the ids a little higher).
void TxFields::noteIdsIn(const QTextDocument &part) { noteId(highestIdIn(part)); }

// E.g. id 41 with m_nextId 10 gives 42; a lower id leaves m_nextId as it is.
void TxFields::noteId(int id) { m_nextId = std::max(m_nextId, id + 1); }

// Only character formats are read; one without FieldId counts as 0.
int TxFields::highestIdIn(const QTextDocument &part)
{
    int highest = 0;
    const QList<QTextFormat> formats = part.allFormats();
    for (const QTextFormat &f : formats) {
        if (f.isCharFormat())
            highest = std::max(highest, f.intProperty(TxProp::FieldId));
    }
    return highest;
}
