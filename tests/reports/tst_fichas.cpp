/*
 * Runs each record report (company, worker, machine, auxiliary means, document) against a freshly
 * seeded database and reads back the text document it produced to check lines, formatting and
 * editor calls. The helpers individual and bloque pick the report class from a Tipo, so one data
 * table covers all five kinds. The standalone sheet goes through the editor, and m_base.llamadas
 * records each step: question, page, show, unload. The block variant only writes into a TxDocument
 * the caller passes in, and must record no calls. ScriptedPrompter captures any message box, so
 * tests can require that nothing, or exactly one thing, was shown.
 */
#include "BaseInformes.h"
#include "ComoLaVentana.h"
#include "DocumentoLeido.h"
#include "Semillas.h"
#include "reports/mdl_Informe_Documentos.h"
#include "reports/mdl_Informe_Empresa.h"
#include "reports/mdl_Informe_Maquinaria.h"
#include "reports/mdl_Informe_MediosAuxiliares.h"
#include "reports/mdl_Informe_Personal.h"
#include "tests/support/ScriptedPrompter.h"

#include <QtTest>
#include <stdexcept>

namespace {

// Chooses which of the five report classes the helpers build; it is registered as a metatype below
// so it can be a test-data column.
enum Tipo { Empresa, Personal, Maquina, Medio, Documento };

// Builds a report over the given context, runs its standalone sheet for the key and returns that
// outcome unchanged, so callers can check both success and the error text.
Resultado<> individual(Tipo tipo, const ContextoInforme &c, const QString &clave)
{
    switch (tipo) {
    case Empresa:
        return mdl_Informe_Empresa(c).InformeEmpresaIndividual(clave);
    case Personal:
        return mdl_Informe_Personal(c).InformePersonalIndividual(clave);
    case Maquina:
        return mdl_Informe_Maquinaria(c).InformeMaquinariaIndividual(clave);
    case Medio:
        return mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliaresIndividual(clave);
    case Documento:
        return mdl_Informe_Documentos(c).InformeDocumentosIndividual(clave);
    }
    // Reached only for a value outside the enum, which the data tables never use.
    return Hecho {};
}

// Same dispatch as individual, but runs the block variant, which appends to tx instead of going
// through the editor.
Resultado<> bloque(Tipo tipo, const ContextoInforme &c, const QString &clave, TxDocument &tx)
{
    switch (tipo) {
    case Empresa:
        return mdl_Informe_Empresa(c).InformeEmpresa(clave, tx);
    case Personal:
        return mdl_Informe_Personal(c).InformePersonal(clave, tx);
    case Maquina:
        return mdl_Informe_Maquinaria(c).InformeMaquinaria(clave, tx);
    case Medio:
        return mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliares(clave, tx);
    case Documento:
        return mdl_Informe_Documentos(c).InformeDocumentos(clave, tx);
    }
    return Hecho {};
}

// Every table of a report: labels bold and shaded silver, values plain, every cell framed.
void verificarAspecto(const QTextDocument &doc)
{
    // Tables are counted so that a report that produced no table at all fails here instead of
    // passing with nothing checked.
    int tablas = 0;
    for (const ElementoLeido &e : leerDocumento(doc)) {
        if (!e.esTabla)
            continue;
        ++tablas;
        for (const auto &fila : e.filas) {
            // Every row is a label and value pair, never more cells.
            QCOMPARE(int(fila.size()), 2);
            QVERIFY2(fila[0].negrita, qPrintable(fila[0].texto));
            // A value cell must not be bold unless it is empty; empty values are allowed whatever
            // their weight.
            QVERIFY2(!fila[1].negrita || fila[1].texto.isEmpty(), qPrintable(fila[1].texto));
            QCOMPARE(fila[0].fondo, QColor(192, 192, 192));
            QVERIFY(fila[0].bordes && fila[1].bordes);
        }
    }
    // At least one table is required in any document given to this check.
    QVERIFY(tablas > 0);
}

} // namespace

// Required for QTest::addColumn<Tipo> and QFETCH to carry the enum inside test data.
Q_DECLARE_METATYPE(Tipo)

