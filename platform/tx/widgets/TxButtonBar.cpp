/*
 * A toolbar that sets the font, bold, italic, underline, paragraph alignment and bullet or
 * numbered lists on the current TxControl's document. Each button or box edits the document and
 * then calls done(), which refreshes every widget from the document and gives focus back to the
 * control. Changes reported by the control's stateChanged are gathered by scheduleUpdate() into
 * one updateNow() per event-loop turn. setControl() switches to another control and disables the
 * bar while there is none.
 */
#include "TxButtonBar.h"

#include "TxControl.h"
#include "platform/tx/TxDocument.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {
// Small line drawings for the alignment and list buttons, in the palette's text colour.
QIcon drawnIcon(int kind, const QColor &ink)
{
    // The pixmap matches the toolbar's 20×20 icon size and holds four lines, at y = 4, 8, 12 and
    // 16.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(ink, 1.6));
    // The uneven widths show ragged edges. For a right-aligned icon, x = 17 − w ends every line at
    // 17. For a centred one, a 10-wide line starts at 10 − 5 = 5.
    const int widths[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int y = 4 + i * 4;
        int w = widths[i];
        int x = 3;
        if (kind == 3) // justified: every line full
            w = 14;
        else if (kind == 1) // right
            x = 17 - w;
        else if (kind == 2) // centred
            x = 10 - w / 2;
        else if (kind >= 4) { // lists: a mark and a shorter line
            // List icons draw each line from 8 to 17, leaving the left edge free for the bullet or
            // number.
            x = 8;
            w = 9;
        }
        p.drawLine(x, y, x + w, y);
        if (kind == 4) {
            p.setBrush(ink);
            p.drawEllipse(QPointF(4, y), 1.2, 1.2);
        } else if (kind == 5) {
            QFont f = p.font();
            f.setPixelSize(6);
            p.setFont(f);
            // The number i + 1 is centred in a 7×7 box from y − 3, so it lies on its line's
            // height.
            p.drawText(QRect(0, y - 3, 7, 7), Qt::AlignCenter, QString::number(i + 1));
        }
    }
    return QIcon(pm);
}

// Both tables are indexed by the alignment code that the click handler passes to Tx::Alignment, so
// name, tooltip and value stay paired.
const char *const AlignNames[] = {"btnIzquierda", "btnDerecha", "btnCentrar", "btnJustificar"};
const char *const AlignTips[] = {"Alinear a la izquierda", "Alinear a la derecha", "Centrar", "Justificar"};
// Only the order in which buttons are added follows this list. m_align is still filled by code, so
// m_align[code] matches doc->alignment() in updateNow.
const int AlignOrder[] = {0, 2, 1, 3}; // shown left, centre, right, justified
} // namespace

