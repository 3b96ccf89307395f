#pragma once

#include "TxCodecs.h"
#include "TxCodes.h"
#include "TxContent.h"
#include "TxEditing.h"
#include "TxFields.h"
#include "TxInicioTramo.h"
#include "TxObjects.h"
#include "TxParagraphs.h"
#include "TxTables.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class Progress;
class QMimeData;
class QPagedPaintDevice;
class TxPageCount;
class TxFileJob;
class TxContentCopier;
class TxPager;

// The document behind the text control, without widgets: the body, header and footer parts, the
// caret of each part, the sticky insertion format, tables by id, fields, lists, paragraph frames,
// images and the page. Every call keeps the control's name in C++ casing, so that each line a
// caller writes against the control maps to one call; a call on the tables, fields, images or
// lists drops the word that names them (TableRows is tables().rows(), ObjectScaleX is
// objects().scaleX()).
//
// This class holds what the rest shares (the parts, their carets, the insertion format, the
// change signal, the last error) with the calls on the text, the files and the pages. The fields
// (TxFields), the tables (TxTables), the images (TxObjects) and the lists and paragraph frames
// (TxParagraphs) are classes of their own, each with its own settings, that callers reach through
// fields(), tables(), objects() and paragraphs(). They read the document through its public calls
// and change it only through TxEditing (its caret, the sticky format, the notices after an edit),
// which it hands to them alone.
//
// Positions are QTextDocument positions of the active part: a paragraph break is one character
// and so is the boundary between two table cells (the control's cell end mark).
// Lengths are twips unless said otherwise. Colours are 0x00BBGGRR integers as the control uses.
// Needs a QGuiApplication (fonts, clipboard); tests run it headless on the offscreen platform.
class TxDocument final : public QObject, private TxEditing
{
    Q_OBJECT

public:
    // Part kinds as ActivateHeaderFooter and the header/footer events pass them: the control's
    // header and footer codes, so that TxDocument::Header and Tx::HfHeader are one value.
    using Part = Tx::HeaderFooterKind;
    static constexpr Part Body = Tx::HfBody;
    static constexpr Part Header = Tx::HfHeader;
    static constexpr Part FirstHeader = Tx::HfFirstHeader;
    static constexpr Part Footer = Tx::HfFooter;
    static constexpr Part FirstFooter = Tx::HfFirstFooter;
    static constexpr std::array<Part, 5> Parts = {Body, Header, FirstHeader, Footer, FirstFooter};

    // Error numbers raised through error().
    using Error = Tx::Error;
    static constexpr Error ErrorLoad = Tx::ErrorLoad; // a file or memory block could not be read
    static constexpr Error ErrorSave = Tx::ErrorSave; // a file could not be written
    static constexpr Error ErrorFormat = Tx::ErrorFormat; // a format code the call does not handle
    static constexpr Error ErrorAside = Tx::ErrorAside; // work on another thread failed
    // one table or paragraph too long to lay out (TxPager::tooLong)
    static constexpr Error ErrorPdfTooLong = Tx::ErrorPdfTooLong;

    explicit TxDocument(QObject *parent = nullptr);
    ~TxDocument() override;

    // --- Content and parts -------------------------------------------------------------------
    const TxContent &content() const { return m_content; }
    // Swaps in what a reader filled (the old parts are deleted after contentReplaced()); `count`,
    // when given, is the page count of the same file under way (see TxFileJob::takeCount).
    void adoptContent(TxContent &&content, std::shared_ptr<TxPageCount> count = nullptr);
    // What taking `content` in does to its parts alone (the control's default font, ids for its
    // tables, the body's layout at a null page size), done where it was made: on a long file's
    // reading thread, rather than on the window's as it is taken in. The document taking it in
    // finds nothing left to do there.
    static void prepareContent(TxContent &content);
    // Hands the parts over to the caller, no longer tied to this document, which goes on empty.
    TxContent takeContent();
    // The parts, to read. They change through this document's calls, which keep the undo steps,
    // the pages and the notices in step with them.
    const QTextDocument *part(Part kind) const;
    const QTextDocument *activeDocument() const { return part(m_active); }
    Part activePart() const { return m_active; }
    // A part for a view to bind (a text item that shows it and types into it, the layout device it
    // is laid out on). The view hands its caret back through setTextCursor() after every change
    // it makes there, which sends the notices an edit is followed by.
    QTextDocument *partForView(Part kind) { return partRef(kind); }