class TstFichas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test function gets a new database before it runs, so rows added or tables dropped
        // by one test never reach the next; if seeding fails, the test stops here.
        m_base.nueva();
        QVERIFY(Semillas::sembrar(m_base));
    }

    void fichaIndividual_data();
    void fichaIndividual();
    void bloqueEnElCursor_data();
    void bloqueEnElCursor();
    void claveInexistente_data();
    void claveInexistente();
    void sinNombre_data();
    void sinNombre();
    void dosRegistrosConLaMismaClave_data();
    void dosRegistrosConLaMismaClave();
    void empresaConTodoNulo();
    void trabajadorConTodoNulo();
    void estadoYFechaDeMaquina_data();
    void estadoYFechaDeMaquina();
    void tipoDeDocumento_data();
    void tipoDeDocumento();
    void lineasEnBlancoDelDocumento();
    void baseDeDatosQueFalta();
    void registroIlegibleNoSeImprimeVacio_data();
    void registroIlegibleNoSeImprimeVacio();
    void falloDelEditorSeInforma();

private:
    // Holds the test database and records what the editor was asked to do; contexto() hands
    // reports their settings, while llamadas, tx() and the flags expose the outcome.
    BaseInformes m_base;
};

void TstFichas::fichaIndividual_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("esperado");
    // Each key differs only in letter case from the form used in bloqueEnElCursor_data (b12345678
    // against B12345678), so the lookup must ignore case.
    QTest::newRow("empresa, CIF en minúsculas") << Empresa << "b12345678" << Semillas::empresa();
    QTest::newRow("trabajador, letra del DNI en minúscula")
        << Personal << "12345678z" << Semillas::trabajador();
    QTest::newRow("máquina, otra caja") << Maquina << "MQgrua-01" << Semillas::maquina();
    QTest::newRow("medio auxiliar, otra caja") << Medio << "MAAND-01" << Semillas::medio();
    QTest::newRow("documento en mayúsculas") << Documento << "DOPSS" << Semillas::documento();
}

// The sheet: the editor loaded with a portrait page and no report question, its page set to A4 portrait, the
// heading and every label with its value in order, shown modally, then unloaded.
void TstFichas::fichaIndividual()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, clave);
    QFETCH(QStringList, esperado);
    ScriptedPrompter prompter;
    // The outcome is not inspected; success is judged from the recorded calls and the editor's
    // document.
    individual(tipo, m_base.contexto(), clave);
    // The comparison is exact and ordered: a second mostrar, a missing descargar, or a page set
    // after the document was built all fail it.
    QCOMPARE(m_base.llamadas, (QStringList {"informe=0", "hojaapaisada=0", "Tx", "mostrar", "descargar"}));
    QVERIFY(m_base.tx());
    QCOMPARE(m_base.tx()->pageWidth(), 11906);
    QCOMPARE(m_base.tx()->pageHeight(), 16837);
    // lineasConTexto leaves out empty lines, so this checks the heading and the label lines but
    // not the spacing; lineasEnBlancoDelDocumento checks the spacing with lineas.
    QCOMPARE(lineasConTexto(*m_base.tx()->part(TxDocument::Body)), esperado);
    // textoAlMostrar is captured when the sheet is shown, so the document must already be filled
    // at that moment, not only afterwards.
    QVERIFY(!m_base.textoAlMostrar.isEmpty());
    verificarAspecto(*m_base.tx()->part(TxDocument::Body));
    const auto leido = leerDocumento(*m_base.tx()->part(TxDocument::Body));
    // The heading is located by its text, which is the first expected line, then checked for bold
    // at 10 points.
    const auto encabezado = std::find_if(
        leido.begin(), leido.end(), [&](const ElementoLeido &e) { return e.texto == esperado.first(); });
    QVERIFY(encabezado != leido.end());
    QVERIFY(encabezado->negrita);
    QCOMPARE(encabezado->puntos, 10.0);
    QVERIFY(prompter.shown.isEmpty());
}

