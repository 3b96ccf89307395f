#pragma once

#include "TxCodes.h"

#include <QTextListFormat>
#include <array>

class TxDocument;
class TxEditing;

// The lists and the paragraph frames of the selected paragraphs. The list settings are those the
// next list the caller makes takes; the caret's list, when it moves into one, sets them.
class TxParagraphs
{
public:
    TxParagraphs(const TxDocument &doc, TxEditing &editing)
        : m_doc(doc)
        , m_editing(editing)
    {
    }

    // The list style of a list type and a numbering format.
    static QTextListFormat::Style listStyle(Tx::ListType listType, Tx::NumberingFormat numberFormat);

    Tx::ListType listType() const;
    void setListType(Tx::ListType type); // applies the current settings to the selection
    int bulletSetting(Tx::ListSettingIndex index) const;
    void setBulletSetting(Tx::ListSettingIndex index, int value);
    int numberingSetting(Tx::ListSettingIndex index) const;
    void setNumberingSetting(Tx::ListSettingIndex index, int value);
    // The settings of the list at the caret, after the document moved the caret.
    void syncListSettings();

    int frameStyle() const; // bits of the selected paragraphs; -1 when they differ
    void setFrameStyle(int value); // low byte switches on, high byte switches off
    int frameLineWidth() const; // -1 when the selected paragraphs differ
    void setFrameLineWidth(int twips);
    int frameDistance() const;
    void setFrameDistance(int twips);

private:
    void applyList(Tx::ListType type);
    int frameProperty(int property) const;
    void setFrameProperty(int property, int value);

    const TxDocument &m_doc;
    TxEditing &m_editing;
    std::array<int, 10> m_bulletSettings {0, 0, 1, 0, 0, 360, 0, 0, 0, 0};
    std::array<int, 10> m_numberingSettings {0, 3, 0, 1, 0, 0, 0, 0, 0, 360};
};
