/*
 * Shows the frame settings of the selected paragraphs and writes back only what the user changed.
 * The constructor builds seven check boxes through casilla, which records each box with its style
 * bit and marks that bit in m_Cambios when the box is toggled. cargar then reads the document's
 * style, line width and distance, sets the boxes and clears m_Cambios. On "Aceptar", accept checks
 * both point boxes before writing anything, then writes the style from valorEstilo and each
 * non-empty measure, reusing the value read on opening when its text was left unchanged.
 */
#include "frmFramesDlg.h"

#include "DialogoEditor.h"
#include "Medidas.h"

#include "platform/tx/TxDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds an editable list of whole points from `from` to `to`, each entry shown as " N pt".
// NoInsert keeps typed text out of the list, and index -1 leaves the edit text for cargar to set.
QComboBox *listaPuntos(const char *name, int from, int to)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int p = from; p <= to; ++p)
        box->addItem(QStringLiteral(" %1 pt").arg(p));
    box->setCurrentIndex(-1);
    return box;
}

// A width or distance as the box shows it: the points, then " pt" ("1 pt", "1,5 pt").
QString textoPuntos(int twips)
{
    // Twips divided by TwipsPorPunto, written in the user's locale. At 20 twips per point, 30
    // twips gives 1.5, shown with the locale's decimal sign.
    return QLocale().toString(twips / double(Medidas::TwipsPorPunto)) + QStringLiteral(" pt");
}
} // namespace

frmFramesDlg::frmFramesDlg(TxDocument *tx, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("frmFramesDlg"));
    setWindowTitle(QStringLiteral("Marcos de párrafo"));

    auto *partes = new QGroupBox(QStringLiteral("Partes:"));
    partes->setObjectName(QStringLiteral("frm3D(0)"));
    auto *partesLayout = new QVBoxLayout(partes);
    partesLayout->addWidget(casilla(QStringLiteral("&Izquierda"), "chkLeft", Left));
    partesLayout->addWidget(casilla(QStringLiteral("&Derecha"), "chkRight", Right));
    partesLayout->addWidget(casilla(QStringLiteral("&Superior"), "chkTop", Top));
    partesLayout->addWidget(casilla(QStringLiteral("I&nferior"), "chkBottom", Bottom));
    partesLayout->addWidget(casilla(QStringLiteral("Líneas de &tabulación"), "chkTabLines", TabLines));

    auto *estilos = new QGroupBox(QStringLiteral("Estilos:"));
    estilos->setObjectName(QStringLiteral("frm3D(1)"));
    auto *estilosLayout = new QVBoxLayout(estilos);
    estilosLayout->addWidget(casilla(QStringLiteral("Líneas d&obles"), "chkDoubleLines", DoubleLines));
    estilosLayout->addWidget(
        casilla(QStringLiteral("&Marcos conectados"), "chkConnectedFrames", ConnectedFrames));
    estilosLayout->addStretch();

    // Widths are listed from 1 pt and distances from 0 pt, the same ranges that accept clamps
    // typed values to.
    m_cboLineWidth = listaPuntos("cboLineWidth", 1, 12);
    m_cboTextDistance = listaPuntos("cboTextDistance", 0, 12);
    auto *medidas = new QFormLayout;
    medidas->addRow(DialogoEditor::etiqueta(QStringLiteral("&Ancho de línea:"), m_cboLineWidth, "Label2"),
        m_cboLineWidth);
    medidas->addRow(
        DialogoEditor::etiqueta(QStringLiteral("Distancia del te&xto:"), m_cboTextDistance, "Label3"),
        m_cboTextDistance);
    estilosLayout->addLayout(medidas);

    QPushButton *ok = DialogoEditor::boton(this, QStringLiteral("Aceptar"), "cmdOK", true);
    QPushButton *cancel = DialogoEditor::boton(this, QStringLiteral("Cancelar"), "cmdCancel");
    auto *main = new QHBoxLayout(this);
    main->addWidget(partes);
    main->addWidget(estilos);
    main->addLayout(DialogoEditor::botones(this, ok, cancel));
    main->setSizeConstraint(QLayout::SetFixedSize);

    // cargar runs last because it fills the boxes and lists built above.
    cargar();
}

