/*
 * Keeps a list of paragraph styles in m_settings and edits the current one through the form.
 * Choosing a row runs showStyle, which fills the widgets while m_filling is set, so their change
 * signals do not write a half-filled style back. It then calls storeStyle once. After that, any
 * widget edit runs storeStyle, which copies every form field into the style at the list's current
 * row and refreshes the preview. settings() returns the edited list with the chosen row. The
 * static apply puts a style's font and spacing on the whole paragraphs of a cursor's selection
 * without any dialog.
 */
#include "TxStyleDialog.h"

#include "TxFormRow.h"

#include "TxCmSpinBox.h"
#include "TxDialogButtons.h"
#include "TxUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

TxStyleSettings TxStyleSettings::defaults()
{
    TxStyleSettings s;
    // The fields follow TxStyle: name, family, point size, bold, italic, space before and after in
    // twips, and heading level. 240 twips is 12 pt.
    s.styles = {
        {"Normal", "Arial", 10, false, false, 0, 0, 0},
        {"Título 1", "Arial", 16, true, false, 240, 120, 1},
        {"Título 2", "Arial", 14, true, false, 240, 120, 2},
        {"Título 3", "Arial", 12, true, false, 120, 60, 3},
        {"Cita", "Arial", 10, false, true, 120, 120, 0},
    };
    return s;
}

namespace {
using TxFormRow::addRow;
} // namespace

TxStyleDialog::TxStyleDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TxStyleDialog");
    setWindowTitle("Estilos");

    auto *listLabel = new QLabel("&Estilos:");
    m_list = new QListWidget;
    m_list->setObjectName("lstEstilos");
    m_list->setAccessibleName("Estilos");
    listLabel->setBuddy(m_list);
    m_list->setMinimumWidth(150);
    auto *left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_list);

    auto *box = new QGroupBox("Formato del estilo");
    auto *form = new QFormLayout(box);
    m_family = addRow(form, "&Fuente:", new QComboBox, "cboFuente");
    // The combo is editable, so a family missing from the font database can still be typed, or
    // kept when it comes from settings.
    m_family->setEditable(true);
    m_family->addItems(QFontDatabase::families());
    m_size = addRow(form, "&Tamaño:", new QSpinBox, "txtTamano");
    // A stored size outside 4–96 is clamped when it is shown, and the final storeStyle call in
    // showStyle then writes the clamped value back. For example, 100 is stored as 96.
    m_size->setRange(4, 96);
    m_size->setSuffix(" pt");
    m_size->setAlignment(Qt::AlignRight);
    m_bold = new QCheckBox("&Negrita");
    m_bold->setObjectName("chkNegrita");
    m_italic = new QCheckBox("&Cursiva");
    m_italic->setObjectName("chkCursiva");
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    styleRow->addStretch();
    form->addRow(QString(), styleRow);
    m_before = addRow(form, "Espacio a&nterior:", new TxCmSpinBox, "txtEspacioAnterior");
    m_after = addRow(form, "Espacio p&osterior:", new TxCmSpinBox, "txtEspacioPosterior");
    m_preview = new QLabel("Vista previa del estilo");
    m_preview->setObjectName("lblVistaPrevia");
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setMinimumHeight(60);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAutoFillBackground(true);
    m_preview->setStyleSheet("background: white; color: black;");
    form->addRow(m_preview);

    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(box, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(TxDialogButtons::okCancel(this));

    connect(m_list, &QListWidget::currentRowChanged, this, &TxStyleDialog::showStyle);
    connect(m_family, &QComboBox::currentTextChanged, this, &TxStyleDialog::storeStyle);
    connect(m_size, &QSpinBox::valueChanged, this, &TxStyleDialog::storeStyle);
    connect(m_bold, &QCheckBox::toggled, this, &TxStyleDialog::storeStyle);
    connect(m_italic, &QCheckBox::toggled, this, &TxStyleDialog::storeStyle);
    connect(m_before, &QDoubleSpinBox::valueChanged, this, &TxStyleDialog::storeStyle);
    connect(m_after, &QDoubleSpinBox::valueChanged, this, &TxStyleDialog::storeStyle);
    // The defaults fill the list so the dialog has styles before any setSettings call.
    setSettings(TxStyleSettings::defaults());
}

