#pragma once

#include "TxCodes.h"

#include <QString>
#include <optional>

class QTextCharFormat;
class QTextCursor;
class TxDocument;
class TxEditing;

// The images of a document, each one character of the text. The calls on "the object" act on the
// image that is the whole selection; with none selected they read 0 and change nothing.
class TxObjects
{
public:
    TxObjects(const TxDocument &doc, TxEditing &editing)
        : m_doc(doc)
        , m_editing(editing)
    {
    }

    // An image inserts the file as a character; other kinds do nothing. Returns success. Objects
    // at fixed places are not supported: the control's last two arguments are accepted and unused.
    bool insertAsChar(
        Tx::ObjectKind kind, const QString &file, int position, int scaleX, int scaleY, int = 0, int = 0);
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
    // Which of exportFilters() the images are written with, from 1 (0: none chosen yet).
    int exportFilter() const { return m_exportFilter; }
    void setExportFilter(int index) { m_exportFilter = index; }

private:
    QTextCharFormat selectedFormat(QTextCursor *at = nullptr) const;
    void setSelectedFormat(const QTextCharFormat &format);

    const TxDocument &m_doc;
    TxEditing &m_editing;
    Tx::ObjectSaveMode m_saveMode = Tx::ObjectEmbed;
    int m_exportFilter = 0;
};
