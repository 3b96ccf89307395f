#pragma once

#include "RtfState.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTextCursor>
#include <QTextImageFormat>

class QTextDocument;
class QTextList;
class QTextTable;

// Builds one part of a document (body, header or footer) from what the RTF reader decodes.
// Paragraph properties apply when the paragraph ends, so a paragraph is gathered first and written
// whole; table rows are gathered cell by cell and written at \row. Everything is appended at the
// end of the part.
class RtfBuilder
{
public:
    explicit RtfBuilder(QTextDocument *doc);

    // raw: the text stood in the RTF source as it is (not escaped); blanks of raw text at the
    // edges of a table cell are the source's layout, not the cell's content.
    void addText(const QString &text, const QTextCharFormat &format, bool raw);
    void addImage(const QTextImageFormat &format);
    bool paragraphHasContent() const;
    // The formats of the paragraph a table that begins the document stands after (Qt's own
    // paragraph in front of it); nothing elsewhere.
    void keepFormatsForTable(const RtfParaState &para, const QTextCharFormat &markFormat);
    // Adds text at the end of the paragraph written last, when that is the last thing written
    // (no table or cell is being gathered); false when it is not.
    bool appendToLastParagraph(const QString &text);
    // Whether the paragraph being gathered, or when it is empty the one written last (as above),
    // ends with the character.
    bool endsWith(QChar c) const;

    void endParagraph(const RtfParaState &para, const QTextCharFormat &markFormat);
    void endCell(const RtfParaState &para, const QTextCharFormat &markFormat);
    void endRow(const RtfRowDef &row, const QList<QColor> &colors);
    // End of the part: an unfinished paragraph with content is kept, an empty one dropped.
    void finish(const RtfParaState &para, const QTextCharFormat &markFormat);

    int paragraphCount() const { return m_paragraphCount; }
    // A row wider than any word processor makes is hostile input: the rest joins the last cell.
    static constexpr int MaxColumns = 63;
    // The part's last paragraph was closed by a paragraph mark (not left open, not a table).
    bool endsWithMark() const { return m_endsWithMark; }
    void markOpenEnd() { m_endsWithMark = false; } // the last paragraph was ended by the end
    // The part's first block is a paragraph of the file (not the place Qt keeps before a table).
    bool startsWithParagraph() const { return m_first == First::Paragraph; }

private:
    struct Run
    {
        QString text;
        QTextCharFormat format;
        bool image = false;
    };
    struct Paragraph
    {
        RtfParaState para;
        QTextCharFormat markFormat;
        QList<Run> runs;
    };
    using Cell = QList<Paragraph>;

    struct VerticalMerge
    {
        int top = -1; // the row a merge down starts at, -1 none
        int bottom = -1;
        int span = 1; // columns
    };
    struct Row
    {
        RtfRowDef def;
        QList<Cell> cells;
        QList<QTextTableCellFormat> formats;
    };
    // A cell of a row placed on the table's grid: the union of all its rows' cell boundaries.
    struct Placed
    {
        int left = 0; // twips, as the row defines it
        int right = 0;
        int def = -1; // its definition in the row (-1 none)
        Cell content;
        int column = 0; // on the grid
        int span = 1;
    };
    using PlacedRow = QList<Placed>;
    // The grid's boundaries (twips); empty when the rows define none, or too many.
    static QList<int> placeCells(const QList<Row> &rows, QList<PlacedRow> &placed);

    Paragraph takeParagraph(const RtfParaState &para, const QTextCharFormat &markFormat);
    void writeParagraph(QTextCursor &cursor, const Paragraph &p, bool reuseBlock, QTextList *&lastList,
        RtfParaState &lastListPara, const QTextCharFormat *cellFormat = nullptr);
    // Qt hides an empty paragraph that stands right before a table; one the document holds keeps
    // its height (a paragraph format with a background, even an empty one, is not hidden).
    static void keepSpaceBeforeTable(QTextCursor &cursor);
    // A table is gathered whole and written at once, its cells from the last to the first, so
    // that Qt lays out its grid once and no cell position moves while cells are filled.
    void flushTable();
    QTextTableFormat tableFormat(const RtfRowDef &row, const QList<int> &grid, int columns) const;
    void mergeRow(
        QTextTable *table, const PlacedRow &cells, const RtfRowDef &row, int r, QList<VerticalMerge> &down);
    static void endVerticalMerge(QTextTable *table, VerticalMerge &down, int column);

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    bool m_fresh = true; // the cursor's block is empty and waits for the next paragraph
    QList<Run> m_runs;
    int m_rawTail = 0; // raw blanks at the end of the last run
    QList<Paragraph> m_cellParagraphs;
    QList<Cell> m_rowCells;
    QList<Row> m_rows; // of the table being gathered
    QList<QPointer<QTextTable>> m_tables; // made, their margins set once what follows them is read
    // The last paragraph format made and the state it was made of.
    QTextBlockFormat m_madeBlock;
    RtfParaState m_madeBlockState;
    bool m_madeBlockValid = false;
    // The last format of a cell's first paragraph mark, made of a mark's format and a cell's.
    struct CellMark
    {
        QTextCharFormat mark;
        QTextCharFormat cell;
        QTextCharFormat both;
        bool valid = false;
    } m_madeCellMark;
    // The last row gathered and its cells' formats, made with the colour table m_madeColors.
    RtfRowDef m_madeRow;
    QList<QTextTableCellFormat> m_madeFormats;
    QList<QColor> m_madeColors;
    QTextList *m_lastList = nullptr;
    QHash<QPair<int, int>, QTextList *> m_namedLists; // by list id and level, outside tables
    bool m_writingTable = false;
    RtfParaState m_lastListPara;
    int m_paragraphCount = 0;
    bool m_endsWithMark = false;
    enum class First { Nothing, Paragraph, Table } m_first = First::Nothing;
};