void TxStyleDialog::setSettings(const TxStyleSettings &settings)
{
    m_settings = settings;
    // clear and addItem would emit currentRowChanged and run showStyle on a half-built list.
    // Signals are blocked, and showStyle is called once the list is complete.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TxStyle &s : m_settings.styles)
        m_list->addItem(s.name);
    // The chosen row is clamped into the list: current 7 with 5 styles gives row 4. An empty list
    // gives -1, and then showStyle returns with the form left as it was.
    const int row
        = m_settings.styles.isEmpty() ? -1 : qBound(0, m_settings.current, int(m_settings.styles.size()) - 1);
    m_list->setCurrentRow(row);
    showStyle(row);
}

TxStyleSettings TxStyleDialog::settings() const
{
    TxStyleSettings s = m_settings;
    // current comes from the list, so it is -1 when there are no styles.
    s.current = m_list->currentRow();
    return s;
}

void TxStyleDialog::showStyle(int row)
{
    if (row < 0 || row >= m_settings.styles.size())
        return;
    m_settings.current = row;
    const TxStyle &s = m_settings.styles[row];
    // Each setter below emits a change signal into storeStyle, which returns while this flag is
    // set.
    m_filling = true;
    m_family->setCurrentText(s.family);
    m_size->setValue(s.pointSize);
    m_bold->setChecked(s.bold);
    m_italic->setChecked(s.italic);
    m_before->setTwips(s.spaceBefore);
    m_after->setTwips(s.spaceAfter);
    m_filling = false;
    // Filling runs with storeStyle muted, so this single call updates the preview and stores any
    // value a widget clamped.
    storeStyle();
}

void TxStyleDialog::storeStyle()
{
    const int row = m_list->currentRow();
    if (m_filling || row < 0 || row >= m_settings.styles.size())
        return;
    TxStyle &s = m_settings.styles[row];
    s.family = m_family->currentText();
    s.pointSize = m_size->value();
    s.bold = m_bold->isChecked();
    s.italic = m_italic->isChecked();
    s.spaceBefore = m_before->twips();
    s.spaceAfter = m_after->twips();
    QFont font(s.family);
    // Only the preview is capped at 28 pt; the style keeps its size. A 72 pt style previews at 28
    // pt.
    font.setPointSize(qMin(s.pointSize, 28));
    font.setBold(s.bold);
    font.setItalic(s.italic);
    m_preview->setFont(font);
    m_preview->setText(s.name);
}

void TxStyleDialog::apply(QTextCursor &cursor, const TxStyle &style)
{
    // The range runs from the start of the first selected paragraph to the end of the last one's
    // text. It excludes the block separator (length - 1); qMax keeps the offset from going
    // negative.
    QTextCursor whole(cursor.document());
    whole.setPosition(cursor.document()->findBlock(cursor.selectionStart()).position());
    const QTextBlock last = cursor.document()->findBlock(cursor.selectionEnd());
    whole.setPosition(last.position() + qMax(0, last.length() - 1), QTextCursor::KeepAnchor);

    QTextCharFormat cf;
    cf.setFontFamilies({style.family});
    cf.setFontPointSize(style.pointSize);
    // Setting Normal when the style is not bold also clears bold that the text already had.
    cf.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(style.italic);
    QTextBlockFormat bf;
    bf.setTopMargin(TxUnits::twipsToFormat(style.spaceBefore));
    bf.setBottomMargin(TxUnits::twipsToFormat(style.spaceAfter));
    bf.setHeadingLevel(style.headingLevel);

    whole.beginEditBlock();
    // Merging changes the margins and heading level only, so other paragraph properties such as
    // alignment stay.
    whole.mergeBlockFormat(bf);
    // The block char format covers empty paragraphs and the paragraph mark; mergeCharFormat
    // restyles the characters already there.
    whole.mergeBlockCharFormat(cf);
    whole.mergeCharFormat(cf);
    whole.endEditBlock();
    // This runs after the edit block, so the caller's own cursor also takes the style's character
    // format.
    cursor.mergeCharFormat(cf);
}
