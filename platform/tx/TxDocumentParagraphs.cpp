/*
 * Lists and paragraph frames for TxDocument. A list is a bullet list (kind 2) or a numbered list
 * (kind 4). Its settings live in m_bulletSettings and m_numberingSettings, and applyList() builds
 * one list from them over every selected paragraph. syncListSettings() copies the caret's list
 * back into those arrays, so the next applyList() repeats it. The level and first indent are
 * stored as properties of the list format, while the second indent becomes each paragraph's left
 * margin. Frame values are per-paragraph block properties. Their getters report the value all
 * selected paragraphs share, or -1 when the paragraphs differ.
 */
#include "TxDocument.h"

#include "TxFormat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// The list's level and first indent travel with its format, in the layer's own property range.
constexpr int ListLevel = TxProp::LastTxProperty - 1;
constexpr int ListFirstIndent = TxProp::LastTxProperty - 2;
// Reported for a paragraph that has no line width of its own.
constexpr int DefaultFrameLineWidth = 20;

// The five low bits are the side bits a frame style can clear; Single and Double exclude each
// other (see setFrameProperty).
enum Bits { Sides = 1 | 2 | 4 | 8 | 16, Single = 32, Double = 64 };

// Visits the paragraph holding selectionStart through the one holding selectionEnd, both included.
// Without a selection it visits only the caret's paragraph. A selection ending exactly at a
// paragraph's start also takes that paragraph.
template <typename Fn> void forEachSelectedBlock(const QTextCursor &cursor, Fn fn)
{
    QTextDocument *doc = cursor.document();
    QTextBlock b = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    for (; b.isValid(); b = b.next()) {
        fn(b);
        if (b == last)
            break;
    }
}


// The inverse of listStyle() for numbered lists. For example, ListUpperRoman gives 6, and
// listStyle(4, 6) gives ListUpperRoman again. Any other style, bullets included, gives 3.
int numberingCode(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return 4;
    case QTextListFormat::ListUpperAlpha:
        return 5;
    case QTextListFormat::ListUpperRoman:
        return 6;
    case QTextListFormat::ListLowerRoman:
        return 7;
    default:
        return 3;
    }
}

// 0 for no list. A list this layer made carries its kind. Lists that came from elsewhere are
// judged by style: disc, circle and square are 2, and every other style is 4.
int kindOf(const QTextList *list)
{
    if (!list)
        return 0;
    const QTextListFormat f = list->format();
    if (f.hasProperty(TxProp::ListKind))
        return f.intProperty(TxProp::ListKind);
    const auto style = f.style();
    return (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
               || style == QTextListFormat::ListSquare)
        ? 2
        : 4;
}

}

