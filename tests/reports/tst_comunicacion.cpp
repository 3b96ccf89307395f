#include "BaseInformes.h"
#include "ComoLaVentana.h"
#include "DocumentoLeido.h"
#include "Semillas.h"
#include "reports/ComunicacionContratista.h"
#include "reports/RedaccionComunicacion.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

namespace {

const QString kPersonal = QStringLiteral("Datos del personal :");
const QString kDocumentos = QStringLiteral("Relación de documentos que aporta la empresa  :");
const QString kMaquinaria = QStringLiteral("Relación de maquinaria que aporta la empresa  :");
const QString kMedios = QStringLiteral("Relación de medios auxiliares que aporta la empresa  :");

// What every communication writes before the company's table and after the last section.
QStringList principio(const QString &empresa)
{
    return {"COMUNICACIÓN DEL CONTRATISTA/SUBCONTRATISTA", "RELACIÓN DE PERSONAL PRESENTE EN OBRA",
        RedaccionComunicacion::textoLegal(),
        "Así mismo me comprometo a actualizar dicha relación en el momento que se produzcan cambios en la "
        "misma.",
        "Obra :", "Datos de la empresa Contratista/Subcontratista :", empresa};
}

// The date line as the form had it, to be completed by hand, in the year `anyo`.
QString lineaFecha(int anyo)
{
    const QString de2006 = QStringLiteral(
        "             En                                                             a         de        "
        "          de 2006");
    return de2006.chopped(4) + QString::number(anyo);
}

QStringList final()
{
    return {"Se remite relación de Personal, a efectos de informar al Coordinador de Seguridad y Salud de la "
            "Obra :",
        lineaFecha(QDate::currentDate().year()), "Por la Empresa Contratista/Subcontratista (Sello y Firma)",
        "Fdo. D. "};
}

} // namespace

class TstComunicacion : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_base.nueva(); }

    void empresaSinRegistros();
    void textosFijos();
    void secciones_data();
    void secciones();
    void soloLosRegistrosDeLaEmpresa();
    void sinEmpresas_data();
    void sinEmpresas();
    void falloDeLecturaSeInformaYNoSeMuestra_data();
    void falloDeLecturaSeInformaYNoSeMuestra();
    void tablasConIdentificador();
    void enlacesDeDocumentosCuestanLoQueSon();
    void lecturaAparte_data();
    void lecturaAparte();
    void sigueMaquetadoAlAnchoDeLaVista();

private:
    qint64 lecturaConDocumentos(int n);
    QStringList comunicacion(const QString &cif);
    BaseInformes m_base;
};

QStringList TstComunicacion::comunicacion(const QString &cif)
{
    comoLaVentana(ComunicacionContratista(m_base.contexto()).InformeComunicacion(2, cif));
    return m_base.tx() ? lineas(*m_base.tx()->part(TxDocument::Body)) : QStringList {};
}

// Nothing but the company: its table with its two empty paragraphs, 2 x CR LF and the closing sentence; every
// line where the form puts it, the date line with this year.
void TstComunicacion::empresaSinRegistros()
{
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "A1"}, {"nombre", "Solo, S.A."}}));
    ScriptedPrompter prompter;
    const QStringList l = comunicacion(QStringLiteral("a1"));
    QStringList tabla {"CIF/NIF = A1"};
    for (const char *e :
        {"Clave individualizada de identificación registral", "Número de la seguridad social", "Teléfono",
            "Dirección", "Municipio", "Código postal", "Actividad", "Modalidad"})
        tabla << QString::fromUtf8(e) + QStringLiteral(" = ");
    const QStringList p = principio(QStringLiteral("Solo, S.A."));
    QStringList esperado {"", "", "", "", p[0], p[1], "", "", p[2], p[3], "", p[4], "", p[5], "", p[6], ""};
    esperado << tabla << ""
             << ""
             << ""
             << "" << final()[0] << ""
             << "" << final()[1];
    esperado << QStringList(6, QString()) << final()[2] << QStringList(6, QString()) << final()[3];
    QCOMPARE(l, esperado);
    QCOMPARE(lineaFecha(2006).size(), 113);
    for (const int anyo : {2006, 2031})
        QCOMPARE(RedaccionComunicacion::lineaFecha(anyo), lineaFecha(anyo));
    QCOMPARE(RedaccionComunicacion::textoLegal().size(), 394);
    QCOMPARE(m_base.llamadas, (QStringList {"informe=0", "hojaapaisada=0", "Tx", "mostrar"}));
    QVERIFY(!m_base.informe && !m_base.hojaapaisada);
    QCOMPARE(m_base.tx()->pageWidth(), 11906);
    QCOMPARE(m_base.tx()->pageHeight(), 16837);
    QVERIFY(prompter.shown.isEmpty());
}

