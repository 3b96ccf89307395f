#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextOption>
#include <QTextTableCellFormat>
#include <QVariant>
#include <cstring>

namespace Rtf {
inline bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}
}

// A control word as it stands in the file, compared with the words the reader knows without
// being copied: a long file holds millions of them, and each meets a hundred comparisons or so,
// most of which its length alone settles.
class RtfWord
{
public:
    RtfWord(const char *letters, qsizetype size)
        : m_letters(letters)
        , m_size(size)
    {
    }
    // A word the reader names itself.
    template <size_t N>
    explicit RtfWord(const char (&known)[N])
        : RtfWord(known, qsizetype(N - 1))
    {
    }
    template <size_t N> bool operator==(const char (&known)[N]) const
    {
        return m_size == qsizetype(N - 1) && std::memcmp(m_letters, known, N - 1) == 0;
    }
    template <size_t N> bool operator!=(const char (&known)[N]) const { return !(*this == known); }
    template <size_t N> bool startsWith(const char (&known)[N]) const
    {
        return m_size >= qsizetype(N - 1) && std::memcmp(m_letters, known, N - 1) == 0;
    }
    char at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return m_letters[i];
    }
    // The letters as a QByteArray that reads them where they are, to look the word up in a table.
    QByteArray bytes() const { return QByteArray::fromRawData(m_letters, m_size); }

private:
    const char *m_letters;
    qsizetype m_size;
};

// Character properties of an RTF group, kept as the RTF gives them (indexes into the font and
// colour tables, half-points) until text needs a QTextCharFormat.
struct RtfCharState
{
    int font = -1; // \f index, -1 = the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0; // 1 superscript, -1 subscript
    int foreground = 0; // colour table index, 0 = automatic
    int background = 0;
    int fieldId = 0; // the program's fields (own extension group)
    int fieldKind = 0;
    bool hidden = false; // \v: hidden text (read only on an empty paragraph's mark)
    QMap<int, QVariant> own; // other properties of the layer's range (own extension group)

    bool operator==(const RtfCharState &o) const
    {
        return own == o.own && font == o.font && halfPoints == o.halfPoints && bold == o.bold
            && italic == o.italic && underline == o.underline && strike == o.strike && vertical == o.vertical
            && foreground == o.foreground && background == o.background && fieldId == o.fieldId
            && fieldKind == o.fieldKind && hidden == o.hidden;
    }
};

// Paragraph properties of an RTF group, in twips.
struct RtfParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: >0 at least, <0 exactly, 0 single
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    bool inTable = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int nextTabLeader = 0; // Tx::TabLeader
    QList<int> tabLeaders; // one per stop of tabs
    // Lists: kind 2 bullets, 4 numbers; style a QTextListFormat::Style.
    int listKind = 0;
    int listStyle = 0;
    int listIndent = 1;
    int listId = 0;
    int wordList = 0; // \ls: a list of the word processors' list table
    int listStart = 1; // the number of the list's first item
    // Paragraph frames (own extension group), -1 = none.
    int frameStyle = -1;
    int frameLineWidth = -1;
    int frameDistance = -1;
    QMap<int, QVariant> own; // other properties of the layer's range (own extension group)
};

// A level of a list of the list table (\listlevel): its number format and first number.
struct RtfListLevel
{
    int nfc = 0; // \levelnfc: 0 1, 2, 3; 1 I; 2 i; 3 A; 4 a; 23 bullets
    int start = 1; // \levelstartat
};

// One cell of a row definition (\clbrdr..., \clcbpat, \cellx).
struct RtfCellDef
{
    int right = 0; // \cellx, twips from the row's left edge
    int background = 0; // colour index, 0 = none
    bool mergeFirst = false; // \clmgf: the first of cells merged across
    bool merged = false; // \clmrg: joins the cell before it
    bool verticalFirst = false; // \clvmgf: the top of cells merged down
    bool verticalMerged = false; // \clvmrg: joins the cell above it
    Qt::Alignment vertical = Qt::AlignTop; // \clvertalt, \clvertalc, \clvertalb
    int padding[4] = {-1, -1, -1, -1}; // \clpad: left, top, right, bottom; -1 = the row's
    int shading = 0; // \clshdng, hundredths of a percent of black, used without a colour
    struct Border
    {
        bool present = false;
        int width = 0; // twips
        int color = 0;
        QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
    } borders[4]; // left, top, right, bottom
};

struct RtfRowDef
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int gap = 0;
    int height = 0; // \trrh, twips: >0 at least, <0 exactly
    int padding[4] = {-1, -1, -1, -1}; // left, top, right, bottom; -1 = from \trgaph
    QList<RtfCellDef> cells;
    RtfCellDef pending; // properties seen since the last \cellx
    // Own extension group: the table's id, attributes and widths exactly as the editor set them
    // (RTF knows only fixed widths).
    int tableId = 0;
    QList<int> cellAttributes;
    QList<QTextLength> ownWidths;
    QTextLength ownTableWidth;
};
