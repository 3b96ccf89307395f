// Lists of the RTF writer: the list table that word processors number by, the paragraph's list
// words, and the number as text for readers that know no lists.
#include "RtfWriter.h"

#include "TxCodes.h"
#include "TxContent.h"
#include "TxFormat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Decimal text of a value, the form every RTF number word below is written in.
QByteArray num(qint64 value) { return QByteArray::number(value); }

// Only disc, circle and square count as bullets; every other style, decimal included, is numbered.
bool isBullets(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

// Falls back to the format's indent when the list carries no level of its own. The result is
// clamped to 1..9 because the list table defines nine levels and the paragraph's \ilvl is level -
// 1: indent 0 gives level 1 and \ilvl0, and indent 12 gives level 9.
int levelOf(const QTextListFormat &f)
{
    // Lists the control makes carry their level apart (their indents are the paragraph's).
    const int level = f.hasProperty(TxProp::ListLevel) ? f.intProperty(TxProp::ListLevel) : f.indent();
    return qBound(1, level, 9);
}

int startOf(const QTextListFormat &f)
{
    return f.hasProperty(TxProp::ListStart) ? f.intProperty(TxProp::ListStart) : 1;
}

// \levelnfc and \pn words of a style.
int nfcOf(QTextListFormat::Style style)
{
    // The value also indexes the pn array in listWords (0 dec, 1 ucrm, 2 lcrm, 3 ucltr, 4 lcltr).
    // Bullets get 23, which listWords never uses as an index because bullets take the other branch
    // there.
    switch (style) {
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return isBullets(style) ? 23 : 0;
    }
}

QByteArray roman(int n)
{
    // Greedy subtraction from the largest value down: 14 takes "x" and then "iv", giving "xiv". An
    // n of 0 or less gives an empty result, which is why numberText only calls this for n > 0.
    static const std::pair<int, const char *> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
        {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QByteArray out;
    for (const auto &d : digits) {
        for (; n >= d.first; n -= d.first)
            out += d.second;
    }
    return out;
}

QByteArray letters(int n)
{
    QByteArray out;
    // Letters without a zero digit: 1 is "a", 26 is "z" and 27 is "aa". For 28, (28-1)%26 is 1 and
    // gives 'b', n becomes 27/26 = 1 and gives 'a', so the result is "ab".
    for (; n > 0; n = (n - 1) / 26)
        out.prepend(char('a' + (n - 1) % 26));
    return out;
}

// The number of an item as the list shows it.
QByteArray numberText(QTextListFormat::Style style, int n)
{
    // Zero and negative numbers have no roman or letter form, so they fall back to decimal.
    switch (style) {
    case QTextListFormat::ListUpperRoman:
        return n > 0 ? roman(n).toUpper() : num(n);
    case QTextListFormat::ListLowerRoman:
        return n > 0 ? roman(n) : num(n);
    case QTextListFormat::ListUpperAlpha:
        return n > 0 ? letters(n).toUpper() : num(n);
    case QTextListFormat::ListLowerAlpha:
        return n > 0 ? letters(n) : num(n);
    default:
        return num(n);
    }
}

} // namespace

void RtfWriter::collectLists(const TxContent &content)
{
    // Cleared first so that a second write starts over. A list is appended once, at its first
    // item, in the order header, first header, footer, first footer, body, so its index + 1 is its
    // \ls.
    m_lists.clear();
    for (const QTextDocument *doc : {content.header.get(), content.firstHeader.get(), content.footer.get(),
             content.firstFooter.get(), content.body.get()}) {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QTextList *list = b.textList();
            if (list && list->item(0) == b)
                m_lists.append(list);
        }
    }
}

QByteArray RtfWriter::listWords(const QTextBlock &block, const QTextList *list)
{
    const QTextListFormat lf = list->format();
    const QTextListFormat::Style style = lf.style();
    // A list that was not collected gives indexOf -1, so ls becomes 0 and the \ls words are left
    // out below.
    const int ls = int(m_lists.indexOf(list)) + 1;
    const int level = levelOf(lf);
    QByteArray out;
    if (isBullets(style)) {
        out += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}";
    } else {
        static const char *pn[] = {"\\pndec", "\\pnucrm", "\\pnlcrm", "\\pnucltr", "\\pnlcltr"};
        const int start = startOf(lf);
        // itemNumber is zero-based, so it is added to the start. With start 3 and the third item
        // (number 2), an upper-roman list shows "V." followed by a tab.
        out += "{\\pntext " + numberText(style, start + list->itemNumber(block))
            + ".\\tab}{\\*\\pn\\pnlvlbody" + pn[nfcOf(style)] + "\\pnstart" + num(start)
            + "\\pnindent360{\\pntxta .}}";
    }
    if (ls > 0)
        out += "\\ls" + num(ls) + "\\ilvl" + num(level - 1);
    return out;
}

QByteArray RtfWriter::listTables() const
{
    // A document without lists writes neither table.
    if (m_lists.isEmpty())
        return QByteArray();
    // One list per QTextList, the same format at every level: the paragraph's \ilvl says which
    // level it stands at, and each level counts on its own, as Qt numbers a list.
    QByteArray table = "{\\*\\listtable";
    QByteArray overrides = "{\\*\\listoverridetable";
    for (int i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat lf = m_lists[i]->format();
        const int nfc = nfcOf(lf.style());
        const int id = i + 1;
        // The template id, the list id and the override's \ls are all i + 1, so a paragraph's \lsN
        // finds list N.
        table += "\r\n{\\list\\listtemplateid" + num(id) + "\\listsimple0";
        for (int level = 0; level < 9; ++level) {
            table += "{\\listlevel\\levelnfc" + num(nfc) + "\\levelnfcn" + num(nfc)
                + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" + num(startOf(lf));
            if (nfc == 23)
                table += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
            else
                table += "{\\leveltext\\'02\\'0" + num(level) + ".;}{\\levelnumbers\\'01;}";
            // Each level hangs its number 360 twips to the left of a text indent of 360*(level+2):
            // 720 at level 0 and 1080 at level 1.
            table += "\\fi-360\\li" + num(360 * (level + 2)) + "\\lin" + num(360 * (level + 2)) + "}";
        }
        table += "{\\listname ;}\\listid" + num(id) + "}";
        // An override count of 0 means the override changes no level of its list.
        overrides += "\r\n{\\listoverride\\listid" + num(id) + "\\listoverridecount0\\ls" + num(id) + "}";
    }
    return table + "}\r\n" + overrides + "}\r\n";
}
