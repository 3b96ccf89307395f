/*
 * Asks for a number of rows and columns and inserts a table of that size at the caret. Each count
 * is entered in an editable list, and leer() turns the typed text into a checked whole number.
 * accept() reads the rows first, then the columns, then tries the insertion. It closes the dialog
 * only when the insertion succeeds. abrir() builds the dialog on the stack and runs it modally.
 */
#include "frmTableDlg.h"

#include "DialogoEditor.h"
#include "Medidas.h"

#include "platform/tx/TxDocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The list offers 1 through count and can be edited. With NoInsert, a typed value is read but
// never added to the list.
QComboBox *lista(const char *name, int count)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= count; ++i)
        box->addItem(QString::number(i));
    return box;
}
} // namespace

frmTableDlg::frmTableDlg(TxDocument *tx, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("frmTableDlg"));
    setWindowTitle(QStringLiteral("Atributos de la tabla"));

    m_cboColumns = lista("cboColumns", MaxColumnas);
    m_cboRows = lista("cboRows", MaxFilas);
    // Index 1 holds "2", so both lists start at 2.
    m_cboColumns->setCurrentIndex(1);
    m_cboRows->setCurrentIndex(1);

    auto *grid = new QGridLayout;
    grid->addWidget(DialogoEditor::etiqueta(QStringLiteral("&Filas:"), m_cboRows, "Label1"), 0, 0);
    grid->addWidget(m_cboRows, 0, 1);
    grid->addWidget(DialogoEditor::etiqueta(QStringLiteral("&Columnas:"), m_cboColumns, "Label2"), 1, 0);
    grid->addWidget(m_cboColumns, 1, 1);

    QPushButton *ok = DialogoEditor::boton(this, QStringLiteral("Aceptar"), "btnOK", true);
    QPushButton *cancel = DialogoEditor::boton(this, QStringLiteral("Cancelar"), "btnCancel");
    auto *main = new QHBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(DialogoEditor::botones(this, ok, cancel));
    main->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_cboRows, m_cboColumns);
    setTabOrder(m_cboColumns, ok);
    setTabOrder(ok, cancel);
}

std::optional<int> frmTableDlg::leer(QComboBox *box, int maximum, const QString &what)
{
    const std::optional<double> n = Medidas::numeroInicial(box->currentText());
    // The number is rounded before the range check. For example, "3.7 filas" gives 4, "0.4" gives
    // 0 and is rejected, and text with no leading number is rejected too.
    const long long value = n ? Medidas::redondeoPar(*n) : 0;
    if (!n || value < 1 || value > maximum) {
        DialogoEditor::rechazar(
            QStringLiteral("El número de %1 debe estar entre 1 y %2.").arg(what).arg(maximum), box);
        return std::nullopt;
    }
    return int(value);
}

void frmTableDlg::accept()
{
    // The rows are checked first, so when both values are wrong only the rows message appears.
    // That box is the one passed to rechazar.
    const std::optional<int> rows = leer(m_cboRows, MaxFilas, QStringLiteral("filas"));
    if (!rows)
        return;
    const std::optional<int> columns = leer(m_cboColumns, MaxColumnas, QStringLiteral("columnas"));
    if (!columns)
        return;
    if (m_tx->tables().insert(*rows, *columns, -1) == 0) {
        // The caret stands where no table can go: the dialog stays open with the numbers typed.
        DialogoEditor::rechazar(QStringLiteral("No se puede insertar una tabla en esta posición."));
        return;
    }
    QDialog::accept();
}

void frmTableDlg::abrir(TxDocument *tx, QWidget *parent)
{
    // The dialog lives on the stack, and the table (if any) is already in the document when
    // ejecutar returns.
    frmTableDlg dialog(tx, parent);
    DialogoEditor::ejecutar(&dialog);
}
