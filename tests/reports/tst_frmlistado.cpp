/*
 * Drives the list-selection dialog frmListado: it fills the list through anyadir, checks boxes,
 * clicks buttons, and reads back Tag, visibility, selected captions and keys, and geometry. Tag is
 * the result: "1" after an accepted Aceptar, "0" on a new dialog or after closing the window, and
 * left unchanged by Cancelar or Escape. MostrarFechas reveals the date frame and moves the layout
 * in twips. Accessible names and tab order are checked on the shown, active window.
 * ScriptedPrompter records validation messages instead of showing them.
 */
#include "reports/forms/frmListado.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Exact texts compared whole, so any change of wording fails aceptar.
const QString kNingunoMarcado = QStringLiteral("Debe de seleccionar al menos un elemento");
const QString kFechas
    = QStringLiteral("La fecha de inicio debe de ser menor o igual que la fecha de fin del intervalo");

// Adds captions "Empresa 1" to "Empresa n" with keys "B1" to "Bn"; a count of 0 leaves the list
// empty.
void llenar(frmListado &f, int cuantos)
{
    for (int i = 1; i <= cuantos; ++i)
        f.anyadir(QStringLiteral("Empresa %1").arg(i), QStringLiteral("B%1").arg(i));
}

// Positions are 1-based: position 1 checks row 0.
void marcar(frmListado &f, const QList<int> &posiciones)
{
    for (int p : posiciones)
        f.List1->item(p - 1)->setCheckState(Qt::Checked);
}

} // namespace

class TstFrmListado : public QObject
{
    Q_OBJECT

private slots:
    void aceptar_data();
    void aceptar();
    void seleccionadosYSusClaves();
    void todosYNinguno();
    void cancelarNoTocaLaEtiqueta();
    void cerrarLaVentanaEsCancelar();
    void mostrarFechasMueveLosBotones();
    void nombresAccesiblesYOrdenDeTabulacion();
};

void TstFrmListado::aceptar_data()
{
    QTest::addColumn<int>("entradas");
    QTest::addColumn<QList<int>>("marcadas");
    QTest::addColumn<bool>("conFechas");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("tag");
    const QDate d(2024, 5, 10);
    // Nothing checked is refused even when the list is empty; the message is reported before any
    // date check.
    QTest::newRow("nada marcado") << 3 << QList<int> {} << false << d << d << kNingunoMarcado << "0";
    QTest::newRow("lista vacía") << 0 << QList<int> {} << false << d << d << kNingunoMarcado << "0";
    QTest::newRow("una marcada") << 3 << QList<int> {2} << false << d << d << ""
                                 << "1";
    // Without MostrarFechas, reversed dates are ignored; with it, equal dates pass and a start one
    // day after the end is refused.
    QTest::newRow("sin intervalo las fechas no cuentan")
        << 3 << QList<int> {1} << false << d.addDays(1) << d << ""
        << "1";
    QTest::newRow("fechas iguales") << 3 << QList<int> {1} << true << d << d << ""
                                    << "1";
    QTest::newRow("inicio un día después del fin")
        << 3 << QList<int> {1} << true << d.addDays(1) << d << kFechas << "0";
    QTest::newRow("nada marcado se dice antes que las fechas")
        << 3 << QList<int> {} << true << d.addDays(1) << d << kNingunoMarcado << "0";
}

