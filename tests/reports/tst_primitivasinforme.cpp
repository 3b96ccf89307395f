/*
 * Tests the report primitives: FragmentoTablaRTF turns a TablaInforme and a list of column widths
 * into one RTF fragment, InsertarTablaRTF puts a table into a TxDocument at the caret, and
 * EscaparTextoRTF escapes the text of one cell. EscribirTitulo, EscribirLineasEnBlanco and
 * TextoEstado are tested too. Each table case checks two things: the bytes of the fragment, and
 * what the document holds once the table is in, read back through leerDocumento or lineasConTexto.
 * The repeated-table cases build one document by loading each fragment's RTF and another by
 * InsertarTablaRTF, then compare both saved as Txm byte for byte.
 */
#include "DocumentoLeido.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "reports/PlantillasTablaRTF.h"
#include "reports/PrimitivasInforme.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace PrimitivasInforme;

class TstPrimitivasInforme : public QObject
{
    Q_OBJECT

private slots:
    void fragmentoDeUnaFila();
    void celdasPorAnchos_data();
    void celdasPorAnchos();
    void textoDeCelda_data();
    void textoDeCelda();
    void valorDeVariasLineas_data();
    void valorDeVariasLineas();
    void tablaInsertadaEnElDocumento();
    void columnasDeMasVanALaUltimaCelda();
    void tablaRepetidaComoLeidaDeSuRTF_data();
    void tablaRepetidaComoLeidaDeSuRTF();
    void muchasTablasNoCompartenSusDatos();
    void titulo_data();
    void titulo();
    void lineasEnBlanco_data();
    void lineasEnBlanco();
    void textoEstado_data();
    void textoEstado();
};