QCheckBox *frmFramesDlg::casilla(const QString &caption, const char *name, int bit)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    // Screen readers get the caption without its mnemonic ampersand, so "&Izquierda" is read as
    // "Izquierda".
    box->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // Boxes fill m_chk and m_bits in creation order, and the seven calls fill both seven-entry
    // arrays.
    m_chk[m_count] = box;
    m_bits[m_count] = bit;
    ++m_count;
    // Any toggle marks the bit, even one that is toggled back. A box clicked twice is therefore
    // still written, with its current state.
    connect(box, &QCheckBox::toggled, this, [this, bit] { m_Cambios |= bit; });
    return box;
}

void frmFramesDlg::cargar()
{
    m_width = m_tx->paragraphs().frameLineWidth();
    m_distance = m_tx->paragraphs().frameDistance();
    int style = m_tx->paragraphs().frameStyle();
    // Paragraphs framed differently read as -1, every bit set; ticking every box would show
    // lines that none of them has, so the boxes open clear and a click still switches a side
    // on or off for all of them.
    if (style < 0)
        style = 0;
    for (int i = 0; i < m_count; ++i)
        m_chk[i]->setChecked(style & m_bits[i]);
    // This is cleared after the boxes are set, because setChecked emits toggled and would
    // otherwise mark every box that opened ticked as changed.
    m_Cambios = 0;
    // -1 means the paragraphs disagree. The box then opens empty, and an empty box is not written.
    m_shownWidth = m_width != -1 ? textoPuntos(m_width) : QString();
    m_shownDistance = m_distance != -1 ? textoPuntos(m_distance) : QString();
    m_cboLineWidth->setEditText(m_shownWidth);
    m_cboTextDistance->setEditText(m_shownDistance);
}

int frmFramesDlg::valorEstilo() const
{
    int value = 0;
    for (int i = 0; i < m_count; ++i) {
        const int bit = m_bits[i];
        // Boxes never clicked add nothing, so the document keeps their current state.
        if (!(m_Cambios & bit))
            continue;
        const bool on = m_chk[i]->isChecked();
        // Double lines switched off is written as the single-lines bit, and connected frames
        // switched off as nothing. Any side switched off is written as its bit shifted into the
        // high byte, so Left off with Top on gives 256 + 4 = 260.
        if (bit == DoubleLines)
            value += on ? DoubleLines : SingleLines;
        else if (bit == ConnectedFrames)
            value += on ? ConnectedFrames : 0;
        else
            value += on ? bit : bit * 256;
    }
    return value;
}

std::optional<int> frmFramesDlg::puntos(QComboBox *box, int minimum, int maximum) const
{
    // numeroInicial yields nothing when the text does not start with a number. Otherwise
    // redondeoPar rounds the number and clamp keeps it within the list's range, so 20 typed in the
    // width box becomes 12.
    const std::optional<double> n = Medidas::numeroInicial(box->currentText());
    if (!n)
        return std::nullopt;
    return int(std::clamp<long long>(Medidas::redondeoPar(*n), minimum, maximum));
}

void frmFramesDlg::accept()
{
    const QString width = m_cboLineWidth->currentText();
    const QString distance = m_cboTextDistance->currentText();
    const std::optional<int> w = puntos(m_cboLineWidth, 1, 12);
    // An empty box is allowed and leaves that measure untouched. Only text that is not a number is
    // refused, and focus is sent to that box.
    if (!width.isEmpty() && !w) {
        DialogoEditor::rechazar(
            QStringLiteral("El ancho de línea debe ser un número de puntos entre 1 y 12."), m_cboLineWidth);
        return;
    }
    const std::optional<int> d = puntos(m_cboTextDistance, 0, 12);
    if (!distance.isEmpty() && !d) {
        DialogoEditor::rechazar(
            QStringLiteral("La distancia del texto debe ser un número de puntos entre 0 y 12."),
            m_cboTextDistance);
        return;
    }
    // Both boxes are checked before this first write, so a refusal leaves the paragraphs
    // unchanged.
    m_tx->paragraphs().setFrameStyle(valorEstilo());
    // Unchanged text writes back the twips read on opening. Otherwise 30 twips shown as 1.5 pt
    // would be rounded to 2 points.
    if (!width.isEmpty())
        m_tx->paragraphs().setFrameLineWidth(width == m_shownWidth ? m_width : *w * Medidas::TwipsPorPunto);
    if (!distance.isEmpty())
        m_tx->paragraphs().setFrameDistance(
            distance == m_shownDistance ? m_distance : *d * Medidas::TwipsPorPunto);
    QDialog::accept();
}

void frmFramesDlg::abrir(TxDocument *tx, QWidget *parent)
{
    // The dialog lives on the stack for the modal run.
    frmFramesDlg dialog(tx, parent);
    DialogoEditor::ejecutar(&dialog);
}
