// The RTF reader's text: code pages, characters, character formats and pictures.
#include "RtfReader.h"

#include "RtfBuilder.h"
#include "TxCodecs.h"
#include "TxContent.h"
#include "TxFormat.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// Characters that would break the document's structure if inserted as text.
QString sanitized(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFEFF)
            continue;
        if (u == '\r' || u == '\n' || u == 0x2029 || u == 0x0B)
            out.append(QChar::LineSeparator);
        else if (u < 0x20 && u != '\t' && u != 0x0C)
            continue;
        else
            out.append(c);
    }
    return out;
}

} // namespace

// The code page comes from the innermost group's font: its \f index, or \deff when the group set
// none. A font whose table entry gave no \fcharset or \cpg falls back to the document's ANSI code
// page. For example, a font entry with \cpg1250 makes its text decode through 1250.
int RtfReader::currentCodePage() const
{
    const int font = m_groups.back().chars.font >= 0 ? m_groups.back().chars.font : m_defaultFont;
    return m_fontCodePages.value(font, m_ansiCodePage);
}

// Builds one decoder per code page and caches it in m_decoders, so later flushes reuse it. It
// tries names in turn: UTF-8 for 65001, macintosh for 10000, windows-N otherwise; then IBMN for
// 437–999; then windows-1252; then Latin-1, which is built in. An unknown code page therefore
// still decodes. For example, 850 falls through to IBM850 when windows-850 is not known. Stateless
// decoders carry nothing from one flush into the next.
QStringDecoder &RtfReader::decoderFor(int codePage)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        const QByteArray name = codePage == 65001 ? QByteArray("UTF-8")
            : codePage == 10000                   ? QByteArray("macintosh")
                                                  : "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        if (!decoder.isValid() && codePage >= 437 && codePage < 1000)
            decoder = QStringDecoder(
                ("IBM" + QByteArray::number(codePage)).constData(), QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            decoder = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
        it = m_decoders.emplace(codePage, std::move(decoder)).first;
    }
    return it->second;
}

