#include "bench/tx/BenchRtfGenerator.h"
#include "documents/PestanyaActas.h"
#include "editor/MTXEditor.h"
#include "editor/PaginaPrevia.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "editor/frmTXEditorDoc.h"
#include "platform/FlexGrid.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFileJob.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

// The site-records tab: what it lists from the docs folder and how a sheet opens in the editor.
class TestActas : public QObject
{
    Q_OBJECT

private slots:
    void listsTxmFilesOnlyInNameOrder();
    void sheetOpensOnThePageItsNameAsks_data();
    void sheetOpensOnThePageItsNameAsks();
    void shippedSheetsAreRealForms();
    void longDocumentInsertedIntoASheetPreviews();
    void sheetWithAHugePictureIsReadAside();
    void unreadableSheetClosesInAnyOrder_data();
    void unreadableSheetClosesInAnyOrder();

private:
    static QStringList listados(const PestanyaActas &tab);
};

QStringList TestActas::listados(const PestanyaActas &tab)
{
    QStringList out;
    for (int r = 1; r < tab.grid->Rows(); ++r)
        out << tab.grid->TextMatrix(r, 0);
    return out;
}

void TestActas::listsTxmFilesOnlyInNameOrder()
{
    TestFolder carpeta;
    QDir docs(carpeta.file(QStringLiteral("docs")));
    for (const QString &f : docs.entryList(QDir::Files))
        QVERIFY(docs.remove(f));
    for (const char *f : {"b- Acta.txm", "A- Acta.TXM", "c- Nota.txt", "C- Otra.Txm"}) {
        QFile file(docs.filePath(QString::fromUtf8(f)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 x\\par}");
    }
    QVERIFY(docs.mkdir(QStringLiteral("Carpeta.txm")));
    PestanyaActas tab(carpeta.folder());
    tab.cargar_grid_actas();
    QCOMPARE(listados(tab), (QStringList {"A- Acta", "b- Acta", "C- Otra"}));

    // Listed once: a sheet added later shows after the program starts again.
    QFile nueva(docs.filePath(QStringLiteral("D- Nueva.txm")));
    QVERIFY(nueva.open(QIODevice::WriteOnly));
    QCOMPARE(listados(tab).size(), 3);
}

void TestActas::sheetOpensOnThePageItsNameAsks_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    // Both files hold the landscape sheet; only the exact name opens it landscape.
    QTest::newRow("landscape sheet") << "N- Ficha del libro de Subcontratación.txm" << 16837 << 11906;
    QTest::newRow("same name in other case") << "n- ficha del libro de subcontratación.TXM" << 11906 << 16837;
    QTest::newRow("portrait sheet") << "A- Nombramiento del Coordinador de Seguridad y Salud.txm" << 11906
                                    << 16837;
}

void TestActas::sheetOpensOnThePageItsNameAsks()
{
    QFETCH(QString, fichero);
    QFETCH(int, ancho);
    QFETCH(int, alto);
    TestFolder carpeta;
    ScriptedPrompter prompter;
    const QString hoja = QStringLiteral("docs/N- Ficha del libro de Subcontratación.txm");
    if (!QFile::exists(carpeta.file(QStringLiteral("docs/") + fichero)))
        QVERIFY(QFile::copy(carpeta.file(hoja), carpeta.file(QStringLiteral("docs/") + fichero)));
    PestanyaActas tab(carpeta.folder());
    MTXEditor editor(carpeta.folder(), [] { return nullptr; });
    connect(&tab, &PestanyaActas::abrirHoja, &editor, &MTXEditor::abrirHoja);
    tab.cargar_grid_actas();
    const QString nombre = fichero.left(fichero.size() - 4);
    const int fila = listados(tab).indexOf(nombre) + 1;
    QVERIFY(fila > 0);

    int anchoVisto = 0, altoVisto = 0;
    QString texto;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        anchoVisto = w.doc()->pageWidth();
        altoVisto = w.doc()->pageHeight();
        texto = w.doc()->text();
        w.close();
    });
    tab.grid->setRow(fila);
    emit tab.grid->clicked(tab.grid->currentIndex());
    frmTXEditorDoc::setModalRunner({});

    QCOMPARE(anchoVisto, ancho);
    QCOMPARE(altoVisto, alto);
    QVERIFY(texto.size() > 200);
    QCOMPARE(prompter.texts(), QStringList());
    QCOMPARE(listados(tab).size(), tab.grid->Rows() - 1); // the list stays as it was
}

