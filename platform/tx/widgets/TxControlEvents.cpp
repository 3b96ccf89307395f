// The control's side of the key and mouse events: the events it reports before the text handles
// them, entering and leaving the header and footer, and the double click on an image.
#include "TxControl.h"

#include "TxPageView.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>

namespace {
// The platform key codes the control's key event passes on.
int platformKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || key == Qt::Key_Space)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return key < 0x01000000 ? QChar::toUpper(char32_t(key)) : 0;
    }
}

int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
        | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace
// --- Events ---------------------------------------------------------------------------------

QGraphicsTextItem *TxControl::itemAt(const QPoint &viewportPos)
{
    for (QGraphicsItem *it : m_view->items(viewportPos)) {
        auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(it);
        if (text && text->isVisible())
            return text;
    }
    // A header or footer drawn on a page is taken as the part itself, standing on that page.
    const QPointF scene = m_view->mapToScene(viewportPos);
    const TxStripsItem::Strip *strip = m_strips->isVisible() ? m_strips->stripAt(scene) : nullptr;
    if (!strip)
        return nullptr;
    QGraphicsTextItem *copy = copyItem(strip->kind);
    copy->setData(1, strip->page);
    copy->setPos(strip->pos);
    return copy;
}

void TxControl::beforeEvent(QEvent *event, bool *consumed)
{
    // What the document changed since the last event reaches the view before the user acts on
    // it: the caret, its insertion format and the part that takes the keys.
    if (m_viewPending)
        applyView();
    // The keys act at the document's caret; a plain click puts the caret where it falls.
    const auto type = event->type();
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // (A Shift+click extends the selection from where the screen shows it: the window stays.)
    if (click && !(static_cast<QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier))
        m_caretWaits = false;
    else
        pushCursorToView(type == QEvent::KeyPress || type == QEvent::InputMethod);
    if (m_scene->focusItem() != activeItem())
        activeItem()->setFocus(Qt::OtherFocusReason);
    if (type == QEvent::InputMethod)
        onWindowInputMethod(static_cast<QInputMethodEvent *>(event));
    // The body's text is dragged and dropped through the body (TxControlDrag.cpp).
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        *consumed = type == QEvent::MouseMove ? onDragMove(mouse) : onDragRelease(mouse);
        if (*consumed)
            return;
    } else if (type == QEvent::Drop) {
        *consumed = dropIntoBody(static_cast<QDropEvent *>(event));
        return;
    } else if (type == QEvent::DragEnter || type == QEvent::DragMove) {
        return;
    }
    m_inEvent = true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        bool handled = false;
        emit keyDown(platformKey(key->key()), shiftState(key->modifiers()), &handled);
        *consumed = handled;
        if (!handled) {
            m_inEvent = false;
            *consumed = onClipboardKey(key) || onTableKey(key) || onFormatKey(key) || onPageKey(key)
                || onWindowKey(key);
            m_inEvent = !*consumed;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        *consumed = onMousePress(static_cast<QMouseEvent *>(event))
            || onDragPress(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonDblClick:
        *consumed = onDoubleClick(static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    if (*consumed)
        m_inEvent = false;
}

void TxControl::afterEvent(QEvent *event)
{
    m_inEvent = false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        acceptDragOver(static_cast<QDragMoveEvent *>(event));
        return;
    }
    // Whatever reached the window without going through the body is taken back from the body.
    m_pages->retakeFromBody();
    if (event->type() == QEvent::MouseMove && !static_cast<QMouseEvent *>(event)->buttons())
        return;
    pullCursorFromView(extendsSelection(event));
    followViewport();
    if (event->type() == QEvent::KeyPress)
        afterParagraphKey(static_cast<QKeyEvent *>(event));
}

// Whether the text's handling of the event extends its selection rather than placing the caret.
bool TxControl::extendsSelection(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier;
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent *>(event)->buttons() & Qt::LeftButton;
    case QEvent::MouseButtonPress:
        return static_cast<const QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier;
    default:
        return false;
    }
}

bool TxControl::onMousePress(QMouseEvent *event)
{
    const QPoint at = m_view->viewport()->mapTo(this, event->position().toPoint());
    const int button = event->button() == Qt::LeftButton ? 1
        : event->button() == Qt::RightButton             ? 2
        : event->button() == Qt::MiddleButton            ? 4
                                                         : 0;
    emit mouseDown(button, shiftState(event->modifiers()), at.x(), at.y());
    QGraphicsTextItem *target = itemAt(event->position().toPoint());
    if (!target || target == activeItem())
        return false;
    const int kind = target->data(0).toInt();
    if (kind == TxDocument::Body && event->button() == Qt::LeftButton) {
        // A click into the body leaves the header or footer; the click then places the caret.
        m_doc->activateHeaderFooter(TxDocument::Body);
        applyView();
        return false;
    }
    // A header or footer is entered by a double click only.
    return true;
}

bool TxControl::onDoubleClick(QMouseEvent *event)
{
    QGraphicsTextItem *target = itemAt(event->position().toPoint());
    if (!target)
        return false;
    const auto kind = TxDocument::Part(target->data(0).toInt());
    const QPointF local = target->mapFromScene(m_view->mapToScene(event->position().toPoint()));
    const int pos = target->document()->documentLayout()->hitTest(local, Qt::FuzzyHit);
    // The body's positions in a window over it.
    const bool windowed = bodyWindow() && target == item(TxDocument::Body);
    auto inDocument = [&](QTextCursor c) { return windowed ? m_pages->fromShown(c) : c; };
    if (target != activeItem()) {
        m_doc->activateHeaderFooter(kind);
        applyView();
        QTextCursor c = m_doc->textCursor();
        if (pos >= 0 && (windowed || c.document() == target->document())) {
            c = QTextCursor(target->document());
            c.setPosition(pos);
            m_doc->setTextCursor(inDocument(c), true);
            pushCursorToView();
        }
        return true;
    }
    const int exact = target->document()->documentLayout()->hitTest(local, Qt::ExactHit);
    if (exact >= 0) {
        QTextCursor probe(target->document());
        for (int p : {exact, exact + 1}) {
            if (p > target->document()->characterCount() - 1)
                continue;
            probe.setPosition(p);
            if (probe.charFormat().isImageFormat() && p > 0) {
                QTextCursor image(target->document());
                image.setPosition(p - 1);
                image.setPosition(p, QTextCursor::KeepAnchor);
                m_doc->setTextCursor(inDocument(image), true);
                pushCursorToView();
                emit objectDblClick();
                return true;
            }
        }
    }
    return false;
}
