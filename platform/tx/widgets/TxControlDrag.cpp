// Dragging the body's text with the mouse, and text dropped on it: the control drags and drops
// through the body document rather than the text item, so that a long body, shown through a
// window of a few pages (TxControlWindow.cpp), moves its whole selection, from and to any page,
// as a short one does; a move is one undo step.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {
TxControl::DragRunner &dragRunner()
{
    static TxControl::DragRunner r;
    return r;
}
} // namespace

void TxControl::setDragRunner(DragRunner runner) { dragRunner() = std::move(runner); }

// The body's text under a point of the viewport: in the window, the page under it brought into
// the window first. -1 where no page's text is.
int TxControl::bodyPositionAt(const QPoint &viewportPos)
{
    const QPointF scene = m_view->mapToScene(viewportPos);
    if (bodyWindow()) {
        const qreal pitch = m_doc->pageHeight() + SheetGap;
        const int page = int(std::floor(scene.y() / pitch)) + 1;
        if (page >= 1 && page <= m_pages->totalPages() && !m_pages->holdsPages(page, page))
            placeKeepingScroll(page, page);
    }
    QGraphicsTextItem *body = item(TxDocument::Body);
    if (itemAt(viewportPos) != body)
        return -1;
    const int at = body->document()->documentLayout()->hitTest(
        m_view->sceneToBody(m_view->mapToScene(viewportPos)), Qt::FuzzyHit);
    const TxVentana *window = bodyWindow();
    if (at < 0 || !window)
        return at;
    const int last = m_doc->part(TxDocument::Body)->characterCount() - 1;
    return std::clamp(window->toBody(std::max(at, window->lead())), 0, last);
}

// A press on the selection the body shows may begin a drag of it: the text item is not told, as
// it would drag what it shows, a window's copy.
bool TxControl::onDragPress(QMouseEvent *event)
{
    m_dragPress = QPoint(-1, -1);
    QGraphicsTextItem *body = item(TxDocument::Body);
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier) || activeItem() != body
        || !m_doc->textCursor().hasSelection())
        return false;
    const QPoint at = event->position().toPoint();
    if (itemAt(at) != body)
        return false;
    const QTextCursor shown = body->textCursor();
    QAbstractTextDocumentLayout *layout = body->document()->documentLayout();
    const QPointF point = m_view->sceneToBody(m_view->mapToScene(at));
    const int hit = layout->hitTest(point, Qt::FuzzyHit);
    if (!shown.hasSelection() || hit < shown.selectionStart() || hit > shown.selectionEnd()
        || layout->hitTest(point, Qt::ExactHit) < 0)
        return false;
    m_dragPress = at;
    return true;
}

bool TxControl::onDragMove(QMouseEvent *event)
{
    if (m_dragPress.x() < 0)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragPress = QPoint(-1, -1);
        return false;
    }
    if ((event->position().toPoint() - m_dragPress).manhattanLength() >= QApplication::startDragDistance())
        startBodyDrag();
    return true;
}

// A press on the selection let go without a drag puts the caret there, as a click does.
bool TxControl::onDragRelease(QMouseEvent *event)
{
    if (m_dragPress.x() < 0)
        return false;
    m_dragPress = QPoint(-1, -1);
    const int at = bodyPositionAt(event->position().toPoint());
    if (at >= 0) {
        QTextCursor c(m_doc->partForView(TxDocument::Body));
        c.setPosition(at);
        m_doc->setTextCursor(c, true);
        pushCursorToView();
    }
    return true;
}

// The body's whole selection is dragged, in every form the clipboard gives it: moved, unless
// Ctrl copies it. A move into another program takes it out of the body.
void TxControl::startBodyDrag()
{
    m_dragPress = QPoint(-1, -1);
    const QTextCursor selection = m_doc->textCursor();
    if (!selection.hasSelection())
        return;
    QPointer<QDrag> drag = new QDrag(m_view->viewport());
    drag->setMimeData(mimeOfSelection(selection));
    m_dragging = true;
    m_droppedHere = false;
    const Qt::DropAction done
        = dragRunner() ? dragRunner()(drag) : drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_dragging = false;
    if (drag)
        drag->deleteLater();
    if (done == Qt::MoveAction && !std::exchange(m_droppedHere, false)) {
        m_doc->setTextCursor(selection, false);
        m_doc->clipboardAction(Tx::ClipDelete);
        pushCursorToView(true);
    }
}

// What a drop over the body does: a drag of the body's own text moves it, or copies it with Ctrl;
// anything else is copied in.
Qt::DropAction TxControl::dropActionFor(const QDropEvent *event) const
{
    if (m_dragging)
        return event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
    return event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : event->proposedAction();
}

bool TxControl::overBodyText(const QPoint &viewportPos)
{
    if (m_doc->activePart() != TxDocument::Body)
        return false;
    if (itemAt(viewportPos) == item(TxDocument::Body))
        return true;
    const QPointF scene = m_view->mapToScene(viewportPos);
    const QList<QRectF> pages = m_view->pages();
    return bodyWindow()
        && std::any_of(pages.begin(), pages.end(), [&](const QRectF &p) { return p.contains(scene); });
}

// A drag over the body is taken wherever the body's pages are, those the window does not hold
// too (the item shows where it would go where it can).
void TxControl::acceptDragOver(QDragMoveEvent *event)
{
    const QMimeData *mime = event->mimeData();
    const bool text
        = mime && (mime->hasText() || mime->hasHtml() || mime->hasFormat(QStringLiteral("text/rtf")));
    if (!text || !overBodyText(event->position().toPoint())) {
        if (bodyWindow())
            event->ignore();
        return;
    }
    event->setDropAction(dropActionFor(event));
    event->accept();
}

// The drop goes into the body where the pointer is, its text read as a paste reads it; the
// dragged selection leaves the body after, joined to the same undo step.
bool TxControl::dropIntoBody(QDropEvent *event)
{
    if (!overBodyText(event->position().toPoint()))
        return bodyWindow() != nullptr; // (the window's item would take it into the window alone)
    const int at = bodyPositionAt(event->position().toPoint());
    if (at < 0)
        return bodyWindow() != nullptr;
    const Qt::DropAction action = dropActionFor(event);
    event->setDropAction(action);
    event->accept();
    m_droppedHere = m_dragging;
    const bool move = m_dragging && action == Qt::MoveAction;
    QTextCursor source = m_doc->textCursor();
    if (move && at >= source.selectionStart() && at <= source.selectionEnd())
        return true; // onto itself: nothing moves
    keepColumnThroughEdit();
    QTextCursor caret(m_doc->partForView(TxDocument::Body));
    caret.setPosition(at);
    m_doc->setTextCursor(caret, true);
    if (!m_doc->pasteMime(event->mimeData())) {
        m_droppedHere = false;
        event->setDropAction(Qt::IgnoreAction);
        return true;
    }
    if (move) {
        source.joinPreviousEditBlock();
        source.removeSelectedText();
        source.endEditBlock();
        m_doc->setTextCursor(m_doc->textCursor(), false);
    }
    pushCursorToView(true);
    ensureCaretVisible();
    return true;
}