// The whole fragment for one row, as the text control receives it.
void TstPrimitivasInforme::fragmentoDeUnaFila()
{
    // The exact bytes for one row. The header comes first, then a row definition where only the
    // first cell is shaded with colour 1 and both cells have all four borders. The bold label and
    // the plain value follow, each padded with blanks, and the fragment closes with a bold empty
    // paragraph and one more.
    const QByteArray esperado
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab1134{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
          "Arial;}}\r\n"
          "{\\colortbl ;\\red192\\green192\\blue192;}\r\n"
          "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\lang3082\\f0\\fs16\\par\r\n"
          "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50\\trpaddfl3\\trpaddft3"
          "\\trpaddfr3\\trpaddfb3\r\n"
          "\\clcbpat1\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb"
          "\\brdrw10\\brdrs\\cellx2256"
          "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brd"
          "rs"
          "\\cellx9026"
          "\\pard\\b\\intbl\\  CIF/NIF \\b0\\cell B12345678 \\cell\\row"
          "\\pard\\b\\par\r\n\\par\r\n}";
    // AnchosFicha gives the two cell edges 2256 and 9026 that appear in the expected row
    // definition.
    QCOMPARE(FragmentoTablaRTF({{QStringLiteral("CIF/NIF"), QStringLiteral("B12345678")}}, AnchosFicha()),
        esperado);
}

void TstPrimitivasInforme::celdasPorAnchos_data()
{
    QTest::addColumn<QStringList>("anchos");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("bordesDeFila"); // the \cellx values of one row definition
    QTest::addColumn<int>("sombreadas"); // shaded cells per row
    QTest::newRow("ficha de nueve filas") << QStringList {"2256", "9026"} << 9 << "2256,9026" << 1;
    // The last edge is always 9026, whatever the last width given: here 5000 becomes 9026.
    QTest::newRow("la última siempre 9026") << QStringList {"2256", "5000"} << 2 << "2256,9026" << 1;
    QTest::newRow("tres columnas") << QStringList {"1000", "2000", "3000"} << 3 << "1000,2000,9026" << 1;
    // A single width still gives a single cell, and its edge is 9026, not the width given.
    QTest::newRow("una sola") << QStringList {"2256"} << 2 << "9026" << 1;
    // With no widths at all each row still has one cell ending at 9026.
    QTest::newRow("ninguna: una celda") << QStringList {} << 1 << "9026" << 1;
    // A width that is not a number gives edge 0, and its braces and control word do not end up as
    // cell edges.
    QTest::newRow("ancho que no es un número") << QStringList {"}{\\par", "9026"} << 1 << "0,9026" << 1;
}

void TstPrimitivasInforme::celdasPorAnchos()
{
    QFETCH(QStringList, anchos);
    QFETCH(int, filas);
    QFETCH(QString, bordesDeFila);
    QFETCH(int, sombreadas);
    // Each row holds its label plus one value for each width after the first, so an empty width
    // list gives rows with just the label.
    TablaInforme tabla(filas);
    for (int r = 0; r < filas; ++r) {
        tabla[size_t(r)] << QStringLiteral("etiqueta %1").arg(r);
        for (int c = 1; c < anchos.size(); ++c)
            tabla[size_t(r)] << QStringLiteral("valor %1").arg(c);
    }
    const QString rtf = QString::fromLatin1(FragmentoTablaRTF(tabla, anchos));

    // Splitting on \trowd leaves the header as the first piece, which mid(1) drops, so one piece
    // stays for each row.
    const QStringList definiciones = rtf.split(QStringLiteral("\\trowd")).mid(1);
    QCOMPARE(definiciones.size(), filas);
    for (const QString &d : definiciones) {
        QStringList bordes;
        // A row's cell definitions run up to the first \pard, where that row's text begins.
        const QString celdas = d.left(d.indexOf(QStringLiteral("\\pard")));
        for (const auto &m : QRegularExpression(QStringLiteral("\\\\cellx(\\d+)")).globalMatch(celdas))
            bordes << m.captured(1);
        QCOMPARE(bordes.join(QLatin1Char(',')), bordesDeFila);
        QCOMPARE(celdas.count(QStringLiteral("\\clcbpat1")), sombreadas);
        // The first line of the definition holds the row's gaps and paddings; the second must open
        // with the shaded first cell.
        QVERIFY(celdas.section(QStringLiteral("\r\n"), 1)
                    .startsWith(QStringLiteral("\\clcbpat1\\clbrdrl"))); // the first cell
        // Every cell carries all four borders, so the number of border runs must equal the number
        // of \cellx edges.
        QCOMPARE(
            celdas.count(QStringLiteral("\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10"
                                        "\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx")),
            bordes.size());
    }
    // A plain "\row" never matches inside "\trowd", because there the backslash is followed by t,
    // so this counts only row ends.
    QCOMPARE(rtf.count(QStringLiteral("\\row")), filas);
    QVERIFY(rtf.endsWith(QStringLiteral("\\pard\\b\\par\r\n\\par\r\n}")));

    // Whatever the widths, the control reads every row back, the label bold.
    TxDocument tx;
    // This goes through the text control, whatever the widths, including the non-numeric one.
    InsertarTablaRTF(tx, tabla, anchos);
    const auto leido = leerDocumento(*tx.part(TxDocument::Body));
    const auto t = std::find_if(leido.begin(), leido.end(), [](const ElementoLeido &e) { return e.esTabla; });
    QVERIFY(t != leido.end());
    QCOMPARE(int(t->filas.size()), filas);
    QCOMPARE(t->filas.front().front().texto, QStringLiteral("etiqueta 0"));
    QVERIFY(t->filas.front().front().negrita);
}

void TstPrimitivasInforme::textoDeCelda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("escapado");
    // Backslash and braces each get a backslash in front, so text cannot open a group or a control
    // word.
    QTest::newRow("barra y llaves") << "C:\\obra {fase 1}" << QByteArray("C:\\\\obra \\{fase 1\\}");
    // Characters in Windows-1252 go out as \'hh, for example ó as \'f3 and ñ as \'f1.
    QTest::newRow("acentos y eñe") << "Dirección Peña" << QByteArray("Direcci\\'f3n Pe\\'f1a");
    QTest::newRow("euro de Windows-1252") << "10 €" << QByteArray("10 \\'80");
    QTest::newRow("fuera de Windows-1252") << "Łódź" << QByteArray("\\u321?\\'f3d\\u378?");
    // A character outside the basic plane is written as its two UTF-16 halves, read as signed
    // 16-bit numbers. U+1F600 splits into 0xD83D and 0xDE00, and 55357−65536 = −10179 and
    // 56832−65536 = −8704.
    QTest::newRow("fuera del plano básico") << "x😀" << QByteArray("x\\u-10179?\\u-8704?");
    QTest::newRow("palabra de control fingida") << "\\par}{\\rtf1" << QByteArray("\\\\par\\}\\{\\\\rtf1");
}

