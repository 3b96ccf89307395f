#pragma once

#include "TxStripsItem.h"
#include "platform/tx/TxCodes.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QDrag;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QEvent;
class QGraphicsScene;
class QGraphicsTextItem;
class QKeyEvent;
class QMouseEvent;
class QPrinter;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class TxButtonBar;
class TxDocument;
class TxFindReplaceDialog;
class TxPageView;
class TxRuler;
class TxStatusBar;
class TxVentana;
class TxVentanaPaginas;
class QInputMethodEvent;
struct TxStyleSettings;

// The text control that windows embed: a page-like view of the document it owns, with the
// header and footer strips, the control's events and its own small dialogs. The editing itself
// lives in the document (document()); the control shows the parts, hands the caret back and
// forth and adds what needs a screen: view, zoom, clipboard, pointer, dialogs and printing.
class TxControl : public QWidget
{
    Q_OBJECT
public:
    explicit TxControl(QWidget *parent = nullptr);
    ~TxControl() override;

    TxDocument *document() const { return m_doc; }
    TxPageView *view() const { return m_view; }
    QGraphicsScene *scene() const { return m_scene; }

    // --- View -----------------------------------------------------------------------------------
    Tx::ViewMode viewMode() const;
    void setViewMode(Tx::ViewMode mode);
    int zoomFactor() const; // percent
    void setZoomFactor(double percent);
    bool controlChars() const;
    void setControlChars(bool on);
    bool tableGridLines() const; // dotted cell lines, never printed
    void setTableGridLines(bool on);
    Tx::MousePointer mousePointer() const { return m_mousePointer; }
    void setMousePointer(Tx::MousePointer pointer);
    void refresh();
    // The caret of the active part scrolled into view.
    void ensureCaretVisible();

    // Where the text area of the page lies in the view: the left edge of the text in viewport
    // pixels and the pixels one twip takes at the present zoom. The ruler follows them.
    double textLeftInView() const;
    double pixelsPerTwip() const;

    // The caret's place for the status bar: its page from 1 (the page it shows on; in the normal
    // layout estimated from the body's height), the page count (laid out afresh, costly on long
    // documents), and line and column (from 1) in the part being edited.
    int currentPage() const;
    int pageCount() const;
    // The page count when it can be had at once, else -1 and pagesReady() later (long documents
    // are laid out in the background).
    int pageCountSoon() const;
    int currentLine() const;
    int currentColumn() const;

    // --- Clipboard ------------------------------------------------------------------------------
    bool canCopy() const;
    bool canPaste() const;
    void clipboardAction(Tx::ClipboardAction action);

    // --- The control's dialogs ------------------------------------------------------------------
    void showFindReplace(Tx::FindReplace kind); // stays open beside the text
    TxFindReplaceDialog *findReplaceDialog() const { return m_find; }
    bool fontDialog();
    bool paragraphDialog();
    void listDialog();
    void tabsDialog();
    void styleDialog();
    void tableDialog(); // the properties of the table at the caret
    bool insertTableDialog(); // a new table at the caret
    TxStyleSettings styles() const;

    // How the modal dialogs are run: QDialog::exec by default. Tests fill and accept the dialog
    // in the runner instead of waiting on it.
    using DialogRunner = std::function<int(QDialog *)>;
    static void setDialogRunner(DialogRunner runner);
    // How a drag of the body's text is run: QDrag::exec by default, answering what the drop did.
    // Tests drop it where they want in the runner (a platform without a pointer drags nothing).
    using DragRunner = std::function<Qt::DropAction(QDrag *)>;
    static void setDragRunner(DragRunner runner);

    // --- Header and footer ----------------------------------------------------------------------
    void activateHeaderFooter(Tx::HeaderFooterKind kind);

    // --- The bars ------------------------------------------------------------------------------
    // Binds a bar to this control; from then on it follows and acts on it by itself.
    void setButtonBarHandle(TxButtonBar *bar);
    void setStatusBarHandle(TxStatusBar *bar);
    void setRulerHandle(TxRuler *ruler);

    // --- Printing -------------------------------------------------------------------------------
    // Pages from..to (from 1), copies times, as one job of that title on the printer given, or
    // on the default printer.
    bool printDoc(const QString &title, int from, int to, int copies, QPrinter *printer = nullptr);

    // The items of the view that show the parts: one per part kind; the header and footer
    // strips show the first-page part while it is edited or when it is the only one.
    QGraphicsTextItem *item(int kind) const;
    QGraphicsTextItem *bodyItem() const { return item(16); }
    QGraphicsTextItem *headerItem() const;
    QGraphicsTextItem *footerItem() const;
    QGraphicsTextItem *activeItem() const;
    // The page (from 1) on which the header and footer items stand; the other pages show
    // strips drawn from them, which a double click turns into the page being edited.
    int headerFooterPage() const { return m_headerFooterPage; }
    // The headers and footers drawn on the pages.
    const TxStripsItem *stripsItem() const { return m_strips; }

