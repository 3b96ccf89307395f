/*
 * Inserts image files into the editable part as single characters, and reads and changes the image
 * that is the whole selection. Each inserted image's pixels are stored as a document resource
 * under a newly generated name, which the character's image format names. Getters locate the image
 * through selectedFormat; setters edit a copy of its format and write it back with
 * setSelectedFormat, which notifies the editing layer. Scales are percentages of the image's
 * natural size, so width and height are set independently. The filter strings for file dialogs
 * come from the image formats Qt can read or write.
 */
#include "TxObjects.h"

#include "TxDocument.h"
#include "TxEditing.h"

#include "TxFormat.h"
#include "TxTwips.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTextDocument>
#include <QUrl>
#include <QUuid>

namespace {

// Per-image values that only this layer reads, in its own property range.
constexpr int ObjectSaveSettingProp = TxProp::LastTxProperty - 7;
// Since the sides run 1 to 4, the distances take LastTxProperty - 5 to - 2 and do not collide with
// the save setting at - 7.
constexpr int ObjectDistanceProp = TxProp::LastTxProperty - 6; // + side (1..4)
// Scale percentages are kept within 1 to 1000, that is, at most ten times the natural size.
constexpr int MaxScale = 1000;

QImage imageOf(const QTextDocument *doc, const QTextImageFormat &format)
{
    // A missing resource yields a null image, whose natural size is 0 x 0; the scale getters check
    // for that.
    return doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// The image's own size in 1/96-inch format units, at its own resolution.
QSizeF naturalSize(const QImage &image)
{
    // Dots per metre times 0.0254 gives dpi; with no resolution stored, pixels count as 96 dpi.
    // For example, a 600-pixel-wide image at 300 dpi is 600 * 96 / 300 = 192 units wide.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    return QSizeF(image.width() * 96.0 / dpiX, image.height() * 96.0 / dpiY);
}

// For png and jpg this gives "PNG (*.png)|*.png|JPG (*.jpg)|*.jpg", preceded by an all-images pair
// "...|*.png;*.jpg" when withAll is set.
QString filterList(const QList<QByteArray> &formats, bool withAll)
{
    QStringList pairs;
    QStringList all;
    for (const QByteArray &f : formats) {
        const QString ext = QString::fromLatin1(f).toLower();
        all << QStringLiteral("*.") + ext;
        pairs << QStringLiteral("%1 (*.%2)|*.%2").arg(ext.toUpper(), ext);
    }
    if (withAll)
        pairs.prepend(QStringLiteral("Todas las imágenes|") + all.join(QLatin1Char(';')));
    return pairs.join(QLatin1Char('|'));
}

}

bool TxObjects::insertAsChar(
    Tx::ObjectKind kind, const QString &file, int position, int scaleX, int scaleY, int, int)
{
    if (kind != Tx::ObjectImage) // embedded objects have no meaning here: accepted and ignored
        return true;
    // Applies the file's orientation metadata, so the stored pixels and the natural size are
    // upright.
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_editing.fail(Tx::ErrorLoad, QStringLiteral("No se puede leer la imagen \"%1\".").arg(file));
        return false;
    }
    QTextDocument *doc = m_editing.editablePart(m_doc.activePart());
    // A fresh name on each insert, so inserting the same file twice stores two separate resources.
    const QString name = QStringLiteral("txobject:%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    const QSizeF natural = naturalSize(image);
    QTextImageFormat format;
    format.setName(name);
    // Zero or negative scales become 1%; a 192-unit natural width at scaleX 50 gives 96.
    format.setWidth(natural.width() * std::clamp(scaleX, 1, MaxScale) / 100.0);
    format.setHeight(natural.height() * std::clamp(scaleY, 1, MaxScale) / 100.0);
    format.setProperty(TxProp::ImageFile, file);
    QTextCursor &c = m_editing.cursorRef();
    // A negative position leaves the cursor, and any selection it has, where it is; that selection
    // is then replaced.
    if (position >= 0)
        c.setPosition(std::min(position, m_doc.textLength()));
    // One edit block, so an undo removes the image and restores the replaced text in a single
    // step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    c.insertImage(format);
    c.endEditBlock();
    m_editing.notify();
    return true;
}

QTextCharFormat TxObjects::selectedFormat(QTextCursor *at) const
{
    const QTextCursor c = m_doc.textCursor();
    if (c.selectionEnd() - c.selectionStart() != 1)
        return QTextCharFormat();
    QTextCursor probe(c);
    // A cursor's char format is that of the character before it, so start + 1 reads the selected
    // character itself.
    probe.setPosition(c.selectionStart() + 1);
    const QTextCharFormat f = probe.charFormat();
    if (!f.isImageFormat())
        return QTextCharFormat();
    if (at) {
        *at = probe;
        // Anchored at start + 1 and moved back to start, the cursor spans exactly that one
        // character.
        at->setPosition(c.selectionStart(), QTextCursor::KeepAnchor);
    }
    return f;
}

void TxObjects::setSelectedFormat(const QTextCharFormat &format)
{
    QTextCursor at;
    if (!selectedFormat(&at).isImageFormat())
        return;
    // setCharFormat replaces the character's whole format, so callers pass the complete format
    // read from selectedFormat, with only their change applied.
    at.setCharFormat(format);
    m_editing.notify();
}

int TxObjects::selected() const { return selectedFormat().isImageFormat() ? 1 : 0; }

int TxObjects::current() const { return selected() ? m_doc.selStart() + 1 : 0; }

int TxObjects::scaleX() const
{
    const QTextImageFormat f = selectedFormat().toImageFormat();
    const QSizeF natural = naturalSize(imageOf(m_doc.activeDocument(), f));
    // A 96-unit width on a 192-unit natural width reads as 50.
    return f.isValid() && natural.width() > 0 ? qRound(f.width() * 100.0 / natural.width()) : 0;
}

int TxObjects::scaleY() const
{
    const QTextImageFormat f = selectedFormat().toImageFormat();
    const QSizeF natural = naturalSize(imageOf(m_doc.activeDocument(), f));
    return f.isValid() && natural.height() > 0 ? qRound(f.height() * 100.0 / natural.height()) : 0;
}

void TxObjects::setScaleX(int percent)
{
    QTextImageFormat f = selectedFormat().toImageFormat();
    // Percentages below 1 are ignored and those above MaxScale are capped; the height stays
    // unchanged.
    if (!f.isValid() || percent < 1)
        return;
    f.setWidth(naturalSize(imageOf(m_doc.activeDocument(), f)).width() * std::min(percent, MaxScale) / 100.0);
    setSelectedFormat(f);
}

void TxObjects::setScaleY(int percent)
{
    QTextImageFormat f = selectedFormat().toImageFormat();
    if (!f.isValid() || percent < 1)
        return;
    f.setHeight(
        naturalSize(imageOf(m_doc.activeDocument(), f)).height() * std::min(percent, MaxScale) / 100.0);
    setSelectedFormat(f);
}

int TxObjects::distance(Tx::Side side) const
{
    if (side < Tx::SideLeft || side > Tx::SideBottom)
        return 0;
    return selectedFormat().intProperty(ObjectDistanceProp + side);
}

void TxObjects::setDistance(Tx::Side side, int twips)
{
    QTextCharFormat f = selectedFormat();
    if (!f.isImageFormat() || side < Tx::SideLeft || side > Tx::SideBottom)
        return;
    // Negative distances are stored as 0.
    f.setProperty(ObjectDistanceProp + side, std::max(0, twips));
    setSelectedFormat(f);
}

std::optional<int> TxObjects::saveSetting() const
{
    const QTextCharFormat f = selectedFormat();
    if (!f.isImageFormat())
        return std::nullopt;
    return f.intProperty(ObjectSaveSettingProp);
}

bool TxObjects::setSaveSetting(int value)
{
    QTextCharFormat f = selectedFormat();
    if (!f.isImageFormat())
        return false;
    f.setProperty(ObjectSaveSettingProp, value);
    setSelectedFormat(f);
    return true;
}

QString TxObjects::filters() const { return filterList(QImageReader::supportedImageFormats(), true); }

QString TxObjects::exportFilters() const { return filterList(QImageWriter::supportedImageFormats(), false); }
