#pragma once

#include "TxCodes.h"

#include <QString>
#include <optional>

class QTextCharFormat;
class QTextCursor;
class TxDocument;

// The images of a document, each one character of the text. The calls on "the object" act on the
// image that is the whole selection; with none selected they read 0 and change nothing.
class TxObjects
{
public:
    explicit TxObjects(TxDocument &doc)
        : m_doc(doc)
    {
    }

    // An image inserts the file as a character; other kinds do nothing. Returns success.
    bool insertAsChar(Tx::ObjectKind kind, const QString &file, int position, int scaleX, int scaleY);
    int selected() const;
    int current() const; // position + 1 of the selected image; 0 none
    int scaleX() const;
    void setScaleX(int percent);
    int scaleY() const;
    void setScaleY(int percent);
    int distance(Tx::Side side) const;
    void setDistance(Tx::Side side, int twips);
    Tx::ObjectSaveMode saveMode() const { return m_saveMode; }
    void setSaveMode(Tx::ObjectSaveMode mode) { m_saveMode = mode; }
    std::optional<int> saveSetting() const; // nothing when no image is selected
    bool setSaveSetting(int value);
    QString filters() const;
    QString exportFilters() const;

private:
    QTextCharFormat selectedFormat(QTextCursor *at = nullptr) const;
    void setSelectedFormat(const QTextCharFormat &format);

    TxDocument &m_doc;
    Tx::ObjectSaveMode m_saveMode = Tx::ObjectEmbed;
};
