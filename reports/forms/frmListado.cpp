/*
 * A modal selection dialog: a checkable list of texts, a hidden parallel list of keys in List2,
 * buttons to check all or none, and a pair of dates shown on demand. Geometry is held in twips in
 * m_twips and converted to pixels at every placement, so moves and growth are computed from twip
 * values. Callers fill it with anyadir, may call MostrarFechas, and afterwards read
 * GetSeleccionados or GetSeleccionados2. m_tag records whether Aceptar ("1") or the close box
 * ("0") ended it.
 */
#include "frmListado.h"

#include "platform/Prompter.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <utility>

namespace {

// The layout is kept in twips, as the dialog was drawn, and shown at 15 twips to the pixel.
constexpr int TwipsPorPixel = 15;

// Divides each edge by 15 and rounds: the list at 120, 360, 4455, 2535 twips becomes 8, 24, 297,
// 169 pixels.
QRect aPixeles(const QRect &t)
{
    return QRect(qRound(t.x() / double(TwipsPorPixel)), qRound(t.y() / double(TwipsPorPixel)),
        qRound(t.width() / double(TwipsPorPixel)), qRound(t.height() / double(TwipsPorPixel)));
}

QDateEdit *selectorFecha(QWidget *parent, const QString &nombre)
{
    // Every picker starts with the same date and range, so the caller sets the dates it needs.
    auto *d = new QDateEdit(QDate(2004, 9, 30), parent);
    d->setObjectName(nombre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    return d;
}

} // namespace

frmListado::frmListado(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(QStringLiteral("Seleccione los elementos:"), this))
    , List1(new QListWidget(this))
    , List2(new QListWidget(this))
    , btnTodos(new QPushButton(QStringLiteral("Todos"), this))
    , btnNinguno(new QPushButton(QStringLiteral("Ninguno"), this))
    , BtnAceptar(new QPushButton(QStringLiteral("Aceptar"), this))
    , BtnCancelar(new QPushButton(QStringLiteral("Cancelar"), this))
    , Frame1(new QGroupBox(this))
    , Label2(new QLabel(QStringLiteral("Fecha de inicio:"), Frame1))
    , DTPicker1(selectorFecha(Frame1, QStringLiteral("DTPicker1")))
    , Label3(new QLabel(QStringLiteral("Fecha de fin:"), Frame1))
    , DTPicker2(selectorFecha(Frame1, QStringLiteral("DTPicker2")))
{
    setObjectName(QStringLiteral("frmListado"));
    setWindowTitle(QStringLiteral("Selección de elementos"));
    setModal(true);
    // Object names follow the member names; posicionTwips finds controls by these names.
    const std::pair<QWidget *, const char *> nombres[] = {{Label1, "Label1"}, {List1, "List1"},
        {List2, "List2"}, {btnTodos, "btnTodos"}, {btnNinguno, "btnNinguno"}, {BtnAceptar, "BtnAceptar"},
        {BtnCancelar, "BtnCancelar"}, {Frame1, "Frame1"}, {Label2, "Label2"}, {Label3, "Label3"}};
    for (const auto &[control, nombre] : nombres)
        control->setObjectName(QLatin1String(nombre));
    Label1->setBuddy(List1);
    Label2->setBuddy(DTPicker1);
    Label3->setBuddy(DTPicker2);
    List2->setAccessibleName(QStringLiteral("Claves"));
    Frame1->setAccessibleName(QStringLiteral("Intervalo de fechas"));
    BtnAceptar->setDefault(true);

    colocar(Label1, {120, 60, 4455, 255});
    colocar(List1, {120, 360, 4455, 2535});
    // List2 stays hidden; it only stores the key of each List1 row, at the same index.
    colocar(List2, {1980, 2880, 675, 285});
    colocar(btnTodos, {120, 3060, 975, 375});
    colocar(btnNinguno, {1200, 3060, 975, 375});
    colocar(BtnAceptar, {2520, 3060, 975, 375});
    colocar(BtnCancelar, {3600, 3060, 975, 375});
    colocar(Frame1, {120, 3600, 4455, 1095});
    // The pickers are wider than drawn (and their labels narrower) so a whole date shows.
    colocar(Label2, {120, 240, 2460, 315});
    colocar(DTPicker1, {2640, 240, 1695, 315});
    colocar(Label3, {120, 660, 2460, 315});
    colocar(DTPicker2, {2640, 660, 1695, 315});
    List2->hide();
    // The date frame stays hidden until MostrarFechas, and the dialog's height leaves it out until
    // then.
    Frame1->hide();
    ponerAlto(m_altoTwips);

    // Tab order runs from Aceptar through Cancelar, the list and the two selection buttons, ending
    // on the pickers.
    setTabOrder(BtnAceptar, BtnCancelar);
    setTabOrder(BtnCancelar, List1);
    setTabOrder(List1, btnTodos);
    setTabOrder(btnTodos, btnNinguno);
    setTabOrder(btnNinguno, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);

    connect(btnTodos, &QPushButton::clicked, this, &frmListado::btnTodos_Click);
    connect(btnNinguno, &QPushButton::clicked, this, &frmListado::btnNinguno_Click);
    connect(BtnAceptar, &QPushButton::clicked, this, &frmListado::BtnAceptar_Click);
    connect(BtnCancelar, &QPushButton::clicked, this, &frmListado::BtnCancelar_Click);
}

// Keeps the twip rectangle as well as setting the pixels, so later moves start from exact twips
// and rounding never adds up.
void frmListado::colocar(QWidget *w, const QRect &twips)
{
    m_twips.insert(w, twips);
    w->setGeometry(aPixeles(twips));
}

void frmListado::moverTop(QWidget *w, int top)
{
    // Only the top changes; left, width and height come from the stored twips. A widget never
    // placed reads as an empty rectangle.
    QRect t = m_twips.value(w);
    t.moveTop(top);
    colocar(w, t);
}

void frmListado::ponerAlto(int altoTwips)
{
    m_altoTwips = altoTwips;
    // The dialog gets a fixed pixel size from the twip width and height, so the user cannot resize
    // it.
    setFixedSize(aPixeles(QRect(0, 0, m_anchoTwips, m_altoTwips)).size());
}

// The dialog's own name answers with its whole size; an unknown name gives an empty rectangle. The
// search is linear over the placed widgets.
QRect frmListado::posicionTwips(const QString &objectName) const
{
    if (objectName == this->objectName())
        return QRect(0, 0, m_anchoTwips, m_altoTwips);
    for (auto it = m_twips.cbegin(); it != m_twips.cend(); ++it) {
        if (it.key()->objectName() == objectName)
            return it.value();
    }
    return QRect();
}

void frmListado::anyadir(const QString &texto, const QString &clave)
{
    // Built with List1 as parent, the item is appended to that list.
    auto *item = new QListWidgetItem(texto, List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Adding to List2 in the same call keeps the two lists aligned by row.
    List2->addItem(clave);
}

void frmListado::marcarTodos(bool marcado)
{
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void frmListado::btnTodos_Click() { marcarTodos(true); }

void frmListado::btnNinguno_Click() { marcarTodos(false); }

QStringList frmListado::seleccion(const QListWidget *origen) const
{
    // The result always starts with one empty entry, so n checked rows give n + 1 entries, and
    // entry 1 is the first checked row.
    QStringList out {QString()};
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() != Qt::Checked)
            continue;
        const QListWidgetItem *item = origen->item(i);
        // A row missing from origen, as in a List2 shorter than List1, contributes an empty string
        // so positions stay aligned.
        out << (item ? item->text() : QString());
    }
    return out;
}

QStringList frmListado::GetSeleccionados() const { return seleccion(List1); }

QStringList frmListado::GetSeleccionados2() const { return seleccion(List2); }

void frmListado::MostrarFechas(
    const QString &Texto01, const QDate &Fecha01, const QString &Texto02, const QDate &Fecha02)
{
    // Grows the dialog by the frame's height plus 100 twips: with the frame at 1095, by 1195.
    const int d = m_twips.value(Frame1).height() + 100;
    ponerAlto(m_altoTwips + d);
    Frame1->show();
    const QRect todos = m_twips.value(btnTodos);
    QRect marco = m_twips.value(Frame1);
    // The frame takes the button row's old place, 50 twips higher, and the four buttons move down
    // by the same amount the dialog grew.
    marco.moveTopLeft(QPoint(todos.left(), todos.top() - 50));
    colocar(Frame1, marco);
    for (QWidget *b : {static_cast<QWidget *>(btnTodos), static_cast<QWidget *>(btnNinguno),
             static_cast<QWidget *>(BtnAceptar), static_cast<QWidget *>(BtnCancelar)})
        moverTop(b, m_twips.value(b).top() + d);
    Label2->setText(Texto01);
    DTPicker1->setDate(Fecha01);
    Label3->setText(Texto02);
    DTPicker2->setDate(Fecha02);
}

void frmListado::BtnAceptar_Click()
{
    // Fewer than two entries means only the leading empty one is there: nothing is checked.
    if (GetSeleccionados().size() < 2) {
        Prompter::info(QStringLiteral("Debe de seleccionar al menos un elemento"));
        return;
    }
    // Dates are checked only while the frame shows; equal dates pass.
    if (!Frame1->isHidden() && DTPicker1->date() > DTPicker2->date()) {
        Prompter::info(
            QStringLiteral("La fecha de inicio debe de ser menor o igual que la fecha de fin del intervalo"));
        return;
    }
    // Marks acceptance before closing, as closeEvent marks the close box with "0".
    m_tag = QStringLiteral("1");
    QDialog::accept();
}

void frmListado::BtnCancelar_Click() { QDialog::reject(); }

// Esc and any other reject go through the Cancelar handler, which leaves m_tag as it was.
void frmListado::reject() { BtnCancelar_Click(); }

void frmListado::closeEvent(QCloseEvent *event)
{
    // The close box unloads the dialog: a caller reading it afterwards finds a fresh one.
    m_tag = QStringLiteral("0");
    QDialog::closeEvent(event);
}

void frmListado::showEvent(QShowEvent *event)
{
    // The caller sets the labels' texts; the controls they name are announced with them.
    List1->setAccessibleName(Label1->text());
    DTPicker1->setAccessibleName(Label2->text());
    DTPicker2->setAccessibleName(Label3->text());
    QDialog::showEvent(event);
}
