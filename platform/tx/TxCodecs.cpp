/*
 * Turns bytes into a TxContent or into text at a cursor, and documents or selections back into
 * bytes, by format code. Plain text and HTML are decoded here. RTF, Word and .txm go to TxmCodec,
 * or to readFragment, which fills a local Fragment inside a TxBulkEdit and moves it out only on
 * success. insertFragment then puts that body at a cursor in one edit block, as often as wanted.
 * ReadStop keeps a per-thread stop check that readers poll through asked().
 */
#include "TxCodecs.h"

#include "RtfReader.h"
#include "RtfWriter.h"
#include "TxBulkEdit.h"
#include "TxContent.h"
#include "TxFormat.h"
#include "TxPageBreaks.h"
#include "TxPlainText.h"
#include "TxTextDocument.h"
#include "TxmCodec.h"
#include "platform/MemoriaDisponible.h"

#include <QSize>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QUrl>
#include <QXmlStreamWriter>

namespace {

// Plain text as the editor stores it: UTF-8, else the Windows code page older files used.
QString decodeText(const QByteArray &data)
{
    // A leading UTF-8 byte order mark is skipped; on any UTF-8 error the same bytes are decoded
    // again from the start as Windows-1252, or as Latin-1 when that codec is missing.
    QByteArray bytes = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1252("windows-1252");
        text = cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
    }
    // One paragraph break per line end; characters that mean nothing in a text are dropped.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // CR LF pairs are folded first, so they become one newline rather than two.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString clean;
    clean.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        // Control characters below 0x20 other than newline, tab and form feed are dropped, and so
        // are the three listed code points.
        if ((u < 0x20 && u != '\n' && u != '\t' && u != 0x0C) || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC)
            continue;
        clean.append(c);
    }
    return clean;
}

QString decodeHtml(const QByteArray &data)
{
    // A declared charset other than UTF-8 is used as it is; everything else goes through
    // decodeText, so only that path gets its line ends folded and control characters dropped.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForHtml(data);
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(data);
    }
    return decodeText(data);
}

void writeXmlPart(QXmlStreamWriter &xml, const QString &element, const QTextDocument *doc)
{
    xml.writeStartElement(element);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        xml.writeTextElement(
            QStringLiteral("p"), block.text().replace(QChar::LineSeparator, QLatin1Char('\n')));
    xml.writeEndElement();
}

