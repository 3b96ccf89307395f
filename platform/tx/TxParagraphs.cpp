/*
 * Applies list and paragraph-frame formatting to the paragraphs a selection touches, from the
 * first through the last. Reads use the document's text cursor. Document changes run in one edit
 * block on the editing cursor and then call notify on the editing object. Bullet and numbering
 * settings are kept in two separate arrays. syncListSettings fills them from the list at the
 * cursor, and applyList builds a list format from them. Frame getters give one value for the whole
 * selection, or -1 when the paragraphs differ.
 */
#include "TxParagraphs.h"

#include "TxDocument.h"
#include "TxEditing.h"

#include "TxFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// The list's level and first indent travel with its format, in the layer's own property range.
constexpr int ListLevel = TxProp::ListLevel;
constexpr int ListFirstIndent = TxProp::ListFirstIndent;
// frameProperty reports this width for a paragraph whose format sets none, in the units
// setFrameLineWidth takes.
constexpr int DefaultFrameLineWidth = 20;

// Sides limits which bits the high byte of a FrameStyle value may clear. Single and Double exclude
// each other when set.
enum Bits {
    Sides = Tx::FrameLeft | Tx::FrameRight | Tx::FrameTop | Tx::FrameBottom | Tx::FrameTabLines,
    Single = Tx::FrameSingleLines,
    Double = Tx::FrameDoubleLines
};

// fn is called before the check against the last block, so the block holding the selection end is
// included. With no selection, start and end fall in one block, which is visited once.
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

// Every style not listed here, bullet styles among them, comes back as decimal numbering.
Tx::NumberingFormat numberingCode(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return Tx::NumberLowerAlpha;
    case QTextListFormat::ListUpperAlpha:
        return Tx::NumberUpperAlpha;
    case QTextListFormat::ListUpperRoman:
        return Tx::NumberUpperRoman;
    case QTextListFormat::ListLowerRoman:
        return Tx::NumberLowerRoman;
    default:
        return Tx::NumberDecimal;
    }
}

// A kind stored on the list format wins over the Qt style. Without one, disc, circle and square
// count as bullets and every other style as numbers.
Tx::ListType kindOf(const QTextList *list)
{
    if (!list)
        return Tx::ListNone;
    const QTextListFormat f = list->format();
    if (f.hasProperty(TxProp::ListKind))
        return Tx::ListType(f.intProperty(TxProp::ListKind));
    const auto style = f.style();
    return (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
               || style == QTextListFormat::ListSquare)
        ? Tx::ListBullets
        : Tx::ListNumbers;
}

}

