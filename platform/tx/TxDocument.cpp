#include "TxDocument.h"

#include "TxContentCopier.h"
#include "TxFormat.h"
#include "TxPageBreaks.h"
#include "TxPageCount.h"
#include "TxPager.h"
#include "TxTextDocument.h"
#include "TxTwips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace {

int cursorIndex(TxDocument::Part kind)
{
    switch (kind) {
    case TxDocument::Header:
        return 1;
    case TxDocument::FirstHeader:
        return 2;
    case TxDocument::Footer:
        return 3;
    case TxDocument::FirstFooter:
        return 4;
    default:
        return 0;
    }
    return 0;
}

// The control writes in 10-point Arial wherever a text does not say otherwise.
QFont controlFont() { return QFont(QStringLiteral("Arial"), 10); }

// Setting it goes over every format of the part, even when the part has it already (a document
// written by another of these documents): set only when it differs.
void useControlFont(QTextDocument *part)
{
    if (part && part->defaultFont() != controlFont())
        part->setDefaultFont(controlFont());
}

}

TxDocument::TxDocument(QObject *parent)
    : QObject(parent)
{
    for (Part kind : {Body, Header, FirstHeader, Footer, FirstFooter})
        partRef(kind)->setDefaultFont(controlFont());
    m_saveSettings.fill(QVariant(0));
    m_saveSettings[8] = QString();
    attachParts();
}

TxDocument::~TxDocument()
{
    dropCount(); // nothing comes here from now on; the count's thread ends on its own
}

const QTextDocument *TxDocument::part(Part kind) const { return partRef(kind); }

// The document's own road to its parts, from its const calls too (a read that lays a part out).
QTextDocument *TxDocument::partRef(Part kind) const
{
    using std::experimental::get_underlying;
    switch (kind) {
    case Header:
        return get_underlying(m_content.header).get();
    case FirstHeader:
        return get_underlying(m_content.firstHeader).get();
    case Footer:
        return get_underlying(m_content.footer).get();
    case FirstFooter:
        return get_underlying(m_content.firstFooter).get();
    default:
        break;
    }
    return get_underlying(m_content.body).get();
}

void TxDocument::attachParts()
{
    for (Part kind : {Body, Header, FirstHeader, Footer, FirstFooter}) {
        QTextDocument *doc = partRef(kind);
        TxTwips::attach(doc);
        doc->setUndoRedoEnabled(true);
        m_cursors[cursorIndex(kind)] = QTextCursor(doc);
        connect(doc, &QTextDocument::contentsChanged, this, [this] {
            m_lastChange.start();
            dropPager();
            emit stateChanged();
        });
        if (kind == Body) {
            connect(doc, &QTextDocument::contentsChange, this, [this, doc](int from, int removed, int added) {
                // (Qt tells a new layout as the whole text added: nothing came in.)
                if (added <= 0 || (from == 0 && removed == 0 && added == doc->characterCount()))
                    return;
                m_changedFrom = m_changedFrom < 0 ? from : std::min(m_changedFrom, from);
                m_changedTo = std::max(m_changedTo, from + added);
            });
        }
        connect(doc, &QTextDocument::contentsChange, this, [this, doc](int from, int removed, int added) {
            m_tables.noteChange(*doc, from, removed, added);
            if (from != 0 || removed != 0 || added != doc->characterCount())
                ++m_edits; // (a new layout is told as the whole text added)
        });
        connect(doc, &QTextDocument::undoAvailable, this, &TxDocument::stateChanged);
        connect(doc, &QTextDocument::redoAvailable, this, &TxDocument::stateChanged);
        if (!m_content.partsPrepared)
            m_fields.noteIdsIn(*doc);
    }
    if (m_content.partsPrepared)
        m_fields.noteId(m_content.highestFieldId);
}

