/*
 * Edits the distances of the document's header and footer from the page edges and whether the
 * first page gets its own pair. The dialog shows these distances in millimetres and the document
 * stores them in twips, so the two helpers convert between them. Each distance is a row made of a
 * text box and a bound spinner. The constructor builds both rows, lays them out and fills them
 * from the document. accept() checks both boxes and the page height before it writes all three
 * settings back. abrir() is the single entry that runs the dialog modally.
 */
#include "frmPropiedadesEncabezado.h"

#include "DialogoEditor.h"
#include "Medidas.h"
#include "UpDown.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Millimetres as the dialog counts them: 56.7 twips each, a half going to the even neighbour.
QString milimetros(int twips)
{
    // The twips are divided first and then rounded, so the box always receives a whole number of
    // millimetres.
    return QString::number(Medidas::redondeoPar(twips / Medidas::TwipsPorMilimetro));
}
// The argument is a long long so that any five-digit entry can be converted and the two results
// added in accept() without overflow.
long long twipsDe(long long mm) { return Medidas::redondeoPar(double(mm) * Medidas::TwipsPorMilimetro); }

// Five digits hold any distance a page can have, so the twips never overflow.
constexpr int MaxDigits = 5;
} // namespace

frmPropiedadesEncabezado::frmPropiedadesEncabezado(TxDocument *tx, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("frmPropiedadesEncabezado"));
    setWindowTitle(QStringLiteral("Propiedades de Encabezado y Pie de página"));

    // Both rows must exist before the row lambda below, because it places their box and spinner.
    crearFila(m_header, "txtHeader", "updownHeader");
    crearFila(m_footer, "txtFooter", "updownFooter");
    auto *frame = new QGroupBox(QStringLiteral("Distancia desde el borde de la página"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    auto row = [grid](int r, const Fila &fila, const QString &caption, const char *label, const char *unit) {
        grid->addWidget(DialogoEditor::etiqueta(caption, fila.txt, label), r, 0);
        grid->addWidget(fila.txt, r, 1);
        grid->addWidget(fila.updown, r, 2);
        auto *mm = new QLabel(QStringLiteral("mm"));
        mm->setObjectName(QLatin1String(unit));
        grid->addWidget(mm, r, 3);
        // The spinner copies whatever accessible name the box has at this point, after etiqueta
        // has run on it.
        fila.updown->setAccessibleName(fila.txt->accessibleName());
    };
    row(0, m_header, QStringLiteral("&Encabezado"), "Label1", "Label3");
    row(1, m_footer, QStringLiteral("&Pie"), "Label2", "Label4");

    m_chkFirstPageDifferent = new QCheckBox(QStringLiteral("&Diferente para la primera página"));
    m_chkFirstPageDifferent->setObjectName(QStringLiteral("chkFirstPageDifferent"));
    m_chkFirstPageDifferent->setAccessibleName(QStringLiteral("Diferente para la primera página"));

    QPushButton *aceptar = DialogoEditor::boton(this, QStringLiteral("&Aceptar"), "BtnAceptar", true);
    QPushButton *cancelar = DialogoEditor::boton(this, QStringLiteral("&Cancelar"), "BtnCancelar");
    auto *left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(m_chkFirstPageDifferent);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(DialogoEditor::botones(this, aceptar, cancelar));
    main->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_header.txt, m_footer.txt);
    setTabOrder(m_footer.txt, m_chkFirstPageDifferent);
    setTabOrder(m_chkFirstPageDifferent, aceptar);
    setTabOrder(aceptar, cancelar);

    // These calls replace the "10" that crearFila put in each box. Each setText fires textChanged,
    // which moves the spinner to match.
    m_header.txt->setText(milimetros(m_tx->headerFooterPosition(Tx::HfHeader)));
    m_footer.txt->setText(milimetros(m_tx->headerFooterPosition(Tx::HfFooter)));
    // The box is ticked only when the document's kinds include the HfFirstHeader bit.
    m_chkFirstPageDifferent->setChecked(m_tx->headerFooterKinds() & Tx::HfFirstHeader);
}

