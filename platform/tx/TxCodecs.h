#pragma once

#include "TxCodes.h"
#include "TxContent.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>
#include <functional>

class QTextCursor;
class QTextDocument;
struct TxContent;

// The one entry through which a document reads and writes files and memory. Every reader treats
// its input as hostile: on failure it returns false with a Spanish message and leaves what it was
// given to fill (a fresh TxContent, the cursor's document) untouched.
class TxCodecs
{
public:
    // The text control's format codes (Tx::Format, so that TxCodecs::Rtf and Tx::FormatRtf are one
    // value).
    using Format = Tx::Format;
    static constexpr Format Text = Tx::FormatText; // plain text, UTF-8
    static constexpr Format Txm = Tx::FormatTxm; // the program's own format: RTF with its own groups
    static constexpr Format Html = Tx::FormatHtml;
    static constexpr Format Rtf = Tx::FormatRtf;
    static constexpr Format Word = Tx::FormatWord; // RTF content under a .doc name
    static constexpr Format Xml = Tx::FormatXml;
    static constexpr Format Css = Tx::FormatCss;
    static constexpr Format Pdf = Tx::FormatPdf; // written by the pager, never here

    // The messages a failed call hands back (shown to the user as they are):
    // "El archivo no tiene un formato RTF válido" - not RTF, empty, or cut short inside a group
    //     (a missing last closing brace alone is accepted), or binary data that does not fit;
    static const QString &errorNotRtf();
    // "El archivo es un documento de Word binario y no se puede abrir; guárdelo como RTF";
    static const QString &errorBinaryWord();
    // "El archivo es demasiado grande para abrirlo" - over MaxDocumentBytes, or more than the
    //     free memory can hold (see fitsInMemory and RtfReader's paragraph limit);
    static const QString &errorTooLarge();
    // "El archivo RTF tiene demasiados niveles de grupos anidados" - over MaxNesting;
    static const QString &errorTooDeep();
    // "El archivo contiene una imagen no válida o demasiado grande" - picture data that is not
    //     hexadecimal, or over MaxImageBytes (a picture that decodes to nothing is left out);
    static const QString &errorImage();
    // "Este formato de archivo no se puede usar para esta operación" - PDF here, an unknown code.
    static const QString &errorFormat();

    static constexpr qsizetype MaxDocumentBytes = qsizetype(1024) * 1024 * 1024;
    // A document read and laid out on pages takes about this many bytes of memory for each byte
    // of its RTF (the long communication: 23 MB of RTF, 178 MB at its peak; with room to spare)
    // and for each of its paragraphs, with MemoryMargin left to the rest of the machine.
    static constexpr qint64 MemoryPerByte = 12;
    static constexpr qint64 MemoryPerParagraph = 2048;
    static constexpr qint64 MemoryMargin = qint64(256) * 1024 * 1024;
    // Below this the system is not asked: whatever such a document holds fits in far less than the
    // margin, and the reports insert thousands of small fragments.
    static constexpr qint64 SmallDocumentBytes = 64 * 1024;
    // Whether a document of that many bytes may be read: not over MaxDocumentBytes, and within
    // the memory the machine has free, when it says (the files the program writes itself grow
    // with the project, so no fixed size below that can stand for them).
    static bool fitsInMemory(qint64 bytes);
    static constexpr qsizetype MaxImageBytes = 16 * 1024 * 1024;
    static constexpr int MaxNesting = 200;

    // The format for a file name, as the editor chooses it: only the final characters count,
    // in any case (TXM 3, RTF 5, HTML/HTM 4, DOC 9, XML 10, CSS 11, PDF 12, anything else 1).
    static Format formatForFileName(const QString &path);

    // A whole document into a fresh TxContent (body, header/footer parts, page settings).
    // Text and CSS load as plain text (UTF-8, else Windows-1252); HTML and XML through Qt's
    // HTML reader; RTF, Word and .txm through our reader (a .doc must hold RTF). `folder` is the
    // folder of the file the data came from: the pictures and style sheets an HTML document
    // names are read from there only (see TxResources); without one, only those it carries.
    static bool load(const QByteArray &data, Format format, TxContent &out, QString *error = nullptr,
        const QString &folder = QString());
    // While one lives, an RTF read on its thread asks `stopped` every few thousand steps and, told
    // to, ends as a failed read (with no message): a read no longer wanted (a page count's, when
    // the program ends) need not go on to the end of a long file. Reads on other threads go on.
    class ReadStop
    {
    public:
        explicit ReadStop(std::function<bool()> stopped);
        ~ReadStop();
        ReadStop(const ReadStop &) = delete;
        ReadStop &operator=(const ReadStop &) = delete;
        // Whether the read on this thread is to stop.
        static bool asked();

    private:
        std::function<bool()> m_previous;
    };

    // A fragment inserted at the cursor, replacing its selection; the cursor ends after it.
    // Formats 1, 3, 4, 5 and 9; only the body of an RTF fragment is inserted, its images join
    // the cursor's document. Raw line ends written between the characters of a table cell of an
    // RTF fragment are line breaks of that cell (the reports carry multi-line values that way).
    // On failure the document is not touched. An RTF fragment is handed to prepare, when given,
    // before it goes in (the control names its tables there). The pictures an HTML fragment
    // names are read from `folder` as load does, and join the cursor's document.
    static bool insert(const QByteArray &data, Format format, QTextCursor &cursor, QString *error = nullptr,
        const std::function<void(QTextDocument &)> &prepare = {}, const QString &folder = QString());

    // An RTF fragment read once to go in many times, as insert() puts RTF in: a report that writes
    // one table of the same shape per record reads that RTF once and, between insertions, only
    // changes the texts of the cells in content.body.
    struct Fragment
    {
        TxContent content;
        bool firstWhole = false; // its first paragraph goes in whole, with its own format and mark
        QTextBlockFormat firstFormat;
        QTextCharFormat firstMark;
        bool endsWithMark = false; // what follows the cursor stays a paragraph of its own
    };
    static bool readFragment(const QByteArray &data, Fragment &out, QString *error = nullptr);
    // The body of `fragment` at the cursor, replacing its selection; the cursor ends after it.
    // `prepare` may change the body first (the control names its tables there).
    static void insertFragment(
        Fragment &fragment, QTextCursor &cursor, const std::function<void(QTextDocument &)> &prepare = {});

    // The whole document. Text: UTF-8 plain text. HTML: Qt's HTML with the images inside
    // (data: addresses). RTF and Word: RTF. .txm: RTF with our own groups. XML: a minimal
    // <documento> with one <p> per paragraph of header, body and footer. CSS: the body's own
    // style sheet, else the styles its text uses. PDF is refused here (the pager writes it).
    static bool save(const TxContent &in, Format format, QByteArray *out, QString *error = nullptr);

    // Only the cursor's selection (with the images it shows), as a fragment of its document.
    static bool saveSelection(
        const QTextCursor &selection, Format format, QByteArray *out, QString *error = nullptr);

private:
    TxCodecs() = delete;
    // The CSS format: the document's style sheet, else one made of the styles its text uses.
    static QByteArray styleSheetOf(const QTextDocument &doc);
};
