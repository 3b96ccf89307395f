#pragma once

#include "RtfState.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QTextCharFormat>

#include <map>
#include <memory>

class RtfBuilder;
struct TxContent;

// Our RTF reader: the common RTF that word processors write, the report fragments, and the
// program's own extension groups ({\*\astrevia...}) of .txm files. Input is hostile: nesting,
// sizes and counts are capped, and anything that is not RTF is refused with a message.
class RtfReader
{
public:
    // fragment: the text is being inserted into another document; raw line ends written between
    // the characters of a table cell are then line breaks of that cell (the reports build their
    // fragments that way).
    explicit RtfReader(bool fragment = false);
    ~RtfReader();

    // Fills out (body, header and footer parts, page, kinds). On false, out is half-built and
    // must be thrown away.
    bool read(const QByteArray &data, TxContent &out);
    QString errorString() const { return m_error; }
    // After a read: the body's last paragraph ended with a paragraph mark, so text that follows
    // where the body is inserted starts a paragraph of its own.
    bool bodyEndsWithMark() const;
    bool bodyStartsWithParagraph() const;

    // At most this many paragraphs, and no more than the free memory holds at
    // TxCodecs::MemoryPerParagraph each.
    static constexpr int MaxParagraphs = 20000000;
    // Page fields of other word processors get ids of their own range, away from the ids that
    // the program's own groups carry.
    static constexpr int ReadFieldIds = 1000000;

private:
    enum class Dest {
        Normal,
        Skip,
        FontTable,
        FontEntry,
        ColorTable,
        Pict,
        PictFile, // own extension: the file an image came from
        ListProps, // \pn
        ListText, // \listtext, \pntext: the number or bullet as plain text
        ListTable, // \listtable: the word processors' lists and their levels
        ListOverrides, // \listoverridetable: which list each \ls stands for
        Field, // own extension: field id and kind of the enclosing group
        FieldInst, // \fldinst: the instruction of a word processor's field
        Paragraph, // own extension: frames and lists of the paragraph
        TableProps, // own extension: table id and cell attributes
        DocProps, // own extension: header/footer kinds
        CharOwn, // own extension: other properties of a run
        ParaOwn, // own extension: other properties of a paragraph
        ImageOwn // own extension: other properties of an image
    };
    struct Group
    {
        RtfCharState chars;
        RtfParaState para;
        Dest dest = Dest::Normal;
        int uc = 1;
        int part = 0; // 0 body, else a TxContent::Kind
        bool startsDestination = false;
        bool field = false; // the group of a \field
        qint64 textBefore = 0; // of a field group: the characters read before it began
        bool macroButton = false; // of a field group and what it holds: a MACROBUTTON field
        QString prompt; // the display text of that field
    };
    struct Pict
    {
        int type = 0; // 1 png, 2 jpeg, 0 unsupported
        int width = 0, height = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
        QByteArray data;
        int nibble = -1; // the first half of a byte of hex data
        QString file;
        QMap<int, QVariant> own;
    };

    bool fail(const QString &message);
    bool parse();
    bool controlWord(const RtfWord &word, bool hasParam, int param);
    bool destinationWord(const RtfWord &word);
    void charWord(const RtfWord &word, bool hasParam, int param);
    bool paraWord(const RtfWord &word, bool hasParam, int param);
    bool tableWord(const RtfWord &word, bool hasParam, int param);
    void pageWord(const RtfWord &word, int param);
    void extensionWord(const RtfWord &word, int param);
    void pnWord(const RtfWord &word, int param);
    void listTableWord(const RtfWord &word, int param);
    void applyWordList(RtfParaState &para);
    void ownWord(const RtfWord &word, int param);
    void controlSymbol(char c);
    bool pictWord(const RtfWord &word, bool hasParam, int param);
    bool readBinary(int length);
    void openGroup();
    bool closeGroup();
    void endDestination(const Group &closed);
    void endField(const Group &closed);
    // Text a field shows that the file does not hold as text.
    void addFieldText(const QString &text, const RtfCharState &chars);
    // A \page read in the text becomes a form feed where its part's text goes on (text, a
    // picture, a paragraph or cell mark), the editor's own page break.
    void placePageBreak();

    void flushText();
    void emitText(const QString &text, bool raw);
    bool endParagraph();
    bool pictHex(const QByteArray &bytes);
    void finishPict();

    QStringDecoder &decoderFor(int codePage);
    int currentCodePage() const;
    QTextCharFormat charFormat(const RtfCharState &state);
    RtfBuilder *builder();
    Group &top() { return m_groups.back(); }

    bool m_fragment;
    QByteArray m_data;
    qsizetype m_pos = 0;
    QString m_error;
    int m_maxParagraphs = MaxParagraphs;
    TxContent *m_out = nullptr;
    std::vector<Group> m_groups;
    std::map<int, std::unique_ptr<RtfBuilder>> m_builders; // by part
    std::map<int, QStringDecoder> m_decoders;

    QHash<int, QString> m_fontNames;
    QHash<int, int> m_fontCodePages;
    int m_fontEntry = 0;
    QString m_fontName;
    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    QString m_listText; // of the paragraph being read
    QHash<int, QList<RtfListLevel>> m_wordLists; // by \listid
    QHash<int, int> m_listOverrides; // \ls -> \listid
    QList<RtfListLevel> m_readingLevels; // of the \list being read
    int m_readingListId = 0;
    int m_readingOverride = 0; // \listid of the \listoverride being read
    QByteArray m_pending; // text bytes not yet decoded
    bool m_pendingHex = false;
    int m_skip = 0; // characters still to skip after \u
    bool m_lastWasText = false; // the last thing read was a character of text

    QString m_fieldInst; // of the field being read
    int m_readFields = 0; // page fields read from \fldinst so far
    qint64 m_textRead = 0; // characters of text read into the parts

    RtfRowDef m_row;
    int m_borderSide = -1; // the \clbrdr side that \brdr... words describe
    Pict m_pict;
    bool m_landscape = false;
    int m_defaultTab = 720; // \deftab, twips: RTF's own default when the file says nothing
    int m_kinds = 0;
    int m_ownKinds = -1;
    int m_ownKey = 0; // the property the next own value is for

    bool m_star = false; // \* seen: an unknown destination that follows is skipped
    bool m_pageBreakPending = false; // the next paragraph starts a page (\page before \pard)
    bool m_pageInText = false; // \page read, its form feed not yet placed
    int m_pagePart = 0; // the part that \page was read in
    bool m_titlePage = false; // \titlepg: page 1 shows the first-page header and footer
    int m_ownSame = 0; // own extension: first-page parts written as the regular part
    bool m_done = false;
    RtfCharState m_lastState; // the last format made, reused while the state repeats
    QTextCharFormat m_lastFormat;
    bool m_lastValid = false;
};
