#pragma once

#include "TxInicioTramo.h"
#include "TxVentana.h"

#include <QObject>
#include <QTextCursor>
#include <memory>
#include <optional>
#include <vector>

class QTextBlock;
class TxDocument;

// The page view's window over a long body: which few pages of the body are laid out, where they
// stand among the document's pages, and how the body's caret and selection map into the window
// and back.
//
// Qt lays a paginated document out again from a change to its very end, every table after the
// change included, and one layout of a whole long body overflows its fixed point near 1,990
// pages. The page view of a long body therefore shows a window (TxVentana): a copy of the body's
// paragraphs and tables over a few of its pages, laid out on pages of its own exactly as the
// pager lays them out, and placed on the sheets of the pages it holds. The body itself is never
// laid out. The window is placed around the caret, or around the pages the screen shows; where
// the pages begin is told by the pager's pieces (TxInicioTramo) of the last count, moved with the
// edits made since, and guessed from the characters a page holds far from any piece known.
//
// The view shows window(), asks pageOf() a body position, maps the caret with toShown() and
// fromShown(), and places the window again when wantsPlaceAt() a caret or the screen leaves it.
class TxVentanaPaginas : public QObject
{
    Q_OBJECT
public:
    explicit TxVentanaPaginas(TxDocument *doc, QObject *parent = nullptr);
    ~TxVentanaPaginas() override;

    // A body of at least this many characters is shown on its pages through a window.
    static void setThreshold(int characters);
    static int threshold();
    // Whether the document's body wants a window: a long one on pages. A short body, or the
    // normal layout, is shown itself.
    bool wanted() const;

    // The window shown in the body's place; none before begin() or after release().
    const TxVentana *window() const { return m_window.get(); }
    // Windowing begins: the body is kept from being laid out, what an earlier window knew of the
    // pages is forgotten, and the pieces of the last count follow the body's edits from now on.
    // place() makes the first window.
    void begin();
    // Windowing ends, the body is laid out again as any; the caller keeps the last window until
    // whatever shows it has let go of its document.
    std::unique_ptr<TxVentana> release();
    // A window holding the body position (or, when `page` is given, the pages from `page` to
    // `untilPage`) with room around it. windowChanged() tells the window is a new one.
    void place(int bodyPosition, int page = 0, int untilPage = 0);
    // Whatever reached the window's document without going through the body is taken back from
    // the body.
    void retakeFromBody();
    // The count of the pages came: true when the window, placed before it knew where the pages
    // begin or reaching far on a guess, should be placed again at the pages shown.
    bool countCame();
    // Whether the window is laid out on the document's pages as they are now (page size, margins
    // and the room the header and footer take): not after a change of the page.
    bool laidOutAsPages() const;

    // --- Pages ----------------------------------------------------------------------------------
    // The page (from 1) the window's first page is.
    int firstPage() const { return m_firstPage; }
    // The window's pages, laid out whole (a window is a few pages: Qt lays it out in a moment).
    int pages() const;
    // The window's last page that is whole: the piece after the window finishes its last page
    // unless the window reaches the end of the body.
    int lastPage() const;
    // All the pages of the document: counted, or, after changes the count has not caught up
    // with, the window's as they are now and those after it as they were counted.
    int totalPages();
    // Whether the window holds the pages from `top` to `bottom` whole.
    bool holdsPages(int top, int bottom) const;
    // The page (from 1) the line of a body position is on: in the window as laid out, outside it
    // as the pager's piece that holds it lays out on its own (or, until the count comes, the
    // page that piece began on).
    int pageOf(int bodyPosition) const;
    // The line (from 1) of a body position as the status bar numbers them: every line laid out
    // before it, as in a short body. The count of the pages keeps the lines before each place a
    // piece could begin; the window adds its own. Until the count comes, a guess.
    int lineOf(int bodyPosition) const;
    // The lines of the paragraphs from one to another (to the end for an invalid `to`), one for a
    // paragraph not laid out.
    static int linesFrom(const QTextBlock &from, const QTextBlock &to);

    // --- The caret ------------------------------------------------------------------------------
    // The body's cursor in the window, its ends kept inside what the window holds; and back.
    QTextCursor toShown(const QTextCursor &body) const;
    QTextCursor fromShown(const QTextCursor &shown) const;
    // The document's caret as the view sees it now: whether it moved since last seen.
    bool caretMoved(const QTextCursor &caret);
    // Whether a window must be placed around the caret at `position` before it is shown: a caret
    // the user moves on (`now`) that the window does not hold or holds on its first or last pages,
    // which its moves could not leave; or one the document `moved` elsewhere once the pages are
    // counted (a caret past the pages known so far, as a report leaves it, waits for the user).
    bool wantsPlaceAt(int position, bool now, bool moved) const;
    // The caret as given to the window's item, in the window: a caret the item still shows there
    // was not moved by the user, though the document's may reach past the window.
    void noteShown(const QTextCursor &shown);
    // The item's caret, in the body, when the user moved it: none while the item shows what it
    // was given, or (`waiting`) before it was given any. A selection being `extending` keeps the
    // anchor `held` has, which the window may not hold.
    std::optional<QTextCursor> takeShown(
        QTextCursor shown, const QTextCursor &held, bool extending, bool waiting);

signals:
    // The window's document is a new one (placed anew, or remade from the body): what was laid
    // out or shown of it is gone.
    void windowChanged();

private:
    void onRemade();
    void shiftKnownStarts(int position, int removed, int added);
    bool startsAtPageTop(const TxInicioTramo &start) const;
    TxVentanaLayout layoutAt(double startY) const;
    int pageInWindow(int bodyPosition) const;
    int pageOutside(int bodyPosition) const;
    bool nearEdge(int bodyPosition) const;
    bool reachesEnd() const;
    static void shiftStart(TxInicioTramo &start, int position, int removed, int added, int paragraphs);
    int estimatedLinesBefore(int position) const;
    int exactLinesBefore(int position) const;
    void noteWindowLines(int lines);
    int lineInWindow(int bodyPosition) const;
    int lineOutside(int bodyPosition) const;

    TxDocument *m_doc;
    std::unique_ptr<TxVentana> m_window;
    int m_firstPage = 1;
    // Pages after the window's last, as the last count of the document's pages had them.
    int m_pagesAfter = -1;
    bool m_exact = true; // its first page is where the pages really begin
    // Its end a guess of characters past the pieces known (a window for the pages shown before
    // the count): it may hold tens of pages, each laid out again by a key before it.
    bool m_guessedEnd = false;
    double m_startY = 0;
    // Where the pager's pieces began at the last count of the pages.
    std::vector<TxInicioTramo> m_knownStarts;
    // The page of the last position asked about outside the window.
    struct OutsidePage
    {
        int revision = -1;
        int position = -1;
        int page = 1;
        int line = -1; // from 1; -1 when not laid out
    };
    mutable OutsidePage m_outsidePage;
    // The lines laid out before the window's first paragraph, at its position (moved with the
    // edits before it); the lines a paragraph holds in the window, for a guess before any count;
    // the paragraphs of the body, to tell how many an edit added.
    TxInicioTramo m_windowLines;
    double m_windowLinesPerBlock = 1;
    int m_bodyBlocks = 0;
    int m_shownAnchor = -1;
    int m_shownPosition = -1;
    // The document's caret as last seen, in the body.
    int m_caretAnchor = -1;
    int m_caretPosition = -1;
};