void TstFichas::bloqueEnElCursor_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("empresa: las nueve filas, Modalidad la última")
        << Empresa << "B12345678" << Semillas::empresa();
    QTest::newRow("trabajador: trece filas") << Personal << "12345678Z" << Semillas::trabajadorBloque();
    QTest::newRow("máquina") << Maquina << "mqGRUA-01" << Semillas::maquina();
    QTest::newRow("medio auxiliar") << Medio << "maAND-01" << Semillas::medio();
    QTest::newRow("documento: sin tipo") << Documento << "doPSS" << Semillas::documentoBloque();
}

// A block writes at the caret of the document it is given, after what is already there, and
// neither loads, shows nor unloads the editor.
void TstFichas::bloqueEnElCursor()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, clave);
    QFETCH(QStringList, esperado);
    TxDocument tx;
    // The line break leaves the caret after "antes", so the block must append there rather than
    // replace the text or write at the start.
    tx.setSelText(QStringLiteral("antes\r\n"));
    bloque(tipo, m_base.contexto(), clave, tx);
    QCOMPARE(m_base.llamadas, QStringList {});
    // The existing line comes first and the block's lines follow it, with nothing in between.
    QCOMPARE(lineasConTexto(*tx.part(TxDocument::Body)), QStringList {"antes"} + esperado);
    verificarAspecto(*tx.part(TxDocument::Body));
}

void TstFichas::claveInexistente_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("clave");
    // Each key contains characters that matter to SQL, and none matches a seeded record; under a
    // LIKE pattern, "mq%" would match mqGRUA-01 and "do%" would match doPSS.
    QTest::newRow("empresa") << Empresa << "B1234567'";
    QTest::newRow("trabajador con una condición en la clave") << Personal << "x' OR '1'='1";
    QTest::newRow("máquina con porcentaje") << Maquina << "mq%";
    QTest::newRow("medio con apóstrofo") << Medio << "ma'AND-01";
    QTest::newRow("documento") << Documento << "do%";
}

// Nothing is loaded, shown or said; quotes and wildcards are plain text to the lookup.
void TstFichas::claveInexistente()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, clave);
    ScriptedPrompter prompter;
    individual(tipo, m_base.contexto(), clave);
    // Only descargar is recorded, and the informe and hojaapaisada flags keep their initial true,
    // so a missing record unloads without ever setting up the question or the page.
    QCOMPARE(m_base.llamadas, QStringList {"descargar"});
    QVERIFY(m_base.informe);
    QVERIFY(m_base.hojaapaisada);
    QVERIFY(!m_base.tx());
    QVERIFY(prompter.shown.isEmpty());

    TxDocument tx;
    bloque(tipo, m_base.contexto(), clave, tx);
    // The block for a missing key writes nothing, so the empty document stays empty.
    QCOMPARE(tx.text(), QString());
}

void TstFichas::sinNombre_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QVariantMap>("fila");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("encabezado");
    // Each row has only its key column; the company, machine, auxiliary means and document reports
    // then print a fixed heading in place of a name.
    QTest::newRow("empresa") << Empresa << "empresa" << QVariantMap {{"cif", "A1"}} << "A1"
                             << "Identificador no especificado";
    QTest::newRow("máquina") << Maquina << "maquinaria" << QVariantMap {{"prefijo", "mqX"}} << "mqX"
                             << "Identificador no especificado";
    QTest::newRow("medio") << Medio << "medios_auxiliares" << QVariantMap {{"prefijo", "maX"}} << "maX"
                           << "Identificador no especificado";
    QTest::newRow("documento") << Documento << "documentos" << QVariantMap {{"id", "doX"}} << "doX"
                               << "Identificador no especificado";
    // A worker's heading is the surname part, then " , ", then the name, so missing parts leave "
    // , Luis" or " , " rather than a placeholder.
    QTest::newRow("trabajador sin apellidos")
        << Personal << "personal" << QVariantMap {{"dni", "1X"}, {"nombre", "Luis"}} << "1X"
        << " , Luis";
    QTest::newRow("trabajador sin nombre alguno")
        << Personal << "personal" << QVariantMap {{"dni", "2X"}} << "2X"
        << " , ";
}

