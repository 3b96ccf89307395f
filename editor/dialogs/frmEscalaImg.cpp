#include "frmEscalaImg.h"

#include "DialogoEditor.h"
#include "Medidas.h"
#include "UpDown.h"

#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The whole number a scale box starts with; its text holds digits only.
long long numeroDe(const QLineEdit *box)
{
    const std::optional<double> n = Medidas::numeroInicial(box->text());
    return n ? static_cast<long long>(*n) : 0;
}
} // namespace

frmEscalaImg::frmEscalaImg(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmEscalaImg"));
    setWindowTitle(QStringLiteral("Escalado de imagen"));

    crearEje(m_x, "txtX", "UpDownX");
    crearEje(m_y, "txtY", "UpDownY");
    m_chkProporcion = new QCheckBox(QStringLiteral("Mantener proporción"));
    m_chkProporcion->setObjectName(QStringLiteral("chkProporcion"));
    m_chkProporcion->setAccessibleName(QStringLiteral("Mantener proporción"));

    auto *grid = new QGridLayout;
    grid->addWidget(DialogoEditor::etiqueta(QStringLiteral("&Horizontal:"), m_x.txt), 0, 0);
    grid->addWidget(m_x.txt, 0, 1);
    grid->addWidget(m_x.upDown, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("%")), 0, 3);
    grid->addWidget(DialogoEditor::etiqueta(QStringLiteral("&Vertical: "), m_y.txt), 1, 0);
    grid->addWidget(m_y.txt, 1, 1);
    grid->addWidget(m_y.upDown, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%")), 1, 3);
    grid->addWidget(m_chkProporcion, 2, 0, 1, 4);
    m_x.upDown->setAccessibleName(QStringLiteral("Horizontal"));
    m_y.upDown->setAccessibleName(QStringLiteral("Vertical"));

    QPushButton *aceptar = DialogoEditor::boton(this, QStringLiteral("&Aceptar"), "Com_Aceptar", true);
    QPushButton *cancelar = DialogoEditor::boton(this, QStringLiteral("&Cancelar"), "BtnCancelar");
    auto *main = new QHBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(DialogoEditor::botones(this, aceptar, cancelar));
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_chkProporcion, &QCheckBox::clicked, this, [this] { upDownCambiado(m_x, m_y); });
    setTabOrder(m_x.txt, m_y.txt);
    setTabOrder(m_y.txt, m_chkProporcion);
    setTabOrder(m_chkProporcion, aceptar);
    setTabOrder(aceptar, cancelar);
}

void frmEscalaImg::crearEje(Eje &eje, const char *txtName, const char *upDownName)
{
    eje.txt = new QLineEdit;
    eje.txt->setObjectName(QLatin1String(txtName));
    eje.txt->setAlignment(Qt::AlignRight);
    eje.txt->setMaxLength(6);
    eje.txt->installEventFilter(this);
    eje.txt->setText(QString::number(Minimo));
    eje.upDown = new UpDown(Minimo, Maximo, upDownName);
    Eje *self = &eje;
    connect(eje.txt, &QLineEdit::textChanged, this, [this, self] { textoCambiado(*self); });
    connect(eje.upDown, &QScrollBar::valueChanged, this,
        [this, self] { upDownCambiado(*self, self == &m_x ? m_y : m_x); });
}

void frmEscalaImg::setUpDownX(int percent) { m_x.upDown->setValue(percent); }
void frmEscalaImg::setUpDownY(int percent) { m_y.upDown->setValue(percent); }
int frmEscalaImg::upDownX() const { return m_x.upDown->value(); }
int frmEscalaImg::upDownY() const { return m_y.upDown->value(); }

// Only digits reach the boxes and Up and Down step their spinners; leaving a box hands its
// number to its spinner.
bool frmEscalaImg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_x.txt || watched == m_y.txt) {
        if (DialogoEditor::teclaNoNumerica(event))
            return true;
        if (DialogoEditor::flechasAlSpinner(event, watched == m_x.txt ? m_x.upDown : m_y.upDown))
            return true;
        if (event->type() == QEvent::FocusOut) {
            if (watched == m_x.txt)
                validar(m_x, m_y);
            else
                validar(m_y, m_x);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box always shows a plain whole number: an empty box shows 0, leading zeros go.
void frmEscalaImg::textoCambiado(Eje &eje)
{
    const QString plain = QString::number(numeroDe(eje.txt));
    if (eje.txt->text() == plain)
        return;
    const QSignalBlocker block(eje.txt);
    eje.txt->setText(plain);
    eje.txt->setCursorPosition(int(plain.size()));
}

// Leaving a box hands its number to its spinner, clamped to the spinner's range; the box keeps
// the number as typed, so the user sees what was clamped.
void frmEscalaImg::validar(Eje &eje, Eje &otro)
{
    const long long v = numeroDe(eje.txt);
    eje.upDown->setValue(int(std::clamp<long long>(v, Minimo, Maximo)));
    const QString typed = QString::number(v);
    if (eje.txt->text() != typed) {
        const QSignalBlocker block(eje.txt);
        eje.txt->setText(typed);
    }
    if (m_chkProporcion->isChecked())
        otro.upDown->setValue(eje.upDown->value());
}

void frmEscalaImg::upDownCambiado(Eje &eje, Eje &otro)
{
    eje.txt->setText(QString::number(eje.upDown->value()));
    if (m_chkProporcion->isChecked() && !m_Actualizando) {
        m_Actualizando = true;
        otro.upDown->setValue(eje.upDown->value());
        m_Actualizando = false;
    }
}

void frmEscalaImg::accept()
{
    // Enter on a box presses "Aceptar" without leaving it: what was typed there still counts.
    if (m_x.txt->hasFocus())
        validar(m_x, m_y);
    else if (m_y.txt->hasFocus())
        validar(m_y, m_x);
    m_tag = QStringLiteral("1");
    QDialog::accept();
}

void frmEscalaImg::abrir(TxControl *tx)
{
    if (!tx)
        return;
    TxDocument *doc = tx->document();
    const int x = doc->objects().scaleX();
    const int y = doc->objects().scaleY();
    frmEscalaImg dialog(tx->window());
    dialog.setUpDownX(x);
    dialog.setUpDownY(y);
    const int shownX = dialog.upDownX();
    const int shownY = dialog.upDownY();
    DialogoEditor::ejecutar(&dialog);
    if (dialog.tag().toInt() == 1) {
        // A scale the spinners cannot hold is shown at their nearest end; it is written only
        // when the user changed it, so looking at such an image never resizes it.
        const bool outX = x < Minimo || x > Maximo;
        const bool outY = y < Minimo || y > Maximo;
        if (!outX || dialog.upDownX() != shownX)
            doc->objects().setScaleX(dialog.upDownX());
        if (!outY || dialog.upDownY() != shownY)
            doc->objects().setScaleY(dialog.upDownY());
    }
    tx->refresh();
}
