/*
 * Edits the selected image's four distances to the surrounding text and how the image is saved.
 * The constructor lays out an options group and a borders group, then calls cargar to read the
 * document. Distances are read only when an object is selected and the unit can be shown, and the
 * save mode only when the control answers the save-setting probe; the export formats are split out
 * of the filter string. accept validates all four distances before writing any of them. It then
 * writes the save mode if the probe still answers, and the chosen format as a one-based index.
 */
#include "frmImageDlg.h"

#include "DialogoEditor.h"
#include "Medidas.h"

#include "platform/tx/TxDocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {
// The boxes in the order of the sides.
const Tx::Side Sides[4] = {Tx::SideLeft, Tx::SideTop, Tx::SideRight, Tx::SideBottom};
// BoxNames and Captions follow the same side order as Sides, index for index.
const char *const BoxNames[4] = {"txtLeftBorder", "txtTopBorder", "txtRightBorder", "txtBottomBorder"};
const char *const Captions[4] = {"&Izquierdo:", "&Superior:", "&Derecho:", "I&nferior:"};
// The control keeps a distance as a 16-bit number of twips.
constexpr int MaxDistance = std::numeric_limits<qint16>::max();
} // namespace

frmImageDlg::frmImageDlg(TxDocument *tx, int unidadesMedida, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tx(tx)
    , m_unidad(unidadesMedida)
{
    setObjectName(QStringLiteral("frmImageDlg"));
    setWindowTitle(QStringLiteral("Atributos de la imagen"));

    m_frame1 = new QGroupBox(QStringLiteral("Opciones"));
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_optEmbed = new QRadioButton(QStringLiteral("Guardar la imagen &dentro del documento"));
    m_optEmbed->setObjectName(QStringLiteral("optEmbed"));
    m_optSaveToFile = new QRadioButton(QStringLiteral("Guardar la imagen en un &fichero"));
    m_optSaveToFile->setObjectName(QStringLiteral("optSaveToFile"));
    m_cboFileFormats = new QComboBox;
    m_cboFileFormats->setObjectName(QStringLiteral("cboFileFormats"));
    QLabel *label1
        = DialogoEditor::etiqueta(QStringLiteral("Guardar imagen &como:"), m_cboFileFormats, "Label1");
    auto *options = new QVBoxLayout(m_frame1);
    options->addWidget(m_optEmbed);
    options->addWidget(m_optSaveToFile);
    options->addWidget(label1);
    options->addWidget(m_cboFileFormats);

    m_bordes = new QGroupBox(QStringLiteral("Bordes de la imagen"));
    m_bordes->setObjectName(QStringLiteral("frm3D(1)"));
    auto *grid = new QGridLayout(m_bordes);
    for (int i = 0; i < 4; ++i) {
        m_txt[i] = new QLineEdit;
        m_txt[i]->setObjectName(QLatin1String(BoxNames[i]));
        m_txt[i]->setAlignment(Qt::AlignRight);
        m_lblBorder[i] = DialogoEditor::etiqueta(QLatin1String(Captions[i]), m_txt[i]);
        m_lblBorder[i]->setObjectName(QStringLiteral("lblBorder(%1)").arg(i));
        m_lblMeasurement[i] = new QLabel;
        m_lblMeasurement[i]->setObjectName(QStringLiteral("lblMeasurement(%1)").arg(i));
        // Left above top in the first column, right above bottom in the second.
        const int row = i % 2;
        // Each side takes three columns: caption, box and unit label. Tracing i = 2 gives row 0
        // and column 3.
        const int column = (i / 2) * 3;
        grid->addWidget(m_lblBorder[i], row, column);
        grid->addWidget(m_txt[i], row, column + 1);
        grid->addWidget(m_lblMeasurement[i], row, column + 2);
    }

    QPushButton *ok = DialogoEditor::boton(this, QStringLiteral("Aceptar"), "btnOK", true);
    QPushButton *cancel = DialogoEditor::boton(this, QStringLiteral("Cancelar"), "btnCancel");
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_frame1);
    main->addWidget(m_bordes);
    main->addLayout(DialogoEditor::botones(this, ok, cancel, Qt::Horizontal));
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order runs from the save options to the format list, through the boxes in side order,
    // then to the buttons.
    QWidget *order[]
        = {m_optEmbed, m_optSaveToFile, m_cboFileFormats, m_txt[0], m_txt[1], m_txt[2], m_txt[3], ok, cancel};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
    cargar();
}

