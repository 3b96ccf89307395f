/*
 * Reads and sets the character and paragraph formatting of the active part. Each setter builds a
 * format with one property and passes it through mergeCharFormat or mergeBlockFormat. Those apply
 * it to the selection, to m_insertFormat (the format waiting for the next typed text), or to both.
 * Most getters read m_insertFormat. The colour getters inspect every fragment of the selection
 * through allAlike. Colours travel as ints with red in the low byte, then green, then blue.
 */
#include "TxDocument.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Example: 0x0000FF unpacks to red 255, green 0, blue 0.
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The inverse of fromBgr: red 255, green 128, blue 0 packs to 0x0080FF.
int toBgr(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The character formats over the selection, or the one at the caret.
template <typename Fn> bool allAlike(const QTextCursor &cursor, const QTextCharFormat &caretFormat, Fn value)
{
    // With no selection there is nothing to compare, so the caret format stands alone.
    if (!cursor.hasSelection())
        return true;
    const auto first = value(caretFormat);
    QTextDocument *doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments wholly outside the range [start, end) are skipped. With a selection of
            // 5..10, a fragment at 10 of length 3 is skipped, while one at 3 of length 4 is
            // checked.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            // A single differing fragment makes the selection mixed.
            if (value(f.charFormat()) != first)
                return false;
        }
    }
    return true;
}

}

int TxDocument::selectionColour(const std::function<int(const QTextCharFormat &)> &colour) const
{
    // A selection answers its colour when all of it shares one, -1 when mixed; without one, the
    // colour the next typed text gets.
    const QTextCursor first = textCursor();
    if (!first.hasSelection())
        return colour(m_insertFormat);
    // QTextCursor::charFormat gives the format of the character before the position. Starting one
    // past selectionStart therefore reads the first selected character.
    QTextCursor probe(partRef(m_active));
    probe.setPosition(first.selectionStart() + 1);
    // Example: a selection that is half red and half blue answers -1.
    return allAlike(first, probe.charFormat(), colour) ? colour(probe.charFormat()) : -1;
}

// --- Character and paragraph format --------------------------------------------------------------

void TxDocument::setFormatSelection(bool on) { m_formatSelection = on; }

void TxDocument::mergeCharFormat(const QTextCharFormat &format)
{
    QTextCursor &c = cursorRef();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    // Without a selection the format waits for the next insertion; with one it also carries on
    // when the caller asked formatting to follow into the next insertion.
    if (!c.hasSelection() || m_formatSelection)
        m_insertFormat.merge(format);
    notify();
}

void TxDocument::mergeBlockFormat(const QTextBlockFormat &format)
{
    // Qt merges the format into every block the selection touches, or into the caret's block
    // alone.
    cursorRef().mergeBlockFormat(format);
    notify();
}

// Weights of DemiBold or heavier report 1; lighter weights report 0.
int TxDocument::fontBold() const { return m_insertFormat.fontWeight() >= QFont::DemiBold ? 1 : 0; }

void TxDocument::setFontBold(int bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeCharFormat(f);
}

bool TxDocument::fontItalic() const { return m_insertFormat.fontItalic(); }

void TxDocument::setFontItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCharFormat(f);
}

bool TxDocument::fontUnderline() const { return m_insertFormat.fontUnderline(); }

void TxDocument::setFontUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCharFormat(f);
}

double TxDocument::fontSize() const
{
    // Without an explicit size, the answer is the default font size of the active document.
    if (m_insertFormat.hasProperty(QTextFormat::FontPointSize))
        return m_insertFormat.fontPointSize();
    return activeDocument()->defaultFont().pointSizeF();
}

void TxDocument::setFontSize(double points)
{
    // Zero and negative sizes are ignored.
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCharFormat(f);
}

QString TxDocument::fontName() const
{
    const QStringList families = m_insertFormat.fontFamilies().toStringList();
    // Without a family set, the answer is the default font family.
    return families.isEmpty() ? activeDocument()->defaultFont().family() : families.first();
}

void TxDocument::setFontName(const QString &family)
{
    // An empty family is ignored, which keeps the current font.
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeCharFormat(f);
}

int TxDocument::foreColor() const
{
    return selectionColour([](const QTextCharFormat &f) {
        // Text with no foreground brush reports 0, which is black in this packing.
        return f.foreground().style() == Qt::NoBrush ? 0 : toBgr(f.foreground().color());
    });
}

void TxDocument::setForeColor(int bgr)
{
    QTextCharFormat f;
    f.setForeground(fromBgr(bgr));
    mergeCharFormat(f);
}

int TxDocument::textBackColor() const
{
    return selectionColour([](const QTextCharFormat &f) {
        // Text with no background brush reports 0xFFFFFF, which is white.
        return f.background().style() == Qt::NoBrush ? 0xFFFFFF : toBgr(f.background().color());
    });
}

void TxDocument::setTextBackColor(int bgr)
{
    QTextCharFormat f;
    f.setBackground(fromBgr(bgr));
    mergeCharFormat(f);
}

Tx::Alignment TxDocument::alignment() const
{
    // The mask drops vertical flags, so only the horizontal alignment is tested.
    const Qt::Alignment a = textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return Tx::AlignRight;
    if (a & Qt::AlignHCenter)
        return Tx::AlignCenter;
    if (a & Qt::AlignJustify)
        return Tx::AlignJustify;
    return Tx::AlignLeft;
}

void TxDocument::setAlignment(Tx::Alignment value)
{
    // The table is indexed by the Tx::Alignment value. AlignAbsolute keeps left and right from
    // swapping in right-to-left text.
    static const Qt::Alignment map[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
        Qt::AlignHCenter, Qt::AlignJustify};
    // Out-of-range values are ignored before they can index the table.
    if (value < Tx::AlignLeft || value > Tx::AlignJustify)
        return;
    QTextBlockFormat f;
    f.setAlignment(map[value]);
    mergeBlockFormat(f);
}