// Decodes all bytes gathered since the last flush in one piece. The code page and the character
// format are read from the group current at flush time, so pending bytes must be flushed before
// the group or font changes.
void RtfReader::flushText()
{
    if (m_pending.isEmpty())
        return;
    QString text;
    bool ascii = true;
    for (char c : std::as_const(m_pending)) {
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Pure ASCII reads the same in every code page, so no decoder is needed.
    if (ascii) {
        text = QString::fromLatin1(m_pending);
    } else if (!m_pendingHex) {
        // Raw 8-bit text: a fragment built from a Unicode string arrives as UTF-8.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // Raw bytes are tried as UTF-8 first and fall back to the font's code page only when that
        // fails. For example, C3 A9 becomes é, while a lone E9 is invalid UTF-8 and goes through
        // the code page.
        text = utf8.decode(m_pending);
        if (utf8.hasError())
            text = decoderFor(currentCodePage()).decode(m_pending);
    } else {
        // Bytes written as \'xx escapes are always taken in the font's code page, never as UTF-8.
        text = decoderFor(currentCodePage()).decode(m_pending);
    }
    const bool raw = !m_pendingHex;
    // Both are reset before emitting, so the next batch starts as unescaped bytes.
    m_pending.clear();
    m_pendingHex = false;
    emitText(text, raw);
}

// Routes decoded text by the group's destination. Only Normal reaches the document; the other
// destinations collect it into reader state. The field instruction, font name, list text and
// picture file name stop growing once they reach 1024, 256, 64 and 4096 characters, so long input
// cannot enlarge them without bound.
void RtfReader::emitText(const QString &text, bool raw)
{
    Group &g = top();
    switch (g.dest) {
    case Dest::Normal:
        // A \page read earlier goes in before the text that follows it.
        placePageBreak();
        builder()->addText(sanitized(text), charFormat(g.chars), raw && g.para.inTable);
        // Counts the text before sanitizing; \field records this count in textBefore when the
        // field starts.
        m_textRead += text.size();
        break;
    case Dest::FieldInst:
        if (m_fieldInst.size() < 1024)
            m_fieldInst += text;
        break;
    case Dest::FontTable:
    case Dest::FontEntry:
        for (QChar c : text) {
            // Each ';' closes one font entry. The first name given for an index wins; a later
            // entry with the same index is ignored.
            if (c == QLatin1Char(';')) {
                if (!m_fontNames.contains(m_fontEntry))
                    m_fontNames.insert(m_fontEntry, m_fontName.trimmed());
                m_fontName.clear();
            } else if (m_fontName.size() < 256) {
                m_fontName.append(c);
            }
        }
        break;
    case Dest::ColorTable:
        for (QChar c : text) {
            if (c == QLatin1Char(';')) {
                // Each ';' closes one colour entry. An entry without \red, \green or \blue, such
                // as the table's leading ';', becomes an invalid QColor, so index 0 means
                // automatic.
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_colorSet = false;
                m_red = m_green = m_blue = 0;
            }
        }
        break;
    case Dest::ListText:
        if (m_listText.size() < 64)
            m_listText += text;
        break;
    case Dest::PictFile:
        if (m_pict.file.size() < 4096)
            m_pict.file += text;
        break;
    default:
        break;
    }
}

// Like emitText in Normal text, but with the character state passed in rather than the group's,
// and never marked raw.
void RtfReader::addFieldText(const QString &text, const RtfCharState &chars)
{
    placePageBreak();
    builder()->addText(sanitized(text), charFormat(chars), false);
    m_textRead += text.size();
}

// Inserts the form feed of a pending \page only in the same part where the \page was read, and
// only in Normal text. Anywhere else it keeps waiting.
void RtfReader::placePageBreak()
{
    if (!m_pageInText || top().part != m_pagePart || top().dest != Dest::Normal)
        return;
    m_pageInText = false;
    // At the start of a paragraph the break is the one that ended the paragraph before (as we
    // write it); where nothing stands before, it starts this one.
    RtfBuilder *b = builder();
    const QString feed(QChar(12));
    // An empty current paragraph gets its feed appended to the end of the paragraph before. The
    // feed is inserted here as text only when this paragraph has content or there is no earlier
    // paragraph to take it.
    if (b->paragraphHasContent() || !b->appendToLastParagraph(feed))
        b->addText(feed, charFormat(top().chars), false);
}

// Caches the last state and its format, so consecutive runs with an equal RtfCharState reuse one
// QTextCharFormat; operator== compares every field, own properties included. Size is half-points
// over two, e.g. \fs24 gives 12 pt. A colour index of 0 or past the table's end sets no brush.
QTextCharFormat RtfReader::charFormat(const RtfCharState &state)
{
    if (m_lastValid && state == m_lastState)
        return m_lastFormat;
    QTextCharFormat f;
    const QString family = m_fontNames.value(state.font >= 0 ? state.font : m_defaultFont);
    if (!family.isEmpty()) {
        f.setFontFamilies({family});
    }
    f.setFontPointSize(state.halfPoints / 2.0);
    if (state.bold)
        f.setFontWeight(QFont::Bold);
    if (state.italic)
        f.setFontItalic(true);
    if (state.underline)
        f.setFontUnderline(true);
    if (state.strike)
        f.setFontStrikeOut(true);
    if (state.vertical > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.vertical < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    auto color
        = [this](int index) { return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor(); };
    if (color(state.foreground).isValid())
        f.setForeground(color(state.foreground));
    if (color(state.background).isValid())
        f.setBackground(color(state.background));
    if (state.fieldId) {
        f.setProperty(TxProp::FieldId, state.fieldId);
        f.setProperty(TxProp::FieldKind, state.fieldKind);
    }
    // Own properties are applied last, so they override a standard property with the same key.
    for (auto it = state.own.cbegin(); it != state.own.cend(); ++it)
        f.setProperty(it.key(), it.value());
    m_lastState = state;
    m_lastFormat = f;
    m_lastValid = true;
    return f;
}

// Hex digits pair into bytes even across calls: a leftover high digit waits in m_pict.nibble (-1
// for none). For example, "a" at the end of one chunk and "b" at the start of the next yield byte
// 0xAB. Whitespace is ignored, any other character fails the read, and data past MaxImageBytes
// fails too.
bool RtfReader::pictHex(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (!Rtf::isHexDigit(c))
            return fail(TxCodecs::errorImage());
        if (m_pict.nibble < 0) {
            m_pict.nibble = Rtf::hexValue(c);
            continue;
        }
        m_pict.data.append(char(m_pict.nibble * 16 + Rtf::hexValue(c)));
        m_pict.nibble = -1;
        if (m_pict.data.size() > TxCodecs::MaxImageBytes)
            return fail(TxCodecs::errorImage());
    }
    return true;
}

bool RtfReader::readBinary(int length)
{
    // \binN takes the next N raw bytes. A negative N, or an N reaching past the end of the data,
    // fails the whole read as not RTF.
    if (length < 0 || length > m_data.size() - m_pos)
        return fail(TxCodecs::errorNotRtf());
    // The bytes are consumed in every destination, but kept only inside a picture.
    if (top().dest == Dest::Pict) {
        if (m_pict.data.size() + length > TxCodecs::MaxImageBytes)
            return fail(TxCodecs::errorImage());
        m_pict.data.append(m_data.constData() + m_pos, length);
    }
    m_pos += length;
    return true;
}

// Takes the picture out of m_pict and resets it before any check, so every return leaves the
// reader ready for the next \pict. Type 2 decodes as JPEG and any other nonzero type as PNG.
// Nothing is inserted for empty data, an image that fails to decode, or a group outside Normal
// text.
void RtfReader::finishPict()
{
    Pict pict = std::move(m_pict);
    m_pict = Pict();
    if (pict.type == 0 || pict.data.isEmpty() || top().dest != Dest::Normal)
        return;
    const QImage image = QImage::fromData(pict.data, pict.type == 2 ? "JPEG" : "PNG");
    if (image.isNull())
        return;
    // The name is the MD5 of the bytes, so the same picture used twice shares one resource.
    const QString name
        = QStringLiteral("rtfimg-%1.%2")
              .arg(QString::fromLatin1(QCryptographicHash::hash(pict.data, QCryptographicHash::Md5).toHex()),
                  pict.type == 2 ? QStringLiteral("jpg") : QStringLiteral("png"));
    // The resource is registered in the document of the part the group belongs to: body, header or
    // footer.
    QTextDocument *doc = top().part ? m_out->part(TxContent::Kind(top().part)) : m_out->body.get();
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    // Sizes in twips: the goal size, else the pixels at 96 dpi; then the scale.
    const qreal w = (pict.goalW > 0 ? pict.goalW : image.width() * 15.0) * pict.scaleX / 100.0;
    const qreal h = (pict.goalH > 0 ? pict.goalH : image.height() * 15.0) * pict.scaleY / 100.0;
    QTextImageFormat f;
    f.merge(charFormat(top().chars));
    f.setName(name);
    // Clamped to 1..63360 twips, then converted to pixels at 15 twips each.
    f.setWidth(qBound(1.0, w, 31680.0 * 2) / 15.0);
    f.setHeight(qBound(1.0, h, 31680.0 * 2) / 15.0);
    for (auto it = pict.own.cbegin(); it != pict.own.cend(); ++it)
        f.setProperty(it.key(), it.value());
    if (!pict.file.isEmpty())
        f.setProperty(TxProp::ImageFile, pict.file.trimmed());
    placePageBreak();
    builder()->addImage(f);
}
