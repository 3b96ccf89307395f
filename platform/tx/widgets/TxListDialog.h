#pragma once

#include "platform/tx/TxCodes.h"

#include <QDialog>

class QComboBox;
class QSpinBox;
class QTextCursor;
class TxCmSpinBox;

// A list as the control's settings describe it: type 2 bullets, 4 numbers (0 no list); the
// numbering format code 3-7; the level; the indents of the mark and of the text, in twips.
struct TxListSettings
{
    Tx::ListType type = Tx::ListNone;
    Tx::NumberingFormat numberFormat = Tx::NumberDecimal;
    int level = 1;
    int firstIndent = 0;
    int secondIndent = 360;

    bool operator==(const TxListSettings &o) const
    {
        return type == o.type && numberFormat == o.numberFormat && level == o.level
            && firstIndent == o.firstIndent && secondIndent == o.secondIndent;
    }
};

// The control's "Numeración y viñetas" dialog.
class TxListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TxListDialog(QWidget *parent = nullptr);

    void setSettings(const TxListSettings &settings);
    TxListSettings settings() const;

    // The list of the caret's paragraph, and the settings put on the selected paragraphs, for a
    // document without the control's own list settings.
    static TxListSettings fromCursor(const QTextCursor &cursor);
    static void apply(QTextCursor &cursor, const TxListSettings &settings);

private:
    void updateFields();

    QComboBox *m_type;
    QComboBox *m_format;
    QSpinBox *m_level;
    TxCmSpinBox *m_first;
    TxCmSpinBox *m_second;
};