QStringList frmImageDlg::entradasFiltro(const QString &filter)
{
    QStringList entries;
    QString s = filter;
    // Each pass cuts at the second "|", taking one description and its pattern, so "A|*.a|B|*.b"
    // yields "A|*.a" and then "B|*.b". A tail with fewer than two bars is kept whole, and an empty
    // filter gives an empty list.
    while (!s.isEmpty()) {
        const int first = int(s.indexOf(QLatin1Char('|')));
        const int end = first < 0 ? -1 : int(s.indexOf(QLatin1Char('|'), first + 1));
        if (end < 0) {
            entries << s;
            s.clear();
        } else {
            entries << s.left(end);
            s = s.mid(end + 1);
        }
    }
    return entries;
}

// The control refuses the setting exactly when it refuses to read it; reading alone is the probe,
// so that opening the dialog leaves no step to undo behind.
bool frmImageDlg::ImagenGuardarEnFichero() const { return m_tx->objects().saveSetting().has_value(); }

void frmImageDlg::cargar()
{
    // A distance is shown only when an object is selected and the unit can be shown. Otherwise the
    // boxes stay empty and disabled, and accept reads that state back through m_bordes.
    const bool object = m_tx->objects().current() != 0 && DialogoEditor::unidadValida(m_unidad);
    for (int i = 0; i < 4; ++i) {
        if (object)
            m_txt[i]->setText(DialogoEditor::textoMedida(m_tx->objects().distance(Sides[i]), m_unidad));
        m_txt[i]->setEnabled(object);
        m_lblBorder[i]->setEnabled(object);
        m_lblMeasurement[i]->setEnabled(object);
    }
    m_bordes->setEnabled(object);

    // Without the save setting, both radio buttons stay disabled and unchecked.
    if (ImagenGuardarEnFichero()) {
        m_optSaveToFile->setChecked(m_tx->objects().saveMode() == Tx::ObjectSaveToFile);
        m_optEmbed->setChecked(!m_optSaveToFile->isChecked());
    } else {
        m_optEmbed->setEnabled(false);
        m_optSaveToFile->setEnabled(false);
    }

    for (QLabel *unit : m_lblMeasurement)
        unit->setText(Medidas::etiqueta(m_unidad));

    // The control numbers filters from 1. A stored filter of 1 selects entry 0, while 0 or a
    // number past the end of the list selects nothing.
    m_cboFileFormats->addItems(entradasFiltro(m_tx->objects().exportFilters()));
    const int filter = m_tx->objects().exportFilter();
    m_cboFileFormats->setCurrentIndex(filter > 0 && filter <= m_cboFileFormats->count() ? filter - 1 : -1);
}

void frmImageDlg::accept()
{
    // Every distance is checked before any is written, so a refused box leaves the image as it was.
    int distances[4] = {0, 0, 0, 0};
    // Boxes left disabled (no image, or a unit the dialog cannot show) have nothing to write.
    const bool object = m_bordes->isEnabled();
    if (object) {
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> twips = Medidas::dlgString2Twips(m_txt[i]->text(), m_unidad);
            // A box is refused when its text is unreadable, negative or above the 16-bit limit.
            // The message gives that limit converted into the editor's unit, and focus goes to the
            // box.
            if (!twips || *twips < 0 || *twips > MaxDistance) {
                DialogoEditor::rechazar(
                    QStringLiteral("La distancia debe ser un número entre 0 y %1 %2.")
                        .arg(DialogoEditor::textoMedida(MaxDistance, m_unidad), Medidas::etiqueta(m_unidad)),
                    m_txt[i]);
                return;
            }
            distances[i] = *twips;
        }
        for (int i = 0; i < 4; ++i)
            m_tx->objects().setDistance(Sides[i], distances[i]);
    }
    // The probe is asked again rather than trusting the radio buttons. When the setting is
    // missing, both buttons stay unchecked, and without this check the image would be written as
    // embedded.
    if (ImagenGuardarEnFichero())
        m_tx->objects().setSaveMode(m_optSaveToFile->isChecked() ? Tx::ObjectSaveToFile : Tx::ObjectEmbed);
    // One-based again: with nothing selected, currentIndex returns -1 and 0 is written.
    m_tx->objects().setExportFilter(m_cboFileFormats->currentIndex() + 1);
    QDialog::accept();
}

void frmImageDlg::abrir(TxDocument *tx, int unidadesMedida, QWidget *parent)
{
    // The dialog lives on the stack for the modal run.
    frmImageDlg dialog(tx, unidadesMedida, parent);
    DialogoEditor::ejecutar(&dialog);
}
