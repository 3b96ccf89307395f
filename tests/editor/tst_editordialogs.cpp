/*
 * Opens each of the editor's dialogs the way a user reaches it: a menu item, a toolbar key, or a
 * double-click on a picture. A script of typing, choosing, checking and pressing is played in the
 * dialog, and the document's attributes are compared before and after. The dialog runner is
 * swapped through DialogoEditor::setEjecutor for a lambda that shows the dialog, plays the script,
 * closes it if still open and returns its result; cleanup empties it again after every test.
 * efecto() snapshots the attributes as "name=value" strings, and a row's changes overwrite only
 * the entries with the same name. Every other attribute must therefore come out as it was.
 * Refusals are read from the fixture's prompter.
 */
#include "EditorFixture.h"
#include "tests/support/EsperaVentana.h"

#include "tests/editor_dialogs/DialogoDePrueba.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace DialogoDePrueba;

namespace {

// What each dialog writes into the document, read back after it has closed.
QStringList efecto(EditorFixture &f)
{
    TxDocument *d = f.doc();
    // Zero when the caret is in no table; the size then reads "tabla=0x0", so a table that is not
    // created stays equal to the snapshot taken before.
    const int table = d->tables().atInputPos();
    QStringList out;
    out << QStringLiteral("tabla=%1x%2")
               .arg(table ? d->tables().rows(table) : 0)
               .arg(table ? d->tables().columns(table) : 0);
    out << QStringLiteral("marco=%1").arg(d->paragraphs().frameStyle());
    out << QStringLiteral("margen=%1").arg(d->pageMarginL());
    out << QStringLiteral("indice=%1").arg(int(f.modulo->IncluirIndice));
    out << QStringLiteral("encabezado=%1").arg(d->headerFooterPosition(Tx::HfHeader));
    // -1 stands for no selected object, which keeps "no picture selected" apart from a real
    // distance or scale of 0.
    out << QStringLiteral("distancia=%1")
               .arg(d->objects().selected() ? d->objects().distance(Tx::SideLeft) : -1);
    out << QStringLiteral("escala=%1").arg(d->objects().selected() ? d->objects().scaleX() : -1);
    return out;
}

// The script a user follows in the dialog, steps split by ";": "escribir BOX TEXT", "lista BOX
// TEXT" (typed into an editable list), "elegir LIST N" (the Nth entry chosen from the keyboard),
// "marcar BOX", "pulsar BUTTON".
void seguir(QDialog *dialog, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Words are split on single spaces and everything after the box name is joined again. For
        // example, "escribir txtLeftMargin 2,5" gives name txtLeftMargin and text "2,5".
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        // Converted to Latin-1 because the dialog helpers take the object name as a char pointer.
        const QByteArray name = words.value(1).toLatin1();
        const QString text = words.mid(2).join(QLatin1Char(' '));
        if (words[0] == QLatin1String("escribir"))
            escribir(dialog, name.constData(), text);
        else if (words[0] == QLatin1String("lista"))
            escribirEnLista(dialog, name.constData(), text);
        else if (words[0] == QLatin1String("elegir")) {
            auto *list = campo<QComboBox>(dialog, name.constData());
            // Home goes to the first entry, so N presses of Down choose entry N counted from 0;
            // "elegir cboPaperSize 0" presses Home only.
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < text.toInt(); ++i)
                QTest::keyClick(list, Qt::Key_Down);
        } else if (words[0] == QLatin1String("marcar"))
            marcar(campo<QCheckBox>(dialog, name.constData()));
        else
            pulsar(dialog, name.constData());
    }
}

// A picture after "Foto: ", selected as the image commands want it.
void imagenSeleccionada(EditorFixture &f, const QTemporaryDir &dir)
{
    TxDocument *d = f.doc();
    d->setSelText(QStringLiteral("Foto: "));
    // The picture is inserted as one character after "Foto: ", and the whole run stops with qFatal
    // if that fails.
    if (!d->objects().insertAsChar(Tx::ObjectImage, imagen(dir), -1, 100, 100))
        qFatal("no image");
    // "Foto: " has six characters, so the picture is character 6 and a selection of length 1
    // covers exactly it.
    d->setSelStart(6);
    d->setSelLength(1);
}

// Double-clicks the middle of the picture at position 6 of the body, as the user does.
void dobleClicEnImagen(frmTXEditorDoc &w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w, EsperaVentana::ms))
        qWarning("window not exposed");
    // The page is refreshed and pending events handled so the layout read below matches what is on
    // screen.
    w.Tx->refresh();
    QApplication::processEvents();
    QGraphicsTextItem *body = w.Tx->bodyItem();
    QTextCursor at(body->document());
    at.setPosition(6);
    const QRectF block = body->document()->documentLayout()->blockBoundingRect(at.block());
    const QTextLine line = at.block().layout()->lineForTextPosition(at.positionInBlock());
    // The point is taken relative to the caret's x at position 6 and the line's baseline, so it
    // falls on the picture rather than on the text beside it.
    const QPointF middle(block.left() + line.cursorToX(6) + 48, block.top() + line.y() + line.ascent() - 24);
    w.Tx->document()->setSelStart(0);
    // The point is mapped from the body item to the scene, then to the view, and the double-click
    // is sent to the view's viewport, where a QGraphicsView takes its mouse input.
    const QPoint onImage = w.Tx->view()->mapFromScene(body->mapToScene(middle));
    QTest::mouseDClick(w.Tx->view()->viewport(), Qt::LeftButton, {}, onImage);
}

} // namespace