    // A body of at least this many characters is shown on its pages through a window of a few
    // pages around the caret, the part of it the screen shows (see TxVentanaPaginas).
    static void setWindowThreshold(int characters);
    static int windowThreshold();
    // The window the page view shows the body through; none for a short body or the normal layout.
    const TxVentana *bodyWindow() const;
    // The page (from 1) the window's first page is.
    int windowFirstPage() const;

signals:
    void stateChanged();
    // Before the text handles the key; `handled` set to true swallows it. `key` is the
    // platform key code (letters as capitals, 13 Enter, 45 Insert, 46 Delete...), `shift` the
    // bit set 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(int key, int shift, bool *handled);
    // `button` 1 left, 2 right, 4 middle; x and y in pixels of the control.
    void mouseDown(int button, int shift, int x, int y);
    void objectDblClick();
    void error(int number, bool *cancelDisplay);
    void headerFooterActivated(int kind);
    void headerFooterDeactivated();
    void zoomChanged(int percent);
    void pagesReady();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindParts();
    void scheduleView();
    void relayout();
    void layoutPages(QSet<QGraphicsTextItem *> &placed);
    void placeStrip(QGraphicsTextItem *editable, int pages, bool footer, QSet<QGraphicsTextItem *> &placed,
        QList<TxStripsItem::Strip> &strips);
    QGraphicsTextItem *copyItem(Tx::HeaderFooterKind kind);
    Tx::HeaderFooterKind stripKind(bool footer, int page) const;
    void notePageOfClick(QEvent *event);
    struct PageStart
    {
        qreal y; // in the body's coordinates
        int position; // the first character on the page
    };
    QList<PageStart> pageStarts() const;
    void applyView();
    void applyPointer();
    void pushCursorToView(bool now = false);
    // `extending`: the event extends the selection (Shift, or a drag), which keeps its anchor.
    void pullCursorFromView(bool extending = false);
    void showSelectionOutside(const QTextCursor &body);
    void onDocumentState();
    void beforeEvent(QEvent *event, bool *consumed);
    void afterEvent(QEvent *event);
    static bool extendsSelection(const QEvent *event);
    bool onMousePress(QMouseEvent *event);
    bool onDoubleClick(QMouseEvent *event);
    bool onClipboardKey(QKeyEvent *event);
    bool onTableKey(QKeyEvent *event);
    bool onFormatKey(QKeyEvent *event);
    bool onPageKey(QKeyEvent *event);
    void afterParagraphKey(QKeyEvent *event);
    QGraphicsTextItem *itemAt(const QPoint &viewportPos);
    void selectInActivePart(const QTextCursor &cursor);
    int runDialog(QDialog *dialog);
    static QMimeData *mimeOfSelection(const QTextCursor &selection);

    // Dragging the body's text (TxControlDrag.cpp).
    int bodyPositionAt(const QPoint &viewportPos);
    bool onDragPress(QMouseEvent *event);
    bool onDragMove(QMouseEvent *event);
    bool onDragRelease(QMouseEvent *event);
    void startBodyDrag();
    Qt::DropAction dropActionFor(const QDropEvent *event) const;
    bool overBodyText(const QPoint &viewportPos);
    void acceptDragOver(QDragMoveEvent *event);
    bool dropIntoBody(QDropEvent *event);

    static constexpr qreal SheetGap = 400; // twips of grey between two pages on the screen

    // The view of a long body through its window (TxControlWindow.cpp).
    void updateWindowing();
    void showWindow();
    void onPagesReady();
    void followViewport();
    void placeKeepingScroll(int page, int lastPage = 0);
    int shownPage() const;
    bool onWindowKey(QKeyEvent *event);
    void onWindowInputMethod(QInputMethodEvent *event);
    void afterWindowEdit(QKeyEvent *event);
    void keepColumnThroughEdit();
    QTextCharFormat typingFormat() const;

    TxDocument *m_doc;
    TxPageView *m_view;
    QGraphicsScene *m_scene;
    QHash<int, QGraphicsTextItem *> m_items; // by part kind; the scene owns them
    TxStripsItem *m_strips; // the scene owns it
    // Stands, hidden, for the strip under the pointer, so that a click there is taken as on the
    // part itself; the scene owns it.
    QGraphicsTextItem *m_copy = nullptr;
    int m_headerFooterPage = 1;
    TxFindReplaceDialog *m_find = nullptr; // a child of the control, made when first shown
    TxStyleSettings *m_styles;
    Tx::MousePointer m_mousePointer = Tx::PointerDefault;
    int m_shownZoom = 0;
    int m_shownViewMode = -1;
    int m_shownActive = 0;
    bool m_inEvent = false;
    bool m_viewPending = false;
    bool m_caretWaits = false; // the document's caret is not in the view yet (see pushCursorToView)
    // The window over a long body; it goes before the document whose body it copies.
    std::unique_ptr<TxVentanaPaginas> m_pages;
    // The window is being placed, or the item given its caret: the scroll that makes is not the
    // user's, and the window does not follow it.
    bool m_placing = false;
    // The column the window's caret went up and down at before an edit the document made, which
    // it keeps after it (-1: none); taken by the next pushCursorToView.
    int m_keptColumn = -1;
    // Where a press on the selection may begin a drag of it ((-1, -1): none); a drag of the
    // body's text under way, and whether it was dropped on the body.
    QPoint m_dragPress {-1, -1};
    bool m_dragging = false;
    bool m_droppedHere = false;
};
