/*
 * Exercises DocumentoRecords against a fresh BaseDocumentos working database in each test: rows
 * are seeded with its helpers (documento, enlace, empresa, run), one store method is called, and
 * the tables are read back through ids, enlaces and valor. Every store call returns a result whose
 * ok() tells a failure apart from an answer, and whose valor() or -> gives that answer. A false or
 * an empty name therefore stays distinct from an unreadable database. Identifiers and CIFs are
 * matched without regard to case throughout.
 */
#include "BaseDocumentos.h"
#include "documents/DocumentoRecords.h"

#include <QtTest>

// The document store against a real working database: keys without regard to case, the two
// tables written together or not at all, and readers that survive a dangling link.
class TestDocumentoRecords : public QObject
{
    Q_OBJECT

private slots:
    void existenceCountsExactlyOneDocumentButAnyLink();
    void insertStoresEmptyTextsAsNullAndTheDateWithItsFlag_data();
    void insertStoresEmptyTextsAsNullAndTheDateWithItsFlag();
    void failedLinkLeavesNoOrphanDocument();
    void editKeepsWhatTheTabNeverShows();
    void editRenamesEveryLinkAndFailsWholeWithoutTheCompanysLink();
    void deleteRemovesEveryLinkSoNoGridPointsAtNothing();
    void gridSkipsDanglingLinksAndReadersMatchWithoutCase();
    void ownerCompanyIsTheFirstLinks();
    void missingDatabaseIsAFailureNotAnAnswer();
};

// estadocumento_en_tabla_documento is true only when exactly one document matches without case:
// one doAB answers true for doab, and a second one makes it false. The link check instead accepts
// any number of links: with none it is false, and with both A1:DOab and B2:doAB it is true.
void TestDocumentoRecords::existenceCountsExactlyOneDocumentButAnyLink()
{
    BaseDocumentos base;
    DocumentoRecords store(base.path());
    QVERIFY(base.documento(QStringLiteral("doAB")));
    QCOMPARE(store.estadocumento_en_tabla_documento(QStringLiteral("doab")).valor(), true);
    QVERIFY(base.documento(QStringLiteral("doAB")));
    // Two stored with the same identifier answer "no", as an old file may hold them.
    QCOMPARE(store.estadocumento_en_tabla_documento(QStringLiteral("doAB")).valor(), false);
    QCOMPARE(store.estadocumento_en_tabla_empresadocumento(QStringLiteral("doAB")).valor(), false);
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("DOab")));
    QVERIFY(base.enlace(QStringLiteral("B2"), QStringLiteral("doAB")));
    QCOMPARE(store.estadocumento_en_tabla_empresadocumento(QStringLiteral("doab")).valor(), true);
    // Links are counted per CIF without case, so a1 finds A1's one link. An unknown CIF gives a
    // count of 0, not a failure.
    QCOMPARE(store.ContarRegistros_documentosempresaespecifica(QStringLiteral("a1")).valor(), 1);
    QCOMPARE(store.ContarRegistros_documentosempresaespecifica(QStringLiteral("Z9")).valor(), 0);
}

void TestDocumentoRecords::insertStoresEmptyTextsAsNullAndTheDateWithItsFlag_data()
{
    QTest::addColumn<QDateTime>("fecha");
    QTest::addColumn<bool>("conFecha");
    const QDateTime cero(QDate(1899, 12, 30), QTime(0, 0));
    // Only the exact zero date, or an invalid QDateTime, counts as no date; one second past zero
    // is stored as a date.
    QTest::newRow("zero date is no date") << cero << false;
    QTest::newRow("one second after zero is a date") << cero.addSecs(1) << true;
    QTest::newRow("no date at all") << QDateTime() << false;
    QTest::newRow("a real day") << QDateTime(QDate(2026, 3, 9), QTime(0, 0)) << true;
}