void TxDocument::adoptContent(TxContent &&content, std::shared_ptr<TxPageCount> count)
{
    const bool wasInHeader = m_active != Body;
    dropCount(); // a count under way is not this content's
    TxContent old(std::move(m_content));
    m_content = std::move(content);
    m_tables.forgetUnfiled();
    // A reader may leave a part out; every part exists for the views and the caller.
    for (TxContent::Part *slot : {&m_content.body, &m_content.header, &m_content.firstHeader,
             &m_content.footer, &m_content.firstFooter}) {
        if (!*slot)
            *slot = std::make_unique<TxTextDocument>();
    }
    m_active = Body;
    dropPager();
    for (Part kind : {Body, Header, FirstHeader, Footer, FirstFooter}) {
        if (!m_content.partsPrepared && !TxTables::allNamed(*part(kind)))
            m_tables.giveIds(partRef(kind));
        useControlFont(partRef(kind));
        partRef(kind)->setUndoRedoEnabled(false); // a loaded document starts without history
    }
    if (!m_content.breaksAdopted)
        TxPageBreaks::adoptFileBreaks(m_content.body.get(), 0, m_content.body->characterCount());
    m_changedFrom = m_changedTo = -1;
    // The body waits unlaid (Qt lays nothing out at a null page size) until a view gives it the
    // size it is shown at: a view that takes a document lays all of it out at once when a layout
    // is under way, and a long body would be laid out whole before its first page is shown, and
    // then again at the view's size. Without a view it takes the size its predecessor had.
    const QSizeF shownAt = old.body ? old.body->pageSize() : QSizeF();
    QTextDocument *body = m_content.body.get();
    // A layout made where the body was written starts afresh, unless it was made at a null page
    // size where the body was prepared and has laid nothing out since: a new layout is a pass over
    // every paragraph, which for a long body stops the window a while.
    if (!m_content.partsPrepared || !body->pageSize().isNull()) {
        if (body->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly))
            body->setDocumentLayout(nullptr);
        body->setPageSize(QSizeF(0, 0));
    }
    attachParts();
    m_content.partsPrepared = false; // from here on its tables are named as they come
    m_insertFormat = m_cursors[0].charFormat();
    if (count) { // in place before anyone hears of the new content and asks for its count
        m_asRead = asRead();
        countOn(std::move(count), true);
    }
    emit contentReplaced();
    if (m_content.body->pageSize().isNull() && !m_bodyUnlaid)
        m_content.body->setPageSize(shownAt.isNull() ? QSizeF(-1, -1) : shownAt);
    if (wasInHeader)
        emit headerFooterDeactivated();
    notify();
    // old's parts are deleted here, after every view has let go of them
}

void TxDocument::prepareContent(TxContent &content)
{
    content.highestFieldId = 0;
    for (Part kind : Parts) {
        QTextDocument *part = content.part(TxContent::Kind(kind));
        useControlFont(part);
        content.highestFieldId = std::max(content.highestFieldId, TxFields::highestIdIn(*part));
    }
    TxTables::giveIds(content);
    // The body's layout is made here too, at a null page size, where it lays nothing out until a
    // view gives the body its size: made, it goes over every paragraph once, which for a long body
    // is better done here than on the window's thread.
    if (QTextDocument *body = content.body.get()) {
        if (!body->pageSize().isNull()) {
            body->setDocumentLayout(nullptr); // one that may have laid the body out starts afresh
            body->setPageSize(QSizeF(0, 0));
        }
        TxTwips::attach(body);
    }
    content.partsPrepared = true;
}

TxContent TxDocument::takeContent()
{
    const bool adopted = m_changedFrom < 0; // nothing came into the body since the last notice
    TxContent taken(std::move(m_content));
    taken.breaksAdopted = adopted;
    for (QTextDocument *doc : {taken.body.get(), taken.header.get(), taken.firstHeader.get(),
             taken.footer.get(), taken.firstFooter.get()})
        doc->disconnect(this);
    adoptContent(TxContent());
    return taken;
}

QTextCursor &TxDocument::cursorRef() { return m_cursors[cursorIndex(m_active)]; }

QTextCursor TxDocument::textCursor() const { return m_cursors[cursorIndex(m_active)]; }

void TxDocument::setTextCursor(const QTextCursor &cursor, bool adoptFormat)
{
    if (cursor.document() != activeDocument())
        return;
    cursorRef() = cursor;
    if (adoptFormat)
        m_insertFormat = cursor.charFormat();
    m_paragraphs.syncListSettings();
    notify();
}

void TxDocument::notify()
{
    adoptNewBreaks();
    emit stateChanged();
}

void TxDocument::adoptNewBreaks()
{
    const int from = m_changedFrom;
    const int to = m_changedTo;
    QTextDocument *body = m_content.body.get();
    if (from >= 0 && TxPageBreaks::hasFileBreaks(body, from, to)) {
        // Part of the edit that brought the breaks in: one undo takes both back.
        QTextCursor c(body);
        c.joinPreviousEditBlock();
        TxPageBreaks::adoptFileBreaks(body, from, to);
        c.endEditBlock();
    }
    m_changedFrom = m_changedTo = -1; // what adopting them changed included
}

// --- Page ----------------------------------------------------------------------------------------

