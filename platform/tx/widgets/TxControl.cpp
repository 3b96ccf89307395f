#include "TxControl.h"

#include "TxFindReplaceDialog.h"
#include "TxPageView.h"
#include "TxPartItem.h"
#include "TxStyleDialog.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFormat.h"
#include "platform/tx/TxTwips.h"
#include "platform/tx/TxVentana.h"
#include "platform/tx/TxVentanaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
const TxDocument::Part Parts[] = {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
    TxDocument::Footer, TxDocument::FirstFooter};
}

TxControl::TxControl(QWidget *parent)
    : QWidget(parent)
    , m_doc(new TxDocument(this))
    , m_view(new TxPageView(this))
    , m_scene(new QGraphicsScene(this))
    , m_styles(new TxStyleSettings(TxStyleSettings::defaults()))
    , m_pages(std::make_unique<TxVentanaPaginas>(m_doc))
{
    setObjectName("Tx");
    setAccessibleName("Documento");
    setFocusProxy(m_view);
    m_view->setAccessibleName("Documento");
    m_view->setScene(m_scene);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    for (TxDocument::Part kind : Parts) {
        QGraphicsTextItem *item = kind == TxDocument::Body ? TxPageView::createBodyItem() : new TxPartItem;
        item->setData(0, kind);
        m_scene->addItem(item);
        m_items[kind] = item;
    }
    m_strips = new TxStripsItem([this](TxDocument::Part kind) { return m_doc->part(kind); });
    m_scene->addItem(m_strips);
    m_view->setPartItems(m_items.values());

    connect(m_doc, &TxDocument::stateChanged, this, &TxControl::onDocumentState);
    connect(m_doc, &TxDocument::contentReplaced, this, &TxControl::bindParts);
    connect(m_doc, &TxDocument::pagesReady, this, &TxControl::onPagesReady);
    connect(m_pages.get(), &TxVentanaPaginas::windowChanged, this, &TxControl::showWindow);
    connect(m_doc, &TxDocument::error, this, &TxControl::error);
    connect(m_doc, &TxDocument::headerFooterActivated, this, [this](int kind) {
        applyView();
        emit headerFooterActivated(kind);
    });
    connect(m_doc, &TxDocument::headerFooterDeactivated, this, [this] {
        applyView();
        emit headerFooterDeactivated();
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TxControl::stateChanged);
    connect(m_view, &TxPageView::aboutToHandle, this, &TxControl::notePageOfClick);
    connect(m_view, &TxPageView::aboutToHandle, this, &TxControl::beforeEvent);
    connect(m_view, &TxPageView::handled, this, &TxControl::afterEvent);
    // The text item scrolls to its caret in layout coordinates, short of the later pages' gaps.
    connect(m_view, &TxPageView::handled, this, [this](QEvent *event) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)
            ensureCaretVisible();
    });
    connect(m_view, &TxPageView::zoomStep, this,
        [this](int steps) { setZoomFactor(std::clamp(zoomFactor() + 10 * steps, 10, 400)); });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_doc->setScrollPosY(std::max(0, int(m_view->mapToScene(QPoint(0, 0)).y())));
        followViewport();
    });
    bindParts();
}

TxControl::~TxControl()
{
    // The items go before the document whose parts they show.
    m_view->setScene(nullptr);
    delete m_scene;
    delete m_styles;
}

QGraphicsTextItem *TxControl::item(int kind) const { return m_items.value(kind); }

QGraphicsTextItem *TxControl::activeItem() const { return item(m_doc->activePart()); }

QGraphicsTextItem *TxControl::headerItem() const
{
    const int shown
        = m_doc->activePart() == TxDocument::FirstHeader || !(m_doc->headerFooterKinds() & TxDocument::Header)
        ? TxDocument::FirstHeader
        : TxDocument::Header;
    return item(shown);
}

QGraphicsTextItem *TxControl::footerItem() const
{
    const int shown
        = m_doc->activePart() == TxDocument::FirstFooter || !(m_doc->headerFooterKinds() & TxDocument::Footer)
        ? TxDocument::FirstFooter
        : TxDocument::Footer;
    return item(shown);
}

void TxControl::bindParts()
{
    // A window over the body that is gone goes with it, once the item has let go of it; a long
    // body is never given to the item itself (it would begin laying it out).
    const std::unique_ptr<TxVentana> gone = m_pages->release();
    const bool windowed = m_pages->wanted();
    for (TxDocument::Part kind : Parts) {
        QTextDocument *doc = m_doc->partForView(kind);
        QGraphicsTextItem *it = item(kind);
        if (it->document() == doc || (kind == TxDocument::Body && windowed))
            continue;
        it->setDocument(doc);
        // Qt's text items reset the layout device of documents they let go of; the parts must
        // stay laid out in twips whatever the items did.
        TxTwips::attach(doc);
        connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TxControl::scheduleView);
    }
    // The copy lets go of the old part before it is deleted; the strips forget the old parts.
    if (m_copy)
        m_copy->setDocument(m_doc->partForView(TxDocument::Part(m_copy->data(0).toInt())));
    m_strips->setStrips({}, 1);
    for (TxDocument::Part kind : Parts)
        TxTwips::attach(m_doc->partForView(kind));
    m_shownActive = 0;
    updateWindowing();
    applyView();
    // A document that came in whole shows its beginning, where a load leaves its caret, not the
    // place the one before it was scrolled to.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
}

