// The control words of the RTF reader, by the kind of property they set.
#include "RtfReader.h"

#include "RtfBuilder.h"
#include "TxCodecs.h"
#include "TxContent.h"

#include <QSet>

namespace {

// Lengths far beyond any page are hostile; keep arithmetic on them safe.
int twips(int value) { return qBound(-200000, value, 200000); }

// Maps a font's \fcharset to the code page its bytes decode with. Any charset not listed, 0 among
// them, uses the document's ANSI code page as it stands when the font table is read.
int codePageForCharset(int charset, int ansi)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return ansi;
    }
}

} // namespace

// Dispatches one control word, and returns false only when reading must stop. \bin comes first,
// because its bytes must be consumed even in skipped groups. A skipped group then ignores every
// word except the two that reopen an own group inside a picture. Destination words are tried
// before the per-destination switch, so they take effect from any state. Everything after the
// switch applies to Normal text only.
bool RtfReader::controlWord(const RtfWord &word, bool hasParam, int param)
{
    Group &g = top();
    if (word == "bin")
        return readBinary(hasParam ? param : 0);
    if (g.dest == Dest::Skip) {
        // Only a skipped group directly inside a \pict group is reopened: \astreviaimg makes it
        // the picture's file name, \astreviaip its own properties.
        if ((word == "astreviaimg" || word == "astreviaip") && m_groups.size() > 2
            && m_groups[m_groups.size() - 2].dest == Dest::Pict) {
            g.dest = word == "astreviaimg" ? Dest::PictFile : Dest::ImageOwn;
            g.startsDestination = true;
            // The own properties to be gathered in this group start empty.
            g.chars.own.clear();
        }
        return true;
    }
    if (destinationWord(word))
        return m_error.isEmpty();
    switch (g.dest) {
    case Dest::FontTable:
    case Dest::FontEntry:
        // Inside the font table, \f selects the entry that the following \fcharset, \cpg and name
        // text belong to. Whichever of \fcharset and \cpg comes last sets the entry's code page.
        if (word == "f") {
            m_fontEntry = param;
            m_fontName.clear();
        } else if (word == "fcharset") {
            m_fontCodePages.insert(m_fontEntry, codePageForCharset(param, m_ansiCodePage));
        } else if (word == "cpg") {
            m_fontCodePages.insert(m_fontEntry, param);
        }
        return true;
    case Dest::ColorTable:
        if (word == "red")
            m_red = qBound(0, param, 255), m_colorSet = true;
        else if (word == "green")
            m_green = qBound(0, param, 255), m_colorSet = true;
        else if (word == "blue")
            m_blue = qBound(0, param, 255), m_colorSet = true;
        return true;
    case Dest::Pict:
        return pictWord(word, hasParam, param);
    case Dest::ListProps:
        pnWord(word, param);
        return true;
    case Dest::ListTable:
    case Dest::ListOverrides:
        listTableWord(word, param);
        return true;
    case Dest::Field:
    case Dest::Paragraph:
    case Dest::TableProps:
    case Dest::DocProps:
        extensionWord(word, param);
        return true;
    case Dest::CharOwn:
    case Dest::ParaOwn:
    case Dest::ImageOwn:
        ownWord(word, param);
        return true;
    case Dest::Normal:
        break;
    // Any other destination ignores control words.
    default:
        return true;
    }

    // \sect ends the paragraph just as \par does.
    if (word == "par" || word == "sect")
        return endParagraph();
    if (word == "page") {
        placePageBreak(); // a break read before, with nothing since
        // \page only marks a break as pending for this part. Its form feed goes in with the next
        // text, image or paragraph boundary through placePageBreak; a break still pending from
        // before is placed first.
        m_pageInText = true;
        m_pagePart = g.part;
        return true;
    }
    if (word == "pard" && m_pageInText && m_pagePart == g.part) {
        // A break followed by new paragraph properties falls between two paragraphs: the text
        // before it ends its paragraph and the next paragraph starts the new page. Right after
        // another break (the feed the text before ends with) it is an empty page of its own: its
        // feed goes after that one, as a break inside the text does.
        RtfBuilder *b = builder();
        // If the text already ends with a feed, this break is placed at once, as an empty page of
        // its own.
        if (b->endsWith(QChar(12)))
            placePageBreak();
        const bool pending = m_pageInText;
        m_pageInText = false;
        if (b->paragraphHasContent() && !endParagraph())
            return false;
        // The break carries over in m_pageBreakPending so the next paragraph begins the new page.
        // The paragraph is ended only when it has content, so an empty one is not doubled. There
        // is no return here: \pard still reaches paraWord below and resets the paragraph state.
        m_pageBreakPending = m_pageBreakPending || pending;
    }
    if (word == "line") {
        emitText(QString(QChar::LineSeparator), false);
        return true;
    }
    if (word == "tab" || word == "nestcell") {
        emitText(QStringLiteral("\t"), false);
        return true;
    }
    if (word == "u") {
        const int code = param < 0 ? param + 65536 : param;
        const bool valid = code >= 0 && code < 0xFFFE;
        emitText(QString(valid ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter)), false);
        // The next g.uc characters are the fallback for readers without Unicode and are skipped.
        m_skip = g.uc;
        return true;
    }
    if (word == "uc") {
        // Clamped to 0..10, so the skip count stays small.
        g.uc = qBound(0, param, 10);
        return true;
    }
    static const QHash<QByteArray, char16_t> symbols = {{"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    const auto symbol = symbols.constFind(word.bytes());
    if (symbol != symbols.constEnd()) {
        emitText(QString(QChar(*symbol)), false);
        return true;
    }
    // \mac, \pc and \pca fix the ANSI code page; \ansicpg replaces it only with a positive value.
    if (word == "mac" || word == "pc" || word == "pca") {
        m_ansiCodePage = word == "mac" ? 10000 : (word == "pc" ? 437 : 850);
        return true;
    }
    if (word == "ansicpg") {
        if (param > 0)
            m_ansiCodePage = param;
        return true;
    }
    if (word == "deff") {
        m_defaultFont = param;
        return true;
    }
    // tableWord may fail; otherwise words are tried as paragraph words, then both page and
    // character words, since neither of those reports a match.
    if (tableWord(word, hasParam, param))
        return m_error.isEmpty();
    if (paraWord(word, hasParam, param))
        return true;
    pageWord(word, param);
    charWord(word, hasParam, param);
    return true;
}

// Returns true when the word opens a destination. It marks the top group with that destination and
// sets startsDestination. Returning false lets controlWord treat the word as a formatting word.
bool RtfReader::destinationWord(const RtfWord &word)
{
    static const QSet<QByteArray> skipped
        = {"stylesheet", "info", "rsidtbl", "revtbl", "filetbl", "xmlnstbl", "themedata",
            "colorschememapping", "latentstyles", "datastore", "footnote", "annotation", "nonshppict",
            "template", "docvar", "userprops", "pgdsctbl", "generator", "headerl", "footerl", "objdata",
            "objclass", "shp", "atnid", "atnauthor", "bkmkstart", "bkmkend", "pntxta", "pntxtb", "fonttbl_"};
    Group &g = top();
    auto start = [&g](Dest dest) {
        g.dest = dest;
        g.startsDestination = true;
        return true;
    };
    if (word == "fonttbl")
        return start(Dest::FontTable);
    if (word == "colortbl") {
        // A new colour table replaces the previous one; later \cf and \cb indexes refer to it.
        m_colors.clear();
        return start(Dest::ColorTable);
    }
    if (word == "pict") {
        m_pict = Pict();
        return start(Dest::Pict);
    }
    if (word == "field") {
        // \field stays in Normal text; the group is marked as a field and remembers how much text
        // came before it.
        g.field = true;
        g.textBefore = m_textRead;
        return start(Dest::Normal);
    }
    if (word == "fldinst") {
        m_fieldInst.clear();
        return start(Dest::FieldInst);
    }
    if (word == "fldrslt" && g.macroButton)
        return start(Dest::Skip); // its display text stands for the field, whatever was written here
    // The text of these groups is read as ordinary document text.
    if (word == "shppict" || word == "fldrslt" || word == "result")
        return start(Dest::Normal);
    if (skipped.contains(word.bytes()))
        return start(Dest::Skip);
    if (word == "listtable") {
        m_readingLevels.clear();
        m_readingListId = 0;
        return start(Dest::ListTable);
    }
    if (word == "listoverridetable")
        return start(Dest::ListOverrides);
    if (word == "listtext" || word == "pntext")
        return start(Dest::ListText);
    if (word == "pn") {
        g.para.listKind = Tx::ListNumbers;
        g.para.listStyle = QTextListFormat::ListDecimal;
        return start(Dest::ListProps);
    }
    if (word == "astreviafld") {
        g.chars.fieldId = 0;
        g.chars.fieldKind = 0;
        return start(Dest::Field);
    }
    if (word == "astreviacp" || word == "astreviapp") {
        g.chars.own.clear();
        return start(word == "astreviacp" ? Dest::CharOwn : Dest::ParaOwn);
    }
    if (word == "astreviapara")
        return start(Dest::Paragraph);
    if (word == "astreviatable")
        return start(Dest::TableProps);
    if (word == "astreviadoc")
        return start(Dest::DocProps);
    // Headers and footers are read once per kind; m_kinds holds the kinds seen as bit flags, so a
    // second one of the same kind is skipped.
    int part = 0;
    if (word == "header" || word == "headerr")
        part = TxContent::Header;
    else if (word == "headerf")
        part = TxContent::FirstHeader;
    else if (word == "footer" || word == "footerr")
        part = TxContent::Footer;
    else if (word == "footerf")
        part = TxContent::FirstFooter;
    if (!part)
        return false;
    if (m_kinds & part)
        return start(Dest::Skip); // a second header of the same kind
    m_kinds |= part;
    g.part = part;
    // The part starts from default paragraph and character state, so the body's formatting does
    // not carry into it.
    g.para = RtfParaState();
    g.chars = RtfCharState();
    return start(Dest::Normal);
}

void RtfReader::charWord(const RtfWord &word, bool hasParam, int param)
{
    RtfCharState &c = top().chars;
    // A word without a parameter, or with a nonzero one, turns the property on; \b0, for example,
    // turns it off.
    const bool on = !hasParam || param != 0;
    if (word == "plain") {
        // \plain resets character formatting, but keeps the field identity and own properties,
        // which come from own groups rather than formatting words.
        const int fieldId = c.fieldId, fieldKind = c.fieldKind;
        const QMap<int, QVariant> own = c.own;
        c = RtfCharState();
        c.fieldId = fieldId;
        c.fieldKind = fieldKind;
        c.own = own;
    } else if (word == "b") {
        c.bold = on;
    } else if (word == "v") {
        c.hidden = on;
    } else if (word == "i") {
        c.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth"
        || word == "uldash" || word == "ulwave") {
        c.underline = on;
    } else if (word == "ulnone") {
        c.underline = false;
    } else if (word == "strike" || word == "striked") {
        c.strike = on;
    } else if (word == "fs") {
        // \fs0 and negative sizes are ignored; others are clamped to 2..3276 half-points, i.e.
        // 1..1638 pt.
        if (param > 0)
            c.halfPoints = qBound(2, param, 3276);
    } else if (word == "f") {
        c.font = param;
    } else if (word == "cf") {
        // Negative indexes become 0, automatic colour.
        c.foreground = qMax(0, param);
    } else if (word == "cb" || word == "chcbpat" || word == "highlight") {
        c.background = qMax(0, param);
    } else if (word == "super") {
        c.vertical = 1;
    } else if (word == "sub") {
        c.vertical = -1;
    } else if (word == "nosupersub") {
        c.vertical = 0;
    }
}

// Returns false for words that are not paragraph words, so controlWord goes on to page and
// character words.
bool RtfReader::paraWord(const RtfWord &word, bool hasParam, int param)
{
    RtfParaState &p = top().para;
    if (word == "pard") {
        p = RtfParaState();
        // Cell border words read after \pard no longer apply to a cell.
        m_borderSide = -1;
    } else if (word == "ql") {
        p.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        p.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        p.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
        p.alignment = Qt::AlignJustify;
    } else if (word == "li") {
        p.leftIndent = twips(param);
    } else if (word == "ri") {
        p.rightIndent = twips(param);
    } else if (word == "fi") {
        p.firstIndent = twips(param);
    } else if (word == "sb") {
        p.spaceBefore = qMax(0, twips(param));
    } else if (word == "sa") {
        p.spaceAfter = qMax(0, twips(param));
    } else if (word == "sl") {
        // \sl without a parameter means single spacing.
        p.lineSpacing = hasParam ? twips(param) : 0;
    } else if (word == "slmult") {
        p.lineMultiple = param != 0;
    } else if (word == "tqr") {
        p.nextTabType = QTextOption::RightTab;
    } else if (word == "tqc") {
        p.nextTabType = QTextOption::CenterTab;
    } else if (word == "tqdec") {
        p.nextTabType = QTextOption::DelimiterTab;
    } else if (word == "tx" || word == "tb") {
        if (p.tabs.size() < 64) {
            QTextOption::Tab tab(qBound(0, param, 200000), p.nextTabType);
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char(',');
            p.tabs.append(tab);
            p.tabLeaders.append(p.nextTabLeader);
        }
        p.nextTabType = QTextOption::LeftTab;
        p.nextTabLeader = Tx::LeaderNone;
    } else if (word == "tldot" || word == "tlmdot") {
        p.nextTabLeader = Tx::LeaderDots;
    } else if (word == "tlhyph") {
        p.nextTabLeader = Tx::LeaderHyphens;
    } else if (word == "tlul") {
        p.nextTabLeader = Tx::LeaderUnderline;
    } else if (word == "tlth") {
        p.nextTabLeader = Tx::LeaderThickLine;
    } else if (word == "tleq") {
        p.nextTabLeader = Tx::LeaderEquals;
    } else if (word == "pagebb") {
        p.pageBreakBefore = !hasParam || param != 0;
    } else if (word == "ls") {
        p.wordList = qMax(0, param);
    } else if (word == "ilvl") {
        // \ilvl counts from 0 and is stored as 1..9, e.g. \ilvl0 gives 1.
        p.listIndent = qBound(1, param + 1, 9);
    } else if (word == "intbl") {
        p.inTable = true;
    } else if (word == "brdrt" || word == "brdrb" || word == "brdrl" || word == "brdrr" || word == "box") {
        m_borderSide = -1; // paragraph borders are not cell borders
    } else {
        return false;
    }
    return true;
}

void RtfReader::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // Escaped \, { and } become literal bytes, but only in destinations that keep text. A
        // batch is decoded either entirely as hex or entirely as raw bytes, so escaped bytes
        // already pending are flushed first.
        if (top().dest == Dest::Normal || top().dest == Dest::FontEntry || top().dest == Dest::FontTable
            || top().dest == Dest::PictFile) {
            if (m_pendingHex)
                flushText();
            m_pending.append(c);
        }
        break;
    case '~':
        emitText(QString(QChar::Nbsp), false);
        break;
    case '_':
        emitText(QString(QChar(0x2011)), false);
        break;
    case '-':
        emitText(QString(QChar::SoftHyphen), false);
        break;
    case '*':
        // The following destination word is marked as one that may be ignored when unknown.
        m_star = true;
        break;
    // A backslash before a line break ends the paragraph, just as \par does.
    case '\r':
    case '\n':
        endParagraph();
        break;
    default:
        break; // unknown symbols, "\ " among them, carry nothing
    }
}