// A page is at least an inch each way and its margins leave an inch of text between them, so that
// layout never runs on an empty or negative area.
namespace {
constexpr int MinPage = 1440;
constexpr int MaxPage = 31680; // 22 inches, the largest page the dialogs accept
}

void TxDocument::setPageWidth(int twips)
{
    m_content.page.pageWidth = std::clamp(twips, MinPage, MaxPage);
    dropPager();
    notify();
}

void TxDocument::setPageHeight(int twips)
{
    m_content.page.pageHeight = std::clamp(twips, MinPage, MaxPage);
    dropPager();
    notify();
}

void TxDocument::setPageMarginL(int twips)
{
    m_content.page.marginL = std::clamp(twips, 0, MaxPage);
    dropPager();
}
void TxDocument::setPageMarginT(int twips)
{
    m_content.page.marginT = std::clamp(twips, 0, MaxPage);
    dropPager();
}
void TxDocument::setPageMarginR(int twips)
{
    m_content.page.marginR = std::clamp(twips, 0, MaxPage);
    dropPager();
}
void TxDocument::setPageMarginB(int twips)
{
    m_content.page.marginB = std::clamp(twips, 0, MaxPage);
    dropPager();
}

QVariant TxDocument::saveSettings(Tx::SaveSettingIndex index) const
{
    return index >= 0 && index < int(m_saveSettings.size()) ? m_saveSettings[index] : QVariant();
}

void TxDocument::setSaveSettings(Tx::SaveSettingIndex index, const QVariant &value)
{
    if (index >= 0 && index < int(m_saveSettings.size()))
        m_saveSettings[index] = value;
}

// --- Text and selection --------------------------------------------------------------------------

// A form feed in the body breaks the page there (TxPageBreaks): it takes one position, as the
// single character it stands for; in a table, where no page breaks, it stays that character.
void TxDocument::insertWithFormat(QTextCursor &cursor, const QString &text)
{
    QTextCharFormat format = m_insertFormat;
    format.clearProperty(TxProp::FieldId); // typing next to a field never extends it
    format.clearProperty(TxProp::FieldKind);
    const bool body = cursor.document() == m_content.body.get();
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar ch = end ? QChar() : text.at(i);
        const bool feed = ch == QChar(12) && body && !cursor.currentTable();
        if (!end && ch != QLatin1Char('\r') && ch != QLatin1Char('\n') && !feed)
            continue;
        if (i > from)
            cursor.insertText(text.mid(from, i - from), format);
        if (end)
            break;
        from = i + 1;
        if (feed) {
            TxPageBreaks::insert(cursor, format);
            continue;
        }
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            from = ++i + 1;
        QTextBlockFormat next = cursor.blockFormat();
        TxPageBreaks::setAfterFeed(next, false); // a break before belongs to one paragraph
        cursor.insertBlock(next, format);
    }
}

void TxDocument::setSelText(const QString &text)
{
    QTextCursor &c = cursorRef();
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    insertWithFormat(c, text);
    c.endEditBlock();
    notify();
}

QString TxDocument::selText() const
{
    const QTextCursor c = textCursor();
    QString s = c.document() == m_content.body.get() ? TxPageBreaks::selectedText(c) : c.selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return s;
}

QString TxDocument::text() const
{
    const QTextDocument *doc = activeDocument();
    return doc == m_content.body.get() ? TxPageBreaks::plainText(doc) : doc->toPlainText();
}

int TxDocument::textLength() const { return activeDocument()->characterCount() - 1; }

const TxDocument::AskedSelection *TxDocument::askedSelection() const
{
    const AskedSelection &asked = m_asked[cursorIndex(m_active)];
    const QTextCursor &c = m_cursors[cursorIndex(m_active)];
    if (asked.start < 0 || c.anchor() != asked.anchor || c.position() != asked.position
        || activeDocument()->revision() != asked.revision)
        return nullptr;
    return &asked;
}

void TxDocument::rememberSelection(int start, int length)
{
    const QTextCursor &c = m_cursors[cursorIndex(m_active)];
    m_asked[cursorIndex(m_active)] = {start, length, c.anchor(), c.position(), activeDocument()->revision()};
}

int TxDocument::selStart() const
{
    if (const AskedSelection *asked = askedSelection())
        return asked->start;
    return textCursor().selectionStart();
}

void TxDocument::setSelStart(int position)
{
    QTextCursor &c = cursorRef();
    const int p = std::clamp(position, 0, textLength());
    c.setPosition(p);
    rememberSelection(p, 0);
    m_paragraphs.syncListSettings();
    notify();
}

