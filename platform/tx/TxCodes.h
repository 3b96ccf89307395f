#pragma once

// The text control's codes by name, for the callers of the control (the editor window, the
// document sheets, the reports): each value is the number the control's interface takes, so a
// caller's line reads as words. Formats, parts and errors are TxCodecs::Format, TxDocument::Part
// and TxDocument::Error.
namespace Tx {

// Alignment
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };

// ClipboardAction
enum ClipboardAction : int { ClipCut = 1, ClipCopy = 2, ClipPaste = 3, ClipDelete = 4 };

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

// HeaderFooterKinds bits and ActivateHeaderFooter / SelectHeaderFooter arguments.
enum HeaderFooterKind : int {
    HfNone = 0,
    HfHeader = 1,
    HfFirstHeader = 2,
    HfFooter = 4,
    HfFirstFooter = 8,
    HfAll = 15,
    HfBody = 16
};

// ListType
enum ListType : int { ListNone = 0, ListBullets = 2, ListNumbers = 4 };

// ViewMode
enum ViewMode : int { ViewNormal = 0, ViewPageLayout = 1, ViewCenteredPage = 2 };

// MousePointer
enum MousePointer : int { PointerDefault = 0, PointerWait = 11 };

// Colours as the control passes them (0x00BBGGRR); -1 reads back for a mixed selection.
enum Colour : int { ColourMixed = -1, ColourBlack = 0x000000, ColourWhite = 0xFFFFFF };

// ShowFindReplace
enum FindKind : int { FindText = 1, ReplaceText = 2 };

// TableInsertColumn (left, right of the caret column) and TableInsertLines (above, below)
enum TableSide : int { TableBefore = 1, TableAfter = 2 };

// ObjectInsertAsChar / ObjectInsertFixed kinds
enum ObjectKind : int { ObjectImage = 0, ObjectOle = 1 };

// Mouse buttons of the mouse-down event
enum MouseButton : int { MouseLeft = 1, MouseRight = 2, MouseMiddle = 4 };

// HeaderFooterMode: headers and footers edited in place
enum HeaderFooterMode : int { HeaderFooterInPlace = 1 };

// The document sizes the program uses, in twips.
enum PageSize : int { A4Short = 11906, A4Long = 16837 };

} // namespace Tx
