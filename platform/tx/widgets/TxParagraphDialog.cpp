/*
 * Edits one paragraph's layout as a TxParagraphSettings value. The dialog shows and returns such a
 * value, fromFormat reads one from a Qt block format, and apply writes back through a cursor only
 * the differences between a before and an after value. The ruler uses the same fromFormat and
 * apply pair with its own before and after values. The alignment combo's indices are the codes
 * that alignmentCode and alignmentFlags translate.
 */
#include "TxParagraphDialog.h"

#include "TxFormRow.h"

#include "TxCmSpinBox.h"
#include "TxDialogButtons.h"
#include "TxUnits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
using TxFormRow::addRow;
} // namespace

TxParagraphDialog::TxParagraphDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TxParagraphDialog");
    setWindowTitle("Párrafo");

    auto *generalBox = new QGroupBox("General");
    auto *top = new QFormLayout(generalBox);
    // The items' order must match codes 0 to 3 of alignmentCode, because the combo index is stored
    // as the code.
    m_alignment = addRow(top, "&Alineación:", new QComboBox, "cboAlineacion");
    m_alignment->addItems({"Izquierda", "Derecha", "Centrada", "Justificada"});

    auto *indentBox = new QGroupBox("Sangría");
    auto *indent = new QFormLayout(indentBox);
    m_left = addRow(indent, "&Izquierda:", new TxCmSpinBox, "txtSangriaIzquierda");
    m_right = addRow(indent, "&Derecha:", new TxCmSpinBox, "txtSangriaDerecha");
    // The first-line field takes negative values, which hang the first line to the left of the
    // left indent.
    m_first = addRow(indent, "&Primera línea:", new TxCmSpinBox(-30.0, 30.0), "txtPrimeraLinea");

    auto *spacingBox = new QGroupBox("Espaciado");
    auto *spacing = new QFormLayout(spacingBox);
    m_before = addRow(spacing, "A&nterior:", new TxCmSpinBox, "txtEspacioAnterior");
    m_after = addRow(spacing, "P&osterior:", new TxCmSpinBox, "txtEspacioPosterior");
    // Line spacing is a percentage of a single line, from 50 to 500 in steps of 50.
    m_lineSpacing = addRow(spacing, "In&terlineado:", new QSpinBox, "txtInterlineado");
    m_lineSpacing->setRange(50, 500);
    m_lineSpacing->setSingleStep(50);
    m_lineSpacing->setSuffix(" %");
    m_lineSpacing->setAlignment(Qt::AlignRight);

    auto *main = new QVBoxLayout(this);
    main->addWidget(generalBox);
    main->addWidget(indentBox);
    main->addWidget(spacingBox);
    main->addWidget(TxDialogButtons::okCancel(this));
    TxDialogButtons::alignForms(this);
    // Fills the fields with the defaults, so a dialog shown without setSettings reads left, no
    // indents and 100 %.
    setSettings(TxParagraphSettings());
}

void TxParagraphDialog::setSettings(const TxParagraphSettings &s)
{
    // Clamped to the combo's four entries, so a code of 7 shows Justificada and a negative code
    // shows Izquierda.
    m_alignment->setCurrentIndex(qBound(0, s.alignment, 3));
    m_left->setTwips(s.leftIndent);
    m_right->setTwips(s.rightIndent);
    m_first->setTwips(s.firstIndent);
    m_before->setTwips(s.spaceBefore);
    m_after->setTwips(s.spaceAfter);
    m_lineSpacing->setValue(s.lineSpacing);
}

TxParagraphSettings TxParagraphDialog::settings() const
{
    TxParagraphSettings s;
    s.alignment = m_alignment->currentIndex();
    s.leftIndent = m_left->twips();
    s.rightIndent = m_right->twips();
    s.firstIndent = m_first->twips();
    s.spaceBefore = m_before->twips();
    s.spaceAfter = m_after->twips();
    s.lineSpacing = m_lineSpacing->value();
    return s;
}

int TxParagraphDialog::alignmentCode(Qt::Alignment a)
{
    // Justify is tested first, so it wins when several horizontal flags are set. Flags without
    // justify, centre or right, including none at all, give 0.
    if (a & Qt::AlignJustify)
        return 3;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 1;
    return 0;
}

Qt::Alignment TxParagraphDialog::alignmentFlags(int code)
{
    switch (code) {
    case 1:
        // AlignAbsolute keeps left and right literal in right-to-left text instead of mirroring
        // them.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

TxParagraphSettings TxParagraphDialog::fromFormat(const QTextBlockFormat &f)
{
    TxParagraphSettings s;
    s.alignment = alignmentCode(f.alignment());
    // Indents are taken as twips directly, rounded to whole ones, while the spacings go through
    // TxUnits.
    s.leftIndent = qRound(f.leftMargin());
    s.rightIndent = qRound(f.rightMargin());
    s.firstIndent = qRound(f.textIndent());
    s.spaceBefore = TxUnits::formatToTwips(f.topMargin());
    s.spaceAfter = TxUnits::formatToTwips(f.bottomMargin());
    // Any other line height type leaves the default of 100, so a fixed or minimum height reads as
    // single spacing.
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        s.lineSpacing = int(f.lineHeight());
    return s;
}

void TxParagraphDialog::apply(
    QTextCursor &cursor, const TxParagraphSettings &before, const TxParagraphSettings &after)
{
    QTextBlockFormat f;
    // Only the fields that differ are set in f, and mergeBlockFormat leaves unset properties
    // alone. So paragraphs with different left indents keep them when only the alignment changes.
    if (after.alignment != before.alignment)
        f.setAlignment(alignmentFlags(after.alignment));
    if (after.leftIndent != before.leftIndent)
        f.setLeftMargin(after.leftIndent);
    if (after.rightIndent != before.rightIndent)
        f.setRightMargin(after.rightIndent);
    if (after.firstIndent != before.firstIndent)
        f.setTextIndent(after.firstIndent);
    if (after.spaceBefore != before.spaceBefore)
        f.setTopMargin(TxUnits::twipsToFormat(after.spaceBefore));
    if (after.spaceAfter != before.spaceAfter)
        f.setBottomMargin(TxUnits::twipsToFormat(after.spaceAfter));
    if (after.lineSpacing != before.lineSpacing)
        f.setLineHeight(after.lineSpacing, QTextBlockFormat::ProportionalHeight);
    // When nothing changed, the document is not touched.
    if (!f.properties().isEmpty())
        cursor.mergeBlockFormat(f);
}
