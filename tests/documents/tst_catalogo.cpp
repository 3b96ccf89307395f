/*
 * Checks the catalogue picker frm_relacion_documentos_existentes on its own and as opened from the
 * documents tab, over a catalogue database that escribirCatalogo writes into a TestFolder. The
 * picker lists the GruposDocumentos rows in Orden order and fills MSFlexGrid2 from the Documentos
 * table numbered by the group's position plus one. Tests that go through the tab never run the
 * picker's modal loop. Instead, alAbrirse installs a DialogoModal executor that shows the picker,
 * applies a scripted action and closes it, so it must be installed before the button that opens
 * the picker is pressed.
 */
#include "BaseDocumentos.h"
#include "app/CProyecto.h"
#include "app/frm_aplicacion.h"
#include "documents/PanelDocumentos.h"
#include "documents/frm_relacion_documentos_existentes.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/DialogoModal.h"
#include "platform/FlexGrid.h"
#include "platform/tx/TxDocument.h"
#include "tests/support/Manejo.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace Manejo;

// The catalogue picker over a small catalogue whose groups are stored out of order, one of its
// names NULL, and the way the documents tab takes a name from it.
class TestCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // This also runs after a failed test function, so an action from alAbrirse that holds
    // references into that function's locals never drives a dialog of the next one.
    void cleanup() { DialogoModal::setEjecutor({}); }
    void groupsFollowOrdenAndReadTheirPositionsTable_data();
    void groupsFollowOrdenAndReadTheirPositionsTable();
    void missingCatalogueLeavesAnEmptyUsableWindow();
    void printButtonOpensTheChecklist();
    void tabTakesTheChosenName_data();
    void tabTakesTheChosenName();
    void shippedCatalogueHasRealGroups();

private:
    // The Orden values 5, 2 and 9 go in out of order, so sorted by Orden the groups read Dos,
    // Cinco, Nueve. Dos sits at position 0 and reads Documentos1, whose middle name is NULL, while
    // Documentos3 is left empty for Nueve.
    static void escribirCatalogo(const QString &path);
    // Runs `accion` on the picker as soon as the tab shows it.
    static void alAbrirse(const std::function<void(frm_relacion_documentos_existentes &)> &accion);
};

// Combo lists open without animation, so key presses on CmbAgrupa have taken effect before the
// next check.
void TestCatalogo::initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

void TestCatalogo::escribirCatalogo(const QString &path)
{
    DbConnection db(path);
    QVERIFY(db.isOpen());
    // The DROP statements let this replace the catalogue that a TestFolder already holds;
    // shippedCatalogueHasRealGroups reads that one.
    const QStringList sql = {
        "DROP TABLE IF EXISTS GruposDocumentos",
        "CREATE TABLE GruposDocumentos (Orden INTEGER, TipoDocumento TEXT)",
        "INSERT INTO GruposDocumentos VALUES (5, 'Cinco'), (2, 'Dos'), (9, 'Nueve')",
        "DROP TABLE IF EXISTS Documentos1",
        "DROP TABLE IF EXISTS Documentos2",
        "DROP TABLE IF EXISTS Documentos3",
        "CREATE TABLE Documentos1 (Documento TEXT)",
        "CREATE TABLE Documentos2 (Documento TEXT)",
        "CREATE TABLE Documentos3 (Documento TEXT)",
        "INSERT INTO Documentos1 VALUES ('Tabla uno A'), (NULL), ('Tabla uno C')",
        "INSERT INTO Documentos2 VALUES ('Tabla dos A')",
    };
    // The first failing statement ends the writing and reports the database's error text as the
    // failure message.
    for (const QString &s : sql)
        QVERIFY2(db.run(s), qPrintable(db.errorText()));
}

void TestCatalogo::alAbrirse(const std::function<void(frm_relacion_documentos_existentes &)> &accion)
{
    // The picker is shown, driven and, whatever the action did (a failed check included), closed:
    // the test never waits on it.
    DialogoModal::setEjecutor([accion](QDialog *dialog) {
        // Any other dialog that reaches the executor gets a null picker and is only shown and then
        // rejected.
        auto *picker = qobject_cast<frm_relacion_documentos_existentes *>(dialog);
        dialog->show();
        if (picker)
            accion(*picker);
        // The action may already have closed the picker through one of its buttons, and rejecting
        // only a still-visible dialog keeps that choice.
        if (dialog->isVisible())
            dialog->reject();
        // This is returned as the outcome of the modal run, so the tab sees Accepted only when the
        // action accepted.
        return dialog->result();
    });
}

void TestCatalogo::groupsFollowOrdenAndReadTheirPositionsTable_data()
{
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QStringList>("nombres");
    // grupo is the combo position. Orden 2 sorts first, so position 0 reads Documentos1, and its
    // NULL name shows as an empty string.
    QTest::newRow("Orden 2 reads Documentos1") << 0 << QStringList {"Tabla uno A", "", "Tabla uno C"};
    QTest::newRow("Orden 5 reads Documentos2") << 1 << QStringList {"Tabla dos A"};
    QTest::newRow("Orden 9 reads the empty Documentos3") << 2 << QStringList();
}