// The title block centred and bold, the legal text justified and plain, "Obra :" bold again, the
// section headings bold, the closing sentence plain and the signature block bold, all 10 point.
void TstComunicacion::textosFijos()
{
    QVERIFY(Semillas::sembrar(m_base));
    comunicacion(QStringLiteral("B12345678"));
    const auto leido = leerDocumento(*m_base.tx()->part(TxDocument::Body));
    auto buscar = [&](const QString &texto) {
        return *std::find_if(
            leido.begin(), leido.end(), [&](const ElementoLeido &e) { return e.texto == texto; });
    };
    struct Esperado
    {
        QString texto;
        bool negrita;
        int alineacion; // -1: after a table, whose fragment sets its own paragraphs
    };
    const QList<Esperado> casos {{principio({})[0], true, 2}, {principio({})[1], true, 2},
        {principio({})[2], false, 3}, {principio({})[4], true, 3}, {kPersonal, true, -1},
        {final()[0], false, -1}, {final()[2], true, -1}, {final()[3], true, -1}};
    for (const Esperado &c : casos) {
        const ElementoLeido e = buscar(c.texto);
        QVERIFY2(e.negrita == c.negrita, qPrintable(c.texto));
        QVERIFY2(c.alineacion < 0 || e.alineacion == c.alineacion, qPrintable(c.texto));
        QCOMPARE(e.puntos, 10.0);
    }
}

void TstComunicacion::secciones_data()
{
    QTest::addColumn<int>("trabajadores");
    QTest::addColumn<int>("enlaces");
    QTest::addColumn<int>("maquinas");
    QTest::addColumn<int>("medios");
    QTest::addColumn<QStringList>("encabezados");
    QTest::newRow("todo") << 1 << 1 << 1 << 1 << QStringList {kPersonal, kDocumentos, kMaquinaria, kMedios};
    QTest::newRow("dos trabajadores") << 2 << 0 << 0 << 0 << QStringList {kPersonal};
    QTest::newRow("solo medios auxiliares") << 0 << 0 << 0 << 2 << QStringList {kMedios};
    QTest::newRow("documentos y máquinas") << 0 << 3 << 1 << 0 << QStringList {kDocumentos, kMaquinaria};
    QTest::newRow("nada") << 0 << 0 << 0 << 0 << QStringList {};
}

