#include "ComboBloqueable.h"

#include "EntradasEnteras.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// What a list asks the window for at least, and prefers, in average characters: the shorter
// lists keep the width of their entries, a name longer than this is cut in the closed list.
constexpr int kCaracteresMinimos = 12;
constexpr int kCaracteresPreferidos = 40;

} // namespace

ComboBloqueable::ComboBloqueable(QWidget *parent)
    : QComboBox(parent)
    , m_entradas(new EntradasEnteras(this))
{
    setItemDelegate(m_entradas);
}

void ComboBloqueable::setLocked(bool locked)
{
    m_locked = locked;
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
}

void ComboBloqueable::showPopup()
{
    if (m_locked)
        return;
    prepararLista();
    QComboBox::showPopup();
}

int ComboBloqueable::anchoPara(int caracteres) const
{
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    const QSize texto(fontMetrics().horizontalAdvance(QLatin1Char('x')) * caracteres, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, texto, this).width();
}

QSize ComboBloqueable::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    s.setWidth(qMin(s.width(), anchoPara(kCaracteresPreferidos)));
    return s;
}

QSize ComboBloqueable::minimumSizeHint() const
{
    QSize s = QComboBox::minimumSizeHint();
    s.setWidth(qMin(s.width(), anchoPara(kCaracteresMinimos)));
    return s;
}

QRect ComboBloqueable::campoTexto() const
{
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    return style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, this);
}

// The style draws the label a pixel inside each side of the field.
QString ComboBloqueable::textoMostrado() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, campoTexto().width() - 2);
}

// The open list is as wide as its longest entry, never wider than the screen's free area; an entry
// longer than that breaks into lines at the width its row is sure to have, whatever frames, margins
// and scroll bar the style puts around the rows.
void ComboBloqueable::prepararLista()
{
    QAbstractItemView *vista = view();
    const QFontMetrics metricas = vista->fontMetrics();
    int mayor = 0;
    for (int i = 0; i < count(); ++i)
        mayor = qMax(mayor, metricas.horizontalAdvance(itemText(i)));
    const int margenTexto
        = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    const int alrededor = 2 * vista->frameWidth()
        + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista) + margenTexto;
    int contenedor = 0;
    if (const QWidget *marco = vista->parentWidget()) {
        const QMargins m = marco->contentsMargins();
        contenedor += m.left() + m.right();
        if (marco->layout()) {
            const QMargins l = marco->layout()->contentsMargins();
            contenedor += l.left() + l.right();
        }
    }
    const int pantalla = screen() ? screen()->availableGeometry().width() : mayor + alrededor + contenedor;
    const int ancho = qMin(mayor + alrededor + contenedor, pantalla);
    vista->setMinimumWidth(ancho - contenedor);
    m_entradas->setAnchoLinea(ancho - contenedor - alrededor);
    vista->doItemsLayout();
}

// Locked, a list is drawn as a box whose text cannot be typed over, on the colour every locked box
// has: its button look would pass for a list still open to a choice. An editable list's own line
// edit already has that look. The chosen entry is cut with an ellipsis where it does not fit.
void ComboBloqueable::paintEvent(QPaintEvent *event)
{
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    if (m_locked) {
        opcion.editable = true;
        painter.drawComplexControl(QStyle::CC_ComboBox, opcion);
        painter.fillRect(campoTexto(), palette().brush(QPalette::Base));
        opcion.editable = false;
    } else {
        painter.drawComplexControl(QStyle::CC_ComboBox, opcion);
    }
    opcion.currentText = textoMostrado();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opcion);
}

void ComboBloqueable::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ComboBloqueable::keyPressEvent(QKeyEvent *event)
{
    // Tab and Shift+Tab still move on; every other key would change the value.
    if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBloqueable::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