// "Aceptar" checks in order: something marked, then (with the interval) start not after end.
// A refusal keeps the dialog open with its tag; acceptance hides it with the tag "1".
void TstFrmListado::aceptar()
{
    QFETCH(int, entradas);
    QFETCH(QList<int>, marcadas);
    QFETCH(bool, conFechas);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fin);
    QFETCH(QString, mensaje);
    QFETCH(QString, tag);
    ScriptedPrompter prompter;
    frmListado f;
    llenar(f, entradas);
    marcar(f, marcadas);
    if (conFechas)
        f.MostrarFechas(QStringLiteral("Desde"), inicio, QStringLiteral("Hasta"), fin);
    else {
        // The pickers are set even while hidden, so the "sin intervalo" row shows that hidden
        // dates are not validated.
        f.DTPicker1->setDate(inicio);
        f.DTPicker2->setDate(fin);
    }
    f.show();
    QTest::mouseClick(f.BtnAceptar, Qt::LeftButton);
    // At most one message: a refusal stops at its first failed check.
    QCOMPARE(prompter.texts(), mensaje.isEmpty() ? QStringList {} : QStringList {mensaje});
    if (!mensaje.isEmpty()) {
        QCOMPARE(prompter.shown.first().icon, Prompter::Information);
        QCOMPARE(prompter.shown.first().title, QStringLiteral("Astrevia"));
    }
    QCOMPARE(f.Tag(), tag);
    // Only acceptance hides the dialog.
    QCOMPARE(f.isVisible(), tag != QLatin1String("1"));
}

void TstFrmListado::seleccionadosYSusClaves()
{
    frmListado f;
    // Both lists always begin with an empty string, even with no items or nothing checked;
    // checking 2 and 5 then adds "Empresa 2", "Empresa 5" and "B2", "B5".
    QCOMPARE(f.GetSeleccionados(), QStringList {QString()});
    QCOMPARE(f.GetSeleccionados2(), QStringList {QString()});
    llenar(f, 6);
    QCOMPARE(f.GetSeleccionados(), QStringList {QString()});
    marcar(f, {2, 5});
    QCOMPARE(f.GetSeleccionados(), (QStringList {QString(), "Empresa 2", "Empresa 5"}));
    QCOMPARE(f.GetSeleccionados2(), (QStringList {QString(), "B2", "B5"}));
}

void TstFrmListado::todosYNinguno()
{
    ScriptedPrompter prompter;
    frmListado f;
    llenar(f, 4);
    f.show();
    QTest::mouseClick(f.btnTodos, Qt::LeftButton);
    QCOMPARE(
        f.GetSeleccionados(), (QStringList {QString(), "Empresa 1", "Empresa 2", "Empresa 3", "Empresa 4"}));
    QTest::mouseClick(f.btnNinguno, Qt::LeftButton);
    QCOMPARE(f.GetSeleccionados(), QStringList {QString()});
    QTest::mouseClick(f.btnTodos, Qt::LeftButton);
    QTest::mouseClick(f.BtnAceptar, Qt::LeftButton);
    QCOMPARE(f.Tag(), QStringLiteral("1"));
    QVERIFY(prompter.shown.isEmpty());
}

// "Cancelar" (or Escape) hides the dialog and leaves the tag as it was, also "1" from an earlier
// acceptance of the same dialog.
void TstFrmListado::cancelarNoTocaLaEtiqueta()
{
    frmListado f;
    llenar(f, 2);
    marcar(f, {1});
    f.show();
    QTest::mouseClick(f.BtnAceptar, Qt::LeftButton);
    QCOMPARE(f.Tag(), QStringLiteral("1"));
    f.show();
    QTest::mouseClick(f.BtnCancelar, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Tag(), QStringLiteral("1"));
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Tag(), QStringLiteral("1"));
    // A fresh dialog starts at "0", so the "1" above belongs to that instance.
    frmListado nuevo;
    QCOMPARE(nuevo.Tag(), QStringLiteral("0"));
}

void TstFrmListado::cerrarLaVentanaEsCancelar()
{
    frmListado f;
    llenar(f, 2);
    marcar(f, {1});
    f.show();
    QTest::mouseClick(f.BtnAceptar, Qt::LeftButton);
    f.show();
    QVERIFY(f.close());
    QVERIFY(!f.isVisible());
    // Closing the window resets the tag to "0" even after an acceptance, unlike Cancelar.
    QCOMPARE(f.Tag(), QStringLiteral("0"));
}