QTextListFormat::Style TxParagraphs::listStyle(Tx::ListType listType, Tx::NumberingFormat numberFormat)
{
    // Bullets always get a disc, whatever numberFormat says. An unknown numbering format falls
    // back to decimal.
    if (listType == Tx::ListBullets)
        return QTextListFormat::ListDisc;
    switch (numberFormat) {
    case Tx::NumberLowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case Tx::NumberUpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case Tx::NumberUpperRoman:
        return QTextListFormat::ListUpperRoman;
    case Tx::NumberLowerRoman:
        return QTextListFormat::ListLowerRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// --- Lists ---------------------------------------------------------------------------------------

Tx::ListType TxParagraphs::listType() const { return kindOf(m_doc.textCursor().currentList()); }

// Only a numbered list records its numbering format. The second indent is the paragraph's left
// margin, rounded. The level is raised to at least 1. A missing first-indent property reads as 0.
void TxParagraphs::syncListSettings()
{
    const QTextCursor c = m_doc.textCursor();
    const QTextList *list = c.currentList();
    if (!list)
        return;
    const QTextBlockFormat bf = c.blockFormat();
    const int second = qRound(bf.leftMargin());
    const int first = list->format().intProperty(ListFirstIndent);
    const int level = std::max(1, list->format().intProperty(ListLevel));
    if (kindOf(list) == Tx::ListBullets) {
        m_bulletSettings[Tx::BulletLevel] = level;
        m_bulletSettings[Tx::BulletFirstIndent] = first;
        m_bulletSettings[Tx::BulletSecondIndent] = second;
    } else {
        m_numberingSettings[Tx::NumberingFormatIndex] = numberingCode(list->format().style());
        m_numberingSettings[Tx::NumberingLevel] = level;
        m_numberingSettings[Tx::NumberingFirstIndent] = first;
        m_numberingSettings[Tx::NumberingSecondIndent] = second;
    }
}

void TxParagraphs::setListType(Tx::ListType type)
{
    if (type == Tx::ListBullets || type == Tx::ListNumbers) {
        applyList(type);
        return;
    }
    // Any other type besides the two list kinds and ListNone is ignored.
    if (type != Tx::ListNone)
        return;
    QTextCursor &c = m_editing.cursorRef();
    c.beginEditBlock();
    // Each selected paragraph leaves its list and loses its indents, all as one undo step.
    forEachSelectedBlock(c, [](QTextBlock b) {
        if (QTextList *list = b.textList()) {
            list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = bc.blockFormat();
            bf.setLeftMargin(0);
            bf.setTextIndent(0);
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        }
    });
    c.endEditBlock();
    m_editing.notify();
}

void TxParagraphs::applyList(Tx::ListType type)
{
    const bool bullets = type == Tx::ListBullets;
    const auto &settings = bullets ? m_bulletSettings : m_numberingSettings;
    // Level is clamped to at least 1 and indents to at least 0, so a negative stored setting
    // cannot reach the format.
    const int level = std::max(1, settings[bullets ? Tx::BulletLevel : Tx::NumberingLevel]);
    const int first = std::max(0, settings[bullets ? Tx::BulletFirstIndent : Tx::NumberingFirstIndent]);
    const int second = std::max(0, settings[bullets ? Tx::BulletSecondIndent : Tx::NumberingSecondIndent]);
    QTextListFormat lf;
    lf.setStyle(listStyle(type, Tx::NumberingFormat(settings[Tx::NumberingFormatIndex])));
    lf.setIndent(0); // the block margins carry the indents
    lf.setProperty(TxProp::ListKind, type);
    lf.setProperty(ListLevel, level);
    lf.setProperty(ListFirstIndent, first);

    QTextCursor &c = m_editing.cursorRef();
    c.beginEditBlock();
    QTextList *target = nullptr;
    // The first paragraph decides the target. Its own list is restyled, or a new list is created.
    // Each later paragraph in another list or in none is moved into the target. For example,
    // selecting paragraphs in list A, in no list and in list B leaves all three in A, restyled.
    // Paragraphs of A outside the selection stay in A and take the new style too.
    forEachSelectedBlock(c, [&](QTextBlock b) {
        QTextCursor bc(b);
        QTextBlockFormat bf = bc.blockFormat();
        // Qt draws the mark just before the text: the text starts at the second indent and the
        // mark stands in the space the first indent leaves. Left block margins are twips as they are.
        bf.setLeftMargin(second);
        bf.setTextIndent(0);
        bc.setBlockFormat(bf);
        QTextList *list = b.textList();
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
    m_editing.notify();
}

// An index outside the array reads as 0.
int TxParagraphs::bulletSetting(Tx::ListSettingIndex index) const
{
    return index >= 0 && index < int(m_bulletSettings.size()) ? m_bulletSettings[index] : 0;
}

// An index outside the array is ignored.
void TxParagraphs::setBulletSetting(Tx::ListSettingIndex index, int value)
{
    if (index >= 0 && index < int(m_bulletSettings.size()))
        m_bulletSettings[index] = value;
}

int TxParagraphs::numberingSetting(Tx::ListSettingIndex index) const
{
    return index >= 0 && index < int(m_numberingSettings.size()) ? m_numberingSettings[index] : 0;
}

void TxParagraphs::setNumberingSetting(Tx::ListSettingIndex index, int value)
{
    if (index < 0 || index >= int(m_numberingSettings.size()))
        return;
    // The range check relies on the numbering formats being declared from NumberDecimal through
    // NumberLowerRoman.
    if (index == Tx::NumberingFormatIndex && (value < Tx::NumberDecimal || value > Tx::NumberLowerRoman))
        return;
    m_numberingSettings[index] = value;
}

// --- Paragraph frames ----------------------------------------------------------------------------

int TxParagraphs::frameProperty(int property) const
{
    int value = 0;
    bool first = true;
    bool mixed = false;
    // An absent property reads as 0, except the line width, which reads as the default. For
    // example, widths of 20 and unset give 20, while 20 and 40 give -1.
    forEachSelectedBlock(m_doc.textCursor(), [&](const QTextBlock &b) {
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

void TxParagraphs::setFrameProperty(int property, int value)
{
    QTextCursor &c = m_editing.cursorRef();
    c.beginEditBlock();
    forEachSelectedBlock(c, [&](const QTextBlock &b) {
        QTextCursor bc(b);
        QTextBlockFormat f;
        // The low byte of value names the bits to set and the next byte the side bits to clear.
        // Each paragraph's own bits are changed, so the result can differ per paragraph. For
        // example, FrameLeft on plus FrameTop off turns Top|Bottom into Left|Bottom. Single and
        // Double can only be cleared by setting the other.
        if (property == TxProp::FrameStyle) {
            int bits = b.blockFormat().intProperty(TxProp::FrameStyle);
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
        // Merging keeps the paragraph's other format properties.
        bc.mergeBlockFormat(f);
    });
    c.endEditBlock();
    m_editing.notify();
}

int TxParagraphs::frameStyle() const { return frameProperty(TxProp::FrameStyle); }
void TxParagraphs::setFrameStyle(int value) { setFrameProperty(TxProp::FrameStyle, value); }
int TxParagraphs::frameLineWidth() const { return frameProperty(TxProp::FrameLineWidth); }
int TxParagraphs::frameDistance() const { return frameProperty(TxProp::FrameDistance); }

void TxParagraphs::setFrameLineWidth(int twips)
{
    // Negative widths are ignored and leave the paragraphs unchanged.
    if (twips >= 0)
        setFrameProperty(TxProp::FrameLineWidth, twips);
}

void TxParagraphs::setFrameDistance(int twips)
{
    if (twips >= 0)
        setFrameProperty(TxProp::FrameDistance, twips);
}
