/*
 * Draws the horizontal ruler above the control's view and lets the user drag the current
 * paragraph's indents and tab stops. readParagraph copies the paragraph and tab settings at the
 * document's cursor into m_paragraph and m_tabs. Painting and markerAt place those twip values in
 * pixels, measured from the text's left edge in the view at the control's zoom. A press picks a
 * marker or adds a tab, and moves change only the local copies. The release writes them back in
 * one edit block and rereads the paragraph. State, zoom and horizontal scroll changes of the
 * control reread or repaint the ruler.
 */
#include "TxRuler.h"

#include "TxControl.h"
#include "TxPageView.h"
#include "TxUnits.h"
#include "platform/tx/TxDocument.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

namespace {
const int Snap = 71; // an eighth of a centimetre
}

TxRuler::TxRuler(TxControl *control, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("TXRuler1");
    setAccessibleName("Regla");
    setMouseTracking(true);
    setControl(control);
}

QSize TxRuler::sizeHint() const { return QSize(400, fontMetrics().height() + 14); }

void TxRuler::setControl(TxControl *control)
{
    // Connections to a former control are dropped, so its signals no longer reread or repaint this
    // ruler.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_control = control;
    if (control) {
        m_connections << connect(control, &TxControl::stateChanged, this, &TxRuler::readParagraph);
        m_connections << connect(control, &TxControl::zoomChanged, this, qOverload<>(&QWidget::update));
        // Scrolling the view sideways moves the text's left edge, which originX follows on the
        // next paint.
        m_connections << connect(control->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    }
    readParagraph();
}

double TxRuler::originX() const
{
    if (!m_control)
        return 0;
    // Goes through global coordinates because the ruler and the view's viewport are different
    // widgets. The result is the text's left edge in ruler pixels.
    const QPoint inViewport(int(std::lround(m_control->textLeftInView())), 0);
    const QPoint global = m_control->view()->viewport()->mapToGlobal(inViewport);
    return mapFromGlobal(global).x();
}

// Without a control, 96 pixels stand for 1440 twips.
double TxRuler::scale() const { return m_control ? m_control->pixelsPerTwip() : 96.0 / 1440.0; }

int TxRuler::twipsForX(double x) const
{
    // Turns the pixel offset into twips, then rounds to the nearest multiple of Snap. At 96/1440
    // pixels per twip, 50 pixels right of the origin is 750 twips, or 10.56 snaps, which gives 11
    // × 71 = 781.
    const int twips = int(std::lround((x - originX()) / scale()));
    return int(std::lround(double(twips) / Snap)) * Snap;
}

void TxRuler::readParagraph()
{
    // Ignored during a drag, so a state change, including one raised by apply during the release,
    // does not overwrite the values being dragged. The release rereads afterwards.
    if (m_dragging != None)
        return;
    if (m_control) {
        TxDocument *doc = m_control->document();
        const QTextBlockFormat f = doc->textCursor().blockFormat();
        m_paragraph = TxParagraphDialog::fromFormat(f);
        m_tabs = TxTabsDialog::fromFormat(f);
        // The text width never falls below 720 twips, so narrow page settings still leave a ruler
        // to drag on.
        m_textWidth = std::max(720, doc->pageWidth() - doc->pageMarginL() - doc->pageMarginR());
    }
    update();
}

void TxRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_control)
        return;
    const int top = 3;
    const int bottom = height() - 4;
    const double left = xForTwips(0);
    const double right = xForTwips(m_textWidth);
    p.fillRect(QRectF(left, top, right - left, bottom - top), Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(QRectF(left, top, right - left, bottom - top));

    // A mark every quarter centimetre, numbers every centimetre (every two when they crowd).
    QFont f = font();
    f.setPixelSize(std::max(8, (bottom - top) / 2));
    p.setFont(f);
    const double cmPixels = TxUnits::TwipsPerCm * scale();
    // Where a centimetre is narrower than 30 pixels, only even centimetres get numbers and odd
    // ones get an 8-pixel tick.
    const int numberStep = cmPixels < 30 ? 2 : 1;
    // Truncated, so a last partial quarter gets no mark.
    const int quarters = int(m_textWidth / TxUnits::TwipsPerCm * 4);
    p.setPen(QColor(0x30, 0x30, 0x30));
    for (int q = 1; q <= quarters; ++q) {
        const double x = left + q * cmPixels / 4;
        const double mid = (top + bottom) / 2.0;
        // Half-centimetre ticks need 24 pixels per centimetre and quarter ticks need 60. At 28
        // pixels, numbers fall every two centimetres, odd centimetres get a tick, halves show and
        // quarters do not.
        if (q % 4 == 0) {
            const int cm = q / 4;
            if (cm % numberStep == 0)
                p.drawText(QRectF(x - 12, top, 24, bottom - top), Qt::AlignCenter, QString::number(cm));
            else
                p.drawLine(QPointF(x, mid - 4), QPointF(x, mid + 4));
        } else if (q % 2 == 0 ? cmPixels >= 24 : cmPixels >= 60) {
            const double h = q % 2 == 0 ? 3 : 1.5;
            p.drawLine(QPointF(x, mid - h), QPointF(x, mid + h));
        }
    }

    // Indent markers: the first line hangs from the top, the left and right indents stand below.
    auto triangle = [&](double x, bool down) {
        QPainterPath path;
        const double y = down ? top : bottom;
        const double d = down ? 6 : -6;
        path.moveTo(x - 5, y);
        path.lineTo(x + 5, y);
        path.lineTo(x, y + d);
        path.closeSubpath();
        p.fillPath(path, QColor(0x50, 0x70, 0xa0));
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.drawPath(path);
    };
    // The first-line marker stands at the left indent plus firstIndent, because firstIndent is
    // relative to the left indent.
    triangle(xForTwips(m_paragraph.leftIndent + m_paragraph.firstIndent), true);
    triangle(xForTwips(m_paragraph.leftIndent), false);
    triangle(xForTwips(m_textWidth - m_paragraph.rightIndent), false);

    p.setPen(QPen(Qt::black, 1.5));
    for (int i = 0; i < m_tabs.size(); ++i) {
        // A tab dragged off the ruler is hidden while the button is still held; the release then
        // removes it.
        if (m_tabGone && i == m_dragTab)
            continue;
        const double x = xForTwips(m_tabs[i].position);
        const double y = bottom - 2;
        p.drawLine(QPointF(x, y - 6), QPointF(x, y));
        // Type 0, the left stop, has its foot to the right and type 1 to the left. Other types get
        // a centred foot, and type 3 a dot beside it as well.
        switch (m_tabs[i].type) {
        case 0:
            p.drawLine(QPointF(x, y), QPointF(x + 5, y));
            break;
        case 1:
            p.drawLine(QPointF(x - 5, y), QPointF(x, y));
            break;
        default:
            p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
            if (m_tabs[i].type == 3)
                p.drawPoint(QPointF(x + 3, y - 3));
        }
    }
}

