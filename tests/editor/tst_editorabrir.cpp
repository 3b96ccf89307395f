#include "EditorFixture.h"
#include "RelacionLarga.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxFileJob.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "tests/support/HojaVista.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

const QString Titulo = QStringLiteral("RELACION DE TRABAJADORES");
const QString Final = QStringLiteral("Fin de la relacion");

// The file `nombre` in `dir` holding a relation of `filas` rows: RTF as written above, or a .txm
// as the program saves that RTF.
QString fichero(const QTemporaryDir &dir, const QString &nombre, int filas)
{
    const QString rtf = dir.filePath(QStringLiteral("fuente.rtf"));
    if (!escribir(rtf, relacionLarga(filas)))
        return QString();
    if (nombre.endsWith(QLatin1String(".rtf")))
        return rtf;
    TxDocument d;
    const QString path = dir.filePath(nombre);
    return d.load(rtf, 0, Tx::FormatRtf, false) && d.save(path, 0, Tx::FormatTxm) ? path : QString();
}

TxControl *principioEn(frmTXEditorDoc &w)
{
    auto *p = w.findChild<TxControl *>(QStringLiteral("TxPrincipio"));
    return p && p->isVisible() ? p : nullptr;
}

// Holds the reading of the whole back, once the beginning is read, until the test has seen what
// the window shows meanwhile; while it is installed, a poll of the window looks at it.
class Compuerta
{
public:
    // `mirar` answers true once it has seen what it waited for; the whole read goes on then.
    explicit Compuerta(const std::function<bool()> &mirar)
    {
        TxFileJob::setWholeReadGate([this] {
            m_llegada.release();
            m_paso.acquire();
        });
        QObject::connect(&m_sondeo, &QTimer::timeout, &m_sondeo, [this, mirar] {
            if (m_abierta || !m_llegada.available())
                return;
            // A window that never shows what was awaited lets the read go on: the checks say why.
            if (mirar() || ++m_vueltas > 500)
                abrir();
        });
        m_sondeo.start(10);
    }
    ~Compuerta()
    {
        abrir();
        TxFileJob::setWholeReadGate({});
    }
    // Whether the reader waited here: the file was read beginning first.
    bool llegada() const { return m_llegada.available() > 0 || m_abierta; }

private:
    void abrir()
    {
        if (!m_abierta)
            m_paso.release();
        m_abierta = true;
    }

    QSemaphore m_llegada;
    QSemaphore m_paso;
    QTimer m_sondeo;
    bool m_abierta = false;
    int m_vueltas = 0;
};

} // namespace

// A long file shows its beginning while the whole is read, in place of the editor's document;
// what the editor ends with is the whole read in one go, or, after "Cancelar" or a failed read,
// the document it had.
class TestEditorAbrir : public QObject
{
    Q_OBJECT
private slots:
    void showsTheBeginningThenTheWholeFile_data();
    void showsTheBeginningThenTheWholeFile();
    void leavesTheDocumentItHad_data();
    void leavesTheDocumentItHad();
    void theCaretIsWhereTheScreenIs_data();
    void theCaretIsWhereTheScreenIs();
};

void TestEditorAbrir::showsTheBeginningThenTheWholeFile_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("principio");
    QTest::newRow("RTF largo") << QStringLiteral("relacion.rtf") << 15000 << true;
    QTest::newRow("txm largo") << QStringLiteral("relacion.txm") << 15000 << true;
    QTest::newRow("RTF corto, de una vez") << QStringLiteral("relacion.rtf") << 300 << false;
}