TxButtonBar::TxButtonBar(TxControl *control, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName("TXButtonBar1");
    setAccessibleName("Barra de párrafos");
    setWindowTitle("Barra de párrafos");
    setMovable(false);
    setIconSize(QSize(20, 20));

    m_family = new QComboBox;
    m_family->setObjectName("cboFuente");
    m_family->setAccessibleName("Fuente");
    m_family->setToolTip("Fuente");
    // The box is editable so a family can be typed, and NoInsert keeps typed names out of the
    // list.
    m_family->setEditable(true);
    m_family->addItems(QFontDatabase::families());
    m_family->setMinimumContentsLength(16);
    m_family->setInsertPolicy(QComboBox::NoInsert);
    addWidget(m_family);

    m_size = new QComboBox;
    m_size->setObjectName("cboTamano");
    m_size->setAccessibleName("Tamaño");
    m_size->setToolTip("Tamaño de fuente");
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_size->addItem(QString::number(s));
    m_size->setMinimumContentsLength(4);
    addWidget(m_size);
    addSeparator();

    // The letters are drawn in the style they toggle: bold, italic or underlined.
    m_bold = addButton("btnNegrita", "N", "Negrita", true);
    QFont f = m_bold->font();
    f.setBold(true);
    m_bold->setFont(f);
    m_italic = addButton("btnCursiva", "K", "Cursiva", true);
    f = m_italic->font();
    f.setItalic(true);
    m_italic->setFont(f);
    m_underline = addButton("btnSubrayado", "S", "Subrayado", true);
    f = m_underline->font();
    f.setUnderline(true);
    m_underline->setFont(f);
    addSeparator();

    // The icons are drawn once, here, in the palette's button text colour.
    const QColor ink = palette().color(QPalette::ButtonText);
    for (int code : AlignOrder) {
        m_align[code] = addButton(AlignNames[code], QString(), AlignTips[code], true);
        // The icon kind equals the alignment code: 0 left, 1 right, 2 centred, 3 justified.
        m_align[code]->setIcon(drawnIcon(code == 1 ? 1 : code == 2 ? 2 : code, ink));
        connect(m_align[code], &QToolButton::clicked, this, [this, code] {
            if (m_control)
                m_control->document()->setAlignment(Tx::Alignment(code));
            done();
        });
    }
    addSeparator();
    m_bullets = addButton("btnVinetas", QString(), "Viñetas", true);
    m_bullets->setIcon(drawnIcon(4, ink));
    m_numbers = addButton("btnNumeracion", QString(), "Numeración", true);
    m_numbers->setIcon(drawnIcon(5, ink));

    connect(m_family, &QComboBox::textActivated, this, [this](const QString &family) {
        if (m_control && !family.trimmed().isEmpty())
            m_control->document()->setFontName(family.trimmed());
        done();
    });
    connect(m_size, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        // The Spanish locale is tried first, so "10,5" reads as 10.5. If that fails, "10.5" is
        // read with a decimal point. Sizes outside 1–1638 are ignored, but done() still refreshes
        // the box.
        double points = QLocale(QLocale::Spanish).toDouble(text, &ok);
        if (!ok)
            points = text.toDouble(&ok);
        if (m_control && ok && points >= 1 && points <= 1638)
            m_control->document()->setFontSize(points);
        done();
    });
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        // The bold setter takes an int, so the checked state is passed as 1 or 0.
        if (m_control)
            m_control->document()->setFontBold(on ? 1 : 0);
        done();
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        if (m_control)
            m_control->document()->setFontItalic(on);
        done();
    });
    connect(m_underline, &QToolButton::clicked, this, [this](bool on) {
        if (m_control)
            m_control->document()->setFontUnderline(on);
        done();
    });
    connect(m_bullets, &QToolButton::clicked, this, [this] {
        if (m_control) {
            TxParagraphs &lists = m_control->document()->paragraphs();
            // The button is a toggle: a second click turns bullets off, and a click on a numbered
            // list switches it to bullets.
            lists.setListType(lists.listType() == Tx::ListBullets ? Tx::ListNone : Tx::ListBullets);
        }
        done();
    });
    connect(m_numbers, &QToolButton::clicked, this, [this] {
        if (m_control) {
            TxParagraphs &lists = m_control->document()->paragraphs();
            lists.setListType(lists.listType() == Tx::ListNumbers ? Tx::ListNone : Tx::ListNumbers);
        }
        done();
    });
    // This is called last, because updateNow reads every widget created above.
    setControl(control);
}

QToolButton *TxButtonBar::addButton(const char *name, const QString &text, const QString &tip, bool checkable)
{
    // The button is created without a parent; addWidget gives it to the toolbar.
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setMinimumWidth(26);
    addWidget(b);
    return b;
}

void TxButtonBar::setControl(TxControl *control)
{
    // Dropping the old connection stops the previous control from still scheduling updates here.
    disconnect(m_connection);
    m_control = control;
    setEnabled(control != nullptr);
    if (control) {
        m_connection = connect(control, &TxControl::stateChanged, this, &TxButtonBar::scheduleUpdate);
        updateNow();
    }
}

void TxButtonBar::scheduleUpdate()
{
    if (m_pending)
        return;
    // The flag gathers several stateChanged signals in one event-loop turn into a single
    // zero-delay updateNow.
    m_pending = true;
    QTimer::singleShot(0, this, &TxButtonBar::updateNow);
}

void TxButtonBar::done()
{
    // Formatting a selection changes the text, not the format the caret reports: read it afresh
    // from the text so that the buttons show what the selection now has.
    if (m_control && m_control->document()->textCursor().hasSelection())
        m_control->document()->setTextCursor(m_control->document()->textCursor(), true);
    // The update runs at once rather than being scheduled, so the clicked button shows its new
    // state immediately.
    updateNow();
    // Focus goes back to the control, so typing continues in the document after a click.
    if (m_control)
        m_control->setFocus();
}

void TxButtonBar::updateNow()
{
    // The flag is cleared first, so the next stateChanged can schedule a new update.
    m_pending = false;
    if (!m_control)
        return;
    TxDocument *doc = m_control->document();
    // A box that has focus is left alone, so text the user is typing is not overwritten.
    if (!m_family->hasFocus())
        m_family->setCurrentText(doc->fontName());
    if (!m_size->hasFocus()) {
        const double size = doc->fontSize();
        // The size is shown with the Spanish decimal comma, as the size box parses it. A size of
        // zero or less leaves the box empty.
        m_size->setCurrentText(size > 0 ? QLocale(QLocale::Spanish).toString(size) : QString());
    }
    m_bold->setChecked(doc->fontBold() != 0);
    m_italic->setChecked(doc->fontItalic());
    m_underline->setChecked(doc->fontUnderline());
    const int alignment = doc->alignment();
    // Only the button whose code equals the document's alignment is checked.
    for (int code = 0; code < 4; ++code)
        m_align[code]->setChecked(code == alignment);
    const Tx::ListType list = doc->paragraphs().listType();
    m_bullets->setChecked(list == Tx::ListBullets);
    m_numbers->setChecked(list == Tx::ListNumbers);
}
