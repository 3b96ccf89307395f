#pragma once

// The text control's codes by name, for the callers of the control (the editor window, the
// document sheets, the reports) and for the control itself: each value is the number the
// control's interface takes, so a caller's line reads as words. TxCodecs::Format,
// TxDocument::Part, TxDocument::Error and TxContent::Kind take their values from here.
namespace Tx {

// Load / Save / LoadFromMemory format codes.
enum Format : int {
    FormatText = 1, // plain text
    FormatTxm = 3, // the program's own format (.txm)
    FormatHtml = 4,
    FormatRtf = 5,
    FormatWord = 9, // .doc, written and read as RTF
    FormatXml = 10,
    FormatCss = 11,
    FormatPdf = 12
};

// Error numbers of the error event. 321 is the control's own; the others are this layer's.
enum Error : int {
    ErrorPdfTooLong = 321, // the document is too long to be written as PDF
    ErrorLoad = 1001, // a file or memory block could not be read
    ErrorSave = 1002, // a file could not be written
    ErrorFormat = 1003, // a format code the call does not handle
    ErrorAside = 1004 // work on another thread failed; the message says what could not be done
};

// Alignment
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };

// ClipboardAction
enum ClipboardAction : int { ClipCut = 1, ClipCopy = 2, ClipPaste = 3, ClipDelete = 4 };

// ShowFindReplace
enum FindReplace : int { FindDialog = 1, ReplaceDialog = 2 };

// FieldKind: an ordinary field, the page number and the page count.
enum FieldKind : int { FieldPlain = 0, FieldPageNumber = 3, FieldPageCount = 4 };

// TableCellAttribute: the column width in twips, the cell's lines and padding (twips).
enum CellAttribute : int {
    CellWidth = 1,
    CellBorderWidth = 8,
    CellLeftPadding = 9,
    CellTopPadding = 10,
    CellRightPadding = 11,
    CellBottomPadding = 12
};

// TableInsertColumn / TableInsertLines: on which side of the caret cell.
enum TableInsertWhere : int { InsertBefore = 1, InsertAfter = 2 };

// HeaderFooterKinds bits and ActivateHeaderFooter / SelectHeaderFooter arguments.
enum HeaderFooterKind : int {
    HfNone = 0,
    HfHeader = 1,
    HfFirstHeader = 2,
    HfFooter = 4,
    HfFirstFooter = 8,
    HfHeaderAndFooter = 5,
    HfAll = 15,
    HfBody = 16
};

// HeaderFooterMode, as the editor sets it before it activates a header or footer.
enum HeaderFooterMode : int { HfModeNone = 0, HfModeEdit = 1 };

// ListType
enum ListType : int { ListNone = 0, ListBullets = 2, ListNumbers = 4 };

// NumberingSetting(NumberingFormatIndex): the numbering format.
enum NumberingFormat : int {
    NumberDecimal = 3, // 1, 2, 3
    NumberLowerAlpha = 4, // a, b, c
    NumberUpperAlpha = 5, // A, B, C
    NumberUpperRoman = 6, // I, II, III, IV
    NumberLowerRoman = 7 // i, ii, iii, iv
};

// Indexes of BulletSetting and NumberingSetting (indents in twips).
enum ListSettingIndex : int {
    BulletLevel = 2,
    BulletFirstIndent = 3,
    BulletSecondIndent = 5,
    NumberingFormatIndex = 1,
    NumberingLevel = 3,
    NumberingFirstIndent = 4,
    NumberingSecondIndent = 9
};

// FrameStyle bits. Written, the low byte switches on and the high byte (the same side and
// tab-line bits shifted by FrameOffShift) switches off; read, it holds the lines in force.
enum FrameBit : int {
    FrameLeft = 1,
    FrameRight = 2,
    FrameTop = 4,
    FrameBottom = 8,
    FrameTabLines = 16,
    FrameSingleLines = 32,
    FrameDoubleLines = 64,
    FrameConnected = 128,
    FrameOffShift = 8
};

// ObjectInsertAsChar / ObjectInsertFixed kinds.
enum ObjectKind : int { ObjectImage = 0, ObjectOle = 1 };

// ObjectDistance sides.
enum Side : int { SideLeft = 1, SideTop = 2, SideRight = 3, SideBottom = 4 };

// ObjectSaveMode
enum ObjectSaveMode : int { ObjectSaveToFile = 0, ObjectEmbed = 1 };

// SaveSettings indexes: the page for a Word save and the HTML style sheet.
enum SaveSettingIndex : int {
    SavePageWidth = 0,
    SavePageHeight = 1,
    SaveMarginL = 2,
    SaveMarginT = 3,
    SaveMarginR = 4,
    SaveMarginB = 5,
    SaveStylesheetFile = 8,
    SaveStylesheetOption = 9
};

// SaveSettings(SaveStylesheetOption)
enum StylesheetOption : int {
    StylesheetNone = 0,
    StylesheetInline = 1,
    StylesheetFileKeepExisting = 2,
    StylesheetFile = 3
};

// The line a tab stop draws across the gap before it.
enum TabLeader : int {
    LeaderNone = 0,
    LeaderDots = 1,
    LeaderHyphens = 2,
    LeaderUnderline = 3,
    LeaderThickLine = 4,
    LeaderEquals = 5
};

// ViewMode
enum ViewMode : int { ViewNormal = 0, ViewPageLayout = 1, ViewCenteredPage = 2 };

// MousePointer
enum MousePointer : int { PointerDefault = 0, PointerWait = 11 };

// Colours as the control passes them (0x00BBGGRR); -1 reads back for a mixed selection.
enum Colour : int {
    ColourMixed = -1,
    ColourBlack = 0x000000,
    ColourSilver = 0xC0C0C0,
    ColourWhite = 0xFFFFFF
};

// The document sizes the program uses, in twips (short side, long side).
enum PageSize : int {
    A4Short = 11906,
    A4Long = 16837,
    A5Short = 8418,
    A5Long = 11906,
    B5Short = 9978,
    B5Long = 14174,
    LetterShort = 12240,
    LetterLong = 15840,
    LegalShort = 12240,
    LegalLong = 20160
};

// What an RTF file means when it does not say: Letter paper, the header and footer half an
// inch from the edge.
enum RtfDefault : int { RtfPaperWidth = LetterShort, RtfPaperHeight = LetterLong, RtfHeaderDistance = 720 };

// Mouse buttons of the mouse-down event
enum MouseButton : int { MouseLeft = 1, MouseRight = 2, MouseMiddle = 4 };

} // namespace Tx