// The site-records road: the editor window comes up with the beginning of the file, its own
// document untouched meanwhile, and ends with the whole as the document is loaded in one go.
void TestEditorAbrir::showsTheBeginningThenTheWholeFile()
{
    QFETCH(QString, nombre);
    QFETCH(int, filas);
    QFETCH(bool, principio);
    QTemporaryDir dir;
    const QString path = fichero(dir, nombre, filas);
    QVERIFY(!path.isEmpty());
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    const QString anterior = f.doc()->part(TxDocument::Body)->toPlainText();

    bool visto = false;
    bool ventanaVisible = false;
    bool controlOculto = false;
    QString mientras;
    QString documentoMientras;
    // The status bar counts the beginning's pages on a worker thread: laid out again here, they
    // would stop the window as long as their layout for the screen did.
    bool paginasMientras = true;
    QString barraMientras;
    // A timer started as the progress window goes, at the read's end, has run by the time the
    // whole is taken in: the screen repainted in between (the beginning still on it).
    bool repintado = false;
    QList<bool> repintadoAlTomar;
    QObject::connect(f.doc(), &TxDocument::contentReplaced, f.doc(), [&] { repintadoAlTomar << repintado; });
    Compuerta compuerta([&] {
        TxControl *p = principioEn(w);
        if (!p)
            return false;
        if (QWidget *progreso = ventanaProgreso())
            QObject::connect(progreso, &QObject::destroyed,
                [&repintado] { QTimer::singleShot(0, [&repintado] { repintado = true; }); });
        // The status bar names the beginning's pages once they are counted.
        barraMientras = w.TXStatusBar1->pageText();
        if (barraMientras == QStringLiteral("Página 1 de 1"))
            return false;
        visto = true;
        ventanaVisible = w.isVisible();
        controlOculto = !w.Tx->isVisible();
        mientras = p->document()->part(TxDocument::Body)->toPlainText();
        paginasMientras = p->document()->pagesLaidOut();
        documentoMientras = f.doc()->part(TxDocument::Body)->toPlainText();
        return true;
    });
    const QString guardado = dir.filePath(QStringLiteral("abierto.txm"));
    QString texto;
    bool quedaPrincipio = true;
    bool deshacer = true;
    bool modificado = true;
    bool normal = false;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &v) {
        texto = v.doc()->part(TxDocument::Body)->toPlainText();
        quedaPrincipio = v.findChild<TxControl *>(QStringLiteral("TxPrincipio")) != nullptr;
        deshacer = v.doc()->part(TxDocument::Body)->isUndoAvailable();
        modificado = v.documentoModificado();
        v.doc()->save(guardado, 0, Tx::FormatTxm);
        // The body came with its layout, made where it was read: the normal view lays it out
        // here and shows its text.
        v.Tx->setViewMode(Tx::ViewNormal);
        QApplication::processEvents();
        const QTextBlock first = v.doc()->part(TxDocument::Body)->begin();
        normal = v.doc()->part(TxDocument::Body)->documentLayout()->blockBoundingRect(first).height() > 0
            && first.layout() && first.layout()->lineCount() > 0
            && tinta(v.Tx->view()->viewport()->grab().toImage());
        v.menuItem(QStringLiteral("mnuSalir"))->trigger();
    });
    f.modulo->abrirHoja(path, false);
    frmTXEditorDoc::setModalRunner(nullptr);

    QCOMPARE(compuerta.llegada(), principio);
    QCOMPARE(visto, principio);
    if (principio) {
        QVERIFY(ventanaVisible);
        QVERIFY(controlOculto);
        QCOMPARE(documentoMientras, anterior);
        QVERIFY(!paginasMientras);
        QVERIFY2(barraMientras.startsWith(QStringLiteral("Página 1 de ")), qPrintable(barraMientras));
        QVERIFY(mientras.startsWith(Titulo));
        QVERIFY(mientras.size() < texto.size() / 2);
        QCOMPARE(repintadoAlTomar, QList<bool> {true});
    }
    QVERIFY(texto.startsWith(Titulo));
    QVERIFY(texto.trimmed().endsWith(Final));
    QVERIFY(!quedaPrincipio);
    QVERIFY(!deshacer);
    QVERIFY(!modificado);
    QVERIFY(normal);
    QVERIFY(f.prompter.shown.isEmpty());

    // The same file read in one go, on the page the sheet opens on, saves the same.
    TxDocument deUnaVez;
    QVERIFY(deUnaVez.load(path, 0, frmTXEditorDoc::GetFormatFromExtension(path), false));
    deUnaVez.setPageWidth(Tx::A4Short);
    deUnaVez.setPageHeight(Tx::A4Long);
    const QString referencia = dir.filePath(QStringLiteral("referencia.txm"));
    QVERIFY(deUnaVez.save(referencia, 0, Tx::FormatTxm));
    QVERIFY(leer(guardado) == leer(referencia));
}

