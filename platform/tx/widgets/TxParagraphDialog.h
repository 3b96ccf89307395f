#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;
class QTextBlockFormat;
class QTextCursor;
class TxCmSpinBox;

// A paragraph's layout as the paragraph dialog shows it; lengths in twips.
struct TxParagraphSettings
{
    int alignment = 0; // 0 left, 1 right, 2 centred, 3 justified
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0; // first line, relative to the left indent; negative hangs
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 100; // percent of the single line

    bool operator==(const TxParagraphSettings &o) const
    {
        return alignment == o.alignment && leftIndent == o.leftIndent && rightIndent == o.rightIndent
            && firstIndent == o.firstIndent && spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter
            && lineSpacing == o.lineSpacing;
    }
};

// The control's "Párrafo" dialog.
class TxParagraphDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TxParagraphDialog(QWidget *parent = nullptr);

    void setSettings(const TxParagraphSettings &settings);
    TxParagraphSettings settings() const;

    static TxParagraphSettings fromFormat(const QTextBlockFormat &format);
    // Writes to every paragraph of the selection only what the user changed, so that the
    // values the paragraphs do not share survive an unrelated change.
    static void apply(
        QTextCursor &cursor, const TxParagraphSettings &before, const TxParagraphSettings &after);

    static int alignmentCode(Qt::Alignment alignment);
    static Qt::Alignment alignmentFlags(int code);

private:
    QComboBox *m_alignment;
    TxCmSpinBox *m_left;
    TxCmSpinBox *m_right;
    TxCmSpinBox *m_first;
    TxCmSpinBox *m_before;
    TxCmSpinBox *m_after;
    QSpinBox *m_lineSpacing;
};