class TestEditorDialogs : public QObject
{
    Q_OBJECT
private slots:
    // A Spanish default locale gives numbers a decimal comma, as the rows' "2,5" and the message's
    // "57,79 cm" expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // Emptied after each test so a lambda holding references to a finished test's locals is never
    // run again.
    void cleanup() { DialogoEditor::setEjecutor({}); }
    void dialogFromTheWindow_data();
    void dialogFromTheWindow();
    void headerPropertiesOnlyInTheHeaderMode();
};

void TestEditorDialogs::dialogFromTheWindow_data()
{
    QTest::addColumn<QString>("route"); // a menu item, a toolbar key or "doble clic"
    QTest::addColumn<QString>("dialog"); // its object name
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message"); // a refusal the user is shown
    QTest::addColumn<QString>("changes"); // in efecto()'s terms, what differs from before

    const QString tabla = QStringLiteral("mnuTable_Insert_Table");
    QTest::newRow("table: 3 x 4 at the caret") << tabla << "frmTableDlg"
                                               << "lista cboRows 3; lista cboColumns 4; pulsar btnOK"
                                               << ""
                                               << "tabla=3x4";
    // A refusal row expects exactly its message and no change at all to the snapshot.
    QTest::newRow("table: 0 rows refused") << tabla << "frmTableDlg"
                                           << "lista cboRows 0; pulsar btnOK"
                                           << "El número de filas debe estar entre 1 y 100."
                                           << "";
    QTest::newRow("table: cancelled") << tabla << "frmTableDlg"
                                      << "lista cboRows 5; pulsar btnCancel"
                                      << ""
                                      << "";

    const QString marcos = QStringLiteral("mnuFormat_Frames");
    QTest::newRow("frames: left and bottom lines") << marcos << "frmFramesDlg"
                                                   << "marcar chkLeft; marcar chkBottom; pulsar cmdOK"
                                                   << ""
                                                   << "marco=9";
    QTest::newRow("frames: cancelled") << marcos << "frmFramesDlg"
                                       << "marcar chkLeft; pulsar cmdCancel"
                                       << ""
                                       << "";

    const QString pagina = QStringLiteral("mnuConfigurarPagina");
    // The dialog opens on a landscape A4 whatever the page: A4 chosen first, as on the portrait
    // page the window starts with.
    QTest::newRow("page: A4, left margin 2,5 cm and the index")
        << pagina << "frmPageDlg"
        << "elegir cboPaperSize 0; escribir txtLeftMargin 2,5; marcar chkIndice; pulsar btnOK"
        << ""
        << "margen=1418 indice=1";
    // Here no message is expected, yet nothing changes either: the Ok press has no effect and the
    // runner closes the dialog itself.
    QTest::newRow("page: a negative margin keeps Ok disabled")
        << pagina << "frmPageDlg"
        << "elegir cboPaperSize 0; escribir txtLeftMargin -1; pulsar btnOK"
        << ""
        << "";
    QTest::newRow("page: cancelled") << pagina << "frmPageDlg"
                                     << "elegir cboPaperSize 0; marcar chkIndice; pulsar btnCancel"
                                     << ""
                                     << "";

    const QString imagen = QStringLiteral("mnuFormat_Image");
    // 1 cm is 567 units, the same scale that turns 2,5 cm into 1417.5, rounded to 1418, and 20 mm
    // into 1134.
    QTest::newRow("image: 1 cm to the left") << imagen << "frmImageDlg"
                                             << "escribir txtLeftBorder 1; pulsar btnOK"
                                             << ""
                                             << "distancia=567";
    QTest::newRow("image: negative distance refused") << imagen << "frmImageDlg"
                                                      << "escribir txtLeftBorder -1; pulsar btnOK"
                                                      << "La distancia debe ser un número entre 0 y 57,79 cm."
                                                      << "";
    QTest::newRow("image: cancelled") << imagen << "frmImageDlg"
                                      << "escribir txtLeftBorder 2; pulsar btnCancel"
                                      << ""
                                      << "";

    const QString encabezado = QStringLiteral("HeaderProperties");
    QTest::newRow("header: 20 mm from the edge") << encabezado << "frmPropiedadesEncabezado"
                                                 << "escribir txtHeader 20; pulsar BtnAceptar"
                                                 << ""
                                                 << "encabezado=1134";
    // 300 mm alone exceeds the page's 297 mm, so the dialog refuses and the header stays where it
    // was.
    QTest::newRow("header: pushed off the page")
        << encabezado << "frmPropiedadesEncabezado"
        << "escribir txtHeader 300; pulsar BtnAceptar"
        << "La suma de las distancias del encabezado y del pie de página debe ser menor que el alto de "
           "la página (297 mm)."
        << "";
    QTest::newRow("header: cancelled") << encabezado << "frmPropiedadesEncabezado"
                                       << "escribir txtHeader 20; pulsar BtnCancelar"
                                       << ""
                                       << "";

    // The scale dialog has no menu route here; it is reached only by double-clicking the picture.
    const QString escala = QStringLiteral("doble clic");
    QTest::newRow("scale: 150 %") << escala << "frmEscalaImg"
                                  << "escribir txtX 150; pulsar Com_Aceptar"
                                  << ""
                                  << "escala=150";
    // A value of 300 is not refused: no message is expected and the scale comes out at 250.
    QTest::newRow("scale: 300 % kept at 250 %") << escala << "frmEscalaImg"
                                                << "escribir txtX 300; pulsar Com_Aceptar"
                                                << ""
                                                << "escala=250";
    QTest::newRow("scale: cancelled") << escala << "frmEscalaImg"
                                      << "escribir txtX 150; pulsar BtnCancelar"
                                      << ""
                                      << "";
}

