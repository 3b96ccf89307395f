#include "TxTextDocument.h"

#include "TxResources.h"

#include <QImage>
#include <QSet>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>

namespace {

// An empty document's one paragraph: its formats without the index of the list object they
// name in the original, and the list made anew in the copy with the original's format.
void copyEmpty(const QTextDocument *source, QTextDocument *copy)
{
    const QTextBlock block = source->firstBlock();
    QTextBlockFormat paragraph = block.blockFormat();
    paragraph.clearProperty(QTextFormat::ObjectIndex);
    QTextCharFormat mark = block.charFormat();
    mark.clearProperty(QTextFormat::ObjectIndex);
    QTextCursor cursor(copy);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(mark);
    if (const QTextList *list = block.textList())
        cursor.createList(list->format());
}

}

TxTextDocument::TxTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

namespace {

// The pictures `text` shows, looked up in `from` and put into `to` under their names. Only the
// text counts: a document keeps every format it ever had, one of each table and of each change
// of a table's format among them, so its formats can outnumber its text many times over (a
// template inserted again and again, a long body of which only a piece is copied).
// A name `to` already has is the same picture (RTF pictures are named by their content) or the
// one the text just inserted means.
void addImages(const QTextDocument &text, const QTextDocument &from, QTextDocument &to, int fromPosition = 0)
{
    QSet<QString> seen;
    for (QTextBlock b = text.findBlock(fromPosition); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QVariant image = from.resource(QTextDocument::ImageResource, QUrl(name));
            if (image.isValid())
                to.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
}

}

void TxTextDocument::copyImages(const QTextDocument &from, QTextDocument &to) { addImages(from, from, to); }

void TxTextDocument::copyImagesFrom(const QTextDocument &source, QTextDocument &to, int fromPosition)
{
    addImages(to, source, to, fromPosition);
}

QString TxTextDocument::resourceFolderOf(const QTextDocument *document)
{
    const auto *own = qobject_cast<const TxTextDocument *>(document);
    return own ? own->resourceFolder() : QString();
}

namespace {
constexpr QLatin1String MissingKey("astrevia-missing"); // the missing picture's own text
}

QImage TxTextDocument::missingPicture()
{
    static const QImage picture = [] {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::transparent);
        pixel.setText(MissingKey, QStringLiteral("1"));
        return pixel;
    }();
    return picture;
}

bool TxTextDocument::isMissingPicture(const QVariant &resource)
{
    return resource.userType() == QMetaType::QImage && !resource.value<QImage>().text(MissingKey).isEmpty();
}

// Qt asks here for every name it has no resource for yet. What is read, and the missing picture
// of what is refused, is kept as the document's resource: asked once, and carried by its copies.
QVariant TxTextDocument::loadResource(int type, const QUrl &name)
{
    const QByteArray bytes = TxResources::read(name, m_resourceFolder);
    QVariant value = bytes;
    if (type == ImageResource) {
        // An image, not a pixmap: copies of the document are laid out on other threads too.
        const QImage image = QImage::fromData(bytes);
        value = image.isNull() ? missingPicture() : image;
    } else if (bytes.isEmpty()) {
        return {};
    }
    addResource(type, name, value);
    return value;
}

// Qt's copy walks the original with a cursor, and a cursor that moves on a document with a layout
// lays it out up to where it goes; inside an edit block it does not, so the original (the
// editor's own document) is copied without being laid out. Closing that empty block would tell
// the original's listeners that it changed (Qt says so after every block), and the document would
// throw away its pages and page count for every copy made to draw a header: it closes unheard.
QTextDocumentFragment TxTextDocument::fragmentOf(const QTextDocument *source, int from, int to)
{
    auto *original = const_cast<QTextDocument *>(source);
    QTextCursor hold(original);
    hold.beginEditBlock();
    QTextCursor range(original);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QTextDocumentFragment fragment(range);
    const QSignalBlocker unheard(original);
    hold.endEditBlock();
    return fragment;
}

// The copy has no layout yet: every change made to a document with one lays out what it changed,
// so callers make theirs first and attach the twips layout last.
std::unique_ptr<TxTextDocument> TxTextDocument::copyOf(const QTextDocument *source, int from, int to)
{
    auto copy = std::make_unique<TxTextDocument>();
    copy->setUndoRedoEnabled(false);
    if (!source)
        return copy;
    copy->setResourceFolder(resourceFolderOf(source));
    copy->setDefaultFont(source->defaultFont());
    copy->setDefaultTextOption(source->defaultTextOption());
    copy->setDefaultStyleSheet(source->defaultStyleSheet());
    copy->setIndentWidth(source->indentWidth());
    copy->setUseDesignMetrics(source->useDesignMetrics());
    copy->setPageSize(source->pageSize());
    copy->setBaseUrl(source->baseUrl());
    copy->setMetaInformation(DocumentTitle, source->metaInformation(DocumentTitle));
    copy->setMetaInformation(DocumentUrl, source->metaInformation(DocumentUrl));
    if (from >= 0) {
        QTextCursor(copy.get()).insertFragment(fragmentOf(source, from, to));
    } else if (source->isEmpty()) {
        copyEmpty(source, copy.get());
    } else {
        auto *original = const_cast<QTextDocument *>(source);
        QTextCursor hold(original);
        hold.beginEditBlock();
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(source));
        const QSignalBlocker unheard(original);
        hold.endEditBlock();
    }
    copy->rootFrame()->setFrameFormat(source->rootFrame()->frameFormat());
    addImages(*copy, *source, *copy);
    return copy;
}
