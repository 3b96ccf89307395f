#pragma once

// More of the text control's codes by name, for the editor's commands: the ones TxCodes.h does
// not name yet. Each value is the number the control's interface takes.
namespace EditorTx {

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

} // namespace EditorTx
