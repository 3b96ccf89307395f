#include "BaseInformes.h"
#include "ComoLaVentana.h"
#include "EditorConTrabajo.h"
#include "EmpresaDePrueba.h"
#include "Semillas.h"
#include "platform/MemoriaDisponible.h"
#include "platform/WorkAside.h"
#include "reports/ComunicacionContratista.h"
#include "reports/ReservaMemoria.h"
#include "reports/TrabajoComunicacion.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPointer>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

namespace {

const QString kSinMemoria
    = QStringLiteral("La comunicación de esta empresa es demasiado extensa para la memoria disponible: ");

// The job's document, followed at each of its steps: null once the job has let it go.
void seguirDocumentoDelTrabajo(EditorConTrabajo &editor, QPointer<const QTextDocument> &delTrabajo)
{
    editor.trasCadaPaso = [&delTrabajo](TxDocumentJob &job) {
        if (const TxDocument *d = static_cast<TrabajoComunicacion &>(job).documento())
            delTrabajo = d->part(TxDocument::Body);
    };
}

} // namespace

// The communication made by a job while the editor shows its beginning: the same document as
// written at once, the editor's own document left alone until the job hands its result over.
class TstTrabajoComunicacion : public QObject
{
    Q_OBJECT

private slots:
    void mismoDocumentoQueDeUnaVez_data();
    void mismoDocumentoQueDeUnaVez();
    void avanzaRegistroARegistro();
    void cancelarNoDejaNada();
    void cancelarMientrasSeCierra();
    void fallaAlCerrarse();
    void sinMemoria_data();
    void sinMemoria();
    void memoriaDelSistema();
};

void TstTrabajoComunicacion::mismoDocumentoQueDeUnaVez_data()
{
    QTest::addColumn<EmpresaDePrueba>("empresa");
    QTest::addColumn<bool>("conTrabajo"); // false: it all fits in the beginning
    QTest::newRow("unos pocos registros") << EmpresaDePrueba {1, 1, 1, 1} << false;
    QTest::newRow("todas las secciones") << EmpresaDePrueba {30, 4, 4, 4} << true;
    QTest::newRow("solo medios auxiliares") << EmpresaDePrueba {0, 0, 45, 0} << true;
    QTest::newRow("enlaces a un documento que ya no existe") << EmpresaDePrueba {30, 0, 2, 3, false} << true;
}

// Byte for byte the program's own file of the document written at once.
void TstTrabajoComunicacion::mismoDocumentoQueDeUnaVez()
{
    QFETCH(EmpresaDePrueba, empresa);
    QFETCH(bool, conTrabajo);
    BaseInformes deUnaVez;
    QVERIFY(empresa.sembrar(deUnaVez));
    comoLaVentana(ComunicacionContratista(deUnaVez.contexto()).InformeComunicacion(2, QStringLiteral("B1")));
    const QByteArray esperado = txm(*deUnaVez.tx());
    QVERIFY(esperado.contains("Fdo. D."));

    BaseInformes base;
    QVERIFY(empresa.sembrar(base));
    ScriptedPrompter prompter;
    EditorConTrabajo editor;
    ContextoInforme contexto = base.contexto();
    editor.instalar(contexto.editor);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(prompter.shown.isEmpty());
    QCOMPARE(editor.recibido, conTrabajo);
    QCOMPARE(base.llamadas.contains(QStringLiteral("mostrar")), !conTrabajo);
    if (conTrabajo) {
        // The window came up with the beginning: the company and the first records, not the end.
        QVERIFY(editor.textoAlPrincipio.contains(QStringLiteral("CIF/NIF")));
        QVERIFY(!editor.textoAlPrincipio.contains(QStringLiteral("Fdo. D. ")));
    }
    QCOMPARE(txm(*base.tx()), esperado);
    // Whatever thread finished it, the document the window took lives in the window's own.
    for (TxDocument::Part parte : {TxDocument::Body, TxDocument::Header, TxDocument::FirstHeader,
             TxDocument::Footer, TxDocument::FirstFooter})
        QCOMPARE(base.tx()->part(parte)->thread(), QThread::currentThread());
}

// Each step writes a few records and says so: done climbs to the total, which stays the number
// of blocks of the communication.
void TstTrabajoComunicacion::avanzaRegistroARegistro()
{
    BaseInformes base;
    QVERIFY((EmpresaDePrueba {40, 5, 0, 0}.sembrar(base)));
    EditorConTrabajo editor;
    ContextoInforme contexto = base.contexto();
    editor.instalar(contexto.editor);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(editor.recibido);
    QVERIFY(editor.avance.size() > 2);
    qint64 antes = 0;
    int aMedias = 0;
    for (const auto &[hechos, total] : std::as_const(editor.avance)) {
        QCOMPARE(total, 45);
        QVERIFY(hechos >= antes);
        if (hechos > 0 && hechos < total)
            ++aMedias;
        antes = hechos;
    }
    QVERIFY(aMedias > 0);
    QCOMPARE(editor.avance.last().first, 45);
}

// "Cancelar" half-way: the editor keeps the beginning it showed, untouched, and the job's own
// document is gone at once.
void TstTrabajoComunicacion::cancelarNoDejaNada()
{
    BaseInformes base;
    QVERIFY((EmpresaDePrueba {60, 0, 0, 0}.sembrar(base)));
    EditorConTrabajo editor;
    editor.cancelarTrasPasos = 2;
    QPointer<const QTextDocument> delTrabajo;
    seguirDocumentoDelTrabajo(editor, delTrabajo);
    ContextoInforme contexto = base.contexto();
    editor.instalar(contexto.editor);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(editor.cancelado);
    QVERIFY(!editor.recibido);
    QVERIFY(editor.avance.last().first < 60);
    QCOMPARE(base.tx()->text(), editor.textoAlPrincipio);
    QVERIFY(delTrabajo.isNull());
}

