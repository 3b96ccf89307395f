#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTextCursor;
class TxCmSpinBox;

// A paragraph style: the font of its text and the space around it (twips).
struct TxStyle
{
    QString name;
    QString family = "Arial";
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int headingLevel = 0;

    bool operator==(const TxStyle &o) const
    {
        return name == o.name && family == o.family && pointSize == o.pointSize && bold == o.bold
            && italic == o.italic && spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter
            && headingLevel == o.headingLevel;
    }
};

// The styles a control offers and the one chosen for the selected paragraphs.
struct TxStyleSettings
{
    QList<TxStyle> styles;
    int current = 0;

    static TxStyleSettings defaults(); // "Normal", "Título 1" to "Título 3", "Cita"

    bool operator==(const TxStyleSettings &o) const { return styles == o.styles && current == o.current; }
};

// The control's "Estilos" dialog: choose a style, adjust it, apply it.
class TxStyleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TxStyleDialog(QWidget *parent = nullptr);

    void setSettings(const TxStyleSettings &settings);
    TxStyleSettings settings() const;

    // The whole paragraphs of the selection take the style.
    static void apply(QTextCursor &cursor, const TxStyle &style);

private:
    void showStyle(int row);
    void storeStyle();

    TxStyleSettings m_settings;
    bool m_filling = false;
    QListWidget *m_list;
    QComboBox *m_family;
    QSpinBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    TxCmSpinBox *m_before;
    TxCmSpinBox *m_after;
    QLabel *m_preview;
};
