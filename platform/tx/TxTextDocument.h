#pragma once

#include <QImage>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

// The QTextDocument of every part of the engine's documents and of every copy the engine makes.
// What the text names outside itself (an HTML document's pictures and style sheets) is read only
// through TxResources, from the document's own folder: Qt's own loader would read any file, device
// or FIFO a document names.
class TxTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TxTextDocument(QObject *parent = nullptr);

    // The folder of the file the document came from, where the names it gives are looked for;
    // empty (the default) when it came from no file: then only pictures it carries inside show.
    QString resourceFolder() const { return m_resourceFolder; }
    void setResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    // A document's folder; empty for one that is not a TxTextDocument.
    static QString resourceFolderOf(const QTextDocument *document);
    // What a picture the document may not read shows: nothing, a transparent pixel. A picture
    // must not be missing altogether, or Qt tries its name as a file of its own accord.
    static QImage missingPicture();
    static bool isMissingPicture(const QVariant &resource);

    // A copy of the whole document, or of its characters from..to, with its fonts, options, root
    // frame and the images it shows. Every copy of a document goes through here: Qt's clone()
    // gives the copy of an empty document whose one paragraph is in a list that paragraph's list
    // index without the list, and the copy then dies at its first layout.
    static std::unique_ptr<TxTextDocument> copyOf(const QTextDocument *source, int from = -1, int to = -1);
    // The pictures a document's text shows, put into another document's resources under their
    // names: in time linear in that text, however many formats the document has gathered.
    static void copyImages(const QTextDocument &from, QTextDocument &to);
    // The pictures the text of `to` shows from its character `fromPosition` on, looked up in
    // `source`: what a copy made a piece at a time needs after each piece.
    static void copyImagesFrom(const QTextDocument &source, QTextDocument &to, int fromPosition);
    // A fragment of characters from..to of a document, read without laying the document out (see
    // copyOf) and without telling its listeners anything changed.
    static QTextDocumentFragment fragmentOf(const QTextDocument *source, int from, int to);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_resourceFolder;
};
