/*
 * Image objects and the clipboard for TxDocument. An image is read from a file and registered as a
 * resource of the active QTextDocument under a fresh "txobject:" name. It is then placed as a
 * single image-format character. Every later query or change of an object works on the one image
 * the selection covers exactly: it is found by selectedImageFormat() and written back through
 * setSelectedImageFormat(), which ends with notify(). Scale is not stored as such; it is the
 * format's width or height, turned into a percent of the image's natural size. Copy offers RTF
 * (when the codec can write it), HTML and plain text; paste tries RTF first, then HTML, then text.
 */
#include "TxDocument.h"

#include "TxCodecs.h"
#include "TxFormat.h"
#include "TxTwips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QUuid>

namespace {

// Per-image values that only this layer reads, in its own property range.
constexpr int ObjectSaveSettingProp = TxProp::LastTxProperty - 7;
// For side 1..4 this gives four consecutive properties, LastTxProperty - 5 through LastTxProperty
// - 2.
constexpr int ObjectDistanceProp = TxProp::LastTxProperty - 6; // + side (1..4)
// Scales are percents: insertion clamps them to 1..1000, and the setters cap them at 1000.
constexpr int MaxScale = 1000;

// The image registered under the format's name; a null QImage when no such resource exists, which
// makes naturalSize() 0 by 0.
QImage imageOf(const QTextDocument *doc, const QTextImageFormat &format)
{
    return doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// The image's own size in 1/96-inch format units, at its own resolution.
QSizeF naturalSize(const QImage &image)
{
    // Dots per metre times 0.0254 gives dots per inch; without a stored resolution 96 is assumed.
    // E.g. a 600-pixel-wide image at 300 dpi is 600 * 96 / 300 = 192 units wide.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    return QSizeF(image.width() * 96.0 / dpiX, image.height() * 96.0 / dpiY);
}

// Builds "label|pattern" pairs joined by '|'. E.g. {png, jpg} with withAll gives "Todas las
// imágenes|*.png;*.jpg|PNG (*.png)|*.png|JPG (*.jpg)|*.jpg".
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

// Object kinds other than images return true and do nothing; a and b are not read. An image that
// cannot be read raises ErrorLoad and returns false.
bool TxDocument::objectInsertAsChar(
    Tx::ObjectKind kind, const QString &file, int position, int scaleX, int scaleY, int a, int b)
{
    Q_UNUSED(a)
    Q_UNUSED(b)
    if (kind != Tx::ObjectImage) // embedded objects have no meaning here: accepted and ignored
        return true;
    QImageReader reader(file);
    // Applies the orientation stored in the file's metadata, so the image shows upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(ErrorLoad, QStringLiteral("No se puede leer la imagen \"%1\".").arg(file));
        return false;
    }
    QTextDocument *doc = activeDocument();
    // A new UUID each time, so inserting the same file twice makes two separate resources.
    const QString name = QStringLiteral("txobject:%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    const QSizeF natural = naturalSize(image);
    QTextImageFormat format;
    format.setName(name);
    // E.g. a natural width of 192 at scaleX 50 gives 96. A scale of 0 or less becomes 1%.
    format.setWidth(natural.width() * std::clamp(scaleX, 1, MaxScale) / 100.0);
    format.setHeight(natural.height() * std::clamp(scaleY, 1, MaxScale) / 100.0);
    format.setProperty(TxProp::ImageFile, file);
    QTextCursor &c = cursorRef();
    // A negative position inserts at the caret; a position past the end is clamped to
    // textLength().
    if (position >= 0)
        c.setPosition(std::min(position, textLength()));
    // Removing the selection and inserting the image undo as one step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    c.insertImage(format);
    c.endEditBlock();
    notify();
    return true;
}

// Only a selection of exactly one character can be an image. The probe stands after that character
// because a cursor's charFormat() is the format of the character before it. `at` receives a cursor
// selecting just that character. The result is an invalid format when there is no such image.
QTextCharFormat TxDocument::selectedImageFormat(QTextCursor *at) const
{
    const QTextCursor c = textCursor();
    if (c.selectionEnd() - c.selectionStart() != 1)
        return QTextCharFormat();
    QTextCursor probe(activeDocument());
    probe.setPosition(c.selectionStart() + 1);
    const QTextCharFormat f = probe.charFormat();
    if (!f.isImageFormat())
        return QTextCharFormat();
    if (at) {
        *at = probe;
        at->setPosition(c.selectionStart(), QTextCursor::KeepAnchor);
    }
    return f;
}

// Replaces the character's format rather than merging it, so callers pass the full format they got
// from selectedImageFormat(). Without a selected image it does nothing and sends no notice.
void TxDocument::setSelectedImageFormat(const QTextCharFormat &format)
{
    QTextCursor at;
    if (!selectedImageFormat(&at).isImageFormat())
        return;
    at.setCharFormat(format);
    notify();
}

int TxDocument::objectSelected() const { return selectedImageFormat().isImageFormat() ? 1 : 0; }

// The 1-based position of the selected image, or 0 when none is selected.
int TxDocument::objectCurrent() const { return objectSelected() ? selStart() + 1 : 0; }

// Rounded percent of the natural width: e.g. width 96 over natural 192 gives 50. Returns 0 when no
// image is selected or its resource is missing.
int TxDocument::objectScaleX() const
{
    const QTextImageFormat f = selectedImageFormat().toImageFormat();
    const QSizeF natural = naturalSize(imageOf(activeDocument(), f));
    return f.isValid() && natural.width() > 0 ? qRound(f.width() * 100.0 / natural.width()) : 0;
}

int TxDocument::objectScaleY() const
{
    const QTextImageFormat f = selectedImageFormat().toImageFormat();
    const QSizeF natural = naturalSize(imageOf(activeDocument(), f));
    return f.isValid() && natural.height() > 0 ? qRound(f.height() * 100.0 / natural.height()) : 0;
}

// A percent below 1 is ignored here, unlike insertion, which raises it to 1. Only the width
// changes, so X and Y scales can differ.
void TxDocument::setObjectScaleX(int percent)
{
    QTextImageFormat f = selectedImageFormat().toImageFormat();
    if (!f.isValid() || percent < 1)
        return;
    f.setWidth(naturalSize(imageOf(activeDocument(), f)).width() * std::min(percent, MaxScale) / 100.0);
    setSelectedImageFormat(f);
}

void TxDocument::setObjectScaleY(int percent)
{
    QTextImageFormat f = selectedImageFormat().toImageFormat();
    if (!f.isValid() || percent < 1)
        return;
    f.setHeight(naturalSize(imageOf(activeDocument(), f)).height() * std::min(percent, MaxScale) / 100.0);
    setSelectedImageFormat(f);
}

// Sides outside 1..4 read 0 and are ignored when set. An image without the property reads 0.
int TxDocument::objectDistance(Tx::Side side) const
{
    if (side < 1 || side > 4)
        return 0;
    return selectedImageFormat().intProperty(ObjectDistanceProp + side);
}

void TxDocument::setObjectDistance(Tx::Side side, int twips)
{
    QTextCharFormat f = selectedImageFormat();
    if (!f.isImageFormat() || side < 1 || side > 4)
        return;
    // Negative distances are stored as 0.
    f.setProperty(ObjectDistanceProp + side, std::max(0, twips));
    setSelectedImageFormat(f);
}

// The save mode belongs to the document; the save setting below belongs to each image, as a
// property of its format.
Tx::ObjectSaveMode TxDocument::objectSaveMode() const { return m_objectSaveMode; }
void TxDocument::setObjectSaveMode(Tx::ObjectSaveMode mode) { m_objectSaveMode = mode; }

// nullopt when no image is selected; 0 for an image that never had the setting.
std::optional<int> TxDocument::objectSaveSetting() const
{
    const QTextCharFormat f = selectedImageFormat();
    if (!f.isImageFormat())
        return std::nullopt;
    return f.intProperty(ObjectSaveSettingProp);
}

bool TxDocument::setObjectSaveSetting(int value)
{
    QTextCharFormat f = selectedImageFormat();
    if (!f.isImageFormat())
        return false;
    f.setProperty(ObjectSaveSettingProp, value);
    setSelectedImageFormat(f);
    return true;
}

// Import offers every readable format plus an "all images" entry first; export offers only the
// writable formats, one entry each.
QString TxDocument::imageFilters() const { return filterList(QImageReader::supportedImageFormats(), true); }

QString TxDocument::imageExportFilters() const
{
    return filterList(QImageWriter::supportedImageFormats(), false);
}

// --- Clipboard -----------------------------------------------------------------------------------

bool TxDocument::canCopy() const { return textCursor().hasSelection(); }

bool TxDocument::canPaste() const
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // RTF counts as pasteable even though Qt has no direct test for it.
    return mime && (mime->hasText() || mime->hasHtml() || mime->hasFormat(QStringLiteral("text/rtf")));
}

void TxDocument::clipboardAction(Tx::ClipboardAction action)
{
    QTextCursor &c = cursorRef();
    switch (action) {
    case Tx::ClipCut:
    case Tx::ClipCopy: {
        if (!c.hasSelection())
            return;
        // The fragment is taken before a cut removes the text.
        const QTextDocumentFragment fragment = c.selection();
        auto *mime = new QMimeData;
        QByteArray rtf;
        // RTF is offered only when the codec could write the selection; HTML and plain text are
        // always set.
        if (TxCodecs::saveSelection(c, TxCodecs::Rtf, &rtf))
            mime->setData(QStringLiteral("text/rtf"), rtf);
        mime->setHtml(fragment.toHtml());
        mime->setText(selText());
        // The clipboard takes ownership of the QMimeData.
        QGuiApplication::clipboard()->setMimeData(mime);
        if (action == Tx::ClipCut)
            c.removeSelectedText();
        break;
    }
    case Tx::ClipPaste: {
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        if (!mime)
            return;
        const QString rtf = QStringLiteral("text/rtf");
        // An RTF load that fails falls through to the HTML or text paths below.
        if (mime->hasFormat(rtf) && loadFromMemory(mime->data(rtf), Tx::FormatRtf, true))
            break;
        c.beginEditBlock();
        if (c.hasSelection())
            c.removeSelectedText();
        if (mime->hasHtml())
            c.insertFragment(QTextDocumentFragment::fromHtml(mime->html(), activeDocument()));
        else if (mime->hasText())
            insertWithFormat(c, mime->text());
        c.endEditBlock();
        break;
    }
    case Tx::ClipDelete:
        // Does nothing to the text without a selection, but still notifies.
        c.removeSelectedText();
        break;
    default:
        // Unknown actions return without notify().
        return;
    }
    notify();
}