void TestCatalogo::groupsFollowOrdenAndReadTheirPositionsTable()
{
    QFETCH(int, grupo);
    QFETCH(QStringList, nombres);
    TestFolder carpeta;
    escribirCatalogo(carpeta.folder().catalogueDatabase());
    frm_relacion_documentos_existentes picker(carpeta.folder().catalogueDatabase(), {});
    // The picker is shown so the combo can take keyboard focus for the key presses below.
    picker.show();
    QStringList grupos;
    for (int i = 0; i < picker.CmbAgrupa->count(); ++i)
        grupos << picker.CmbAgrupa->itemText(i);
    // The groups follow ascending Orden (2, 5, 9), not the insertion order (5, 2, 9).
    QCOMPARE(grupos, (QStringList {"Dos", "Cinco", "Nueve"}));
    QCOMPARE(picker.CmbAgrupa->currentIndex(), 0);
    // Grid row 0 is the header, so names start at row 1.
    QCOMPARE(picker.MSFlexGrid2->TextMatrix(0, 1), QStringLiteral("Documento"));

    // Chosen the way a user chooses: the list opened and an entry taken with the keyboard.
    picker.CmbAgrupa->setFocus();
    // Each Down moves the selection one entry: for grupo 2, two presses take it from Dos to Nueve,
    // and the grid must reload on the change.
    for (int i = 0; i < grupo; ++i)
        QTest::keyClick(picker.CmbAgrupa, Qt::Key_Down);
    QCOMPARE(picker.CmbAgrupa->currentIndex(), grupo);
    QStringList leidos;
    // Rows() counts the header, so an empty group such as Nueve yields an empty list.
    for (int r = 1; r < picker.MSFlexGrid2->Rows(); ++r)
        leidos << picker.MSFlexGrid2->TextMatrix(r, 1);
    QCOMPARE(leidos, nombres);
}

void TestCatalogo::missingCatalogueLeavesAnEmptyUsableWindow()
{
    TestFolder carpeta;
    // With the file removed, opening the picker must leave zero groups, a header-only grid and no
    // chosen document, and must not create the file again.
    QVERIFY(QFile::remove(carpeta.folder().catalogueDatabase()));
    frm_relacion_documentos_existentes picker(carpeta.folder().catalogueDatabase(), {});
    QCOMPARE(picker.CmbAgrupa->count(), 0);
    QCOMPARE(picker.MSFlexGrid2->Rows(), 1);
    QVERIFY(!picker.documentoElegido());
    QVERIFY(!QFile::exists(carpeta.folder().catalogueDatabase()));
}

void TestCatalogo::printButtonOpensTheChecklist()
{
    TestFolder carpeta;
    ScriptedPrompter prompter;
    frm_aplicacion window(carpeta.folder());
    QVERIFY(window.Form_Load());
    {
        DbConnection db(carpeta.folder().workingDatabase());
        QVERIFY(db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('A1', 'Andamios')")));
    }
    // The company is inserted after Form_Load, before the tab at position 2 is shown, and the CIF
    // box lists it.
    window.TabStrip1->setCurrentIndex(2);
    auto *tab = window.findChild<PanelDocumentos *>();
    QCOMPARE(tab->CmbcifD->currentText(), QStringLiteral("A1"));

    int ancho = 0, alto = 0;
    QString texto;
    bool selectorDebajo = false;
    // Both options start true, so the checks below show the editor was opened with both off.
    OpcionesEditor opciones {true, true};
    // This records what the editor holds when it would run modally and then closes it at once;
    // selectorDebajo tells whether the picker is still open beneath it.
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        opciones = w.opciones();
        ancho = w.doc()->pageWidth();
        alto = w.doc()->pageHeight();
        texto = w.doc()->text();
        selectorDebajo = window.findChild<frm_relacion_documentos_existentes *>()->isVisible();
        w.close();
    });
    // The tab enters add mode first, because the picker's button works only while a document is
    // being entered.
    pulsa(tab, QStringLiteral("btnanyadirempresa"));
    bool sigueAbierto = false;
    alAbrirse([&](frm_relacion_documentos_existentes &picker) {
        pulsa(&picker, QStringLiteral("btnimprimir"));
        // Closing the editor returns to the picker.
        sigueAbierto = picker.isVisible();
        pulsa(&picker, QStringLiteral("BtnCancelar"));
    });
    pulsa(tab, QStringLiteral("BtnDoc"));
    // cleanup clears only the dialog executor, so the editor runner is reset here.
    frmTXEditorDoc::setModalRunner({});

    QCOMPARE(ancho, 11906);
    QCOMPARE(alto, 16837);
    QVERIFY(texto.contains(QStringLiteral("LISTA DE COMPROBACIÓN")));
    QVERIFY(selectorDebajo);
    QVERIFY(sigueAbierto);
    QVERIFY(!opciones.informe);
    QVERIFY(!opciones.apaisada);
    // Cancelling the picker leaves the tab in add mode, and nothing in the whole sequence showed a
    // message.
    QVERIFY(tab->btnaceptaranyadirempresa->isVisible());
    QCOMPARE(prompter.texts(), QStringList());
}