// The frame takes the place of the button row and the buttons move below it; a second call grows
// the dialog and moves them once more.
void TstFrmListado::mostrarFechasMueveLosBotones()
{
    frmListado f;
    QVERIFY(f.Frame1->isHidden());
    const QSize antes = f.size();
    f.MostrarFechas(QStringLiteral("Fecha de inicio"), QDate(2024, 1, 1), QStringLiteral("Fecha de fin"),
        QDate(2024, 12, 31));
    QVERIFY(!f.Frame1->isHidden());
    // First call: the frame goes 3010 twips down, the buttons to 4255, and the form grows 1195
    // twips above its 3525.
    QCOMPARE(f.posicionTwips(QStringLiteral("Frame1")).topLeft(), QPoint(120, 3010));
    for (const char *b : {"btnTodos", "btnNinguno", "BtnAceptar", "BtnCancelar"})
        QCOMPARE(f.posicionTwips(QLatin1String(b)).top(), 4255);
    QCOMPARE(f.posicionTwips(QStringLiteral("frmListado")).height(), 3525 + 1195);
    // Pixels follow at 15 twips per pixel: 1195 / 15 = 79.67 rounds to 80, and 3010 / 15 = 200.67
    // rounds to 201.
    QCOMPARE(f.height(), antes.height() + qRound(1195 / 15.0));
    QCOMPARE(f.Frame1->y(), qRound(3010 / 15.0));
    QCOMPARE(f.DTPicker1->date(), QDate(2024, 1, 1));
    QCOMPARE(f.DTPicker2->date(), QDate(2024, 12, 31));

    f.MostrarFechas(QStringLiteral("a"), QDate(2024, 1, 1), QStringLiteral("b"), QDate(2024, 1, 2));
    // A second call moves the frame to 4205 = 3010 + 1195, the buttons to 5450, and the form
    // height to 5915.
    QCOMPARE(f.posicionTwips(QStringLiteral("Frame1")).top(), 4205);
    QCOMPARE(f.posicionTwips(QStringLiteral("BtnAceptar")).top(), 4255 + 1195);
    QCOMPARE(f.posicionTwips(QStringLiteral("frmListado")).height(), 3525 + 2 * 1195);
    // The pickers accept dates from 1601-01-01 to 9999-12-31.
    QCOMPARE(f.DTPicker1->minimumDate(), QDate(1601, 1, 1));
    QCOMPARE(f.DTPicker1->maximumDate(), QDate(9999, 12, 31));
}

// The list and the pickers are announced by the captions the caller gave their labels; Tab walks
// the controls in the dialog's own order, "Aceptar" first.
void TstFrmListado::nombresAccesiblesYOrdenDeTabulacion()
{
    frmListado f;
    f.Label1->setText(QStringLiteral("Empresas:"));
    f.MostrarFechas(QStringLiteral("Desde:"), QDate(2024, 1, 1), QStringLiteral("Hasta:"), QDate(2024, 1, 2));
    f.show();
    QCOMPARE(f.List1->accessibleName(), QStringLiteral("Empresas:"));
    QCOMPARE(f.DTPicker1->accessibleName(), QStringLiteral("Desde:"));
    QCOMPARE(f.DTPicker2->accessibleName(), QStringLiteral("Hasta:"));
    // Tab moves focus only inside an active window; EsperaVentana::ms bounds the wait.
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaVentana::ms));
    f.BtnAceptar->setFocus();
    const QStringList nombres {
        "BtnAceptar", "BtnCancelar", "List1", "btnTodos", "btnNinguno", "DTPicker1", "DTPicker2"};
    // Collects each control's name once per visit; the walk stops after 20 Tabs or once all seven
    // names are collected.
    QStringList orden;
    // Tab walks a date picker's day, month and year before it leaves the picker.
    for (int i = 0; i < 20 && orden.size() < nombres.size(); ++i) {
        QWidget *w = QApplication::focusWidget();
        while (w && !nombres.contains(w->objectName()))
            w = w->parentWidget(); // a date picker's own line edit stands for the picker
        const QString nombre = w ? w->objectName() : QString();
        // Consecutive stops inside the same control collapse to one entry, so a picker's day,
        // month and year fields count once.
        if (orden.isEmpty() || orden.last() != nombre)
            orden << nombre;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The order must match exactly; a control visited twice or skipped makes the list differ.
    QCOMPARE(orden, nombres);
}

QTEST_MAIN(TstFrmListado)
#include "tst_frmlistado.moc"