void TestEditorAbrir::leavesTheDocumentItHad_data()
{
    QTest::addColumn<QByteArray>("cierre");
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("Cancelar") << QByteArray("\\pard Fin de la relacion\\par}") << true << QStringList();
    // The end cut short inside a group of its own: the reader refuses the whole file.
    QTest::newRow("final dañado") << QByteArray("\\pard {\\b Fin de la {\\i relacion\\par") << false
                                  << QStringList {
                                         QStringLiteral("El archivo no tiene un formato RTF válido")};
}

// "Abrir" in the editor over a document being edited: when the whole does not come, the
// beginning goes and the document is there as it was, with its changes and their history.
void TestEditorAbrir::leavesTheDocumentItHad()
{
    QFETCH(QByteArray, cierre);
    QFETCH(bool, cancelar);
    QFETCH(QStringList, mensajes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacion.rtf"));
    QVERIFY(escribir(path, relacionLarga(15000, cierre)));
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    w.show();
    f.doc()->setSelText(QStringLiteral("Documento anterior"));
    const QString anterior = f.doc()->part(TxDocument::Body)->toPlainText();
    QVERIFY(f.doc()->part(TxDocument::Body)->isUndoAvailable());
    QVERIFY(w.documentoModificado());

    bool visto = false;
    Compuerta compuerta([&] {
        if (!principioEn(w))
            return false;
        visto = true;
        if (!cancelar)
            return true;
        QWidget *p = ventanaProgreso();
        if (!p)
            return false;
        p->findChild<QAbstractButton *>(QStringLiteral("btnCancelar"))->click();
        return true;
    });
    w.FileOpenProc(path);

    QVERIFY(visto);
    QCOMPARE(f.prompter.texts(), mensajes);
    QCOMPARE(f.doc()->part(TxDocument::Body)->toPlainText(), anterior);
    QVERIFY(f.doc()->tables().find(10)); // the page header too
    QVERIFY(f.doc()->part(TxDocument::Body)->isUndoAvailable());
    QVERIFY(w.documentoModificado());
    QVERIFY(!w.findChild<TxControl *>(QStringLiteral("TxPrincipio")));
    QVERIFY(w.Tx->isVisible());
    QVERIFY(!ventanaProgreso());
}

void TestEditorAbrir::theCaretIsWhereTheScreenIs_data()
{
    QTest::addColumn<int>("filas");
    QTest::newRow("RTF corto") << 300;
    QTest::newRow("RTF largo, leído por su principio") << 15000;
}

// A file opened in an editor already shown ("Importar"), its caret at the end of the document
// it had: the new document shows its first page and the caret is there, so what is typed at once
// goes where the screen shows it.
void TestEditorAbrir::theCaretIsWhereTheScreenIs()
{
    QFETCH(int, filas);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacion.rtf"));
    QVERIFY(escribir(path, relacionLarga(filas)));
    EditorFixture f;
    frmTXEditorDoc &w = f.mostrada();
    f.escribirPaginas({QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")});
    f.doc()->setSelStart(f.doc()->textLength());
    w.Tx->ensureCaretVisible();
    QApplication::processEvents();
    QCOMPARE(w.Tx->currentPage(), 3);
    w.FileOpenProc(path);
    QVERIFY2(f.doc()->text().startsWith(Titulo), qPrintable(f.prompter.texts().join(QLatin1Char('|'))));
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(w.Tx->isAncestorOf(QApplication::focusWidget()));
    QApplication::processEvents();
    QCOMPARE(f.doc()->selStart(), 0);
    QCOMPARE(f.doc()->selLength(), 0);
    QCOMPARE(w.Tx->currentPage(), 1);
    QCOMPARE(w.Tx->view()->verticalScrollBar()->value(), w.Tx->view()->verticalScrollBar()->minimum());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Obra: "));
    QVERIFY2(
        f.doc()->text().startsWith(QStringLiteral("Obra: ") + Titulo), qPrintable(f.doc()->text().left(80)));
    QCOMPARE(w.Tx->currentPage(), 1);
    QCOMPARE(w.Tx->view()->verticalScrollBar()->value(), w.Tx->view()->verticalScrollBar()->minimum());
}

QTEST_MAIN(TestEditorAbrir)
#include "tst_editorabrir.moc"