void TstFichas::sinNombre()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, tabla);
    QFETCH(QVariantMap, fila);
    QFETCH(QString, clave);
    QFETCH(QString, encabezado);
    QVERIFY(m_base.fila(tabla, fila));
    individual(tipo, m_base.contexto(), clave);
    QVERIFY(m_base.tx());
    const auto leido = leerDocumento(*m_base.tx()->part(TxDocument::Body));
    const auto t = std::find_if(leido.begin(), leido.end(), [](const ElementoLeido &e) { return e.esTabla; });
    // The first table must not be the first element, so that the elements before it can be read.
    QVERIFY(t != leido.end() && t != leido.begin());
    // The fragment's own empty paragraph stands between the heading and the table.
    QVERIFY((t - 1)->texto.isEmpty());
    // The heading sits two elements before the table, with the empty paragraph between them.
    QCOMPARE((t - 2)->texto, encabezado);
    QVERIFY((t - 2)->negrita);
}

void TstFichas::dosRegistrosConLaMismaClave_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columnaClave");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columnaValor");
    QTest::addColumn<QString>("etiqueta");
    QTest::newRow("trabajadores") << Personal << "personal"
                                  << "dni"
                                  << "12345678Z"
                                  << "cargo"
                                  << "Cargo";
    QTest::newRow("máquinas") << Maquina << "maquinaria"
                              << "prefijo"
                              << "mqGRUA-01"
                              << "observaciones"
                              << "Observaciones";
    QTest::newRow("medios") << Medio << "medios_auxiliares"
                            << "prefijo"
                            << "maAND-01"
                            << "situacion"
                            << "Situación";
    QTest::newRow("documentos") << Documento << "documentos"
                                << "id"
                                << "doPSS"
                                << "observaciones"
                                << "Observaciones";
}

// Old files may repeat a key: one heading and table per record, in table order, each table with
// its own record's values only.
void TstFichas::dosRegistrosConLaMismaClave()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, tabla);
    QFETCH(QString, columnaClave);
    QFETCH(QString, clave);
    QFETCH(QString, columnaValor);
    QFETCH(QString, etiqueta);
    // The added row stores the key in lower case (mqGRUA-01 becomes mqgrua-01), so the case-blind
    // lookup finds both it and the seeded record; only this row's value is "segundo".
    QVERIFY(m_base.fila(tabla, {{columnaClave, clave.toLower()}, {columnaValor, "segundo"}}));
    individual(tipo, m_base.contexto(), clave);
    QVERIFY(m_base.tx());
    const QStringList l = lineasConTexto(*m_base.tx()->part(TxDocument::Body));
    // Keeps the lines for the chosen label, for example "Cargo = ...", one per table; the seeded
    // record's line comes first and the added record's second.
    const QStringList valores = l.filter(QRegularExpression(QStringLiteral("^%1 = ").arg(etiqueta)));
    QCOMPARE(valores.size(), 2);
    QVERIFY(valores.at(0) != etiqueta + QStringLiteral(" = segundo"));
    QCOMPARE(valores.at(1), etiqueta + QStringLiteral(" = segundo"));
    // Both records print the same labels, so the count of value lines must be even; a table
    // missing a row or taking one from the other record breaks this.
    QCOMPARE(l.filter(QRegularExpression(QStringLiteral(" = "))).size() % 2, 0);
    // Both records share one sheet, shown once.
    QCOMPARE(m_base.llamadas.count(QStringLiteral("mostrar")), 1);
}

void TstFichas::empresaConTodoNulo()
{
    // Only the CIF is set, yet every label is still printed, with nothing after " = ", under the
    // fixed heading.
    QVERIFY(m_base.fila(QStringLiteral("empresa"), {{"cif", "Z9"}}));
    mdl_Informe_Empresa(m_base.contexto()).InformeEmpresaIndividual(QStringLiteral("Z9"));
    QCOMPARE(lineasConTexto(*m_base.tx()->part(TxDocument::Body)),
        (QStringList {"Identificador no especificado", "CIF/NIF = Z9",
            "Clave individualizada de identificación registral = ", "Número de la seguridad social = ",
            "Teléfono = ", "Dirección = ", "Municipio = ", "Código postal = ", "Actividad = ",
            "Modalidad = "}));
}