void TestCatalogo::tabTakesTheChosenName_data()
{
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("fila"); // -1: the row selected when the picker opens
    QTest::addColumn<QString>("boton"); // or "doble clic" on the row
    QTest::addColumn<QString>("nombre");
    // fila is a grid row, with the header at 0. Group 2 (Nueve) has no names, so accepting row 0
    // there keeps the typed text. Row 2 of group 0 is the NULL name, which empties the box.
    QTest::newRow("accepted name") << 1 << 1 << "BtnAceptar"
                                   << "Tabla dos A";
    QTest::newRow("accepted NULL name empties the box") << 0 << 2 << "BtnAceptar"
                                                        << "";
    QTest::newRow("cancelled keeps the box") << 0 << 1 << "BtnCancelar"
                                             << "Tecleado";
    QTest::newRow("accepted with no name row keeps the box") << 2 << 0 << "BtnAceptar"
                                                             << "Tecleado";
    QTest::newRow("accepted at once takes the first name") << 0 << -1 << "BtnAceptar"
                                                           << "Tabla uno A";
    QTest::newRow("double click takes its name") << 0 << 3 << "doble clic"
                                                 << "Tabla uno C";
}

void TestCatalogo::tabTakesTheChosenName()
{
    QFETCH(int, grupo);
    QFETCH(int, fila);
    QFETCH(QString, boton);
    QFETCH(QString, nombre);
    BaseDocumentos base;
    ScriptedPrompter prompter;
    escribirCatalogo(base.folder().catalogueDatabase());
    QVERIFY(base.empresa(QStringLiteral("A1"), QStringLiteral("Andamios")));
    PanelDocumentos tab(base.folder());
    tab.show();
    tab.activar();
    pulsa(&tab, QStringLiteral("btnanyadirempresa"));
    teclea(&tab, QStringLiteral("TextDocEmpresa"), QStringLiteral("Tecleado"));
    // The picker opens twice, and the second opening is cancelled. The name taken the first time
    // must survive that, since the same nombre is checked after each round.
    for (int vez = 0; vez < 2; ++vez) {
        // vez is copied so that each opening's action sees its own round.
        alAbrirse([&, vez](frm_relacion_documentos_existentes &picker) {
            // Every opening starts afresh from the first group.
            QCOMPARE(picker.CmbAgrupa->currentIndex(), 0);
            if (vez == 1)
                return pulsa(&picker, QStringLiteral("BtnCancelar"));
            FlexGrid *grid = picker.MSFlexGrid2;
            const bool dobleClic = boton == QLatin1String("doble clic");
            // A fila of -1 leaves the group and row as the picker opened them.
            if (fila >= 0) {
                picker.CmbAgrupa->setCurrentIndex(grupo);
                // setCurrentIndex does not emit activated, which a combo emits only for a user's
                // choice, so it is emitted here to load the group as a user's choice would.
                emit picker.CmbAgrupa->activated(grupo);
                // For a double click the row is left unset, so that the clicks themselves select
                // it.
                if (!dobleClic)
                    grid->setRow(fila);
            }
            if (!dobleClic)
                return pulsa(&picker, boton);
            // A double click as the system delivers it: the first click, then the second.
            const QPoint celda = grid->visualRect(grid->model()->index(fila - 1, 1)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celda);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, celda);
            // The double click alone must close the picker.
            QVERIFY(!picker.isVisible());
        });
        pulsa(&tab, QStringLiteral("BtnDoc"));
        QCOMPARE(tab.TextDocEmpresa->text(), nombre);
    }
    QVERIFY(tab.btnaceptaranyadirempresa->isVisible());
}

void TestCatalogo::shippedCatalogueHasRealGroups()
{
    TestFolder carpeta;
    frm_relacion_documentos_existentes picker(carpeta.folder().catalogueDatabase(), {});
    // This test reads the catalogue that the TestFolder ships, unchanged. Each group, loaded
    // directly by its position, must give more than five rows counting the header, and none of its
    // names may be blank.
    QVERIFY(picker.CmbAgrupa->count() >= 6);
    for (int g = 0; g < picker.CmbAgrupa->count(); ++g) {
        picker.actualiza_grid_documentos_empresa(g);
        QVERIFY2(picker.MSFlexGrid2->Rows() > 5, qPrintable(picker.CmbAgrupa->itemText(g)));
        for (int r = 1; r < picker.MSFlexGrid2->Rows(); ++r)
            QVERIFY(!picker.MSFlexGrid2->TextMatrix(r, 1).trimmed().isEmpty());
    }
}

QTEST_MAIN(TestCatalogo)
#include "tst_catalogo.moc"