// HTML with the images inside (data: addresses), since their names point nowhere on disk.
QByteArray htmlOf(const QTextDocument &doc)
{
    // The images are rewritten in a copy, so the caller's document keeps its image names.
    std::unique_ptr<QTextDocument> copy = TxTextDocument::copyOf(&doc);
    struct Change
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    // New formats are collected first and applied after the walk, since setting one while
    // iterating could split or merge fragments under the iterator; positions stay valid because
    // only formats change.
    QList<Change> changes;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (image.name().startsWith(QLatin1String("data:")))
                continue;
            bool jpeg = false;
            QSize pixels;
            const QByteArray bytes = RtfWriter::encodedImage(&doc, image, &jpeg, &pixels);
            // An image the writer returns no bytes for keeps its original name.
            if (bytes.isEmpty())
                continue;
            image.setName(QStringLiteral("data:image/%1;base64,")
                              .arg(jpeg ? QLatin1String("jpeg") : QLatin1String("png"))
                + QString::fromLatin1(bytes.toBase64()));
            changes.append({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor c(copy.get());
    for (const Change &change : std::as_const(changes)) {
        c.setPosition(change.position);
        c.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        c.setCharFormat(change.format);
    }
    return copy->toHtml().toUtf8();
}

// Returns false so a caller can return it directly; with a null pointer the message is dropped.
bool setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

const QString &TxCodecs::errorNotRtf()
{
    static const QString text = QStringLiteral("El archivo no tiene un formato RTF válido");
    return text;
}

const QString &TxCodecs::errorBinaryWord()
{
    static const QString text
        = QStringLiteral("El archivo es un documento de Word binario y no se puede abrir; guárdelo como RTF");
    return text;
}

const QString &TxCodecs::errorTooLarge()
{
    static const QString text = QStringLiteral("El archivo es demasiado grande para abrirlo");
    return text;
}

const QString &TxCodecs::errorTooDeep()
{
    static const QString text = QStringLiteral("El archivo RTF tiene demasiados niveles de grupos anidados");
    return text;
}

const QString &TxCodecs::errorImage()
{
    static const QString text = QStringLiteral("El archivo contiene una imagen no válida o demasiado grande");
    return text;
}

const QString &TxCodecs::errorFormat()
{
    static const QString text
        = QStringLiteral("Este formato de archivo no se puede usar para esta operación");
    return text;
}

TxCodecs::Format TxCodecs::formatForFileName(const QString &path)
{
    // Only the upper-cased end of the name is tested, with no dot required, so a name like NOTRTF
    // also counts as RTF.
    const QString name = path.toUpper();
    if (name.endsWith(QLatin1String("TXM")))
        return Txm;
    if (name.endsWith(QLatin1String("RTF")))
        return Rtf;
    if (name.endsWith(QLatin1String("HTML")) || name.endsWith(QLatin1String("HTM")))
        return Html;
    if (name.endsWith(QLatin1String("DOC")))
        return Word;
    if (name.endsWith(QLatin1String("XML")))
        return Xml;
    if (name.endsWith(QLatin1String("CSS")))
        return Css;
    if (name.endsWith(QLatin1String("PDF")))
        return Pdf;
    return Text;
}

namespace {
// Each thread has its own stop check, empty unless a ReadStop lives on it.
thread_local std::function<bool()> t_readStopped;
}

// Nested ReadStops stack: the check already installed is kept and put back by the destructor, so
// they must end in reverse order of creation.
TxCodecs::ReadStop::ReadStop(std::function<bool()> stopped)
    : m_previous(std::move(t_readStopped))
{
    t_readStopped = std::move(stopped);
}

TxCodecs::ReadStop::~ReadStop() { t_readStopped = std::move(m_previous); }

bool TxCodecs::ReadStop::asked() { return t_readStopped && t_readStopped(); }

bool TxCodecs::fitsInMemory(qint64 bytes)
{
    if (bytes > MaxDocumentBytes)
        return false;
    if (bytes <= SmallDocumentBytes)
        return true;
    // Example: 10 MB is over the small limit, so it passes only when 120 MB plus the 256 MB
    // margin, 376 MB in all, is free; a negative reading means unknown and lets it through.
    const qint64 free = MemoriaDisponible::bytes();
    return free < 0 || bytes * MemoryPerByte + MemoryMargin <= free;
}

bool TxCodecs::load(
    const QByteArray &data, Format format, TxContent &out, QString *error, const QString &folder)
{
    // The size is checked before out is touched, and the folder is set before any reader runs.
    if (!fitsInMemory(data.size()))
        return setError(error, errorTooLarge());
    out.setResourceFolder(folder);
    switch (format) {
    case Text:
    case Css:
        out.body->setPlainText(decodeText(data));
        return true;
    case Html:
    case Xml:
        out.body->setHtml(decodeHtml(data));
        return true;
    case Rtf:
    case Word:
    case Txm:
        return TxmCodec::read(data, out, error);
    default:
        return setError(error, errorFormat());
    }
}

bool TxCodecs::insert(const QByteArray &data, Format format, QTextCursor &cursor, QString *error,
    const std::function<void(QTextDocument &)> &prepare, const QString &folder)
{
    // A null cursor has no document, so it is refused before any decoding.
    if (cursor.isNull())
        return setError(error, errorFormat());
    if (!fitsInMemory(data.size()))
        return setError(error, errorTooLarge());
    QTextDocumentFragment fragment;
    switch (format) {
    case Text:
        // Plain text goes straight in, replacing any selection, without an edit block of its own.
        cursor.insertText(decodeText(data));
        return true;
    case Html: {
        // Qt's reader asks a document for what the HTML names: one that reads only from the
        // file's own folder, and hands the pictures it found on to the cursor's document.
        TxTextDocument names;
        names.setResourceFolder(folder);
        fragment = QTextDocumentFragment::fromHtml(decodeHtml(data), &names);
        // The fragment itself goes in after the switch, in one edit block, so the insertion is a
        // single undo step.
        QTextCursor(&names).insertFragment(fragment);
        TxTextDocument::copyImages(names, *cursor.document());
        break;
    }
    case Rtf:
    case Word:
    case Txm: {
        Fragment read;
        // On a failed read the cursor's document is left as it was.
        if (!readFragment(data, read, error))
            return false;
        insertFragment(read, cursor, prepare);
        return true;
    }
    default:
        return setError(error, errorFormat());
    }
    cursor.beginEditBlock();
    cursor.insertFragment(fragment);
    cursor.endEditBlock();
    return true;
}

bool TxCodecs::readFragment(const QByteArray &data, Fragment &out, QString *error)
{
    if (!fitsInMemory(data.size()))
        return setError(error, errorTooLarge());
    // Reading into a local Fragment means out is replaced only after a successful read.
    Fragment read;
    RtfReader reader(true);
    bool ok;
    {
        // The scope closes the edit blocks before the body is inspected below.
        TxBulkEdit bulk(read.content);
        ok = reader.read(data, read.content);
    }
    if (!ok)
        return setError(error, reader.errorString());
    QTextDocument &body = *read.content.body;
    const QTextBlock first = body.firstBlock();
    read.endsWithMark = reader.bodyEndsWithMark();
    // The first paragraph goes in whole only when the RTF starts with one that is also closed, by
    // a second paragraph or a final mark, and is in no list or table; otherwise it merges into the
    // cursor's paragraph.
    read.firstWhole = reader.bodyStartsWithParagraph() && (body.blockCount() > 1 || read.endsWithMark)
        && !first.textList() && !QTextCursor(first).currentTable();
    read.firstFormat = first.blockFormat();
    read.firstMark = first.charFormat();
    // The added empty block keeps the fragment's last paragraph closed on insertion; the text
    // after the cursor lands in it.
    if (read.endsWithMark) {
        QTextCursor end(&body);
        end.movePosition(QTextCursor::End);
        end.insertBlock();
    }
    out = std::move(read);
    return true;
}

// Inserts a whole read document at the cursor as a word processor inserts paragraphs: each of its
// paragraphs keeps its own format and mark (so an empty one keeps its height), and when its last
// paragraph was closed, what followed the cursor stays a paragraph of its own, in its own format.
// Qt's fragment alone would merge the first and the last paragraph into the cursor's.
void TxCodecs::insertFragment(
    Fragment &fragment, QTextCursor &cursor, const std::function<void(QTextDocument &)> &prepare)
{
    QTextDocument &body = *fragment.content.body;
    // Images reach the target before the text that names them; prepare changes the fragment's own
    // body, so its changes carry into every later insertion of it.
    TxTextDocument::copyImages(body, *cursor.document());
    if (prepare)
        prepare(body);
    cursor.beginEditBlock();
    // Taken before the selection goes, for the text that follows the cursor.
    QTextBlockFormat restFormat = cursor.blockFormat();
    const QTextCharFormat restMark = cursor.blockCharFormat();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    const int start = cursor.position();
    cursor.insertFragment(QTextDocumentFragment(&body));
    if (fragment.endsWithMark) {
        TxPageBreaks::setAfterFeed(restFormat, false); // the break stays before the paragraph's start
        // After the insertion the cursor stands in the block holding what followed it, which gets
        // back its own format and mark.
        cursor.setBlockFormat(restFormat);
        cursor.setBlockCharFormat(restMark);
    }
    if (fragment.firstWhole) {
        QTextCursor at(cursor.document());
        at.setPosition(start);
        // A page break before the paragraph the text goes into stays there: the text lands on
        // the page it was put on, and a break before the copied paragraph was not copied.
        QTextBlockFormat first = fragment.firstFormat;
        const QTextBlockFormat target = at.blockFormat();
        for (int property : {int(QTextFormat::PageBreakPolicy), int(TxProp::PageBreakFeed)}) {
            if (target.hasProperty(property))
                first.setProperty(property, target.property(property));
            else
                first.clearProperty(property);
        }
        at.setBlockFormat(first);
        at.setBlockCharFormat(fragment.firstMark);
    }
    cursor.endEditBlock();
}

bool TxCodecs::save(const TxContent &in, Format format, QByteArray *out, QString *error)
{
    if (!out)
        return setError(error, errorFormat());
    switch (format) {
    case Text:
        *out = TxPlainText::ofDocument(in.body.get()).toUtf8(); // a break is the form feed again
        return true;
    case Html:
        *out = htmlOf(*in.body);
        return true;
    case Rtf:
    case Word:
        *out = RtfWriter(false).write(in);
        return true;
    case Txm:
        *out = TxmCodec::write(in);
        return true;
    case Xml: {
        out->clear();
        QXmlStreamWriter xml(out);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("documento"));
        // Only the plain Header and Footer kinds are written; first-page parts are left out of the
        // XML.
        if (in.headerFooterKinds & TxContent::Header)
            writeXmlPart(xml, QStringLiteral("encabezado"), in.header.get());
        writeXmlPart(xml, QStringLiteral("cuerpo"), in.body.get());
        if (in.headerFooterKinds & TxContent::Footer)
            writeXmlPart(xml, QStringLiteral("pie"), in.footer.get());
        xml.writeEndElement();
        xml.writeEndDocument();
        return true;
    }
    case Css:
        *out = styleSheetOf(*in.body);
        return true;
    default:
        return setError(error, errorFormat());
    }
}

bool TxCodecs::saveSelection(const QTextCursor &selection, Format format, QByteArray *out, QString *error)
{
    if (selection.isNull() || !out)
        return setError(error, errorFormat());
    TxContent content;
    // Text that carries no font of its own is in the document's default font: keep it so.
    content.body->setDefaultFont(selection.document()->defaultFont());
    // The source document's images are copied into the new body so the writers can encode the
    // pictures the fragment names.
    QTextCursor(content.body.get()).insertFragment(selection.selection());
    TxTextDocument::copyImages(*selection.document(), *content.body);
    if (format == Rtf || format == Word || format == Txm) {
        // RTF, Word and .txm are written as fragments directly, with the writer's flag set only
        // for .txm; other formats go through save.
        RtfWriter writer(format == Txm);
        writer.setFragment(true);
        *out = writer.write(content);
        return true;
    }
    return save(content, format, out, error);
}
