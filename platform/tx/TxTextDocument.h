#pragma once

#include <QTextDocument>
#include <memory>

// The QTextDocument of every part of the engine's documents and of every copy the engine makes.
class TxTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TxTextDocument(QObject *parent = nullptr);

    // A copy of the whole document, or of its characters from..to, with its fonts, options, root
    // frame and the images it shows. Every copy of a document goes through here: Qt's clone()
    // gives the copy of an empty document whose one paragraph is in a list that paragraph's list
    // index without the list, and the copy then dies at its first layout.
    static std::unique_ptr<TxTextDocument> copyOf(const QTextDocument *source, int from = -1, int to = -1);
};
