#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <memory>

class QTextDocument;
class QTextList;

// How the window is laid out: the page in twips and the root frame's margins (the text area
// of a page), as the pager lays out its pieces. `startY` > top puts the first paragraph that
// far down its first page, as it stands on the page where it begins.
struct TxVentanaLayout
{
    QSizeF pageSize; // empty: not laid out (the caller attaches a layout of its own)
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double startY = 0;
};

// A window over a long body: a document of its own holding a copy of the body's whole paragraphs
// and tables from `from` to `end`, for a view to lay out and show in the body's place.
//
// Qt lays a paginated document out again from a change to its very end, every table after it
// included, and one layout of a whole long body overflows its fixed point: a window of a few
// pages bounds both. The body stays the one document that is edited (its undo, the files and the
// reports know no other): every change it reports is copied into the window at once, so that
// the window holds at all times what the body holds over its range.
//
// Positions: body position b in [from, end) is window position b - from + lead(), lead() being
// the blank paragraph that puts the first paragraph where it stands on its page. A window that
// ends right after a table holds one more paragraph, Qt's own after the table.
class TxVentana : public QObject
{
    Q_OBJECT
public:
    using Layout = TxVentanaLayout;

    // `from` and `end` are the starts of two paragraphs outside any table (end may also be the
    // end of the body); the body must outlive the window or let it go first.
    TxVentana(QTextDocument *body, int from, int end, const Layout &layout, QObject *parent = nullptr);
    // A window not laid out: the caller lays it out as it needs.
    TxVentana(QTextDocument *body, int from, int end, QObject *parent = nullptr);
    ~TxVentana() override;

    QTextDocument *document() const { return m_doc.get(); }
    QTextDocument *body() const { return m_body; }
    int from() const { return m_from; }
    int end() const { return m_end; }
    int lead() const { return m_lead; }
    int toWindow(int bodyPosition) const { return bodyPosition - m_from + m_lead; }
    int toBody(int windowPosition) const { return windowPosition - m_lead + m_from; }
    bool holds(int bodyPosition) const { return bodyPosition >= m_from && bodyPosition < m_end; }

    // How the last change of the body reached the window.
    enum class Copy {
        None, // outside the window, after it
        Shifted, // before the window: only its range moved
        Text, // the changed characters copied with their formats
        Elements, // whole paragraphs and tables copied anew
        Whole // the change crossed an edge: the window was made again
    };
    Copy lastCopy() const { return m_lastCopy; }
    // Whether the window still holds as many characters as its range of the body: a change made
    // to the window itself, not to the body, breaks that.
    bool followsBody() const;
    // Makes the window again from the body over the same range (remade() tells).
    void remake();

    // The start of the paragraph outside tables that holds `position`, or that stands before the
    // table that does; and the start of the next such paragraph after the element holding
    // `position` (a paragraph right before a table goes with the table), at most the last
    // position of the document.
    static int elementStart(const QTextDocument *doc, int position);
    static int elementEnd(const QTextDocument *doc, int position);

signals:
    // The window was made again from the body (its range may have grown): what was laid out or
    // shown of it is gone.
    void remade();

private:
    void make();
    int tail() const;
    void onBodyChange(int position, int removed, int added);
    bool tableFormatChange(int position, int removed, int added) const;
    // Replaces window [windowFrom, windowTo) (before the change) with body [bodyFrom, bodyTo).
    void copyRange(int windowFrom, int windowTo, int bodyFrom, int bodyTo);
    // The paragraph formats, paragraph-mark formats and lists of the window's paragraphs in
    // [windowFrom, windowTo] as the body's.
    void matchBlocks(int windowFrom, int windowTo);
    QTextList *windowList(QTextList *bodyList);

    QTextDocument *m_body;
    std::unique_ptr<QTextDocument> m_doc;
    Layout m_layout;
    int m_from;
    int m_end;
    int m_lead = 0;
    Copy m_lastCopy = Copy::None;
    // Each list of the body that has paragraphs in the window, and the window's own list for them.
    QHash<const QTextList *, QPointer<QTextList>> m_lists;
};
