/*
 * Edits a document's page size, margins, contents-index option and stylesheet settings. The
 * constructor builds six measure boxes through caja. Each box re-runs ValidarMedidas through
 * actualizarOk on every edit, and the two paper boxes also re-detect the paper when they lose
 * focus. The constructor then fills the boxes from the document, shows a landscape A4 size and
 * selects the matching paper entry. Choosing a paper in the list rewrites the size boxes, whereas
 * detection only moves the list. accept validates again, writes the margins, size, stylesheet
 * settings and index flag, and tells the user when the document adjusted the size.
 */
#include "frmPageDlg.h"

#include "DialogoEditor.h"
#include "Medidas.h"

#include "platform/Prompter.h"
#include "platform/tx/TxDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>

// Sizes are in twips and portrait, except "User Defined", which holds A4 turned on its side.
// papelDe never compares against that entry, so it is also the fallback.
const frmPageDlg::Papel frmPageDlg::Papeles[6] = {
    {"A4", 11906, 16837},
    {"A5", 8418, 11906},
    {"B5", 9978, 14174},
    {"Letter", 12240, 15840},
    {"Legal", 12240, 20160},
    {"User Defined", 16837, 11906},
};

namespace {
// Sizes are kept and compared as the control's 16-bit numbers.
constexpr int MaxSize = 32767;
// A standard paper is recognised within this many twips.
constexpr int Tolerance = 10;
} // namespace

