#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

#include <initializer_list>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFormat;
class QTextFragment;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;
class QSize;
struct TxContent;

// Writes a document as RTF that our reader and the usual word processors read: everything the
// reader reads comes back (text, character and paragraph formats, tables with widths, borders
// and shading, images as PNG/JPEG pictures, header/footer parts, page). With ownExtensions the
// program's own groups are added (see TxmCodec).
class RtfWriter
{
public:
    explicit RtfWriter(bool ownExtensions);
    // A fragment (a selection, the clipboard): the body's last paragraph is left open, as the
    // selection left it, so that inserting it adds no paragraph the selection did not hold.
    void setFragment(bool on) { m_fragment = on; }
    QByteArray write(const TxContent &content);

    // The bytes of an image the document shows, PNG or (jpeg set) JPEG; empty when it has none.
    static QByteArray encodedImage(
        const QTextDocument *doc, const QTextImageFormat &format, bool *jpeg, QSize *pixels);

private:
    // Page 1 set apart (\titlepg) only when the pager draws a first-page part there.
    void writeHeadersAndFooters(const TxContent &content);
    void writePart(const QTextDocument *doc);
    void writeFrame(const QTextFrame *frame, bool inTable, bool lastEndsCell);
    void writeTable(const QTextTable *table);
    void writeBlock(const QTextBlock &block, bool inTable, bool endsCell);
    // Where the pager breaks the page in a paragraph (offsets in it): after the last form feed of
    // each run of them in the body outside tables, unless the run ends the body. Those feeds are
    // written as page breaks; the others stay characters, which other word processors ignore.
    QList<int> pageBreaks(const QTextBlock &block, bool inTable) const;
    // A run's text with the page breaks among its form feeds (offsets in the paragraph).
    void writeRunText(const QTextFragment &fragment, const QTextBlock &block, const QList<int> &breaks);
    // How the page break before a paragraph goes out (see breakBefore()).
    enum class BreakBefore {
        None,
        Property, // \pagebb
        FeedProperty, // \pagebb for the form feed the paragraph starts with
        Word, // \page at the paragraph's start
        BeforeTable // \page before the next table's first row, the paragraph left out
    };
    BreakBefore breakBefore(const QTextBlock &block, bool inTable) const;
    bool followsTable(const QTextBlock &block) const; // right after a table's last row
    bool precedesTable(const QTextBlock &block) const; // right before a table's first row
    // The empty paragraph Qt keeps, and hides, in front of a table that begins a part: written
    // with a hidden mark, which other word processors lay out as nothing, as we do.
    bool hiddenBeforeTable(const QTextBlock &block) const;
    void writeParagraphProperties(const QTextBlock &block, bool inTable, bool pageBreakBefore);
    void writeCharProperties(const QTextCharFormat &format);
    void writeText(const QString &text);
    void writeImage(const QTextImageFormat &format);
    // Lists as the word processors' list table: one list per QTextList of any part, numbered
    // from 1 (\ls), with the old \pn words and the number as text for older readers.
    void collectLists(const TxContent &content);
    QByteArray listWords(const QTextBlock &block, const QTextList *list);
    QByteArray listTables() const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    QByteArray encodeText(const QString &text) const;
    // The layer's other properties of a format as own words, those in except left out.
    static QByteArray ownWords(const QTextFormat &format, std::initializer_list<int> except);

    bool m_ext;
    bool m_fragment = false;
    int m_openBlock = -1; // position of the paragraph written without its mark
    bool m_breakFirst = false; // the next paragraph starts with the break that ended the one before
    bool m_feedInProperties = false; // the paragraph's leading form feed went out as \pagebb
    QByteArray m_out;
    const QTextDocument *m_doc = nullptr;
    const TxContent *m_content = nullptr;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QHash<const QTextList *, int> m_listIds;
    QList<const QTextList *> m_lists; // of the whole document, in the order of \ls
};