void TestActas::shippedSheetsAreRealForms()
{
    TestFolder carpeta;
    PestanyaActas tab(carpeta.folder());
    tab.cargar_grid_actas();
    const QStringList hojas = listados(tab);
    QVERIFY(hojas.contains(QStringLiteral("N- Ficha del libro de Subcontratación")));
    QVERIFY(hojas.size() >= 8);
    TxDocument doc;
    for (const QString &h : hojas + QStringList {QStringLiteral("../data/seguridad/Check")}) {
        QVERIFY2(doc.load(carpeta.file(QStringLiteral("docs/%1.txm").arg(h)), 0, TxCodecs::Txm, false),
            qPrintable(h));
        QVERIFY2(doc.text().size() > 400, qPrintable(h));
    }
}

// A sheet emptied and a long document inserted in its place, the status bar's page count laid
// out in the background meanwhile, then the print preview: it shows the document as it is now.
void TestActas::longDocumentInsertedIntoASheetPreviews()
{
    TestFolder carpeta;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString comunicacion = dir.filePath(QStringLiteral("com.rtf"));
    {
        QFile file(comunicacion);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(BenchRtfGenerator::generateCommunication(150));
    }
    PestanyaActas tab(carpeta.folder());
    MTXEditor editor(carpeta.folder(), [] { return nullptr; });
    connect(&tab, &PestanyaActas::abrirHoja, &editor, &MTXEditor::abrirHoja);
    tab.cargar_grid_actas();
    const int fila
        = listados(tab).indexOf(QStringLiteral("A- Nombramiento del Coordinador de Seguridad y Salud")) + 1;
    QVERIFY(fila > 0);

    int paginas = 0;
    QString barra;
    QString etiqueta;
    QStringList mensajes;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        TxPageView *view = w.Tx->view();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        prompter.chooseFile(comunicacion);
        w.menuItem(QStringLiteral("mnuInsertarTexto"))->trigger();
        // The communication's pages on the sheet's own page (its margins are not the file's).
        paginas = TxPager(w.doc()->content()).pageCount();
        const QString cuenta = QStringLiteral(" de %1").arg(paginas);
        QTRY_VERIFY_WITH_TIMEOUT(w.TXStatusBar1->pageText().endsWith(cuenta), 30000);
        barra = w.TXStatusBar1->pageText();
        frmPrevisualizarImpresion::setModalRunner([&](frmPrevisualizarImpresion &p) {
            QVERIFY(QTest::qWaitForWindowExposed(&p, EsperaVentana::ms));
            p.picPage1->repaint();
            etiqueta = p.lblPage->text();
        });
        w.menuItem(QStringLiteral("mnuVistaPreliminar"))->trigger();
        frmPrevisualizarImpresion::setModalRunner({});
        mensajes = prompter.texts();
        prompter.answer(Prompter::No); // the filled-in sheet is not kept
        w.close();
    });
    tab.grid->setRow(fila);
    emit tab.grid->clicked(tab.grid->currentIndex());
    frmTXEditorDoc::setModalRunner({});

    QVERIFY2(paginas > 50, qPrintable(QString::number(paginas)));
    QCOMPARE(barra, QStringLiteral("Página %1 de %1").arg(paginas)); // the caret after the insertion
    QCOMPARE(etiqueta, QStringLiteral("Página 1 de %1").arg(paginas));
    QCOMPARE(mensajes, QStringList());
    QCOMPARE(prompter.texts(),
        QStringList {QStringLiteral("El documento ha sido modificado. ¿Desea guardar los cambios?")});
}