// "Cancelar" once every record is written, while the report's one edit closes on its thread: the
// close is let end, then its document goes and the editor keeps the beginning it showed.
void TstTrabajoComunicacion::cancelarMientrasSeCierra()
{
    BaseInformes base;
    QVERIFY((EmpresaDePrueba {300, 0, 0, 0}.sembrar(base)));
    EditorConTrabajo editor;
    QPointer<const QTextDocument> delTrabajo;
    bool alCerrarse = false;
    seguirDocumentoDelTrabajo(editor, delTrabajo);
    editor.cancelarCuando = [&alCerrarse](const TxDocumentJob &job) {
        alCerrarse = job.done() == job.total();
        return alCerrarse;
    };
    ContextoInforme contexto = base.contexto();
    editor.instalar(contexto.editor);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(alCerrarse);
    QVERIFY(editor.cancelado);
    QVERIFY(!editor.recibido);
    QCOMPARE(base.tx()->text(), editor.textoAlPrincipio);
    QVERIFY(delTrabajo.isNull());
}

// The close on its own thread throws (the memory of a long report): the job fails with the
// message the window shows, the editor keeps the beginning it showed, and the job's document and
// what the close made of it are gone.
void TstTrabajoComunicacion::fallaAlCerrarse()
{
    BaseInformes base;
    QVERIFY((EmpresaDePrueba {300, 0, 0, 0}.sembrar(base)));
    ScriptedPrompter prompter;
    EditorConTrabajo editor;
    QPointer<const QTextDocument> delTrabajo;
    seguirDocumentoDelTrabajo(editor, delTrabajo);
    ContextoInforme contexto = base.contexto();
    editor.instalar(contexto.editor);
    WorkAside::failNext(WorkAside::ReportClose);
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QCOMPARE(editor.error, QStringLiteral("No hay memoria suficiente para terminar la comunicación."));
    QVERIFY(!editor.recibido);
    QVERIFY(!editor.cancelado);
    QCOMPARE(editor.avance.last().first, 300);
    QCOMPARE(base.tx()->text(), editor.textoAlPrincipio);
    QTRY_VERIFY(delTrabajo.isNull());
}

void TstTrabajoComunicacion::sinMemoria_data()
{
    QTest::addColumn<bool>("conTrabajo");
    QTest::addColumn<int>("medidasHolgadas"); // the figure drops after this many looks
    QTest::newRow("de una vez, al empezar") << false << 0;
    QTest::newRow("de una vez, a medias") << false << 1;
    QTest::newRow("con el editor, al empezar") << true << 0;
    QTest::newRow("con el editor, a medias") << true << 2;
}

// When the memory left would not hold the communication, it stops with its message instead of
// letting the machine swap: at the start nothing is written; half-way the editor is not shown a
// half-written document (the job's road keeps the beginning and lets the job's document go).
void TstTrabajoComunicacion::sinMemoria()
{
    QFETCH(bool, conTrabajo);
    QFETCH(int, medidasHolgadas);
    BaseInformes base;
    QVERIFY((EmpresaDePrueba {0, 0, 0, 100}.sembrar(base)));
    ScriptedPrompter prompter;
    EditorConTrabajo editor;
    QPointer<const QTextDocument> delTrabajo;
    seguirDocumentoDelTrabajo(editor, delTrabajo);
    ContextoInforme contexto = base.contexto();
    if (conTrabajo)
        editor.instalar(contexto.editor);
    int medidas = 0;
    contexto.memoriaDisponible = [&medidas, medidasHolgadas]() -> qint64 {
        return ++medidas <= medidasHolgadas ? qint64(8) << 30 : qint64(200) << 20;
    };
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B1")));
    QVERIFY(medidas > medidasHolgadas);
    QVERIFY(!base.llamadas.contains(QStringLiteral("mostrar")));
    QVERIFY(!editor.recibido);
    if (conTrabajo && medidasHolgadas > 0) {
        // The job failed; the editor's window shows its message.
        QVERIFY2(editor.error.startsWith(kSinMemoria), qPrintable(editor.error));
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(editor.avance.last().first < 100);
        QCOMPARE(base.tx()->text(), editor.textoAlPrincipio);
        QVERIFY(delTrabajo.isNull());
        return;
    }
    QVERIFY(editor.avance.isEmpty());
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown.first().icon, Prompter::Critical);
    QVERIFY2(prompter.shown.first().text.startsWith(kSinMemoria), qPrintable(prompter.shown.first().text));
    QCOMPARE(base.llamadas.last(), QStringLiteral("descargar"));
    if (medidasHolgadas == 0)
        QVERIFY(!base.tx()->text().contains(QStringLiteral("COMUNICACIÓN")));
}

// Without a figure of its own the rule reads the system's: a machine with room to spare lets the
// communication go on, and one with less than the margin stops it.
void TstTrabajoComunicacion::memoriaDelSistema()
{
    const qint64 libre = MemoriaDisponible::delSistema();
    QVERIFY(libre > 0);
    QCOMPARE(ReservaMemoria().comprobar(0).isEmpty(), libre >= ReservaMemoria::Margen);
}

QTEST_MAIN(TstTrabajoComunicacion)
#include "tst_trabajocomunicacion.moc"