// The spinner is bound to its box: it follows the number typed (within its range) and its
// arrows write their value into the box.
void frmPropiedadesEncabezado::crearFila(Fila &fila, const char *txtName, const char *updownName)
{
    fila.txt = new QLineEdit(QStringLiteral("10"));
    fila.txt->setObjectName(QLatin1String(txtName));
    fila.txt->setMaxLength(MaxDigits);
    fila.txt->setAlignment(Qt::AlignRight);
    fila.txt->installEventFilter(this);
    // The spinner covers 0 to 100, but the box accepts up to five digits. The connection below
    // reconciles the two.
    fila.updown = new UpDown(0, 100, updownName);
    fila.updown->setValue(10);
    QLineEdit *txt = fila.txt;
    UpDown *updown = fila.updown;
    // For example, typing 250 moves the spinner to 100 while the box keeps 250. Text that is not a
    // number reads as 0.
    connect(txt, &QLineEdit::textChanged, this, [updown](const QString &text) {
        // Without the blocker, setValue would emit valueChanged and the lambda below would
        // overwrite the box with the clamped value while the user types.
        const QSignalBlocker block(updown);
        updown->setValue(int(std::clamp(text.toLongLong(), 0LL, 100LL)));
    });
    connect(
        updown, &QScrollBar::valueChanged, this, [txt](int value) { txt->setText(QString::number(value)); });
}

// Digits and Backspace reach the boxes, other typed characters are dropped; Up and Down step
// the spinners.
bool frmPropiedadesEncabezado::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two boxes are filtered. Every other object, and any event neither helper consumes,
    // goes on to QDialog.
    if (watched == m_header.txt || watched == m_footer.txt) {
        if (DialogoEditor::teclaNoNumerica(event))
            return true;
        if (DialogoEditor::flechasAlSpinner(
                event, watched == m_header.txt ? m_header.updown : m_footer.updown))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPropiedadesEncabezado::accept()
{
    // A pasted text can hold more than digits; an empty box has no distance to write.
    for (QLineEdit *box : {m_header.txt, m_footer.txt}) {
        // Spaces at either end are accepted, so " 12 " passes the check and reads as 12.
        const QString text = box->text().trimmed();
        bool digits = !text.isEmpty();
        for (QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // An empty box, or one like "1a", keeps the dialog open with nothing written, because
        // QDialog::accept() is never reached.
        if (!digits) {
            DialogoEditor::rechazar(
                QStringLiteral("Escriba la distancia en milímetros, con cifras solamente."), box);
            return;
        }
    }
    // Leading zeros do no harm: "00015" converts like 15.
    const long long header = twipsDe(m_header.txt->text().trimmed().toLongLong());
    const long long footer = twipsDe(m_footer.txt->text().trimmed().toLongLong());
    // Both measured from their own edge: together they must leave the header above the footer,
    // on the page.
    if (header + footer >= m_tx->pageHeight()) {
        DialogoEditor::rechazar(
            QStringLiteral("La suma de las distancias del encabezado y del pie de página debe ser "
                           "menor que el alto de la página (%1 mm).")
                .arg(milimetros(m_tx->pageHeight())),
            m_header.txt);
        return;
    }
    // This is reached only when the sum is below the page height, which keeps each value small
    // enough for the int conversion.
    m_tx->setHeaderFooterPosition(Tx::HfHeader, int(header));
    m_tx->setHeaderFooterPosition(Tx::HfFooter, int(footer));
    // When the box is unticked the kinds are set to header and footer only, which turns off any
    // separate first-page pair.
    m_tx->setHeaderFooterKinds(
        m_chkFirstPageDifferent->isChecked() ? Tx::HfAll : Tx::HfHeader | Tx::HfFooter);
    QDialog::accept();
}

void frmPropiedadesEncabezado::abrir(TxDocument *tx, QWidget *parent)
{
    // The dialog lives on the stack and is destroyed as soon as ejecutar returns.
    frmPropiedadesEncabezado dialog(tx, parent);
    DialogoEditor::ejecutar(&dialog);
}
