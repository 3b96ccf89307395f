/*
 * Edits a list's type, number format, level and two indents, converting between the widgets and
 * TxListSettings. Combo indexes 0, 1 and 2 map through TypeCodes to no list, bullets and numbers,
 * and the format index is the code minus NumberDecimal. The static fromCursor and apply work
 * without the dialog, reading and writing Qt's own list formats on a QTextCursor.
 */
#include "TxListDialog.h"

#include "TxFormRow.h"
#include "platform/tx/TxParagraphs.h"

#include "TxCmSpinBox.h"
#include "TxDialogButtons.h"
#include "platform/tx/TxFormat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextList>
#include <QVBoxLayout>

namespace {
// Indexed by the type combo's position, so its order must match the items added to cboTipoLista.
const Tx::ListType TypeCodes[] = {Tx::ListNone, Tx::ListBullets, Tx::ListNumbers};

using TxFormRow::addRow;
} // namespace

TxListDialog::TxListDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TxListDialog");
    setWindowTitle("Numeración y viñetas");

    auto *kindBox = new QGroupBox("Lista");
    auto *kind = new QFormLayout(kindBox);
    m_type = addRow(kind, "&Tipo:", new QComboBox, "cboTipoLista");
    m_type->addItems({"Sin lista", "Viñetas", "Numeración"});
    m_format = addRow(kind, "&Formato:", new QComboBox, "cboFormatoNumero");
    // The index plus NumberDecimal gives the format code, so these five items must follow the
    // codes in order, up to NumberLowerRoman.
    m_format->addItems({"1, 2, 3", "a, b, c", "A, B, C", "I, II, III, IV", "i, ii, iii, iv"});
    m_level = addRow(kind, "&Nivel:", new QSpinBox, "txtNivel");
    m_level->setRange(1, 9);
    m_level->setAlignment(Qt::AlignRight);

    auto *indentBox = new QGroupBox("Sangría");
    auto *indent = new QFormLayout(indentBox);
    m_first = addRow(indent, "De la &viñeta o número:", new TxCmSpinBox, "txtSangriaMarca");
    m_second = addRow(indent, "Del te&xto:", new TxCmSpinBox, "txtSangriaTexto");

    auto *main = new QVBoxLayout(this);
    main->addWidget(kindBox);
    main->addWidget(indentBox);
    main->addWidget(TxDialogButtons::okCancel(this));
    // Runs after both group boxes are in the layout, so that alignForms finds their forms.
    TxDialogButtons::alignForms(this);
    connect(m_type, &QComboBox::currentIndexChanged, this, &TxListDialog::updateFields);
    // setSettings ends by calling updateFields itself, because setCurrentIndex on an unchanged
    // index emits no signal.
    setSettings(TxListSettings());
}

void TxListDialog::setSettings(const TxListSettings &s)
{
    // Any type other than bullets or numbers shows as "Sin lista".
    m_type->setCurrentIndex(s.type == Tx::ListBullets ? 1 : s.type == Tx::ListNumbers ? 2 : 0);
    // An out-of-range code is clamped to the nearest end, so it lands on the first or last item.
    m_format->setCurrentIndex(
        qBound<int>(Tx::NumberDecimal, s.numberFormat, Tx::NumberLowerRoman) - Tx::NumberDecimal);
    m_level->setValue(s.level);
    m_first->setTwips(s.firstIndent);
    m_second->setTwips(s.secondIndent);
    updateFields();
}

TxListSettings TxListDialog::settings() const
{
    TxListSettings s;
    // The bound turns an index of -1 from an empty combo into 0, which means no list.
    s.type = TypeCodes[qBound(0, m_type->currentIndex(), 2)];
    s.numberFormat = Tx::NumberingFormat(m_format->currentIndex() + Tx::NumberDecimal);
    s.level = m_level->value();
    s.firstIndent = m_first->twips();
    s.secondIndent = m_second->twips();
    return s;
}

void TxListDialog::updateFields()
{
    const int type = m_type->currentIndex();
    // The number format applies only to numbering, while the level and indents apply to any list.
    m_format->setEnabled(type == 2);
    m_level->setEnabled(type != 0);
    m_first->setEnabled(type != 0);
    m_second->setEnabled(type != 0);
}

TxListSettings TxListDialog::fromCursor(const QTextCursor &cursor)
{
    TxListSettings s;
    const QTextList *list = cursor.currentList();
    // Outside a list the defaults are returned: no list, level 1, indents 0 and 360.
    if (!list)
        return s;
    const QTextListFormat f = list->format();
    switch (f.style()) {
    case QTextListFormat::ListDecimal:
        s.type = Tx::ListNumbers;
        s.numberFormat = Tx::NumberDecimal;
        break;
    case QTextListFormat::ListLowerAlpha:
        s.type = Tx::ListNumbers;
        s.numberFormat = Tx::NumberLowerAlpha;
        break;
    case QTextListFormat::ListUpperAlpha:
        s.type = Tx::ListNumbers;
        s.numberFormat = Tx::NumberUpperAlpha;
        break;
    case QTextListFormat::ListUpperRoman:
        s.type = Tx::ListNumbers;
        s.numberFormat = Tx::NumberUpperRoman;
        break;
    case QTextListFormat::ListLowerRoman:
        s.type = Tx::ListNumbers;
        s.numberFormat = Tx::NumberLowerRoman;
        break;
    // Any style that is not one of the five numbering styles is read as bullets.
    default:
        s.type = Tx::ListBullets;
        break;
    }
    // An indent of 0 still gives level 1.
    s.level = qMax(1, f.indent());
    return s;
}

void TxListDialog::apply(QTextCursor &cursor, const TxListSettings &s)
{
    cursor.beginEditBlock();
    // Any type but 2 or 4 takes the selected paragraphs out of their lists.
    if (s.type != 2 && s.type != 4) {
        // Taking the paragraphs out of their list keeps their text where it is.
        QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
        const int end = cursor.selectionEnd();
        // Using <= includes the paragraph holding the selection's end, even when the selection
        // ends at its first position.
        while (block.isValid() && block.position() <= end) {
            if (QTextList *list = block.textList())
                list->remove(block);
            QTextCursor c(block);
            QTextBlockFormat bf = block.blockFormat();
            // The indent is reset so that the paragraphs do not keep the list's indent.
            bf.setIndent(0);
            c.setBlockFormat(bf);
            block = block.next();
        }
    } else {
        QTextListFormat f;
        f.setStyle(TxParagraphs::listStyle(s.type, s.numberFormat));
        f.setIndent(qMax(1, s.level));
        // The type code is stored on the list format alongside Qt's style.
        f.setProperty(TxProp::ListKind, s.type);
        // A bare caret inside a list restyles that whole list; otherwise the selected paragraphs
        // become a new list.
        if (QTextList *list = cursor.currentList(); list && !cursor.hasSelection())
            list->setFormat(f);
        else
            cursor.createList(f);
    }
    // The edit block makes the whole change a single undo step.
    cursor.endEditBlock();
}