// Kind 2 is always a disc, whatever numberFormat says. Otherwise codes 4..7 choose a style and
// anything else is decimal.
QTextListFormat::Style TxDocument::listStyle(int listType, int numberFormat)
{
    if (listType == 2)
        return QTextListFormat::ListDisc;
    switch (numberFormat) {
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 5:
        return QTextListFormat::ListUpperAlpha;
    case 6:
        return QTextListFormat::ListUpperRoman;
    case 7:
        return QTextListFormat::ListLowerRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// --- Lists ---------------------------------------------------------------------------------------

int TxDocument::listType() const { return kindOf(textCursor().currentList()); }

void TxDocument::syncListSettings()
{
    const QTextCursor c = textCursor();
    const QTextList *list = c.currentList();
    if (!list)
        return;
    // Uses the same indices that applyList() reads. The level is at least 1, and the second indent
    // comes back from the paragraph's left margin, rounded. With no list at the caret, both arrays
    // stay as they were.
    const QTextBlockFormat bf = c.blockFormat();
    const int second = qRound(bf.leftMargin());
    const int first = list->format().intProperty(ListFirstIndent);
    const int level = std::max(1, list->format().intProperty(ListLevel));
    if (kindOf(list) == 2) {
        m_bulletSettings[2] = level;
        m_bulletSettings[3] = first;
        m_bulletSettings[5] = second;
    } else {
        m_numberingSettings[1] = numberingCode(list->format().style());
        m_numberingSettings[3] = level;
        m_numberingSettings[4] = first;
        m_numberingSettings[9] = second;
    }
}

// 2 and 4 apply a list, 0 removes it, and any other value is ignored.
void TxDocument::setListType(int type)
{
    if (type == 2 || type == 4) {
        applyList(type);
        return;
    }
    if (type != 0)
        return;
    QTextCursor &c = cursorRef();
    c.beginEditBlock();
    forEachSelectedBlock(c, [](QTextBlock b) {
        if (QTextList *list = b.textList()) {
            list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = bc.blockFormat();
            // The indents go as well, since applyList() put the second indent in the left margin.
            bf.setLeftMargin(0);
            bf.setTextIndent(0);
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        }
    });
    c.endEditBlock();
    notify();
}

void TxDocument::applyList(int type)
{
    // Bullets read level, first and second indent at indices 2, 3 and 5; numbering reads the style
    // code at 1 and those values at 3, 4 and 9. Level is at least 1, and negative indents become
    // 0.
    const auto &settings = type == 2 ? m_bulletSettings : m_numberingSettings;
    const int level = std::max(1, settings[type == 2 ? 2 : 3]);
    const int first = std::max(0, settings[type == 2 ? 3 : 4]);
    const int second = std::max(0, settings[type == 2 ? 5 : 9]);
    QTextListFormat lf;
    lf.setStyle(listStyle(type, settings[1]));
    lf.setIndent(0); // the block margins carry the indents
    lf.setProperty(TxProp::ListKind, type);
    lf.setProperty(ListLevel, level);
    lf.setProperty(ListFirstIndent, first);

    QTextCursor &c = cursorRef();
    c.beginEditBlock();
    QTextList *target = nullptr;
    forEachSelectedBlock(c, [&](QTextBlock b) {
        QTextCursor bc(b);
        QTextBlockFormat bf = bc.blockFormat();
        // Qt draws the mark just before the text: the text starts at the second indent and the
        // mark stands in the space the first indent leaves. Left block margins are twips as they are.
        bf.setLeftMargin(second);
        bf.setTextIndent(0);
        bc.setBlockFormat(bf);
        QTextList *list = b.textList();
        // The first selected paragraph's list, if it has one, is reused with the new format;
        // otherwise that paragraph starts a new list. Every later paragraph is moved into it. E.g.
        // A in list L1, B in none, C in L2: L1 is reformatted and B and C join it, C leaving L2.
        if (list && !target) {
            list->setFormat(lf);
            target = list;
        } else if (!target) {
            target = bc.createList(lf);
        } else if (list != target) {
            if (list)
                list->remove(b);
            target->add(b);
        }
    });
    c.endEditBlock();
    notify();
}

int TxDocument::bulletSetting(int index) const
{
    // Out-of-range indices read 0, and writes to them are ignored.
    return index >= 0 && index < int(m_bulletSettings.size()) ? m_bulletSettings[index] : 0;
}

void TxDocument::setBulletSetting(int index, int value)
{
    if (index >= 0 && index < int(m_bulletSettings.size()))
        m_bulletSettings[index] = value;
}

int TxDocument::numberingSetting(int index) const
{
    return index >= 0 && index < int(m_numberingSettings.size()) ? m_numberingSettings[index] : 0;
}

void TxDocument::setNumberingSetting(int index, int value)
{
    if (index < 0 || index >= int(m_numberingSettings.size()))
        return;
    // The style code accepts only 3..7, the codes listStyle() and numberingCode() know.
    if (index == 1 && (value < 3 || value > 7))
        return;
    m_numberingSettings[index] = value;
}

// --- Paragraph frames ----------------------------------------------------------------------------

int TxDocument::frameProperty(int property) const
{
    // A missing property reads 0, except the line width, which reads 20. E.g. one paragraph with
    // no width and one with 40 give -1.
    int value = 0;
    bool first = true;
    bool mixed = false;
    forEachSelectedBlock(textCursor(), [&](const QTextBlock &b) {
        const QTextBlockFormat f = b.blockFormat();
        int v = f.intProperty(property);
        if (property == TxProp::FrameLineWidth && !f.hasProperty(property))
            v = DefaultFrameLineWidth;
        if (first)
            value = v;
        else if (v != value)
            mixed = true;
        first = false;
    });
    return mixed ? -1 : value;
}

void TxDocument::setFrameProperty(int property, int value)
{
    QTextCursor &c = cursorRef();
    c.beginEditBlock();
    forEachSelectedBlock(c, [&](const QTextBlock &b) {
        QTextCursor bc(b);
        // A format holding only this property, merged, so the rest of each paragraph's format
        // stays.
        QTextBlockFormat f;
        if (property == TxProp::FrameStyle) {
            int bits = b.blockFormat().intProperty(TxProp::FrameStyle);
            // The low byte holds the bits to set, and bits 8..12 hold side bits to clear. E.g.
            // existing 33 (1 | Single) and value 64 | (1 << 8) = 320: on 64, off 1, (33 | 64) & ~1
            // = 96, and Double then clears Single, leaving 64.
            const int on = value & 0xFF;
            const int off = (value >> 8) & Sides;
            bits = (bits | on) & ~off;
            if (on & Double)
                bits &= ~Single;
            if (on & Single)
                bits &= ~Double;
            f.setProperty(property, bits);
        } else {
            f.setProperty(property, value);
        }
        bc.mergeBlockFormat(f);
    });
    c.endEditBlock();
    notify();
}

int TxDocument::frameStyle() const { return frameProperty(TxProp::FrameStyle); }
void TxDocument::setFrameStyle(int value) { setFrameProperty(TxProp::FrameStyle, value); }
int TxDocument::frameLineWidth() const { return frameProperty(TxProp::FrameLineWidth); }
int TxDocument::frameDistance() const { return frameProperty(TxProp::FrameDistance); }

// Negative widths and distances are ignored.
void TxDocument::setFrameLineWidth(int twips)
{
    if (twips >= 0)
        setFrameProperty(TxProp::FrameLineWidth, twips);
}

void TxDocument::setFrameDistance(int twips)
{
    if (twips >= 0)
        setFrameProperty(TxProp::FrameDistance, twips);
}
