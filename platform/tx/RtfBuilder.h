#pragma once

#include "RtfState.h"

#include <QColor>
#include <QHash>
#include <QList>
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

    void endParagraph(const RtfParaState &para, const QTextCharFormat &markFormat);
    void endCell(const RtfParaState &para, const QTextCharFormat &markFormat);
    void endRow(const RtfRowDef &row, const QList<QColor> &colors);
    // End of the part: an unfinished paragraph with content is kept, an empty one dropped.
    void finish(const RtfParaState &para, const QTextCharFormat &markFormat);

    int paragraphCount() const { return m_paragraphCount; }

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

    Paragraph takeParagraph(const RtfParaState &para, const QTextCharFormat &markFormat);
    void writeParagraph(QTextCursor &cursor, const Paragraph &p, bool reuseBlock, QTextList *&lastList,
        RtfParaState &lastListPara);
    QTextTable *startTable(const RtfRowDef &row, int columns);
    void mergeRow(const RtfRowDef &row, int r);
    void endVerticalMerge(int column);
    void endTable();

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    bool m_fresh = true; // the cursor's block is empty and waits for the next paragraph
    QList<Run> m_runs;
    int m_rawTail = 0; // raw blanks at the end of the last run
    QList<Paragraph> m_cellParagraphs;
    QList<Cell> m_rowCells;
    QTextTable *m_table = nullptr;
    int m_tableId = 0;
    struct VerticalMerge
    {
        int top = -1; // the row the merge down starts at, -1 none
        int bottom = -1;
        int span = 1; // columns
    };
    QList<VerticalMerge> m_mergeTop; // by column
    QTextList *m_lastList = nullptr;
    RtfParaState m_lastListPara;
    int m_paragraphCount = 0;
};