// Each section only when the company has records of its kind, in the fixed order, its heading
// once and then one block per record in table order.
void TstComunicacion::secciones()
{
    QFETCH(int, trabajadores);
    QFETCH(int, enlaces);
    QFETCH(int, maquinas);
    QFETCH(int, medios);
    QFETCH(QStringList, encabezados);
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "B1"}, {"nombre", "Obras B"}}));
    QStringList bloques; // the blocks' headings, in the order they must come
    for (int i = 1; i <= trabajadores; ++i) {
        QVERIFY(m_base.fila(QStringLiteral("personal"),
            {{"cif", "b1"}, {"dni", QStringLiteral("D%1").arg(i)}, {"nombre", QStringLiteral("T%1").arg(i)},
                {"apellido1", "Ruiz"}, {"apellido2", "Gil"}, {"presente_en_obra", 0}}));
        bloques << QStringLiteral("Ruiz Gil, T%1").arg(i);
    }
    QVERIFY(m_base.fila(QStringLiteral("documentos"), {{"id", "doA"}, {"nombre", "Contrato"}}));
    for (int i = 1; i <= enlaces; ++i) {
        QVERIFY(m_base.fila(QStringLiteral("empresa_documento"), {{"cif", "B1"}, {"id_doc", "DOa"}}));
        bloques << QStringLiteral("Contrato");
    }
    for (int i = 1; i <= maquinas; ++i) {
        QVERIFY(m_base.fila(QStringLiteral("maquinaria"),
            {{"prefijo", QStringLiteral("mq%1").arg(i)}, {"maquinaria", QStringLiteral("Máquina %1").arg(i)},
                {"propietario", "B1"}}));
        bloques << QStringLiteral("Máquina %1").arg(i);
    }
    for (int i = 1; i <= medios; ++i) {
        QVERIFY(m_base.fila(QStringLiteral("medios_auxiliares"),
            {{"prefijo", QStringLiteral("ma%1").arg(i)},
                {"medio_auxiliar", QStringLiteral("Medio %1").arg(i)}, {"propietario", "B1"}}));
        bloques << QStringLiteral("Medio %1").arg(i);
    }
    const QStringList l = comunicacion(QStringLiteral("B1"));
    QStringList cuerpo = l.mid(l.indexOf(QStringLiteral("Modalidad = ")) + 1);
    cuerpo = cuerpo.mid(0, cuerpo.indexOf(final()[0]));
    cuerpo.removeAll(QString());
    QStringList soloEncabezados;
    for (const QString &linea : cuerpo) {
        if (!linea.contains(QStringLiteral(" = ")))
            soloEncabezados << linea;
    }
    QStringList esperado;
    int b = 0;
    const int porSeccion[] = {trabajadores, enlaces, maquinas, medios};
    const QString titulos[] = {kPersonal, kDocumentos, kMaquinaria, kMedios};
    for (int s = 0; s < 4; ++s) {
        if (porSeccion[s] == 0)
            continue;
        esperado << titulos[s] << bloques.mid(b, porSeccion[s]);
        b += porSeccion[s];
    }
    QCOMPARE(soloEncabezados, esperado);
    QStringList vistos;
    for (const QString &t : soloEncabezados) {
        if (t.endsWith(QLatin1String(":")))
            vistos << t;
    }
    QCOMPARE(vistos, encabezados);
    // After the company's table (or the last block) come its two empty paragraphs and exactly
    // 2 x CR LF before the closing.
    const int cierre = l.indexOf(final()[0]);
    QCOMPARE(l.mid(cierre - 4, 4), QStringList(4, QString()));
    QVERIFY(!l.at(cierre - 5).isEmpty());
}

// Only the company's own records count, whatever the letter case of its CIF in them; a machine of
// another company or of none is left out, a document linked twice comes twice, and a link to a
// document that no longer exists is skipped.
void TstComunicacion::soloLosRegistrosDeLaEmpresa()
{
    QVERIFY(Semillas::sembrar(m_base));
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "OTRA"}, {"nombre", "Otra"}}));
    QVERIFY(m_base.fila(QStringLiteral("maquinaria"),
        {{"prefijo", "mqAJENA"}, {"maquinaria", "Ajena"}, {"propietario", "OTRA"}}));
    QVERIFY(
        m_base.fila(QStringLiteral("maquinaria"), {{"prefijo", "mqHUERFANA"}, {"maquinaria", "Huérfana"}}));
    QVERIFY(m_base.fila(QStringLiteral("maquinaria"),
        {{"prefijo", "mqMIN"}, {"maquinaria", "Minúsculas"}, {"propietario", "b12345678"}}));
    QVERIFY(
        m_base.fila(QStringLiteral("empresa_documento"), {{"cif", "B12345678"}, {"id_doc", "doBORRADO"}}));
    QVERIFY(m_base.fila(QStringLiteral("empresa_documento"), {{"cif", "b12345678"}, {"id_doc", "doPSS"}}));
    QVERIFY(m_base.fila(QStringLiteral("personal"), {{"cif", "OTRA"}, {"dni", "9Z"}, {"nombre", "Ajeno"}}));
    ScriptedPrompter prompter;
    const QStringList l = comunicacion(QStringLiteral("B12345678"));
    QCOMPARE(l.count(QStringLiteral("Grúa torre")), 1);
    QCOMPARE(l.count(QStringLiteral("Minúsculas")), 1);
    QVERIFY(!l.contains(QStringLiteral("Ajena")) && !l.contains(QStringLiteral("Huérfana")));
    QVERIFY(!l.join(QLatin1Char('|')).contains(QStringLiteral("Ajeno")));
    QCOMPARE(l.count(QStringLiteral("Plan de seguridad y salud")), 2);
    QVERIFY(!l.join(QLatin1Char('|')).contains(QStringLiteral("doBORRADO")));
    QCOMPARE(l.last(), final().last());
    QVERIFY(prompter.shown.isEmpty());
}

