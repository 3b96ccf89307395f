/*
 * Checks that Qt's print dialog, as built by PrintPrompt::platformDialog, shows only Spanish once
 * IdiomaEspanol is installed. The test opens the dialog and expands its options, then collects
 * every text with textosDe. It then opens the printer properties window, whose texts are gathered
 * by a zero-delay timer because the click runs that window modally. Finally, no collected text may
 * be one of the Ingles texts or start with "Specify pages".
 */
#include "editor/PrintPrompt.h"
#include "platform/IdiomaEspanol.h"
#include "tests/support/EsperaVentana.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Every text a window shows: captions, titles, tabs, list items and tooltips.
QStringList textosDe(QWidget *window)
{
    QStringList textos;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        textos << w->toolTip();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            textos << b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            textos << l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            textos << g->title();
        // Combo items and tab captions are collected in addition to the caption from the button,
        // label or group-box chain above.
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                textos << c->itemText(i);
        }
        if (auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                textos << t->tabText(i);
        }
    }
    // Widgets without a tooltip or caption add empty strings, which are dropped here.
    textos.removeAll(QString());
    return textos;
}

// Returns the first button whose text contains the fragment, so "Opciones" also finds a caption
// such as "Opciones >>". Returns null if none does.
QAbstractButton *botonQueDice(QWidget *window, const QString &texto)
{
    const QList<QAbstractButton *> botones = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : botones) {
        if (b->text().contains(texto))
            return b;
    }
    return nullptr;
}

// The texts Qt's Spanish translation leaves in English in these dialogs.
const QStringList Ingles = {QStringLiteral("Pages"), QStringLiteral("Double Sided Printing"),
    QStringLiteral("Off"), QStringLiteral("Long side binding"), QStringLiteral("Short side binding"),
    QStringLiteral("Advanced"), QStringLiteral("There are conflicts in some options. Please fix them.")};

} // namespace

class TestEditorPrintDialog : public QObject
{
    Q_OBJECT
private slots:
    // The translation is installed once, before the test builds any dialog.
    void initTestCase() { IdiomaEspanol::instalar(); }
    void printDialogSpeaksSpanish();
};

// "Imprimir..." and then "Opciones >>" and "Propiedades": every text of the print dialog and of
// the printer's properties is Spanish, the page list's tooltip included.
void TestEditorPrintDialog::printDialogSpeaksSpanish()
{
    QPrinter printer;
    PrintDialogRequest request;
    request.maxPage = 3;
    request.toPage = 3;
    const auto dialog = PrintPrompt::platformDialog(printer, request, nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get(), EsperaVentana::ms));
    QAbstractButton *opciones = botonQueDice(dialog.get(), QStringLiteral("Opciones"));
    QVERIFY(opciones);
    opciones->click();
    QApplication::processEvents();
    QStringList textos = textosDe(dialog.get());
    QVERIFY(textos.contains(QStringLiteral("Imprimir todo")));

    QStringList propiedades;
    // The timer fires inside the modal loop that the properties click starts. It reads the active
    // modal window other than the print dialog, then closes it so that click() returns. If no such
    // window opens, `propiedades` stays empty and the check below fails.
    QTimer::singleShot(0, this, [&] {
        QWidget *ventana = QApplication::activeModalWidget();
        if (ventana && ventana != dialog.get()) {
            propiedades = textosDe(ventana);
            ventana->close();
        }
    });
    QAbstractButton *boton = dialog->findChild<QAbstractButton *>(QStringLiteral("properties"));
    QVERIFY(boton);
    boton->click();
    QVERIFY(!propiedades.isEmpty());
    textos << propiedades;
    dialog->reject();

    for (const QString &texto : std::as_const(textos)) {
        QVERIFY2(!Ingles.contains(texto), qPrintable(texto));
        QVERIFY2(!texto.startsWith(QLatin1String("Specify pages")), qPrintable(texto));
    }
}

QTEST_MAIN(TestEditorPrintDialog)
#include "tst_editorprintdialog.moc"
