#include "EditorFixture.h"
#include "RelacionLarga.h"
#include "TrabajoPrueba.h"

#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// Counts the paintings of a widget.
class Pinturas : public QObject
{
public:
    explicit Pinturas(QWidget *w) { w->installEventFilter(this); }
    int veces = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++veces;
        return false;
    }
};

// Counts the paintings of the page views that show no text, from the first that showed some on.
class PaginasEnBlanco : public QObject
{
public:
    PaginasEnBlanco() { qApp->installEventFilter(this); }
    int conTexto = 0;
    int enBlanco = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *viewport = qobject_cast<QWidget *>(object);
        auto *view = viewport ? qobject_cast<TxPageView *>(viewport->parentWidget()) : nullptr;
        auto *tx = view ? qobject_cast<TxControl *>(view->parentWidget()) : nullptr;
        if (!tx || view->viewport() != viewport)
            return false;
        if (tx->bodyItem()->document()->characterCount() > 1)
            ++conTexto;
        else if (conTexto > 0)
            ++enBlanco;
        return false;
    }
};

// A long RTF file of `filas` table rows, one company's workers after another.
QString ficheroLargo(const QTemporaryDir &dir, int filas)
{
    const QByteArray rtf = relacionLarga(filas);
    const QString path = dir.filePath(QStringLiteral("relacion.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return QString();
    return path;
}

} // namespace

// The editor shown while a job makes its document: the beginning on screen at once, the whole
// document once the job is done, and a cancelled or failed job leaving nothing open.
class TestEditorJob : public QObject
{
    Q_OBJECT
private slots:
    void showsTheBeginningThenTheWholeDocument();
    void cancelledOrFailedClosesWithoutAQuestion_data();
    void cancelledOrFailedClosesWithoutAQuestion();
    void openingALongFileKeepsTheScreenAlive();
    void cancellingTheReadKeepsTheDocument();
    void theTextStaysOnScreenWhenTheReadEnds();
    void typingAfterTheReportGoesAtTheStart_data();
    void typingAfterTheReportGoesAtTheStart();
};

void TestEditorJob::showsTheBeginningThenTheWholeDocument()
{
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    f.doc()->setSelText(QStringLiteral("COMUNICACIÓN DEL CONTRATISTA"));
    Pinturas pinturas(w.Tx->view()->viewport());
    TrabajoPrueba job(12);
    bool visible = false;
    QString mientras;
    int pintadas = 0;
    job.alPaso = [&](int hechos) {
        if (hechos != 10)
            return;
        visible = w.isVisible();
        mientras = f.doc()->part(TxDocument::Body)->toPlainText();
        pintadas = pinturas.veces;
    };
    QString visto;
    bool deshacer = true;
    bool modificado = true;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &v) {
        visto = v.doc()->part(TxDocument::Body)->toPlainText();
        deshacer = v.doc()->part(TxDocument::Body)->isUndoAvailable();
        modificado = v.documentoModificado();
        v.menuItem(QStringLiteral("mnuSalir"))->trigger();
    });
    f.modulo->mostrarModalMientras(job, {});

    QVERIFY(visible);
    QCOMPARE(mientras, QStringLiteral("COMUNICACIÓN DEL CONTRATISTA"));
    QVERIFY(pintadas > 0);
    QVERIFY(visto.startsWith(QStringLiteral("Párrafo 1\nPárrafo 2")));
    QVERIFY(visto.endsWith(QStringLiteral("Párrafo 12")));
    QVERIFY(!deshacer);
    QVERIFY(!modificado);
    QVERIFY(f.prompter.shown.isEmpty()); // closing the unchanged document asks nothing
    QVERIFY(!f.modulo->cargado());
}

void TestEditorJob::cancelledOrFailedClosesWithoutAQuestion_data()
{
    QTest::addColumn<int>("fallaEn");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("Cancelar") << -1 << QStringList();
    QTest::newRow("failed") << 3
                            << QStringList {
                                   QStringLiteral("No hay memoria suficiente para terminar el informe.")};
}

void TestEditorJob::cancelledOrFailedClosesWithoutAQuestion()
{
    QFETCH(int, fallaEn);
    QFETCH(QStringList, mensajes);
    EditorFixture f;
    const OpcionesEditor informe {false, true}; // closing would ask about the report
    f.modulo->editor(informe);
    TrabajoPrueba job(400, 10);
    job.fallaEn = fallaEn;
    job.alPaso = [](int) {
        if (QWidget *p = ventanaProgreso())
            if (auto *b = p->findChild<QAbstractButton *>(QStringLiteral("btnCancelar")))
                b->click();
    };
    bool mostrado = false;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &v) {
        mostrado = true;
        v.close();
    });
    f.modulo->mostrarModalMientras(job, informe);

    QVERIFY(!mostrado);
    QVERIFY(job.cancelado);
    QCOMPARE(job.entregas, 0);
    QCOMPARE(f.prompter.texts(), mensajes);
    QVERIFY(!f.modulo->cargado());
    QVERIFY(!ventanaProgreso());
}