void TstComunicacion::sinEmpresas_data()
{
    QTest::addColumn<int>("filasGrid");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("ninguna empresa") << 1
                                     << "Debe de dar de alta alguna empresa para poder generar el informe";
    QTest::newRow("ninguna fila elegida") << 3 << "Debe de introducir un elemento";
}

// With no company, or none chosen, one information box and nothing else: the editor untouched,
// no options given, and the grid's header never taken for a CIF.
void TstComunicacion::sinEmpresas()
{
    QFETCH(int, filasGrid);
    QFETCH(QString, mensaje);
    QVERIFY(Semillas::sembrar(m_base));
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "CIF"}, {"nombre", "Cabecera"}}));
    ScriptedPrompter prompter;
    comoLaVentana(ComunicacionContratista(m_base.contexto()).InformeComunicacion(filasGrid, std::nullopt));
    QCOMPARE(prompter.texts(), QStringList {mensaje});
    QCOMPARE(prompter.shown.first().icon, Prompter::Information);
    QCOMPARE(prompter.shown.first().title, QStringLiteral("Astrevia"));
    QVERIFY(m_base.llamadas.isEmpty());
    QVERIFY(m_base.informe && m_base.hojaapaisada);
}

void TstComunicacion::falloDeLecturaSeInformaYNoSeMuestra_data()
{
    QTest::addColumn<QString>("tabla"); // the table that cannot be read
    QTest::newRow("una lista: la maquinaria") << "maquinaria";
    QTest::newRow("la empresa misma") << "empresa";
}

// A company, a count or a list that cannot be read ends the communication with its reason, in
// Spanish before the database's own words; the half-written document (or one with an empty
// company) is not shown as if it were complete, and the editor is unloaded.
void TstComunicacion::falloDeLecturaSeInformaYNoSeMuestra()
{
    QFETCH(QString, tabla);
    QVERIFY(Semillas::sembrar(m_base));
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "B12345678"}}));
    {
        DbConnection db(m_base.path());
        QVERIFY(db.run(QStringLiteral("DROP TABLE %1").arg(tabla)));
    }
    ScriptedPrompter prompter;
    comoLaVentana(
        ComunicacionContratista(m_base.contexto()).InformeComunicacion(2, QStringLiteral("B12345678")));
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown.first().title, QStringLiteral("Gestión de errores"));
    QCOMPARE(prompter.shown.first().icon, Prompter::Critical);
    QVERIFY(prompter.shown.first().text.startsWith(QStringLiteral("No se ha podido generar el informe: ")));
    QVERIFY(prompter.shown.first().text.contains(tabla));
    QVERIFY(!m_base.llamadas.contains(QStringLiteral("mostrar")));
    QCOMPARE(m_base.llamadas.last(), QStringLiteral("descargar"));
}

// The editor's table commands find every table of the communication by its own id.
void TstComunicacion::tablasConIdentificador()
{
    QVERIFY(Semillas::sembrar(m_base));
    comunicacion(QStringLiteral("B12345678"));
    TxDocument &tx = *m_base.tx();
    const QTextDocument &doc = *tx.part(TxDocument::Body);
    QList<int> ids;
    for (QTextFrame *f : doc.rootFrame()->childFrames()) {
        auto *t = qobject_cast<QTextTable *>(f);
        QVERIFY(t);
        tx.setSelStart(t->cellAt(0, 1).firstPosition());
        QVERIFY(tx.tables().atInputPos() > 0);
        QVERIFY(!ids.contains(tx.tables().atInputPos()));
        ids << tx.tables().atInputPos();
    }
    QCOMPARE(ids.size(), 5);
}