// Each dialog opens from its place in the window over the window's document: what it is told
// reaches the document, a refusal keeps it open and changes nothing, cancelling changes nothing.
void TestEditorDialogs::dialogFromTheWindow()
{
    QFETCH(QString, route);
    QFETCH(QString, dialog);
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QString, changes);
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    QTemporaryDir dir;
    // Both picture dialogs need the picture selected; every other dialog gets two lines of text
    // with the caret placed inside them.
    const bool imagenes = dialog == QLatin1String("frmImageDlg") || dialog == QLatin1String("frmEscalaImg");
    if (imagenes) {
        imagenSeleccionada(f, dir);
    } else {
        f.doc()->setSelText(QStringLiteral("Antes\r\nDespués"));
        f.doc()->setSelStart(6);
    }
    // The header dialog works only in header/footer mode, so the mode is entered before the
    // snapshot and does not count as a change.
    if (route == QLatin1String("HeaderProperties"))
        w.menuItem(QStringLiteral("mnuEncabezadoPie"))->trigger();
    QStringList expected = efecto(f);

    QStringList shown;
    QWidget *over = nullptr;
    bool openAfterRefusal = false;
    // The lambda captures the test's locals by reference and records what the dialog was, which
    // window it was over, and whether a refusal kept it open.
    DialogoEditor::setEjecutor([&](QDialog *d) {
        if (!mostrar(d))
            qWarning("dialog not active");
        shown << d->objectName();
        over = d->parentWidget() ? d->parentWidget()->window() : nullptr;
        seguir(d, script);
        // Read before the runner closes the dialog: a dialog still visible after its script means
        // a refusal held it open.
        openAfterRefusal = d->isVisible();
        if (d->isVisible())
            d->close();
        return d->result();
    });
    if (route == QLatin1String("doble clic"))
        dobleClicEnImagen(w);
    else if (route.startsWith(QLatin1String("mnu")))
        w.menuItem(route)->trigger();
    else
        w.boton(route)->trigger();

    QCOMPARE(shown, QStringList {dialog});
    QCOMPARE(over, &w);
    // Exactly the row's refusal is shown, or nothing when the row has none.
    QCOMPARE(f.prompter.texts(), message.isEmpty() ? QStringList() : QStringList {message});
    if (!message.isEmpty())
        QVERIFY(openAfterRefusal);
    if (imagenes) { // the picture selected again, to read its attributes
        f.doc()->setSelStart(6);
        f.doc()->setSelLength(1);
    }
    // Each change replaces the expected entry with the same name. For example, "margen=1418
    // indice=1" overwrites the "margen" and "indice" entries and leaves the rest.
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (QString &value : expected) {
            if (value.section(QLatin1Char('='), 0, 0) == change.section(QLatin1Char('='), 0, 0))
                value = change;
        }
    }
    QCOMPARE(efecto(f), expected);
}

// The header and footer properties belong to the header/footer mode: outside it the toolbar's
// key is disabled and a press opens nothing.
void TestEditorDialogs::headerPropertiesOnlyInTheHeaderMode()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    int opened = 0;
    DialogoEditor::setEjecutor([&](QDialog *) {
        ++opened;
        // The runner only counts calls and answers Rejected, so no dialog is ever shown in this
        // test.
        return int(QDialog::Rejected);
    });
    QAction *key = w.boton(QStringLiteral("HeaderProperties"));
    QVERIFY(!key->isEnabled());
    // A press while disabled must open nothing, which the zero count below checks.
    key->trigger();
    QCOMPARE(opened, 0);
    // Entering header/footer mode is what enables the key, and the next press then runs the dialog
    // once.
    w.menuItem(QStringLiteral("mnuEncabezadoPie"))->trigger();
    QVERIFY(key->isEnabled());
    key->trigger();
    QCOMPARE(opened, 1);
}

QTEST_MAIN(TestEditorDialogs)
#include "tst_editordialogs.moc"