// The fragment carries the cell's text escaped, and the editor shows it exactly as typed.
void TstPrimitivasInforme::textoDeCelda()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, escapado);
    QCOMPARE(EscaparTextoRTF(texto), escapado);

    TxDocument tx;
    InsertarTablaRTF(tx,
        {{QStringLiteral("Observaciones"), texto}, {QStringLiteral("Fin"), QStringLiteral("x")}},
        AnchosFicha());
    const QStringList l = lineasConTexto(*tx.part(TxDocument::Body));
    // lineasConTexto shows each row as "label = value", so the text must come back exactly as
    // given.
    QCOMPARE(l, (QStringList {QStringLiteral("Observaciones = ") + texto, QStringLiteral("Fin = x")}));
}

void TstPrimitivasInforme::valorDeVariasLineas_data()
{
    QTest::addColumn<QString>("salto");
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("LF de un cuadro de texto") << "\n";
    QTest::newRow("CR") << "\r";
}

// The value's line ends go into the fragment as they are (no RTF mark is made for them) and the
// cell shows each line on its own.
void TstPrimitivasInforme::valorDeVariasLineas()
{
    QFETCH(QString, salto);
    const QString valor = QStringList {"Andamio tubular", "Revisado en marzo", "Sin incidencias"}.join(salto);
    const QByteArray rtf = FragmentoTablaRTF({{QStringLiteral("Observaciones"), valor}}, AnchosFicha());
    // The raw line ends sit right before the closing blank and \cell\row, with no \line put in
    // their place.
    QVERIFY(rtf.contains(valor.toLatin1() + " \\cell\\row"));
    QVERIFY(!rtf.contains("\\line"));

    TxDocument tx;
    InsertarTablaRTF(tx, {{QStringLiteral("Observaciones"), valor}}, AnchosFicha());
    // Each line break inside the cell reads back as ¶, whichever of the three line ends was used.
    QCOMPARE(lineasConTexto(*tx.part(TxDocument::Body)),
        QStringList {QStringLiteral("Observaciones = Andamio tubular¶Revisado en marzo¶Sin incidencias")});
}