int TxDocument::selLength() const
{
    if (const AskedSelection *asked = askedSelection())
        return asked->length;
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TxDocument::setSelLength(int length)
{
    QTextCursor &c = cursorRef();
    const int start = selStart();
    const int end = textLength();
    const int to = length < 0 ? end : int(std::min<qint64>(qint64(start) + length, end));
    c.setPosition(start);
    c.setPosition(to, QTextCursor::KeepAnchor);
    rememberSelection(start, to - start);
    notify();
}

int TxDocument::canUndo() const { return activeDocument()->isUndoAvailable() ? 1 : 0; }
int TxDocument::canRedo() const { return activeDocument()->isRedoAvailable() ? 1 : 0; }

void TxDocument::undo() { undoRedo(true); }

void TxDocument::redo() { undoRedo(false); }

void TxDocument::undoRedo(bool undo)
{
    QTextDocument *doc = partRef(m_active);
    // (An edit, even an empty one, tells the text changed: with nothing to undo, none is made.)
    if (undo ? !doc->isUndoAvailable() : !doc->isRedoAvailable()) {
        notify();
        return;
    }
    if (undo)
        doc->undo(&cursorRef());
    else
        doc->redo(&cursorRef());
    notify();
}

void TxDocument::clearUndoRedo()
{
    for (Part kind : Parts)
        partRef(kind)->clearUndoRedoStacks();
}

void TxDocument::setUndoRedoEnabled(bool on)
{
    for (Part kind : Parts)
        partRef(kind)->setUndoRedoEnabled(on);
}

void TxDocument::setUnmodified()
{
    for (Part kind : Parts)
        partRef(kind)->setModified(false);
}

// --- Header and footer ---------------------------------------------------------------------------

void TxDocument::setHeaderFooterKinds(int kinds)
{
    kinds &= Header | FirstHeader | Footer | FirstFooter;
    const int dropped = m_content.headerFooterKinds & ~kinds;
    m_content.headerFooterKinds = kinds;
    dropPager();
    for (Part kind : {Header, FirstHeader, Footer, FirstFooter}) {
        if (!(dropped & kind))
            continue;
        partRef(kind)->clear();
        m_cursors[cursorIndex(kind)] = QTextCursor(partRef(kind));
        if (m_active == kind)
            activateHeaderFooter(Body);
    }
    notify();
}

void TxDocument::activateHeaderFooter(Part kind)
{
    Part target = kind;
    if (kind == Tx::HfFirstFooter) // the first-page variant of whichever part is being edited
        target = (m_active == Footer || m_active == FirstFooter) ? FirstFooter : FirstHeader;
    if (target != Body && target != Header && target != Footer && target != FirstHeader
        && target != FirstFooter)
        return;
    // Only a part the document has can be edited: HeaderFooterKinds says which.
    if (target == m_active || (target != Body && !(m_content.headerFooterKinds & target)))
        return;
    const bool leaving = m_active != Body;
    m_active = target;
    // The part being entered starts with its own caret's format.
    m_insertFormat = cursorRef().charFormat();
    m_paragraphs.syncListSettings();
    if (target == Body) {
        emit headerFooterDeactivated();
    } else {
        if (leaving)
            emit headerFooterDeactivated();
        emit headerFooterActivated(target);
    }
    notify();
}

void TxDocument::selectHeaderFooter(Part kind)
{
    m_selectedHeaderFooter = (kind == Header || kind == Footer) ? kind : Tx::HfNone;
    notify();
}

int TxDocument::headerFooterPosition(Part kind) const
{
    return (kind == Footer || kind == FirstFooter) ? m_content.page.footerPosition
                                                   : m_content.page.headerPosition;
}

void TxDocument::setHeaderFooterPosition(Part kind, int twips)
{
    twips = std::max(0, twips);
    dropPager();
    if (kind == Footer || kind == FirstFooter)
        m_content.page.footerPosition = twips;
    else
        m_content.page.headerPosition = twips;
    notify();
}

// --- View ----------------------------------------------------------------------------------------

void TxDocument::setViewMode(Tx::ViewMode mode)
{
    if (mode >= 0 && mode <= 2)
        m_viewMode = mode;
    notify();
}

void TxDocument::setZoomFactor(double percent)
{
    m_zoom = std::clamp(percent, 10.0, 400.0);
    notify();
}

void TxDocument::setControlChars(bool on)
{
    m_controlChars = on;
    notify();
}
