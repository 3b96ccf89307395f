#pragma once

#include <QTextFormat>

// Properties the text-control layer keeps in Qt's text formats, so that they travel with the
// content through cloning, copy and paste and our own file format.
namespace TxProp {
enum : int {
    TableId = QTextFormat::UserProperty + 1, // QTextTableFormat: the table's id
    FieldId = QTextFormat::UserProperty + 2, // QTextCharFormat: a field's id (0 = none)
    FieldKind = QTextFormat::UserProperty + 3, // QTextCharFormat: the field's kind
    FrameStyle = QTextFormat::UserProperty + 4, // QTextBlockFormat: paragraph frame lines
    FrameLineWidth = QTextFormat::UserProperty + 5, // QTextBlockFormat: twips
    FrameDistance = QTextFormat::UserProperty + 6, // QTextBlockFormat: twips
    CellAttributes = QTextFormat::UserProperty + 7, // QTextTableFormat: attributes 8-12 as a list
    ListKind = QTextFormat::UserProperty + 8, // QTextListFormat: 2 bullets, 4 numbers
    ImageFile = QTextFormat::UserProperty + 9, // QTextImageFormat: file the image came from
    RowHeight = QTextFormat::UserProperty + 10, // QTextTableCellFormat: the row's height in
                                                // twips, >0 at least, <0 exactly (as \trrh)
    RowHeightLine = QTextFormat::UserProperty + 11, // QTextBlockFormat: a cell's first paragraph
                                                    // stretched to its row's height; the value is
                                                    // the paragraph's own minimum line height in
                                                    // twips (0 = none)
    ListStart = QTextFormat::UserProperty + 12, // QTextListFormat: the first item's number
    TabLeaders = QTextFormat::UserProperty + 13, // QTextBlockFormat: every tab stop of the
                                                 // paragraph as position (twips from where
                                                 // RTF measures) and leader (Tx::TabLeader)
                                                 // pairs, kept when any stop has a leader
    PageBreakFeed = QTextFormat::UserProperty + 14, // QTextBlockFormat: the paragraph starts a
                                                    // page after a form feed (see TxPageBreaks)
    ListFirstIndent = QTextFormat::UserProperty + 61, // QTextListFormat: the control's first indent
    ListLevel = QTextFormat::UserProperty + 62, // QTextListFormat: the control's list level
    LastTxProperty = QTextFormat::UserProperty + 63 // the layer's own range ends here
};
}