// The look of every sheet: an empty paragraph, the table with bold shaded labels and plain
// values, every cell framed, the columns 2256 and 6770 twips wide; then two empty paragraphs
// before the caret's own.
void TstPrimitivasInforme::tablaInsertadaEnElDocumento()
{
    TxDocument tx;
    InsertarTablaRTF(tx,
        {{QStringLiteral("Teléfono"), QStringLiteral("912 345 678")},
            {QStringLiteral("Municipio"), QString()}, {}},
        AnchosFicha());
    const auto leido = leerDocumento(*tx.part(TxDocument::Body));
    const auto t = std::find_if(leido.begin(), leido.end(), [](const ElementoLeido &e) { return e.esTabla; });
    QVERIFY(t != leido.end());
    // The fragment's own empty paragraph comes before the table, so the table is the second
    // element.
    QCOMPARE(t - leido.begin(), 1); // the fragment's empty paragraph first
    QVERIFY(leido.front().texto.isEmpty());
    // The table, a bold empty paragraph, one more, then the paragraph the caret was in.
    QCOMPARE(int(leido.end() - t), 4);
    QCOMPARE(t->anchos.size(), 2);
    QCOMPARE(qRound(t->anchos.at(0)), 2256);
    // The widths read back are per column, not cumulative edges: 9026 − 2256 = 6770.
    QCOMPARE(qRound(t->anchos.at(1)), 9026 - 2256);
    QCOMPARE(int(t->filas.size()), 3);
    const QStringList esperado {QStringLiteral("Teléfono"), QStringLiteral("912 345 678"),
        QStringLiteral("Municipio"), QString(), QString(), QString()};
    for (int r = 0; r < 3; ++r) {
        const CeldaLeida &etiqueta = t->filas[size_t(r)][0];
        const CeldaLeida &valor = t->filas[size_t(r)][1];
        QCOMPARE(etiqueta.texto, esperado.at(r * 2));
        QCOMPARE(valor.texto, esperado.at(r * 2 + 1));
        QVERIFY(etiqueta.bordes && valor.bordes);
        QCOMPARE(etiqueta.fondo, QColor(192, 192, 192));
        // A value cell is either left without a background or given white.
        QVERIFY(!valor.fondo.isValid() || valor.fondo == QColor(Qt::white));
    }
    QVERIFY(t->filas[0][0].negrita);
    QVERIFY(!t->filas[0][1].negrita);
    // The caret stands after the fragment: what comes next follows the table.
    tx.setSelText(QStringLiteral("después"));
    QCOMPARE(lineasConTexto(*tx.part(TxDocument::Body)).last(), QStringLiteral("después"));
}

void TstPrimitivasInforme::columnasDeMasVanALaUltimaCelda()
{
    TxDocument tx;
    // Cells beyond the second go into the last cell as extra lines (read as "b¶c"). A row with
    // only its label gets an empty value.
    InsertarTablaRTF(tx,
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("solo etiqueta")}},
        AnchosFicha());
    QCOMPARE(lineasConTexto(*tx.part(TxDocument::Body)),
        (QStringList {QStringLiteral("a = b¶c"), QStringLiteral("solo etiqueta = ")}));
}

void TstPrimitivasInforme::tablaRepetidaComoLeidaDeSuRTF_data()
{
    QTest::addColumn<QString>("texto");
    // The expected result of PlantillasTablaRTF::admite for each text.
    QTest::addColumn<bool>("sinReleer"); // the table is the shape's first reading with this text
    QTest::newRow("sencillo") << "B12345678" << true;
    QTest::newRow("vacío") << "" << true;
    QTest::newRow("acentos y signos de Windows-1252") << "Ñandú, 1ª — “20 €” ‰" << true;
    QTest::newRow("fuera de Windows-1252") << "Ωμέγα 中文 Ő" << true;
    QTest::newRow("llaves y barra") << "C/ Mayor {1} \\ bajo" << true;
    QTest::newRow("blancos dentro") << "a  b   c" << true;
    QTest::newRow("varias líneas") << "Curso\r\nPRL básico\r\n\r\nfin" << true;
    QTest::newRow("línea tras acento o llave") << "PRL á\r\n{b}\r\nc" << true;
    // Leading or trailing blanks, leading or trailing line breaks, a lone LF or CR, a tab and
    // characters outside the basic plane are all cases admite must refuse.
    QTest::newRow("blanco al principio") << " a" << false;
    QTest::newRow("blanco al final") << "a " << false;
    QTest::newRow("salto al principio") << "\r\na" << false;
    QTest::newRow("salto al final") << "a\r\n" << false;
    QTest::newRow("salto suelto") << "a\nb\rc" << false;
    QTest::newRow("tabulador") << "a\tb" << false;
    QTest::newRow("fuera del plano básico") << "Obra 🏗 norte" << false;
}