    // The caret of the active part. A widget editing the part hands its caret back here;
    // adoptFormat takes the insertion format from the text at the new caret.
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor, bool adoptFormat = true);

    // --- Page and settings (twips) -----------------------------------------------------------
    int pageWidth() const { return m_content.page.pageWidth; }
    void setPageWidth(int twips);
    int pageHeight() const { return m_content.page.pageHeight; }
    void setPageHeight(int twips);
    int pageMarginL() const { return m_content.page.marginL; }
    void setPageMarginL(int twips);
    int pageMarginT() const { return m_content.page.marginT; }
    void setPageMarginT(int twips);
    int pageMarginR() const { return m_content.page.marginR; }
    void setPageMarginR(int twips);
    int pageMarginB() const { return m_content.page.marginB; }
    void setPageMarginB(int twips);
    QVariant saveSettings(Tx::SaveSettingIndex index) const;
    void setSaveSettings(Tx::SaveSettingIndex index, const QVariant &value);

    // --- Text, selection and the sticky format -----------------------------------------------
    void setFormatSelection(bool on);
    int fontBold() const; // 1 bold, 0 not
    void setFontBold(int bold); // any non-zero value is bold (VB's True is -1)
    bool fontItalic() const;
    void setFontItalic(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    double fontSize() const; // points
    void setFontSize(double points);
    QString fontName() const;
    void setFontName(const QString &family);
    int foreColor() const; // -1 when the selection mixes colours
    void setForeColor(int bgr);
    int textBackColor() const; // -1 mixed; 0xFFFFFF (white) when none
    void setTextBackColor(int bgr);
    Tx::Alignment alignment() const;
    void setAlignment(Tx::Alignment value);
    QTextCharFormat insertionFormat() const { return m_insertFormat; }

    // "\r\n", "\r" and "\n" each make one paragraph break; a form feed (12) stays in the text
    // and the page breaks after it.
    void setSelText(const QString &text);
    QString selText() const;
    QString text() const; // the active part; its length is the end position
    int textLength() const;
    int selStart() const;
    void setSelStart(int position); // collapses the selection; clamped
    int selLength() const;
    void setSelLength(int length); // from the selection start; -1 or too long: to the end

    int canUndo() const;
    int canRedo() const;
    void undo();
    void redo();
    // Forgets every part's undo steps: what was written so far is not the user's to take back.
    void clearUndoRedo();
    // Whether the parts keep undo steps at all (a document nobody undoes in need not hold them).
    void setUndoRedoEnabled(bool on);
    // Clears every part's modified flag (isModified() of a part), which from here on follows its
    // undo steps: an edit undone is no change.
    void setUnmodified();
    bool canCopy() const;
    bool canPaste() const;
    void clipboardAction(Tx::ClipboardAction action);
    // What a paste takes from the clipboard, taken from `mime` instead (a drop): over the
    // selection, as one undo step. False when it holds nothing to insert or could not be read.
    bool pasteMime(const QMimeData *mime);

    // --- Files and memory --------------------------------------------------------------------
    // PDF goes through the pager. A failure raises
    // error() and returns false, leaving the document as it was.
    bool load(const QString &path, int unused, Tx::Format format, bool bSelection);
    bool save(const QString &path, int unused, Tx::Format format, bool bSelection = false);
    bool loadFromMemory(const QByteArray &data, Tx::Format format, bool bSelection);
    // An RTF fragment read once (TxCodecs::readFragment) at the selection, as loadFromMemory
    // inserts RTF: its tables are given new ids each time it goes in.
    void insertFragment(TxCodecs::Fragment &fragment);
    // The whole document a finished file job read, in place of this one; a failed job raises its
    // error as load() does and leaves the document as it was.
    bool finishLoad(TxFileJob &job);
    QString lastErrorMessage() const { return m_lastError; }
    void raiseError(Error number); // the error event's path, also for tests

    // --- Header and footer -------------------------------------------------------------------
    int headerFooterKinds() const { return m_content.headerFooterKinds; }
    void setHeaderFooterKinds(int kinds); // dropping a kind clears its part
    Tx::HeaderFooterMode headerFooterMode() const { return m_headerFooterMode; }
    void setHeaderFooterMode(Tx::HeaderFooterMode mode) { m_headerFooterMode = mode; }
    // A part, where Tx::HfFirstFooter asks for the first-page variant of the part being edited
    // (the first-page footer from a footer, the first-page header otherwise). Only a part in
    // HeaderFooterKinds can be activated.
    void activateHeaderFooter(Part kind);
    Part selectedHeaderFooter() const { return m_selectedHeaderFooter; }
    void selectHeaderFooter(Part kind); // none, header or footer: a mark for the view only
    int headerFooterPosition(Part kind) const;
    void setHeaderFooterPosition(Part kind, int twips);

    // --- Tables, fields, images, lists and paragraph frames ------------------------------------
    // Each a class of its own on this document's parts and carets: doc.tables().rows(id).
    TxTables &tables() { return m_tables; }
    const TxTables &tables() const { return m_tables; }
    TxFields &fields() { return m_fields; }
    const TxFields &fields() const { return m_fields; }
    TxObjects &objects() { return m_objects; }
    const TxObjects &objects() const { return m_objects; }
    TxParagraphs &paragraphs() { return m_paragraphs; }
    const TxParagraphs &paragraphs() const { return m_paragraphs; }

    // --- View ----------------------------------------------------------------------------------
    Tx::ViewMode viewMode() const { return m_viewMode; }
    void setViewMode(Tx::ViewMode mode);
    int zoomFactor() const { return qRound(m_zoom); }
    void setZoomFactor(double percent); // 10 to 400
    bool controlChars() const { return m_controlChars; }
    void setControlChars(bool on);
    void setScrollPosY(int twips) { m_scrollPosY = twips; }

    // --- Pages and printing -------------------------------------------------------------------
    // The pages as laid out, or as counted in the background while they are being laid out.
    int pageCount() const;
    int printZoom() const { return m_printZoom; }
    void setPrintZoom(int percent) { m_printZoom = percent; }
    // Draws a page (from 1) at PrintZoom into a painter whose device has its own resolution.
    void printPage(QPainter &painter, int page) const;
    // Pages from..to, copies times, each on its own sheet (a QPrinter or a QPdfWriter), at
    // zoomPercent. After a cancel of `progress` it answers false and draws no further sheet.
    bool printDoc(QPagedPaintDevice &device, int from, int to, int copies) const;
    bool printDoc(QPagedPaintDevice &device, int from, int to, int copies, Progress &progress,
        double zoomPercent = 100) const;
    // The pages as now laid out. The document keeps them until its content or page changes;
    // a holder keeps its copy alive for as long as it needs it.
    std::shared_ptr<const TxPager> pager() const;
    // The same, laid out under `progress` when not kept already: none after a cancel (the pages
    // laid out by then are kept, and the next call goes on from them).
    std::shared_ptr<const TxPager> pager(Progress &progress) const;
    // Lays out the pages up to `page` only when the page count is known already (kept pages or
    // the background count), all of them otherwise: a long document's first pages can be drawn
    // long before its last are laid out. False after a cancel. printPage() draws such pages, and
    // lays out any it needs.
    bool layOutPages(int page, Progress &progress) const;
    // Lays out one more piece of the pages begun by layOutPages(); false once there are no more.
    // A display runs it between events, so that the whole is laid out while the first pages show.
    bool layOutMorePages();
    // Whether the pages are laid out whole (and kept).
    bool pagesLaidOut() const { return m_pager != nullptr; }
    // The document as a PDF file, as save() with the PDF format writes it. A cancel answers false
    // without an error, and no file is written (one that was there stays as it was).
    bool exportPdf(const QString &path, Progress &progress);
    // The page count for a display that can wait: a short document, or one whose pages are laid
    // out or counted already, answers at once; a long one answers -1 and is counted on a worker
    // thread from a copy, pagesReady() telling when to ask again.
    int pageCountSoon();
    // How much of the body the copy such a count is taken from holds so far, in characters; -1
    // while no copy is being made. The copy grows a few slices at each turn of the event loop.
    int copiedForCount() const;
    // A document whose display must not wait even for a short count (the beginning of a long
    // file, shown while the rest is read, its pages laid out for the screen already) is counted
    // on a worker thread whatever its length.
    void countAlwaysAside(bool on) { m_countAside = on; }
    // Where the pager's pieces begin on the pages of the body as it is now, from the kept pages,
    // those being laid out or the background count; empty while none of them is current.
    std::vector<TxInicioTramo> pieceStartsSoon() const;
    // A view that shows a long body through a window of its own keeps Qt from laying the body
    // out: a body given any page size is laid out whole, a step at a time on Qt's own timer.
    void keepBodyUnlaid(bool on) { m_bodyUnlaid = on; }
    // The page count when it is known without laying anything out; -1 otherwise.
    int knownPageCount() const;

signals:
    void stateChanged();
    void pagesReady();
    void headerFooterActivated(TxDocument::Part kind);
    void headerFooterDeactivated();
    void error(TxDocument::Error number, bool *cancelDisplay);
    // Work the document ran on another thread of its own accord (the page count) failed: the
    // message, in Spanish, says what could not be done. The document is as it was.
    void failedAside(const QString &message);
    // The parts were replaced (a whole load): views must take the new QTextDocuments.
    void contentReplaced();

private:
    QTextDocument *partRef(Part kind) const;
    QTextDocument *editablePart(Part kind) override { return partRef(kind); }
    int selectionColour(const std::function<int(const QTextCharFormat &)> &colour) const;
    QTextCursor &cursorRef() override;
    void attachParts();
    void undoRedo(bool undo);
    void mergeCharFormat(const QTextCharFormat &format);
    void mergeBlockFormat(const QTextBlockFormat &format);
    void insertWithFormat(QTextCursor &cursor, const QString &text) override;
    void notify() override;
    void adoptNewBreaks();
    void fail(Error number, const QString &message) override;
    // load and loadFromMemory: what the data names is read from folder only (see TxTextDocument).
    bool loadData(const QByteArray &data, Tx::Format format, bool bSelection, const QString &folder);
    // What both fragment insertions do around `insert`, which puts the fragment at the cursor.
    bool insertAtSelection(const std::function<bool(QTextCursor &, QString *)> &insert);

    TxContent m_content;
    Part m_active = Body;
    std::array<QTextCursor, 5> m_cursors; // body, header, first header, footer, first footer
    // The selection as the caller set it. Qt widens a selection that crosses a table's edge to
    // whole cells or the whole table; the control reports what was asked for, so that is kept
    // for as long as neither the caret nor the text has changed since.
    struct AskedSelection
    {
        int start = -1;
        int length = 0;
        int anchor = -1;
        int position = -1;
        int revision = -1;
    };
    std::array<AskedSelection, 5> m_asked;
    const AskedSelection *askedSelection() const;
    void rememberSelection(int start, int length);
    QTextCharFormat m_insertFormat;
    // Where the body changed since the last notify(): the page breaks of what came in there (a
    // file inserted, a paste) become the document's (TxPageBreaks).
    int m_changedFrom = -1;
    int m_changedTo = -1;
    bool m_formatSelection = false;
    Tx::HeaderFooterMode m_headerFooterMode = Tx::HfModeNone;
    Part m_selectedHeaderFooter = Tx::HfNone;
    bool m_bodyUnlaid = false;
    bool m_countAside = false;
    // Each reads this document through its public calls and edits it as TxEditing.
    TxFields m_fields {*this, *this};
    TxTables m_tables {*this, *this};
    TxObjects m_objects {*this, *this};
    TxParagraphs m_paragraphs {*this, *this};
    std::array<QVariant, 10> m_saveSettings;
    Tx::ViewMode m_viewMode = Tx::ViewPageLayout;
    double m_zoom = 100.0;
    bool m_controlChars = false;
    int m_scrollPosY = 0;
    int m_printZoom = 100;
    QString m_lastError;
    void dropPager() override;
    void copyForCountMore();
    void dropCopier();
    // The count under way on another thread (TxPageCount): of a copy of the content as it was at
    // m_countingGeneration, or, for a long file just read, of a second read of the file, good while
    // the document stands as it was taken in (m_asRead): the same parts, the same page
    // and header and footer kinds, the same font, no edit since.
    struct AsRead
    {
        std::array<const QTextDocument *, 5> parts {};
        quint64 edits = 0;
        TxPageSettings page;
        int kinds = 0;
        QFont font;
        bool operator==(const AsRead &other) const;
    };
    AsRead asRead() const;
    void countOn(std::shared_ptr<TxPageCount> count, bool ofTheFile);
    bool countingStillGood() const;
    void takePageCount(quint64 serial, int pages, std::vector<TxInicioTramo> starts, const QString &failure);
    void dropCount();

    mutable std::shared_ptr<const TxPager> m_pager;
    // The pages being laid out a piece at a time, until whole (then m_pager).
    mutable std::shared_ptr<TxPager> m_growing;
    quint64 m_pagerGeneration = 0; // counts the changes that drop the pages
    int m_countedPages = -1; // the worker's count, while m_countedGeneration is current
    std::vector<TxInicioTramo> m_countedStarts; // and where its pieces began
    quint64 m_countedGeneration = ~quint64(0);
    quint64 m_countFailedGeneration = ~quint64(0); // the text whose count failed
    std::shared_ptr<TxPageCount> m_counting;
    quint64 m_countingGeneration = 0;
    quint64 m_countingSerial = 0; // the counts begun so far
    bool m_countingFile = false;
    // The copy the count is taken from, made a slice per turn of the event loop, of the content
    // as it was at m_copiedGeneration.
    std::unique_ptr<TxContentCopier> m_copier;
    quint64 m_copiedGeneration = 0;
    AsRead m_asRead;
    quint64 m_edits = 0; // changes of the parts' text or formats, layouts aside
    QElapsedTimer m_lastChange; // since the text last changed
    bool m_countWaits = false; // a count is to begin once the text is still
};