void TstFichas::trabajadorConTodoNulo()
{
    // The flag columns are stored as numbers: 0 prints "No" and -1 prints "Sí".
    QVERIFY(m_base.fila(QStringLiteral("personal"),
        {{"dni", "3X"}, {"revision_medica", 0}, {"entrega_epis", -1}, {"recurso_preventivo", 0}}));
    mdl_Informe_Personal(m_base.contexto()).InformePersonalIndividual(QStringLiteral("3X"));
    const QStringList l = lineasConTexto(*m_base.tx()->part(TxDocument::Body));
    // Sixteen lines in all, heading included.
    QCOMPARE(l.size(), 16);
    // " = .+$" keeps only lines with text after the separator; only the DNI and the three flags
    // should have any.
    QCOMPARE(l.filter(QRegularExpression(QStringLiteral(" = .+$"))),
        (QStringList {
            "DNI = 3X", "Revisión médica = No", "Entrega de EPIs = Sí", "Es recurso preventivo = No"}));
}

void TstFichas::estadoYFechaDeMaquina_data()
{
    QTest::addColumn<QVariant>("estado");
    QTest::addColumn<QVariant>("fecha");
    QTest::addColumn<QVariant>("marcado");
    QTest::addColumn<QString>("textoEstado");
    QTest::addColumn<QString>("textoFecha");
    QTest::addColumn<QString>("textoMarcado");
    const QVariant nulo;
    // Dates print as dd/MM/yyyy whether or not they were stored with a time; codes 0, 1 and 3 have
    // texts, code 7 prints empty, and so does the stored date 1899-12-30.
    QTest::newRow("bien, fecha con hora")
        << QVariant(0) << QVariant("2023-12-31T00:00:00") << QVariant("1") << "Bien"
        << "31/12/2023"
        << "Sí";
    QTest::newRow("mal") << QVariant(1) << QVariant("2024-01-02") << QVariant("0") << "Mal"
                         << "02/01/2024"
                         << "No";
    QTest::newRow("modificación") << QVariant(3) << nulo << QVariant("1") << "Pendiente de modificación"
                                  << ""
                                  << "Sí";
    QTest::newRow("código fuera de la lista") << QVariant(7) << QVariant("1899-12-30") << QVariant("0") << ""
                                              << ""
                                              << "No";
    // With all three columns null, every value prints empty; marcado "1" and "0" otherwise give
    // "Sí" and "No".
    QTest::newRow("sin estado ni indicador") << nulo << nulo << nulo << ""
                                             << ""
                                             << "";
}

void TstFichas::estadoYFechaDeMaquina()
{
    QFETCH(QVariant, estado);
    QFETCH(QVariant, fecha);
    QFETCH(QVariant, marcado);
    QFETCH(QString, textoEstado);
    QFETCH(QString, textoFecha);
    QFETCH(QString, textoMarcado);
    QVERIFY(m_base.fila(QStringLiteral("maquinaria"),
        {{"prefijo", "mqB"}, {"maquinaria", "Bomba"}, {"estado_conservacion", estado},
            {"fecha_ultima_revision", fecha}, {"marcado_ce", marcado}}));
    // The block variant is used, so no editor state takes part.
    TxDocument tx;
    mdl_Informe_Maquinaria(m_base.contexto()).InformeMaquinaria(QStringLiteral("mqB"), tx);
    const QStringList l = lineasConTexto(*tx.part(TxDocument::Body));
    // Order is not checked, only that each label line exists with exactly this text after " = ".
    QVERIFY(l.contains(QStringLiteral("Estado de conservación = ") + textoEstado));
    QVERIFY(l.contains(QStringLiteral("Fecha de la última revisión = ") + textoFecha));
    QVERIFY(l.contains(QStringLiteral("Marcado C.E. = ") + textoMarcado));
}