void TestDocumentoRecords::insertStoresEmptyTextsAsNullAndTheDateWithItsFlag()
{
    QFETCH(QDateTime, fecha);
    QFETCH(bool, conFecha);
    BaseDocumentos base;
    DocumentoRecords store(base.path());
    Documento d;
    d.id = QStringLiteral("do1");
    d.nombre = QStringLiteral("Plan de prevención");
    d.fecha = fecha;
    // Only id, name and date are set, so the other texts are stored empty, and valor shows such
    // NULLs as <null>.
    QVERIFY(store.nuevo_documento(d, QStringLiteral("A1")).ok());
    QCOMPARE(base.valor(QStringLiteral("do1"), QStringLiteral("estado")), QStringLiteral("<null>"));
    QCOMPARE(base.valor(QStringLiteral("do1"), QStringLiteral("situacion")), QStringLiteral("<null>"));
    QCOMPARE(base.valor(QStringLiteral("do1"), QStringLiteral("observaciones")), QStringLiteral("<null>"));
    // The flag is 1 with a date and 0 without one, and without a date the date column is NULL.
    QCOMPARE(base.valor(QStringLiteral("do1"), QStringLiteral("tiene_fecha_ultima_revision")),
        conFecha ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(base.valor(QStringLiteral("do1"), QStringLiteral("fecha_ultima_revision"))
            == QStringLiteral("<null>"),
        !conFecha);
    // The document is read back as DO1, in a different case, and the date returns equal to the one
    // written.
    const auto leido = store.cargar_documento(QStringLiteral("DO1"));
    QVERIFY(leido.ok());
    QCOMPARE(leido->fecha.isValid(), conFecha);
    if (conFecha)
        QCOMPARE(leido->fecha, fecha);
    QCOMPARE(base.enlaces(), QStringList {QStringLiteral("A1:do1")});
}

void TestDocumentoRecords::failedLinkLeavesNoOrphanDocument()
{
    BaseDocumentos base;
    // Link writes are made to fail, so the whole insert must fail with the link's error and leave
    // no document row behind.
    QVERIFY(base.enlacesFallan());
    Documento d;
    d.id = QStringLiteral("do1");
    const auto hecho = DocumentoRecords(base.path()).nuevo_documento(d, QStringLiteral("A1"));
    QVERIFY(!hecho.ok());
    QVERIFY(hecho.error().contains(QStringLiteral("enlace rechazado")));
    QCOMPARE(base.ids(), QStringList());
}

void TestDocumentoRecords::editKeepsWhatTheTabNeverShows()
{
    BaseDocumentos base;
    QVERIFY(base.run(
        QStringLiteral("INSERT INTO documentos (id, nombre, estado, situacion, fecha_ultima_revision, "
                       "tiene_fecha_ultima_revision) VALUES ('do1', 'Viejo', 'Entregado', "
                       "'En archivo', '2025-05-06T00:00:00.000', 1)")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    Documento d;
    d.id = QStringLiteral("do2");
    d.nombre = QStringLiteral("Nuevo");
    // What a form that never loaded these would hold.
    d.estado = QString();
    d.fecha = QDateTime();
    // The key is given as DO1 and matched without case.
    QVERIFY(
        DocumentoRecords(base.path()).editar_documento(QStringLiteral("DO1"), d, QStringLiteral("A1")).ok());
    // The id becomes do2 and the name Nuevo, while estado, situacion and the flag survive and
    // observaciones stays NULL (IS NULL gives 1).
    QCOMPARE(base.columnaDocumentos(
                 QStringLiteral("id || '|' || nombre || '|' || (observaciones IS NULL) || '|' || "
                                "estado || '|' || situacion || '|' || tiene_fecha_ultima_revision")),
        QStringList {QStringLiteral("do2|Nuevo|1|Entregado|En archivo|1")});
    QCOMPARE(base.valor(QStringLiteral("do2"), QStringLiteral("fecha_ultima_revision")),
        QStringLiteral("2025-05-06T00:00:00.000"));
}

void TestDocumentoRecords::editRenamesEveryLinkAndFailsWholeWithoutTheCompanysLink()
{
    BaseDocumentos base;
    QVERIFY(base.documento(QStringLiteral("do1"), QStringLiteral("Viejo")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    QVERIFY(base.enlace(QStringLiteral("B2"), QStringLiteral("do1")));
    DocumentoRecords store(base.path());
    Documento d;
    d.id = QStringLiteral("do9");
    d.nombre = QStringLiteral("Cambiado");

    // A company that holds no link to it: nothing changes, not even the document.
    QVERIFY(!store.editar_documento(QStringLiteral("do1"), d, QStringLiteral("C3")).ok());
    QCOMPARE(
        base.columnaDocumentos(QStringLiteral("id || nombre")), QStringList {QStringLiteral("do1Viejo")});
    // An identifier with no document fails too.
    QVERIFY(!store.editar_documento(QStringLiteral("do7"), d, QStringLiteral("A1")).ok());

    QVERIFY(store.editar_documento(QStringLiteral("do1"), d, QStringLiteral("A1")).ok());
    // Success renames every link, B2's included, so B2's grid still finds its one row.
    QCOMPARE(base.enlaces(), (QStringList {QStringLiteral("A1:do9"), QStringLiteral("B2:do9")}));
    QCOMPARE(store.documentos_empresa(QStringLiteral("B2"))->filas(), 1);
}

void TestDocumentoRecords::deleteRemovesEveryLinkSoNoGridPointsAtNothing()
{
    BaseDocumentos base;
    QVERIFY(base.documento(QStringLiteral("do1")));
    QVERIFY(base.documento(QStringLiteral("do2")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    // B2's link spells the id DO1, and it is removed too because links match without case.
    QVERIFY(base.enlace(QStringLiteral("B2"), QStringLiteral("DO1")));
    QVERIFY(base.enlace(QStringLiteral("B2"), QStringLiteral("do2")));
    DocumentoRecords store(base.path());
    QCOMPARE(store.eliminar_documento(QStringLiteral("do1"), QStringLiteral("A1")).valor(), true);
    QCOMPARE(base.ids(), QStringList {QStringLiteral("do2")});
    QCOMPARE(base.enlaces(), QStringList {QStringLiteral("B2:do2")});
    // An identifier nothing has changes nothing and is no failure.
    QCOMPARE(store.eliminar_documento(QStringLiteral("do5"), QStringLiteral("A1")).valor(), false);
    QCOMPARE(base.enlaces(), QStringList {QStringLiteral("B2:do2")});
}

void TestDocumentoRecords::gridSkipsDanglingLinksAndReadersMatchWithoutCase()
{
    BaseDocumentos base;
    QVERIFY(base.documento(QStringLiteral("doX1"), QStringLiteral("Seguro"), QStringLiteral("Vigente")));
    QVERIFY(base.documento(QStringLiteral("do3")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("dox1")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("doGone")));
    QVERIFY(base.enlace(QStringLiteral("a1"), QStringLiteral("do3")));
    // A1's links are matched without case, so a1:do3 counts. doGone, a link with no document, is
    // skipped, which leaves two rows.
    const auto filas = DocumentoRecords(base.path()).documentos_empresa(QStringLiteral("A1"));
    QVERIFY(filas.ok());
    QCOMPARE(filas->filas(), 2);
    // Each row holds an empty first cell, the id as the documents table spells it (doX1, not the
    // link's dox1), the name and the observations.
    QCOMPARE(filas->fila(0),
        (QStringList {
            QString(), QStringLiteral("doX1"), QStringLiteral("Seguro"), QStringLiteral("Vigente")}));
    // NULL columns come back as null strings.
    QCOMPARE(filas->fila(1), (QStringList {QString(), QStringLiteral("do3"), QString(), QString()}));
    const auto nulos = DocumentoRecords(base.path()).cargar_documento(QStringLiteral("DO3"));
    QVERIFY(nulos.ok());
    QCOMPARE(nulos->nombre + nulos->estado + nulos->situacion + nulos->observaciones, QString());
    QVERIFY(!nulos->fecha.isValid());
    // A link alone is not a document, so loading doGone fails.
    QVERIFY(!DocumentoRecords(base.path()).cargar_documento(QStringLiteral("doGone")).ok());
}

void TestDocumentoRecords::ownerCompanyIsTheFirstLinks()
{
    BaseDocumentos base;
    QVERIFY(base.empresa(QStringLiteral("A1"), QStringLiteral("Andamios")));
    QVERIFY(base.empresa(QStringLiteral("B2"), QStringLiteral("Bombeos")));
    QVERIFY(base.enlace(QStringLiteral("b2"), QStringLiteral("do1")));
    QVERIFY(base.enlace(QStringLiteral("A1"), QStringLiteral("do1")));
    QVERIFY(base.enlace(QStringLiteral("Z9"), QStringLiteral("do2")));
    DocumentoRecords store(base.path());
    // The owner is the company of the first link stored, matched without case: b2 was linked
    // first, so the answer is B2's name. A link to a company missing from empresa, and no link at
    // all, both give an empty name as a successful answer.
    QCOMPARE(store.empresa_del_documento(QStringLiteral("DO1")).valor(), QStringLiteral("Bombeos"));
    QCOMPARE(store.empresa_del_documento(QStringLiteral("do2")).valor(), QString());
    QCOMPARE(store.empresa_del_documento(QStringLiteral("do3")).valor(), QString());
}

void TestDocumentoRecords::missingDatabaseIsAFailureNotAnAnswer()
{
    BaseDocumentos base;
    // With the file removed, every call fails rather than answering, and none of them creates the
    // file again.
    QFile::remove(base.path());
    DocumentoRecords store(base.path());
    QVERIFY(!store.estadocumento_en_tabla_documento(QStringLiteral("do1")).ok());
    QVERIFY(!store.documentos_empresa(QStringLiteral("A1")).ok());
    Documento d;
    d.id = QStringLiteral("do1");
    QVERIFY(!store.nuevo_documento(d, QStringLiteral("A1")).ok());
    QVERIFY(!QFile::exists(base.path()));
}

// No widgets are built here, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestDocumentoRecords)
#include "tst_documentorecords.moc"