// A sheet whose picture is larger than any the program takes is read as the editor's "Abrir" reads
// a file: on a thread of its own while the windows go on turning, to its honest refusal. The read
// is held after the sheet's beginning until the window's thread has turned a few times; a read on
// the window's thread would turn it not once.
void TestActas::sheetWithAHugePictureIsReadAside()
{
    TestFolder carpeta;
    ScriptedPrompter prompter;
    {
        QFile file(carpeta.file(QStringLiteral("docs/Z- Acta con fotografía.txm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}");
        const QByteArray parrafo
            = QByteArrayLiteral("\\pard Acta de la reuni\\'f3n de coordinaci\\'f3n\\par\r\n");
        for (qsizetype escrito = 0; escrito <= TxFileJob::BeginningBytes; escrito += parrafo.size())
            file.write(parrafo);
        file.write("{\\pict\\pngblip ");
        const QByteArray hex(1024 * 1024, 'a');
        for (qsizetype escrito = 0; escrito <= 2 * TxCodecs::MaxImageBytes; escrito += hex.size())
            file.write(hex);
        file.write("}\\par}");
    }
    PestanyaActas tab(carpeta.folder());
    MTXEditor editor(carpeta.folder(), [] { return nullptr; });
    connect(&tab, &PestanyaActas::abrirHoja, &editor, &MTXEditor::abrirHoja);
    tab.cargar_grid_actas();
    const int fila = listados(tab).indexOf(QStringLiteral("Z- Acta con fotografía")) + 1;
    QVERIFY(fila > 0);

    QThread *ventana = QThread::currentThread();
    QSemaphore giros;
    int vueltas = 0;
    QTimer vuelta;
    connect(&vuelta, &QTimer::timeout, [&] {
        if (++vueltas == 5)
            giros.release();
    });
    bool aparte = false;
    bool girando = false;
    TxFileJob::setWholeReadGate([&] {
        aparte = QThread::currentThread() != ventana;
        // The bound only keeps a window that never turns from holding the test for ever.
        girando = aparte && giros.tryAcquire(1, 120000);
    });
    bool mostrada = false;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        mostrada = true;
        w.close();
    });
    vuelta.start(0);
    tab.grid->setRow(fila);
    emit tab.grid->clicked(tab.grid->currentIndex());
    vuelta.stop();
    frmTXEditorDoc::setModalRunner({});
    TxFileJob::setWholeReadGate({});

    QVERIFY(aparte);
    QVERIFY2(girando, qPrintable(QString::number(vueltas)));
    QCOMPARE(prompter.texts(), QStringList {TxCodecs::errorImage()});
    QVERIFY(mostrada); // the editor comes up with what it held, as for any sheet that cannot be read
}

void TestActas::unreadableSheetClosesInAnyOrder_data()
{
    QTest::addColumn<bool>("cerrarConElMensaje");
    QTest::newRow("el editor cerrado con \"Salir\" mientras el mensaje está delante") << true;
    QTest::newRow("el mensaje aceptado primero") << false;
}

// A sheet that is not RTF says so while its editor, made for it, is still hidden. A screen
// reader's "Salir" reaches that editor past the box: closed then, it is gone when the box is
// answered, and nothing more happens; left alone, it shows its empty document afterwards.
void TestActas::unreadableSheetClosesInAnyOrder()
{
    QFETCH(bool, cerrarConElMensaje);
    TestFolder carpeta;
    ScriptedPrompter prompter;
    {
        QFile file(carpeta.file(QStringLiteral("docs/Z- Hoja rota.txm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Esto no es RTF\n");
    }
    PestanyaActas tab(carpeta.folder());
    MTXEditor editor(carpeta.folder(), [] { return nullptr; });
    connect(&tab, &PestanyaActas::abrirHoja, &editor, &MTXEditor::abrirHoja);
    QPointer<frmTXEditorDoc> ventana;
    connect(&editor, &MTXEditor::editorCargado, this, [&](frmTXEditorDoc *w) { ventana = w; });
    tab.cargar_grid_actas();
    const int fila = listados(tab).indexOf(QStringLiteral("Z- Hoja rota")) + 1;
    QVERIFY(fila > 0);

    bool ocultaConElMensaje = false;
    prompter.whileShown = [&](const ScriptedPrompter::Shown &) {
        ocultaConElMensaje = ventana && !ventana->isVisible();
        if (!cerrarConElMensaje || !ventana)
            return;
        ventana->menuItem(QStringLiteral("mnuSalir"))->trigger();
        // The box's own event loop goes on meanwhile, and frees what closing left to it.
        QTRY_VERIFY(!ventana);
    };
    int mostrada = 0;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &w) {
        ++mostrada;
        w.close();
    });
    tab.grid->setRow(fila);
    emit tab.grid->clicked(tab.grid->currentIndex());
    frmTXEditorDoc::setModalRunner({});
    prompter.whileShown = {};

    QCOMPARE(prompter.texts(), QStringList {QStringLiteral("El archivo no tiene un formato RTF válido")});
    QVERIFY(ocultaConElMensaje);
    QCOMPARE(mostrada, cerrarConElMensaje ? 0 : 1);
    QTRY_VERIFY(!ventana);
    QVERIFY(!editor.cargado());
}

QTEST_MAIN(TestActas)
#include "tst_actas.moc"