void TxControl::onDocumentState()
{
    emit stateChanged();
    scheduleView();
}

void TxControl::scheduleView()
{
    if (m_viewPending)
        return;
    m_viewPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_viewPending)
            applyView();
    });
}

void TxControl::refresh()
{
    applyView();
    m_view->viewport()->update();
}

void TxControl::applyView()
{
    m_viewPending = false;
    const int zoom = m_doc->zoomFactor();
    if (zoom != m_shownZoom) {
        m_shownZoom = zoom;
        const double s = pixelsPerTwip();
        m_view->setTransform(QTransform::fromScale(s, s));
        emit zoomChanged(zoom);
    }
    m_view->setControlChars(m_doc->controlChars());
    const int active = m_doc->activePart();
    for (TxDocument::Part kind : Parts) {
        QGraphicsTextItem *it = item(kind);
        const bool editing = kind == active;
        it->setTextInteractionFlags(editing ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
        // The parts not being edited stay visible, greyed.
        it->setOpacity(editing ? 1.0 : active == TxDocument::Body ? 0.6 : 0.5);
    }
    if (m_shownActive != active) {
        m_shownActive = active;
        activeItem()->setFocus();
    }
    relayout();
    pushCursorToView();
    // A caret the window does not hold is not drawn at the window's edge.
    if (bodyWindow() && active == TxDocument::Body && m_caretWaits)
        item(TxDocument::Body)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_view->setGridLines(m_doc->tables().gridLines());
    const int selected = m_doc->selectedHeaderFooter();
    m_view->setMarkedItem(selected == TxDocument::Header ? headerItem()
            : selected == TxDocument::Footer             ? footerItem()
                                                         : nullptr);
    applyPointer();
    followViewport();
}

void TxControl::relayout()
{
    updateWindowing();
    const int pw = m_doc->pageWidth();
    const int mL = m_doc->pageMarginL();
    const int mR = m_doc->pageMarginR();
    const qreal textWidth = std::max(720, pw - mL - mR);
    // Headers and footers wrap as printed: their own margin lies outside the text width.
    for (QGraphicsTextItem *it : std::as_const(m_items)) {
        const QTextFrameFormat f = it->document()->rootFrame()->frameFormat();
        const qreal width = textWidth + TxTwips::fromFormat(f.leftMargin() + f.rightMargin());
        if (it != item(TxDocument::Body) && !qFuzzyCompare(it->textWidth(), width))
            it->setTextWidth(width);
    }

    const int mode = m_doc->viewMode();
    m_view->setAlignment(mode == 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
    QGraphicsTextItem *body = item(TxDocument::Body);
    // Only what no page shows any more is hidden: hiding the item being edited would take the
    // focus, and the caret, from it.
    QSet<QGraphicsTextItem *> placed {body};
    if (mode != 0)
        layoutPages(placed);
    for (QGraphicsTextItem *it : std::as_const(m_items))
        if (!placed.contains(it))
            it->setVisible(false);
    if (mode != 0)
        return;
    m_strips->setStrips({}, 1);
    QTextDocument *doc = body->document();
    if (doc->pageSize() != QSizeF(textWidth, -1))
        doc->setPageSize(QSizeF(textWidth, -1));
    m_view->setBodyPaging(body, 0, 0);
    body->setPos(200, 200);
    m_view->setPages({});
    m_scene->setSceneRect(QRectF(0, 0, textWidth + 400, body->boundingRect().height() + 400));
}

void TxControl::pushCursorToView(bool now)
{
    if (m_inEvent)
        return;
    int keptColumn = std::exchange(m_keptColumn, -1);
    // An edit that left the body short shows it whole, before the caret goes anywhere.
    if (bodyWindow() && !m_pages->wanted())
        updateWindowing();
    QGraphicsTextItem *it = activeItem();
    QTextCursor c = m_doc->textCursor();
    const bool windowed = bodyWindow() && it == item(TxDocument::Body);
    if (windowed) {
        // The item shows the caret when the window holds it. A caret the user moves on, near the
        // window's edge, or one the document moved elsewhere brings the window to it; a window
        // the scroll took away leaves the caret where it is.
        const bool moved = m_pages->caretMoved(c);
        if (!m_placing && m_pages->wantsPlaceAt(c.position(), now, moved)) {
            // A caret the window moves on under goes up and down at the column it went at, as
            // in the plain view, where nothing moves under it.
            if (keptColumn < 0 && !moved && it->document() == bodyWindow()->document())
                keptColumn = it->textCursor().verticalMovementX();
            m_placing = true;
            m_pages->place(c.position());
            // The item on its pages before it is given the caret: it scrolls to it at once.
            relayout();
            m_placing = false;
        }
        // (A selection reaching past the window shows as far as the window goes.)
        m_caretWaits = !bodyWindow()->holds(c.position());
        if (m_caretWaits) {
            showSelectionOutside(c);
            return;
        }
        if (m_doc->activePart() == TxDocument::Body)
            it->setTextInteractionFlags(Qt::TextEditorInteraction);
        c = m_pages->toShown(c);
    } else if (c.document() != it->document()) {
        return;
    }
    // A caret past what Qt has laid out so far (a report leaves it at the end) waits until the
    // layout reaches it or the user acts: the item would lay the whole text out at once to show it.
    m_caretWaits = !now && !windowed && it == item(TxDocument::Body)
        && !m_view->bodyLaidOutAt(c.document()->findBlock(std::max(c.position(), c.anchor())));
    if (m_caretWaits)
        return;
    // Typing in the view uses the caret's format: it carries the control's insertion format,
    // without what belongs to a field or an image next to the caret.
    if (!c.hasSelection())
        c.setCharFormat(typingFormat());
    if (windowed) {
        m_pages->noteShown(c);
        if (keptColumn >= 0)
            c.setVerticalMovementX(keptColumn);
    }
    const QTextCursor shown = it->textCursor();
    if (shown.position() == c.position() && shown.anchor() == c.anchor()
        && (c.hasSelection() || shown.charFormat() == c.charFormat()))
        return;
    // The item scrolls to its caret in its layout's coordinates, short of the pages' gaps: the
    // window does not follow that scroll away from the caret (ensureCaretVisible puts it right).
    const bool placing = std::exchange(m_placing, m_placing || windowed);
    it->setTextCursor(c);
    m_placing = placing;
}

// The caret of the window's item stands outside the window: the part of its selection the window
// holds shows there, without a caret, and the screen stays where it is.
void TxControl::showSelectionOutside(const QTextCursor &body)
{
    QGraphicsTextItem *it = item(TxDocument::Body);
    it->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QTextCursor shown = m_pages->toShown(body);
    m_pages->noteShown(shown);
    const QTextCursor now = it->textCursor();
    if (now.anchor() == shown.anchor() && now.position() == shown.position())
        return;
    const int vertical = m_view->verticalScrollBar()->value();
    const int horizontal = m_view->horizontalScrollBar()->value();
    const bool placing = std::exchange(m_placing, true);
    it->setTextCursor(shown);
    m_view->verticalScrollBar()->setValue(vertical);
    m_view->horizontalScrollBar()->setValue(horizontal);
    m_placing = placing;
}

void TxControl::pullCursorFromView(bool extending)
{
    QGraphicsTextItem *it = activeItem();
    QTextCursor shown = it->textCursor();
    const QTextCursor held = m_doc->textCursor();
    if (bodyWindow() && it == item(TxDocument::Body) && shown.document() == bodyWindow()->document()) {
        const std::optional<QTextCursor> body = m_pages->takeShown(shown, held, extending, m_caretWaits);
        if (!body)
            return;
        shown = *body;
    } else if (m_caretWaits || shown.document() != m_doc->activeDocument())
        return;
    if (shown.position() == held.position() && shown.anchor() == held.anchor())
        return;
    m_doc->setTextCursor(shown, true);
}

void TxControl::ensureCaretVisible()
{
    QGraphicsTextItem *it = activeItem();
    QTextCursor c = m_doc->textCursor();
    if (bodyWindow() && it == item(TxDocument::Body)) {
        if (!bodyWindow()->holds(c.position())) {
            pushCursorToView(true);
            if (!bodyWindow()->holds(c.position()))
                return;
        }
        c = m_pages->toShown(c);
    }
    if (c.document() != it->document())
        return;
    const QTextBlock block = c.block();
    const QRectF blockRect = it->document()->documentLayout()->blockBoundingRect(block);
    QRectF caret(blockRect.left(), blockRect.top(), 20, 240);
    if (QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(c.position() - block.position());
        if (line.isValid())
            caret = QRectF(blockRect.left() + line.cursorToX(c.position() - block.position()),
                blockRect.top() + line.y(), 20, line.height());
    }
    const QRectF inScene = it == item(TxDocument::Body)
        ? QRectF(m_view->bodyToScene(caret.topLeft()), caret.size())
        : it->mapRectToScene(caret);
    m_view->ensureVisible(inScene, 20, 20);
}