// While a long file is read the program goes on: its timers run and its windows repaint.
void TestEditorJob::openingALongFileKeepsTheScreenAlive()
{
    QTemporaryDir dir;
    const QString path = ficheroLargo(dir, 6000);
    QVERIFY(!path.isEmpty());
    EditorFixture f;
    f.editor();
    int vueltas = 0;
    QTimer reloj;
    connect(&reloj, &QTimer::timeout, this, [&vueltas] { ++vueltas; });
    reloj.start(0);
    f.editor().FileOpenProc(path);
    reloj.stop();
    QVERIFY2(vueltas > 1, qPrintable(QString::number(vueltas)));
    QVERIFY(f.prompter.shown.isEmpty());
    QVERIFY(f.doc()->text().startsWith(QStringLiteral("RELACION DE TRABAJADORES")));
    QVERIFY(f.doc()->text().trimmed().endsWith(QStringLiteral("Fin de la relacion")));
}

// "Cancelar" while a long file is read: the document stays as it was, and nothing is said.
void TestEditorJob::cancellingTheReadKeepsTheDocument()
{
    QTemporaryDir dir;
    const QString path = ficheroLargo(dir, 60000);
    QVERIFY(!path.isEmpty());
    EditorFixture f;
    f.doc()->setSelText(QStringLiteral("Documento abierto"));
    bool pulsado = false;
    QTimer reloj;
    connect(&reloj, &QTimer::timeout, this, [&pulsado] {
        if (QWidget *p = ventanaProgreso()) {
            p->findChild<QAbstractButton *>(QStringLiteral("btnCancelar"))->click();
            pulsado = true;
        }
    });
    reloj.start(20);
    f.editor().FileOpenProc(path);
    reloj.stop();
    QVERIFY(pulsado);
    QCOMPARE(f.doc()->text(), QStringLiteral("Documento abierto"));
    QVERIFY(f.doc()->tables().find(10)); // the page header too
    QVERIFY(f.prompter.shown.isEmpty());
    QVERIFY(!ventanaProgreso());
}

// From the beginning of a long file on the screen to its whole, and while the progress window
// closes, every painting of the page shows text.
void TestEditorJob::theTextStaysOnScreenWhenTheReadEnds()
{
    QTemporaryDir dir;
    const QString path = ficheroLargo(dir, 15000);
    QVERIFY(!path.isEmpty());
    EditorFixture f;
    frmTXEditorDoc &w = f.editor();
    PaginasEnBlanco pinturas;
    w.FileOpenProc(path);
    QVERIFY(pinturas.conTexto > 0); // the beginning showed while the whole was read
    const int antes = pinturas.conTexto;
    w.Tx->view()->viewport()->update();
    QTRY_VERIFY(pinturas.conTexto > antes);
    QCOMPARE(pinturas.enBlanco, 0);
    QVERIFY(f.doc()->text().trimmed().endsWith(QStringLiteral("Fin de la relacion")));
}

void TestEditorJob::typingAfterTheReportGoesAtTheStart_data()
{
    QTest::addColumn<bool>("trabajo"); // made by a job while the window shows, or written before
    QTest::addColumn<int>("parrafos");
    QTest::newRow("informe escrito") << false << 40;
    QTest::newRow("informe largo escrito") << false << 6000;
    QTest::newRow("informe hecho mientras se muestra") << true << 40;
}

// The window shows the first page of the report: what the user types at once goes there.
void TestEditorJob::typingAfterTheReportGoesAtTheStart()
{
    QFETCH(bool, trabajo);
    QFETCH(int, parrafos);
    EditorFixture f;
    f.editor();
    QString texto;
    frmTXEditorDoc::setModalRunner([&](frmTXEditorDoc &v) {
        QApplication::processEvents();
        QTest::keyClicks(v.Tx->view(), QStringLiteral("Obra: Nave 3 "));
        texto = v.doc()->part(TxDocument::Body)->toPlainText();
        v.menuItem(QStringLiteral("mnuSalir"))->trigger();
    });
    if (trabajo) {
        TrabajoPrueba job(parrafos, 0);
        f.modulo->mostrarModalMientras(job, {});
    } else {
        for (int i = 1; i <= parrafos; ++i)
            f.doc()->setSelText(QStringLiteral("Párrafo %1\n").arg(i));
        f.doc()->setSelText(QStringLiteral("Fdo. D. "));
        f.modulo->mostrarModal({});
    }
    QVERIFY2(texto.startsWith(QStringLiteral("Obra: Nave 3 Párrafo 1")), qPrintable(texto.left(60)));
}

QTEST_MAIN(TestEditorJob)
#include "tst_editorjob.moc"