TxRuler::Marker TxRuler::markerAt(const QPointF &pos, int *tabIndex) const
{
    const double tolerance = 5;
    // The upper half answers only for the first-line marker. The lower half tries tabs before the
    // left and right indents, so a tab over an indent marker wins. tabIndex is written only for
    // Tab.
    const bool upper = pos.y() < height() / 2.0;
    if (upper && std::abs(pos.x() - xForTwips(m_paragraph.leftIndent + m_paragraph.firstIndent)) <= tolerance)
        return FirstIndent;
    if (!upper) {
        for (int i = 0; i < m_tabs.size(); ++i)
            if (std::abs(pos.x() - xForTwips(m_tabs[i].position)) <= tolerance) {
                *tabIndex = i;
                return Tab;
            }
        if (std::abs(pos.x() - xForTwips(m_paragraph.leftIndent)) <= tolerance)
            return LeftIndent;
        if (std::abs(pos.x() - xForTwips(m_textWidth - m_paragraph.rightIndent)) <= tolerance)
            return RightIndent;
    }
    return None;
}

void TxRuler::mousePressEvent(QMouseEvent *event)
{
    if (!m_control || event->button() != Qt::LeftButton)
        return;
    // The paragraph as it was before the drag, which apply compares against to find what changed.
    m_before = m_paragraph;
    m_dragTab = -1;
    m_moved = false;
    m_tabGone = false;
    m_dragging = markerAt(event->position(), &m_dragTab);
    if (m_dragging == None) {
        const int at = twipsForX(event->position().x());
        // Clicks at or beyond either end of the text width do nothing.
        if (at <= 0 || at >= m_textWidth)
            return;
        // A click on the bare ruler sets a left tab stop there, ready to be dragged on.
        m_tabs.append({at, 0});
        m_dragTab = int(m_tabs.size()) - 1;
        m_dragging = Tab;
        // Marked as moved so the release writes the new tab even if the pointer never moves.
        m_moved = true;
    }
    update();
}

void TxRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == None) {
        int tab = -1;
        // Hovering only sets the cursor, with sideways arrows over a marker.
        setCursor(markerAt(event->position(), &tab) == None ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    const int at = std::clamp(twipsForX(event->position().x()), 0, m_textWidth);
    m_moved = true;
    switch (m_dragging) {
    case FirstIndent:
        m_paragraph.firstIndent = at - m_paragraph.leftIndent;
        break;
    case LeftIndent:
        // The left indent stays at least one Snap to the left of the right indent's edge.
        m_paragraph.leftIndent = std::min(at, m_textWidth - m_paragraph.rightIndent - Snap);
        break;
    case RightIndent:
        // The right edge stays one Snap right of the left indent. With a width of 9000 and a left
        // indent of 1000, dragging to 900 gives 9000 − 1071 = 7929.
        m_paragraph.rightIndent = std::max(0, m_textWidth - std::max(at, m_paragraph.leftIndent + Snap));
        break;
    case Tab:
        m_tabs[m_dragTab].position = at;
        // More than 10 pixels above or below the ruler marks the tab for removal; coming back
        // inside restores it.
        m_tabGone = event->position().y() > height() + 10 || event->position().y() < -10;
        break;
    case None:
        break;
    }
    update();
}

void TxRuler::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragging == None)
        return;
    if (m_dragging == Tab && m_tabGone)
        m_tabs.removeAt(m_dragTab);
    // A press on a marker without any movement writes nothing.
    if (m_moved)
        apply();
    m_dragging = None;
    m_dragTab = -1;
    m_tabGone = false;
    // Rereads the document now that dragging is over, picking up the written values or discarding
    // unwritten ones.
    readParagraph();
}

void TxRuler::apply()
{
    if (!m_control)
        return;
    TxDocument *doc = m_control->document();
    QTextCursor c = doc->textCursor();
    // One edit block, so the whole drag undoes as a single step.
    c.beginEditBlock();
    // A tab drag writes the whole tab list, while the other markers write only the fields that
    // differ from m_before.
    if (m_dragging == Tab)
        TxTabsDialog::apply(c, m_tabs);
    else
        TxParagraphDialog::apply(c, m_before, m_paragraph);
    c.endEditBlock();
    doc->setTextCursor(c, false);
}