void TstFichas::tipoDeDocumento_data()
{
    QTest::addColumn<QList<QVariantMap>>("empresas");
    QTest::addColumn<QStringList>("enlaces"); // CIFs linked to the document, in order
    QTest::addColumn<QString>("tipo");
    using L = QList<QVariantMap>;
    // No link, or a link to a CIF with no company row, gives "Documento de obra". A linked company
    // gives its name, or its CIF when it has no name. Links match in any case, so "c1" finds C1,
    // and with two links the first one inserted wins.
    QTest::newRow("sin enlace") << L {} << QStringList {} << "Documento de obra";
    QTest::newRow("empresa con nombre") << L {{{"cif", "C1"}, {"nombre", "Hormigones Ñu"}}}
                                        << QStringList {"c1"} << "Documento de la empresa Hormigones Ñu";
    QTest::newRow("empresa sin nombre")
        << L {{{"cif", "C2"}}} << QStringList {"C2"} << "Documento de la empresa con CIF C2";
    QTest::newRow("CIF sin empresa") << L {} << QStringList {"C404"} << "Documento de obra";
    QTest::newRow("dos empresas: la del primer enlace")
        << L {{{"cif", "C1"}, {"nombre", "Primera"}}, {{"cif", "C2"}, {"nombre", "Segunda"}}}
        << QStringList {"C2", "C1"} << "Documento de la empresa Segunda";
}

void TstFichas::tipoDeDocumento()
{
    QFETCH(QList<QVariantMap>, empresas);
    QFETCH(QStringList, enlaces);
    QFETCH(QString, tipo);
    QVERIFY(
        m_base.fila(QStringLiteral("documentos"), {{"id", "doT"}, {"nombre", "Libro de subcontratación"}}));
    for (const QVariantMap &e : empresas)
        QVERIFY(m_base.fila(QStringLiteral("empresa"), e));
    for (const QString &cif : enlaces)
        QVERIFY(m_base.fila(QStringLiteral("empresa_documento"), {{"cif", cif}, {"id_doc", "doT"}}));
    mdl_Informe_Documentos(m_base.contexto()).InformeDocumentosIndividual(QStringLiteral("doT"));
    // The document type is always the sheet's last line.
    QCOMPARE(lineasConTexto(*m_base.tx()->part(TxDocument::Body)).last(),
        QStringLiteral("Tipo de documento = ") + tipo);
}

// The sheet starts each document with two empty lines, the block with one.
void TstFichas::lineasEnBlancoDelDocumento()
{
    mdl_Informe_Documentos(m_base.contexto()).InformeDocumentosIndividual(QStringLiteral("doPSS"));
    // lineas keeps empty lines, so joined with "|" the two leading empty lines read "||" before
    // the document's name.
    QVERIFY(lineas(*m_base.tx()->part(TxDocument::Body))
                .join(QLatin1Char('|'))
                .startsWith(QStringLiteral("||Plan de seguridad y salud|")));
    TxDocument tx;
    tx.setSelText(QStringLiteral("x\r\n"));
    mdl_Informe_Documentos(m_base.contexto()).InformeDocumentos(QStringLiteral("doPSS"), tx);
    // In the block, the existing "x" line is followed by a single empty line, giving "x||".
    QVERIFY(lineas(*tx.part(TxDocument::Body))
                .join(QLatin1Char('|'))
                .startsWith(QStringLiteral("x||Plan de seguridad")));
}

// A database that cannot be read shows nothing, creates nothing and says nothing itself: the
// sheet's outcome carries the reason for the window that asked for it.
void TstFichas::baseDeDatosQueFalta()
{
    ScriptedPrompter prompter;
    ContextoInforme c = m_base.contexto();
    // The suffix points the context at a file that does not exist.
    c.baseDatos += QStringLiteral(".no");
    const Resultado<> hecha = mdl_Informe_Empresa(c).InformeEmpresaIndividual(QStringLiteral("B12345678"));
    QVERIFY(!hecha);
    QVERIFY2(hecha.error().startsWith(QStringLiteral("No se ha podido generar el informe: ")),
        qPrintable(hecha.error()));
    // The error text includes the failing path, so the window's message can name it.
    QVERIFY2(hecha.error().contains(c.baseDatos), qPrintable(hecha.error()));
    QCOMPARE(m_base.llamadas, QStringList {"descargar"});
    QVERIFY(!m_base.tx());
    QVERIFY(prompter.shown.isEmpty());
    // Opening must not create the missing file as a side effect.
    QVERIFY(!QFile::exists(c.baseDatos));
}