// A document given table after table of one shape holds what reading each table's own RTF makes:
// the same file, byte for byte, whatever the texts and whatever the table before held.
void TstPrimitivasInforme::tablaRepetidaComoLeidaDeSuRTF()
{
    QFETCH(QString, texto);
    QFETCH(bool, sinReleer);
    QCOMPARE(PlantillasTablaRTF::admite(texto), sinReleer);
    const TablaInforme antes {{"Etiqueta", "otro valor"}, {"Vacía", ""}, {"Dos líneas", "a\r\nb"}};
    const TablaInforme tabla {{"Etiqueta", texto}, {"Vacía", texto}, {"Dos líneas", "sigue"}};
    const TablaInforme despues {{"Etiqueta", "x"}, {"Vacía", "y"}, {"Dos líneas", "z"}};
    TxDocument leido;
    TxDocument repetido;
    // The second use of tabla comes after a table with other texts, so anything carried over from
    // the table before would make the two documents differ.
    for (const TablaInforme *t : {&antes, &tabla, &despues, &tabla}) {
        // Each table follows a bold 10-point title in both documents.
        EscribirTitulo(leido, QStringLiteral("Título"), 10, true);
        QVERIFY(leido.loadFromMemory(FragmentoTablaRTF(*t, AnchosFicha()), TxCodecs::Rtf, true));
        EscribirTitulo(repetido, QStringLiteral("Título"), 10, true);
        InsertarTablaRTF(repetido, *t, AnchosFicha());
    }
    QByteArray esperado;
    QByteArray obtenido;
    // Comparing the Txm saves checks the formatting too, not only the text.
    QVERIFY(TxCodecs::save(leido.content(), TxCodecs::Txm, &esperado));
    QVERIFY(TxCodecs::save(repetido.content(), TxCodecs::Txm, &obtenido));
    QCOMPARE(obtenido, esperado);
    QCOMPARE(lineas(*repetido.part(TxDocument::Body)), lineas(*leido.part(TxDocument::Body)));
}

// A long report's tables of one shape are not all made from one reading of it: they would share
// its brushes and lists of font names, whose references every thread drawing the report's pages
// counts, and drawing beside the laying out would slow both by half. They are still each what
// reading its own RTF makes.
void TstPrimitivasInforme::muchasTablasNoCompartenSusDatos()
{
    // Enough tables of one shape for any sharing of their format data to show.
    constexpr int tablas = 50;
    TxDocument leido;
    TxDocument repetido;
    for (int i = 0; i < tablas; ++i) {
        const TablaInforme t {{"Trabajador", QString::number(i)}, {"Puesto", "Oficial"}};
        QVERIFY(leido.loadFromMemory(FragmentoTablaRTF(t, AnchosFicha()), TxCodecs::Rtf, true));
        InsertarTablaRTF(repetido, t, AnchosFicha());
    }
    QByteArray esperado;
    QByteArray obtenido;
    QVERIFY(TxCodecs::save(leido.content(), TxCodecs::Txm, &esperado));
    QVERIFY(TxCodecs::save(repetido.content(), TxCodecs::Txm, &obtenido));
    QCOMPARE(obtenido, esperado);

    // Holds the address of the colour inside each table's first top-border brush. QBrush::color()
    // returns a reference into the brush's own data, so brushes that share data give the same
    // address.
    QSet<const void *> bordes; // the data of each table's first border brush
    const QList<QTextFrame *> marcos = repetido.part(TxDocument::Body)->rootFrame()->childFrames();
    for (QTextFrame *marco : marcos) {
        // Every child frame of the root must be one of the inserted tables.
        const auto *tabla = qobject_cast<QTextTable *>(marco);
        QVERIFY(tabla);
        const QVariant borde = tabla->cellAt(0, 0).format().property(QTextFormat::TableCellTopBorderBrush);
        QCOMPARE(borde.userType(), int(QMetaType::QBrush));
        bordes.insert(&static_cast<const QBrush *>(borde.constData())->color());
    }
    QCOMPARE(marcos.size(), tablas);
    // Some sharing is allowed; the test asks for at least 3 distinct addresses across the 50
    // tables, so that they do not all share one brush.
    QVERIFY2(bordes.size() >= 3, qPrintable(QString::number(bordes.size())));
}