// `n` documents, each linked to the company B1 (spelt in other letter case), and one link more to a
// document no longer there; how many keys reading that company's communication compares.
qint64 TstComunicacion::lecturaConDocumentos(int n)
{
    m_base.nueva();
    {
        DbConnection db(m_base.path());
        if (!db.transaction())
            return -1;
        bool ok = db.run(QStringLiteral("INSERT INTO empresa (cif, nombre) VALUES ('B1', 'Una')"))
            && db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('B1', 'doIDO')"));
        for (int i = 0; ok && i < n; ++i)
            ok = db.run(QStringLiteral("INSERT INTO documentos (id, nombre) VALUES (?, ?)"),
                     {QStringLiteral("do%1").arg(i), QStringLiteral("Documento %1").arg(i)})
                && db.run(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('b1', ?)"),
                    {QStringLiteral("DO%1").arg(i)});
        if (!ok || !db.commit())
            return -1;
    }
    const quint64 antes = DbConnection::keyComparisons();
    const Resultado<RedaccionComunicacion> leida = RedaccionComunicacion::leer(m_base.contexto(), "B1");
    if (!leida || leida->total() != n)
        return -1;
    return qint64(DbConnection::keyComparisons() - antes);
}

// Each link is found among the documents read once: four times the documents cost four times the
// keys compared, where a look through all of them for each link cost sixteen.
void TstComunicacion::enlacesDeDocumentosCuestanLoQueSon()
{
    const qint64 pocos = lecturaConDocumentos(500);
    const qint64 muchos = lecturaConDocumentos(2000);
    QVERIFY2(pocos > 0 && muchos > 0, "the documents could not be written or read");
    QVERIFY2(muchos <= 4 * pocos + 16,
        qPrintable(QStringLiteral("%1 keys compared for 500, %2 for 2000").arg(pocos).arg(muchos)));
}

void TstComunicacion::lecturaAparte_data()
{
    QTest::addColumn<bool>("cancelada");
    QTest::newRow("hasta el final") << false;
    QTest::newRow("cancelada") << true;
}

// The records are read through the hook that reads aside while the windows repaint. A read the
// user cancelled writes nothing, shows nothing, tells nothing and unloads the editor.
void TstComunicacion::lecturaAparte()
{
    QFETCH(bool, cancelada);
    QVERIFY(Semillas::sembrar(m_base));
    ContextoInforme contexto = m_base.contexto();
    QStringList aparte;
    contexto.editor.aparte = [&](const QString &que, const std::function<void()> &trabajo) {
        aparte << que;
        trabajo();
        return !cancelada;
    };
    ScriptedPrompter prompter;
    comoLaVentana(ComunicacionContratista(contexto).InformeComunicacion(2, QStringLiteral("B12345678")));
    QCOMPARE(aparte, QStringList {QStringLiteral("Leyendo los registros de la empresa...")});
    QVERIFY(prompter.shown.isEmpty());
    QCOMPARE(m_base.llamadas.contains(QStringLiteral("mostrar")), !cancelada);
    QCOMPARE(m_base.llamadas.last() == QStringLiteral("descargar"), cancelada);
    QCOMPARE(m_base.tx()->text().contains(RedaccionComunicacion::textoLegal()), !cancelada);
}

// The editor's view lays the document out at the page's width. Writing the report does not lay
// it out at the close of its one edit, but the document keeps that width and lays out to its end.
void TstComunicacion::sigueMaquetadoAlAnchoDeLaVista()
{
    QVERIFY(Semillas::sembrar(m_base));
    const QSizeF ancho(6000, -1);
    m_base.contexto().editor.documento()->partForView(TxDocument::Body)->setPageSize(ancho);
    const QStringList escrito = comunicacion(QStringLiteral("B12345678"));
    QVERIFY(escrito.contains(kPersonal));
    const QTextDocument *doc = m_base.tx()->part(TxDocument::Body);
    QCOMPARE(doc->pageSize(), ancho);
    QVERIFY(doc->documentLayout()->documentSize().height() > 0);
    const QTextBlock ultimo = doc->lastBlock().previous();
    QVERIFY(ultimo.layout() && ultimo.layout()->lineCount() > 0);
    QVERIFY(doc->documentLayout()->blockBoundingRect(ultimo).right() <= ancho.width());
}

QTEST_MAIN(TstComunicacion)
#include "tst_comunicacion.moc"