void TstFichas::registroIlegibleNoSeImprimeVacio_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tabla"); // the table that cannot be read, named in the reason
    QTest::addColumn<bool>("enElBloque"); // the block reads it too (a document's has no type)
    QTest::newRow("empresa") << Empresa << "B12345678"
                             << "empresa" << true;
    QTest::newRow("trabajador") << Personal << "12345678Z"
                                << "personal" << true;
    QTest::newRow("máquina") << Maquina << "mqGRUA-01"
                             << "maquinaria" << true;
    QTest::newRow("medio auxiliar") << Medio << "maAND-01"
                                    << "medios_auxiliares" << true;
    QTest::newRow("documento") << Documento << "doPSS"
                               << "documentos" << true;
    QTest::newRow("documento: la empresa que lo aporta") << Documento << "doPSS"
                                                         << "empresa" << false;
    QTest::newRow("documento: su enlace con la empresa") << Documento << "doPSS"
                                                         << "empresa_documento" << false;
}

// A record, or the company of a document, that cannot be read is never printed as an empty sheet,
// as no sheet at all or as a site document: nothing is loaded or shown, and the outcome says why,
// a Spanish reason first and the database's own words after it.
void TstFichas::registroIlegibleNoSeImprimeVacio()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, clave);
    QFETCH(QString, tabla);
    QFETCH(bool, enElBloque);
    {
        // The braces end this connection before the report opens the same file.
        DbConnection db(m_base.path());
        // With the table dropped, the report's query fails instead of returning no rows, a case
        // that must be told apart from a missing key.
        QVERIFY(db.run(QStringLiteral("DROP TABLE %1").arg(tabla)));
    }
    ScriptedPrompter prompter;
    const Resultado<> hecha = individual(tipo, m_base.contexto(), clave);
    QVERIFY(!hecha);
    QVERIFY2(hecha.error().startsWith(QStringLiteral("No se ha podido generar el informe: ")),
        qPrintable(hecha.error()));
    // The table's name must appear in the error text after the fixed prefix.
    QVERIFY2(hecha.error().contains(tabla), qPrintable(hecha.error()));
    QVERIFY(!m_base.tx());
    QVERIFY(!m_base.llamadas.contains(QStringLiteral("mostrar")));
    QVERIFY(prompter.shown.isEmpty());
    // For a document, the company and link tables are read only by the sheet; the block gives no
    // type, so it never touches them.
    if (!enElBloque)
        return;
    TxDocument tx;
    const Resultado<> escrito = bloque(tipo, m_base.contexto(), clave, tx);
    QVERIFY(!escrito);
    QVERIFY2(escrito.error().contains(tabla), qPrintable(escrito.error()));
    // A failed block leaves the caller's document untouched.
    QCOMPARE(tx.text(), QString());
}

// A failure inside the report reaches no further than the report: it is shown under
// "Gestión de errores" and the editor is still unloaded.
void TstFichas::falloDelEditorSeInforma()
{
    ScriptedPrompter prompter;
    ContextoInforme c = m_base.contexto();
    // The replaced show step throws, as a failure inside the editor would.
    c.editor.mostrarModal = [](const OpcionesEditor &) { throw std::runtime_error("sin ventana"); };
    // comoLaVentana takes the outcome as the calling window would, which must produce exactly one
    // critical message carrying the exception's text.
    comoLaVentana(mdl_Informe_Maquinaria(c).InformeMaquinariaIndividual(QStringLiteral("mqGRUA-01")));
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown.first().title, QStringLiteral("Gestión de errores"));
    QCOMPARE(prompter.shown.first().icon, Prompter::Critical);
    QVERIFY(prompter.shown.first().text.contains(QStringLiteral("sin ventana")));
    // descargar is still the last call, so unloading runs even after the throw.
    QCOMPARE(m_base.llamadas.last(), QStringLiteral("descargar"));
}

QTEST_MAIN(TstFichas)
#include "tst_fichas.moc"