frmPageDlg::frmPageDlg(TxDocument *tx, bool *incluirIndice, int unidadesMedida, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tx(tx)
    , m_incluirIndice(incluirIndice)
    , m_unidad(unidadesMedida)
{
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Configurar página"));

    auto *paper = new QGroupBox(QStringLiteral("Tamaño del papel"));
    paper->setObjectName(QStringLiteral("frm3D(0)"));
    m_cboPaperSize = new QComboBox;
    m_cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    m_cboPaperSize->setAccessibleName(QStringLiteral("Tamaño del papel"));
    m_txtPaperWidth = caja("txtPaperWidth");
    m_txtPaperHeight = caja("txtPaperHeight");
    m_txtLeftMargin = caja("txtLeftMargin");
    m_txtTopMargin = caja("txtTopMargin");
    m_txtRightMargin = caja("txtRightMargin");
    m_txtBottomMargin = caja("txtBottomMargin");
    // Measurement labels 0 to 3 serve the margins and 4 to 5 serve paper width and height,
    // matching the indexes passed to row below.
    for (int i = 0; i < 6; ++i) {
        m_lblMeasurement[i] = new QLabel;
        m_lblMeasurement[i]->setObjectName(QStringLiteral("lblMeasurement(%1)").arg(i));
    }
    // Places caption, box and unit label in three adjacent columns starting at c, and names the
    // caption after index.
    auto row = [this](QGridLayout *grid, int r, int c, int index, const QString &caption, QLineEdit *box) {
        QLabel *label = DialogoEditor::etiqueta(caption, box);
        label->setObjectName(QStringLiteral("lblBorder(%1)").arg(index));
        grid->addWidget(label, r, c);
        grid->addWidget(box, r, c + 1);
        grid->addWidget(m_lblMeasurement[index], r, c + 2);
    };
    auto *paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(m_cboPaperSize, 0, 0, 1, 3);
    row(paperGrid, 1, 0, 4, QStringLiteral("An&cho:"), m_txtPaperWidth);
    row(paperGrid, 2, 0, 5, QStringLiteral("A&lto:"), m_txtPaperHeight);

    auto *margins = new QGroupBox(QStringLiteral("Margenes de la página"));
    margins->setObjectName(QStringLiteral("frm3D(1)"));
    auto *marginGrid = new QGridLayout(margins);
    row(marginGrid, 0, 0, 0, QStringLiteral("&Izquierdo:"), m_txtLeftMargin);
    row(marginGrid, 1, 0, 1, QStringLiteral("&Superior:"), m_txtTopMargin);
    // Right and bottom start at column 3, beside left and top.
    row(marginGrid, 0, 3, 2, QStringLiteral("&Derecho:"), m_txtRightMargin);
    row(marginGrid, 1, 3, 3, QStringLiteral("I&nferior:"), m_txtBottomMargin);

    // The stylesheet options are kept on the form, hidden, so that "Ok" hands them back as read.
    m_frmStylesheet = new QGroupBox(QStringLiteral("Opciones la hoja de estilos HTML"), this);
    m_frmStylesheet->setObjectName(QStringLiteral("frm3D(2)"));
    auto *styleLayout = new QVBoxLayout(m_frmStylesheet);
    const char *const options[4] = {"Sin hoja de estilos", "Hoja de estilos en línea",
        "Salvar sin sobreescribir ficheros existentes", "Salvar hoja de estilos en fichero aparte"};
    for (int i = 0; i < 4; ++i) {
        m_optStylesheetOptions[i] = new QRadioButton(QString::fromUtf8(options[i]));
        m_optStylesheetOptions[i]->setObjectName(QStringLiteral("optStylesheetOptions(%1)").arg(i));
        styleLayout->addWidget(m_optStylesheetOptions[i]);
        // The index is captured in each lambda, so a click tells optStylesheetOptions_Click which
        // option it was.
        connect(m_optStylesheetOptions[i], &QRadioButton::clicked, this,
            [this, i] { optStylesheetOptions_Click(i); });
    }
    m_txtStylesheetFile = new QLineEdit;
    m_txtStylesheetFile->setObjectName(QStringLiteral("txtStylesheetFile"));
    m_lblStylesheetFile = DialogoEditor::etiqueta(
        QStringLiteral("Fichero de la hoja de estilos:"), m_txtStylesheetFile, "lblStylesheetFile");
    styleLayout->addWidget(m_lblStylesheetFile);
    styleLayout->addWidget(m_txtStylesheetFile);
    m_frmStylesheet->hide();

    m_btnOK = DialogoEditor::boton(this, QStringLiteral("Ok"), "btnOK", true);
    QPushButton *cancel = DialogoEditor::boton(this, QStringLiteral("Cancel"), "btnCancel");
    m_chkIndice = new QCheckBox(QStringLiteral("Incluir índice de contenidos al &final del documento"));
    m_chkIndice->setObjectName(QStringLiteral("chkIndice"));
    m_chkIndice->setAccessibleName(QStringLiteral("Incluir índice de contenidos al final del documento"));

    auto *top = new QHBoxLayout;
    top->addWidget(paper);
    top->addLayout(DialogoEditor::botones(this, m_btnOK, cancel));
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(margins);
    main->addWidget(m_chkIndice);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a choice made by the user, not on setCurrentIndex.
    // DetectarTamanoPapel can therefore move the list without rewriting the boxes.
    connect(m_cboPaperSize, qOverload<int>(&QComboBox::activated), this, &frmPageDlg::cboPaperSize_Click);
    QWidget *order[] = {m_cboPaperSize, m_txtPaperWidth, m_txtPaperHeight, m_txtLeftMargin, m_txtTopMargin,
        m_txtRightMargin, m_txtBottomMargin, m_optStylesheetOptions[0], m_optStylesheetOptions[1],
        m_optStylesheetOptions[2], m_optStylesheetOptions[3], m_txtStylesheetFile, m_btnOK, cancel,
        m_chkIndice};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Form_Load
    for (QLabel *unit : m_lblMeasurement)
        unit->setText(Medidas::etiqueta(m_unidad));
    // The list entries follow Papeles, so an entry's index is its row in the table.
    for (const Papel &p : Papeles)
        m_cboPaperSize->addItem(QLatin1String(p.nombre));
    // With a unit the dialog cannot show, the user is told once and the boxes stay empty, which
    // keeps "Ok" disabled.
    DialogoEditor::unidadValida(m_unidad);
    auto medida = [this](double twips) { return DialogoEditor::textoMedida(twips, m_unidad); };
    m_txtLeftMargin->setText(medida(m_tx->pageMarginL()));
    m_txtTopMargin->setText(medida(m_tx->pageMarginT()));
    m_txtRightMargin->setText(medida(m_tx->pageMarginR()));
    m_txtBottomMargin->setText(medida(m_tx->pageMarginB()));
    // The dialog opens on a landscape A4, whatever the page is now.
    m_txtPaperWidth->setText(medida(Papeles[UserDefined].ancho));
    m_txtPaperHeight->setText(medida(Papeles[UserDefined].alto));
    // This runs after the size boxes are filled. 16837 × 11906 matches no portrait paper, so "User
    // Defined" is selected.
    DetectarTamanoPapel();
    const int option = m_tx->saveSettings(Tx::SaveStylesheetOption).toInt();
    // A stored option outside the four leaves none selected; "Ok" then writes it back unchanged.
    for (int i = 0; i < 4; ++i)
        m_optStylesheetOptions[i]->setChecked(i == option);
    // Enables the file box only for options 2 and 3. A stored value outside 0 to 3 leaves it
    // disabled.
    optStylesheetOptions_Click(option);
    m_txtStylesheetFile->setText(m_tx->saveSettings(Tx::SaveStylesheetFile).toString());
    // A null flag pointer opens the box cleared.
    m_chkIndice->setChecked(m_incluirIndice && *m_incluirIndice);
    // Sets Ok from the boxes as they were filled, so the dialog opens with Ok disabled when any
    // size is missing or invalid.
    actualizarOk();
}

QLineEdit *frmPageDlg::caja(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    // The dialog receives this box's events, which eventFilter uses to catch focus leaving the
    // paper boxes.
    box->installEventFilter(this);
    // Every edit re-validates, so Ok follows the boxes as the user types.
    connect(box, &QLineEdit::textChanged, this, &frmPageDlg::actualizarOk);
    return box;
}

void frmPageDlg::FormatDocProc(TxDocument *tx, bool *incluirIndice, int unidadesMedida, QWidget *parent)
{
    frmPageDlg dialog(tx, incluirIndice, unidadesMedida, parent);
    DialogoEditor::ejecutar(&dialog);
}

int frmPageDlg::papelDe(int ancho, int alto)
{
    // Only the first five entries are compared, and both sides must fall within Tolerance. 11900 ×
    // 16840 lies 6 and 3 twips from A4 and returns 0, while a width of 11890 misses by 16.
    for (int i = 0; i < UserDefined; ++i)
        if (std::abs(ancho - Papeles[i].ancho) < Tolerance && std::abs(alto - Papeles[i].alto) < Tolerance)
            return i;
    return UserDefined;
}

void frmPageDlg::cboPaperSize_Click(int index)
{
    // The entry is matched by name, so text not found in Papeles leaves the boxes as they are.
    const QString chosen = m_cboPaperSize->itemText(index);
    for (const Papel &p : Papeles) {
        if (chosen == QLatin1String(p.nombre)) {
            m_txtPaperWidth->setText(DialogoEditor::textoMedida(p.ancho, m_unidad));
            m_txtPaperHeight->setText(DialogoEditor::textoMedida(p.alto, m_unidad));
            return;
        }
    }
}

// Selecting the recognised paper does not rewrite the boxes: the size typed stays as typed.
void frmPageDlg::DetectarTamanoPapel()
{
    const std::optional<int> alto = Medidas::dlgString2Twips(m_txtPaperHeight->text(), m_unidad);
    const std::optional<int> ancho = Medidas::dlgString2Twips(m_txtPaperWidth->text(), m_unidad);
    // Unreadable text, or a size beyond the 16-bit range, selects "User Defined" without calling
    // papelDe.
    const bool fits = alto && ancho && std::abs(*alto) <= MaxSize && std::abs(*ancho) <= MaxSize;
    m_cboPaperSize->setCurrentIndex(fits ? papelDe(*ancho, *alto) : int(UserDefined));
}

bool frmPageDlg::ValidarMedidas() const
{
    auto twips = [this](const QLineEdit *box) { return Medidas::dlgString2Twips(box->text(), m_unidad); };
    const std::optional<int> left = twips(m_txtLeftMargin);
    const std::optional<int> top = twips(m_txtTopMargin);
    const std::optional<int> right = twips(m_txtRightMargin);
    const std::optional<int> bottom = twips(m_txtBottomMargin);
    const std::optional<int> width = twips(m_txtPaperWidth);
    const std::optional<int> height = twips(m_txtPaperHeight);
    // Any empty or unreadable box fails validation, which keeps Ok disabled.
    if (!left || !top || !right || !bottom || !width || !height)
        return false;
    // Widened so that 2 * w cannot overflow for a width near the int limit.
    const long long w = *width;
    const long long h = *height;
    bool valid = true;
    // Each margin must be at least 1 twip and no larger than the side it is measured against. Left
    // and right are measured against the width, top and bottom against the height.
    valid &= *left >= 1 && *left <= w;
    valid &= *right >= 1 && *right <= w;
    valid &= *top >= 1 && *top <= h;
    valid &= *bottom >= 1 && *bottom <= h;
    // Doubling the width caps it at 16383 twips, since 16384 gives 32768, above MaxSize. The
    // height may reach 32767.
    valid &= w >= 1 && 2 * w <= MaxSize;
    valid &= h >= 1 && h <= MaxSize;
    return valid;
}

void frmPageDlg::actualizarOk() { m_btnOK->setEnabled(ValidarMedidas()); }

void frmPageDlg::optStylesheetOptions_Click(int index)
{
    const bool file = index == 2 || index == 3;
    m_txtStylesheetFile->setEnabled(file);
    m_lblStylesheetFile->setEnabled(file);
}

bool frmPageDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Detection runs when focus leaves a paper box, not on each keystroke, so a half-typed size
    // does not move the list.
    if ((watched == m_txtPaperWidth || watched == m_txtPaperHeight) && event->type() == QEvent::FocusOut)
        DetectarTamanoPapel();
    // The event is never consumed, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void frmPageDlg::accept()
{
    // "Ok" is enabled only for valid sizes; Enter reaches here all the same.
    if (!ValidarMedidas())
        return;
    // ValidarMedidas has just read every box, so each optional dereferenced here holds a value.
    auto twips = [this](const QLineEdit *box) { return *Medidas::dlgString2Twips(box->text(), m_unidad); };
    const int width = twips(m_txtPaperWidth);
    const int height = twips(m_txtPaperHeight);
    const int margins[4]
        = {twips(m_txtLeftMargin), twips(m_txtTopMargin), twips(m_txtRightMargin), twips(m_txtBottomMargin)};
    m_tx->setPageMarginL(margins[0]);
    m_tx->setPageMarginT(margins[1]);
    m_tx->setPageMarginR(margins[2]);
    m_tx->setPageMarginB(margins[3]);
    m_tx->setPageWidth(width);
    m_tx->setPageHeight(height);
    for (int i = 0; i < 4; ++i)
        if (m_optStylesheetOptions[i]->isChecked())
            m_tx->setSaveSettings(Tx::SaveStylesheetOption, i);
    // The file name is written back on every Ok, even when the chosen option uses no file.
    m_tx->setSaveSettings(Tx::SaveStylesheetFile, m_txtStylesheetFile->text());
    // A null pointer means no flag is written back; the box is still shown.
    if (m_incluirIndice)
        *m_incluirIndice = m_chkIndice->isChecked();
    // The document takes pages between 1 and 22 inches: a size it had to adjust is said, never
    // passed off as the one typed.
    if (m_tx->pageWidth() != width || m_tx->pageHeight() != height) {
        Prompter::info(
            QStringLiteral("El documento no admite ese tamaño de página: se ha ajustado a %1 × %2 %3.")
                .arg(DialogoEditor::textoMedida(m_tx->pageWidth(), m_unidad),
                    DialogoEditor::textoMedida(m_tx->pageHeight(), m_unidad), Medidas::etiqueta(m_unidad)),
            QStringLiteral("Información"));
    }
    QDialog::accept();
}
