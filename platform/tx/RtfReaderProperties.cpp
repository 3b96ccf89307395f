// The RTF reader's table, page, list, picture and own extension words.
#include "RtfReader.h"

#include "RtfBuilder.h"
#include "TxCodecs.h"
#include "TxContent.h"
#include "TxFormat.h"

#include <QHash>
#include <optional>

namespace {

// Lengths far beyond any page are hostile; keep arithmetic on them safe.
int twips(int value) { return qBound(-200000, value, 200000); }

// The line style of a border word; the many double, dotted and dashed kinds come as the nearest.
std::optional<QTextFrameFormat::BorderStyle> borderStyle(const RtfWord &word)
{
    // Built once on first use. Each border word maps to the nearest Qt line style, and any word
    // not listed gives no style at all. For example, \brdrtriple and the thin-thick words become
    // Double, and \brdrhair becomes Solid.
    static const QHash<QByteArray, QTextFrameFormat::BorderStyle> styles = {
        {"brdrs", QTextFrameFormat::BorderStyle_Solid}, {"brdrth", QTextFrameFormat::BorderStyle_Solid},
        {"brdrhair", QTextFrameFormat::BorderStyle_Solid}, {"brdrthick", QTextFrameFormat::BorderStyle_Solid},
        {"brdrdb", QTextFrameFormat::BorderStyle_Double},
        {"brdrtriple", QTextFrameFormat::BorderStyle_Double},
        {"brdrtnthsg", QTextFrameFormat::BorderStyle_Double},
        {"brdrthtnsg", QTextFrameFormat::BorderStyle_Double},
        {"brdrtnthtnsg", QTextFrameFormat::BorderStyle_Double},
        {"brdrdot", QTextFrameFormat::BorderStyle_Dotted}, {"brdrdash", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashsm", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashd", QTextFrameFormat::BorderStyle_DotDash},
        {"brdrdashdd", QTextFrameFormat::BorderStyle_DotDotDash},
        {"brdrdashdotstr", QTextFrameFormat::BorderStyle_DotDash}};
    // The lookup uses the bytes of the word without its parameter.
    const auto it = styles.constFind(word.bytes());
    if (it == styles.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

// Returns true when the word was a table word and was handled here, and false so that the caller
// can try its other word handlers. Cell properties collect in m_row.pending until \cellx.
bool RtfReader::tableWord(const RtfWord &word, bool hasParam, int param)
{
    // The cell that \cellx will close; every \cl... word before it writes here.
    RtfCellDef &cell = m_row.pending;
    if (word == "trowd") {
        placePageBreak(); // a \page before a table ends the paragraph before it
        // A new row definition starts from defaults, so nothing of the previous row carries over.
        // \brdr words then wait for a \clbrdr.
        m_row = RtfRowDef();
        m_borderSide = -1;
    } else if (word == "cell") {
        placePageBreak();
        // Marked before the cell ends, so a \cell outside any \intbl paragraph still ends a table
        // cell.
        top().para.inTable = true;
        RtfBuilder *b = builder();
        b->endCell(top().para, charFormat(top().chars));
        // Checked at each cell, so a table with endless cells fails with the too-large message
        // instead of growing without end.
        if (b->paragraphCount() > m_maxParagraphs)
            return fail(TxCodecs::errorTooLarge());
    } else if (word == "row") {
        // The builder gets the color table with the row because cells keep color indices from
        // \brdrcf and \clcbpat, not colors.
        builder()->endRow(m_row, m_colors);
    } else if (word == "nestrow") {
        // A nested row end becomes a line break inside the current cell.
        emitText(QString(QChar::LineSeparator), false);
    } else if (word == "trgaph") {
        m_row.gap = qBound(0, param, 20000);
    } else if (word == "trrh") {
        m_row.height = qBound(-31680, param, 31680); // 22 inches, Word's limit
    } else if (word == "trql") {
        m_row.alignment = Qt::AlignLeft;
    } else if (word == "trqc") {
        m_row.alignment = Qt::AlignHCenter;
    } else if (word == "trqr") {
        m_row.alignment = Qt::AlignRight;
    } else if (word == "trleft") {
        m_row.left = twips(param);
    } else if (word == "trpaddl" || word == "trpaddt" || word == "trpaddr" || word == "trpaddb") {
        // The letter after "trpadd" picks the side: "trpaddt" gives 't', which is index 1.
        const int side = QByteArrayLiteral("ltrb").indexOf(word.at(6));
        m_row.padding[side] = qBound(0, param, 20000);
    } else if (word == "clpadl" || word == "clpadt" || word == "clpadr" || word == "clpadb") {
        // Word writes a cell's top padding as \clpadl and its left one as \clpadt, and the
        // other word processors read them so: "tlrb" gives the side each letter stands for.
        cell.padding[QByteArrayLiteral("tlrb").indexOf(word.at(5))] = qBound(0, param, 20000);
    } else if (word == "clpadfl" || word == "clpadft" || word == "clpadfr" || word == "clpadfb") {
        // The "clpadf" words give the unit of a padding; unit 0 marks that padding as -1, not in
        // force. The side letter sits at index 6.
        if (param == 0) // the padding is not in force
            cell.padding[QByteArrayLiteral("tlrb").indexOf(word.at(6))] = -1;
    } else if (word == "cellx") {
        // At most 63 cells per row. A \cellx beyond that is dropped, but the pending cell is still
        // reset below.
        if (m_row.cells.size() < 63) {
            cell.right = twips(param);
            m_row.cells.append(cell);
        }
        // The next cell starts from defaults, and \brdr words wait for its own \clbrdr.
        cell = RtfCellDef();
        m_borderSide = -1;
    } else if (word == "clbrdrl" || word == "clbrdrt" || word == "clbrdrr" || word == "clbrdrb") {
        // The letter after "clbrdr" (index 6) names the side that the following \brdr words
        // describe.
        m_borderSide = QByteArrayLiteral("ltrb").indexOf(word.at(6));
        cell.borders[m_borderSide].present = true;
    } else if (word.startsWith("brdr") && m_borderSide >= 0) {
        RtfCellDef::Border &b = cell.borders[m_borderSide];
        if (word == "brdrw")
            b.width = qBound(0, param, 1000);
        else if (word == "brdrcf")
            b.color = qMax(0, param);
        else if (word == "brdrnone" || word == "brdrnil")
            b.present = false;
        else if (const auto style = borderStyle(word))
            b.style = *style; // other words (shadow, frame, spacing) leave the style as it is
    } else if (word == "clmgf") {
        cell.mergeFirst = true;
    } else if (word == "clmrg") {
        cell.merged = true;
    } else if (word == "clvmgf") {
        cell.verticalFirst = true;
    } else if (word == "clvmrg") {
        cell.verticalMerged = true;
    } else if (word == "clvertalt") {
        cell.vertical = Qt::AlignTop;
    } else if (word == "clvertalc") {
        cell.vertical = Qt::AlignVCenter;
    } else if (word == "clvertalb") {
        cell.vertical = Qt::AlignBottom;
    } else if (word == "clcbpat") {
        cell.background = qMax(0, param);
    } else if (word == "clshdng") {
        cell.shading = qBound(0, param, 10000);
    } else {
        Q_UNUSED(hasParam);
        // Not a table word; the caller tries its other handlers.
        return false;
    }
    return true;
}

// The paper size is taken as written, while margins and header and footer positions are held to
// 0..31680 twips. \landscape and \titlepg are only recorded here. A \deftab of zero or less keeps
// the 720 default.
void RtfReader::pageWord(const RtfWord &word, int param)
{
    TxPageSettings &page = m_out->page;
    if (word == "paperw")
        page.pageWidth = param;
    else if (word == "paperh")
        page.pageHeight = param;
    else if (word == "margl")
        page.marginL = qBound(0, param, 31680);
    else if (word == "margr")
        page.marginR = qBound(0, param, 31680);
    else if (word == "margt")
        page.marginT = qBound(0, param, 31680);
    else if (word == "margb")
        page.marginB = qBound(0, param, 31680);
    else if (word == "headery")
        page.headerPosition = qBound(0, param, 31680);
    else if (word == "footery")
        page.footerPosition = qBound(0, param, 31680);
    else if (word == "landscape")
        m_landscape = true;
    else if (word == "titlepg")
        m_titlePage = true;
    else if (word == "deftab" && param > 0)
        m_defaultTab = qBound(20, param, 31680);
}

// These values land in the top group's state, so they end with that group. The table words go to
// the current row definition instead.
void RtfReader::extensionWord(const RtfWord &word, int param)
{
    // The top group's character and paragraph state, which the character and paragraph words of
    // the program's own groups set.
    Group &g = top();
    if (word == "astfid")
        g.chars.fieldId = param;
    else if (word == "astfkind")
        g.chars.fieldKind = param;
    else if (word == "astframe")
        g.para.frameStyle = param;
    else if (word == "astframew")
        g.para.frameLineWidth = param;
    else if (word == "astframed")
        g.para.frameDistance = param;
    else if (word == "astlistkind")
        g.para.listKind = param;
    else if (word == "astliststyle")
        g.para.listStyle = qBound(-8, param, -1);
    else if (word == "astlistind")
        g.para.listIndent = qBound(1, param, 9);
    else if (word == "astlistid")
        g.para.listId = param;
    else if (word == "astid")
        m_row.tableId = param;
    else if (word == "astattr" && m_row.cellAttributes.size() < 32)
        m_row.cellAttributes.append(param);
    else if (word == "astcolf" && m_row.ownWidths.size() < 63)
        m_row.ownWidths.append(QTextLength(QTextLength::FixedLength, twips(param) / 15.0));
    else if (word == "astcolp" && m_row.ownWidths.size() < 63)
        m_row.ownWidths.append(QTextLength(QTextLength::PercentageLength, qBound(0, param, 10000) / 100.0));
    else if (word == "astcolv" && m_row.ownWidths.size() < 63)
        m_row.ownWidths.append(QTextLength());
    else if (word == "asttblp")
        m_row.ownTableWidth = QTextLength(QTextLength::PercentageLength, qBound(0, param, 10000) / 100.0);
    else if (word == "asttblf")
        m_row.ownTableWidth = QTextLength(QTextLength::FixedLength, twips(param) / 15.0);
    else if (word == "astkinds")
        m_ownKinds = qMax(0, param);
    else if (word == "astsame")
        m_ownSame = qMax(0, param);
}

void RtfReader::listTableWord(const RtfWord &word, int param)
{
    // Stores the levels read under their \listid and clears them for the next list. A list without
    // an id is dropped, the first list with a given id wins, and no more than 1000 lists are kept.
    const auto commit = [this] {
        if (m_readingListId && !m_wordLists.contains(m_readingListId) && m_wordLists.size() < 1000)
            m_wordLists.insert(m_readingListId, m_readingLevels);
        m_readingLevels.clear();
        m_readingListId = 0;
    };
    // Inside \listoverridetable each \ls is mapped to the \listid read before it in its override.
    // A later mapping of the same \ls replaces the earlier one, and \ls values of zero or less are
    // ignored.
    if (top().dest == Dest::ListOverrides) {
        if (word == "listid")
            m_readingOverride = param;
        else if (word == "ls" && param > 0 && m_listOverrides.size() < 1000)
            m_listOverrides.insert(param, m_readingOverride);
        return;
    }
    if (word == "list") {
        // Each \list commits the list read before it.
        commit();
    } else if (word == "listlevel") {
        // At most nine levels. A further \listlevel is not added, and its words go to the last
        // level kept.
        if (m_readingLevels.size() < 9)
            m_readingLevels.append(RtfListLevel());
    } else if (word == "levelnfc" && !m_readingLevels.isEmpty()) {
        m_readingLevels.last().nfc = param;
    } else if (word == "levelstartat" && !m_readingLevels.isEmpty()) {
        m_readingLevels.last().start = qBound(0, param, 32767);
    } else if (word == "listid") {
        m_readingListId = param;
    }
}

// A paragraph of a list of the list table takes its kind, number format and first number from
// the level it stands at.
void RtfReader::applyWordList(RtfParaState &para)
{
    // An \ls with no override, or a list without levels, leaves the paragraph as it is.
    const auto levels = m_wordLists.constFind(m_listOverrides.value(para.wordList, -1));
    if (levels == m_wordLists.constEnd() || levels->isEmpty())
        return;
    // The level at the paragraph's indent, capped at the deepest level of the list. Indent 3 in a
    // two-level list takes the second level, index 1.
    const RtfListLevel level = levels->value(qMin(para.listIndent, int(levels->size())) - 1);
    // The first number comes from the level even when the program's own group chose the list.
    para.listStart = level.start;
    if (para.listId > 0)
        return; // the program's own group said what it is
    // Paragraphs of the same \ls share this id. It is negative, so it never meets the positive ids
    // of the program's own groups.
    para.listId = -para.wordList;
    // \levelnfc 1 to 4 choose roman and alphabetic numbers, 23 and 255 choose bullets, and any
    // other value chooses decimal numbers.
    switch (level.nfc) {
    case 1:
        para.listStyle = QTextListFormat::ListUpperRoman;
        break;
    case 2:
        para.listStyle = QTextListFormat::ListLowerRoman;
        break;
    case 3:
        para.listStyle = QTextListFormat::ListUpperAlpha;
        break;
    case 4:
        para.listStyle = QTextListFormat::ListLowerAlpha;
        break;
    case 23:
    case 255:
        para.listKind = Tx::ListBullets;
        para.listStyle = QTextListFormat::ListDisc;
        return;
    default:
        para.listStyle = QTextListFormat::ListDecimal;
        break;
    }
    para.listKind = Tx::ListNumbers;
}

// The older \pn list words of the paragraph being read. The letter and roman words change only the
// style, and the kind comes from \pnlvlbody, \pndec or \pnlvlblt.
void RtfReader::pnWord(const RtfWord &word, int param)
{
    RtfParaState &p = top().para;
    if (word == "pnstart") {
        p.listStart = qBound(0, param, 32767);
        return;
    }
    if (word == "pnlvlblt") {
        p.listKind = Tx::ListBullets;
        p.listStyle = QTextListFormat::ListDisc;
    } else if (word == "pnlvlbody" || word == "pndec") {
        p.listKind = Tx::ListNumbers;
        p.listStyle = QTextListFormat::ListDecimal;
    } else if (word == "pnlcltr") {
        p.listStyle = QTextListFormat::ListLowerAlpha;
    } else if (word == "pnucltr") {
        p.listStyle = QTextListFormat::ListUpperAlpha;
    } else if (word == "pnlcrm") {
        p.listStyle = QTextListFormat::ListLowerRoman;
    } else if (word == "pnucrm") {
        p.listStyle = QTextListFormat::ListUpperRoman;
    }
}

// Every word inside a picture is taken as handled; unknown words are ignored. A format marked 0 is
// not supported. \picw and \pich are stored unbounded, goal sizes are capped at 200000 twips, and
// scales are held to 1..1000 percent.
bool RtfReader::pictWord(const RtfWord &word, bool hasParam, int param)
{
    Q_UNUSED(hasParam);
    if (word == "pngblip")
        m_pict.type = 1;
    else if (word == "jpegblip")
        m_pict.type = 2;
    else if (word == "wmetafile" || word == "emfblip" || word == "dibitmap" || word == "wbitmap"
        || word == "macpict" || word == "pmmetafile")
        m_pict.type = 0;
    else if (word == "picw")
        m_pict.width = param;
    else if (word == "pich")
        m_pict.height = param;
    else if (word == "picwgoal")
        m_pict.goalW = qBound(0, param, 200000);
    else if (word == "pichgoal")
        m_pict.goalH = qBound(0, param, 200000);
    else if (word == "picscalex")
        m_pict.scaleX = qBound(1, param, 1000);
    else if (word == "picscaley")
        m_pict.scaleY = qBound(1, param, 1000);
    return true;
}

// \astp chooses the property that the values after it are for. \asti stores an integer, and \astd
// stores thousandths, so \astd1500 becomes 1.5. A group holds at most 64 values.
void RtfReader::ownWord(const RtfWord &word, int param)
{
    // Values collect in the group's character state and go where they belong at its end.
    QMap<int, QVariant> &own = top().chars.own;
    if (word == "astp") {
        // The key is an offset from QTextFormat::UserProperty, so \astp3 selects UserProperty + 3.
        // An offset out of range sets the key to 0, and values are dropped until the next valid
        // \astp.
        m_ownKey = param >= 1 && param <= TxProp::LastTxProperty - QTextFormat::UserProperty
            ? QTextFormat::UserProperty + param
            : 0;
    } else if (m_ownKey && own.size() < 64) {
        if (word == "asti")
            own.insert(m_ownKey, param);
        else if (word == "astd")
            own.insert(m_ownKey, param / 1000.0);
    }
}