void TstPrimitivasInforme::titulo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("nombre") << "Construcciones Pérez, S.L.";
    QTest::newRow("vacío: una línea en blanco") << "";
}

// A bold 10-point line; the look stays on for what the caller writes next.
void TstPrimitivasInforme::titulo()
{
    QFETCH(QString, texto);
    TxDocument tx;
    // The caret goes back to the start, so the title is written in front of text that already
    // exists.
    tx.setSelText(QStringLiteral("antes\r\n"));
    tx.setSelStart(0);
    EscribirTitulo(tx, texto, 10, true);
    // After the title the caret stands at the end of the document with nothing selected, so the
    // next text goes after "antes".
    QCOMPARE(tx.selStart(), tx.textLength());
    QCOMPARE(tx.selLength(), 0);
    tx.setSelText(QStringLiteral("siguiente"));
    const auto leido = leerDocumento(*tx.part(TxDocument::Body));
    QCOMPARE(int(leido.size()), 3);
    QCOMPARE(leido[0].texto, texto);
    QCOMPARE(leido[1].texto, QStringLiteral("antes"));
    QCOMPARE(leido[2].texto, QStringLiteral("siguiente"));
    // The bold 10-point look is still on for the text written after the title.
    QVERIFY(leido[2].negrita);
    QCOMPARE(leido[2].puntos, 10.0);
    // An empty title gives a blank line, whose look is not checked.
    if (!texto.isEmpty()) {
        QVERIFY(leido[0].negrita);
        QCOMPARE(leido[0].puntos, 10.0);
    }
}

void TstPrimitivasInforme::lineasEnBlanco_data()
{
    QTest::addColumn<int>("cuantas");
    QTest::newRow("ninguna") << 0;
    QTest::newRow("dos") << 2;
}

void TstPrimitivasInforme::lineasEnBlanco()
{
    QFETCH(int, cuantas);
    TxDocument tx;
    tx.setSelText(QStringLiteral("uno"));
    tx.setSelStart(0);
    const int antes = tx.textLength();
    // Writes the blank lines at the caret, which sits before "uno", and each adds one character to
    // the length.
    EscribirLineasEnBlanco(tx, qint16(cuantas));
    QCOMPARE(tx.textLength(), antes + cuantas);
    QCOMPARE(tx.selStart(), tx.textLength());
    // Bold is left on after the blank lines.
    QCOMPARE(tx.fontBold(), 1);
    // The line ends may read back as either LF or CRLF.
    QVERIFY(tx.text().startsWith(QStringLiteral("\n").repeated(cuantas) + QStringLiteral("uno"))
        || tx.text().startsWith(QStringLiteral("\r\n").repeated(cuantas) + QStringLiteral("uno")));
}

void TstPrimitivasInforme::textoEstado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");
    // TextoEstado maps codes 0 to 3 to their texts.
    QTest::newRow("0") << "0"
                       << "Bien";
    QTest::newRow("1") << "1"
                       << "Mal";
    QTest::newRow("2 con r minúscula") << "2"
                                       << "Pendiente de revisión";
    QTest::newRow("3") << "3"
                       << "Pendiente de modificación";
    // Any other code gives an empty text, including " 1", because the code is not trimmed, and the
    // empty code.
    QTest::newRow("4") << "4"
                       << "";
    QTest::newRow("blanco delante") << " 1"
                                    << "";
    QTest::newRow("vacío") << ""
                           << "";
}

void TstPrimitivasInforme::textoEstado()
{
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QCOMPARE(TextoEstado(codigo), texto);
}

QTEST_MAIN(TstPrimitivasInforme)
#include "tst_primitivasinforme.moc"
