/*
 * Checks that CambiosDocumento reports a document as modified only for edits made since
 * marcarGuardado was last called. Each data row names one user action. The test fills a
 * TxDocument, marks it kept, verifies that the setup itself does not count, performs the action
 * and compares modificado() with the row's flag. Rows cover caret moves, undo, header text,
 * formatting, page size, header kinds, replacing versus inserting loaded content, and marking the
 * document kept again after typing.
 */
#include "editor/dialogs/CambiosDocumento.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <QtTest>

namespace {
// What the user does to a document after it was kept.
enum Accion {
    // The enumerators travel through the data table as int and are cast back in the switch, so
    // only the names matter, not their values.
    Nada,
    Escribir,
    EscribirYDeshacer,
    EscribirEnLaCabecera,
    NegritaEnLaSeleccion,
    Apaisar,
    QuitarCabeceras,
    CargarOtroFichero,
    InsertarTexto,
    EscribirYExportar
};
} // namespace

class TstCambiosDocumento : public QObject
{
    Q_OBJECT
private slots:
    void changedSinceKept_data();
    void changedSinceKept();
};

void TstCambiosDocumento::changedSinceKept_data()
{
    QTest::addColumn<int>("accion");
    QTest::addColumn<bool>("modificado");
    QTest::newRow("nothing done") << int(Nada) << false;
    QTest::newRow("text typed") << int(Escribir) << true;
    QTest::newRow("text typed, then undone") << int(EscribirYDeshacer) << false;
    QTest::newRow("the header edited") << int(EscribirEnLaCabecera) << true;
    QTest::newRow("a selection made bold") << int(NegritaEnLaSeleccion) << true;
    QTest::newRow("the page turned landscape") << int(Apaisar) << true;
    QTest::newRow("headers and footers removed") << int(QuitarCabeceras) << true;
    // Loading a whole document in place is expected to discard the earlier typing and count as a
    // fresh start. Loading in insert mode, in the next row, counts as an edit.
    QTest::newRow("another file loaded in its place") << int(CargarOtroFichero) << false;
    QTest::newRow("a text inserted at the caret") << int(InsertarTexto) << true;
    QTest::newRow("typed, then kept") << int(EscribirYExportar) << false;
}

void TstCambiosDocumento::changedSinceKept()
{
    QFETCH(int, accion);
    QFETCH(bool, modificado);
    TxDocument doc;
    // What a caller wrote before the user saw it is the starting point.
    doc.setSelText(QStringLiteral("Acta de la obra\r\nSegundo párrafo"));
    // A header is present before the baseline, so that removing the headers changes something and
    // the header row has a header to activate.
    doc.setHeaderFooterKinds(Tx::HfHeader);
    CambiosDocumento cambios(doc);
    // This sets the baseline that every later comparison is made against.
    cambios.marcarGuardado();
    QVERIFY(!cambios.modificado());

    switch (Accion(accion)) {
    case Nada:
        // Only the selection moves here, and the row expects modificado() to stay false.
        doc.setSelStart(3); // moving the caret changes nothing
        break;
    case Escribir:
        doc.setSelText(QStringLiteral("x"));
        break;
    case EscribirYDeshacer:
        doc.setSelText(QStringLiteral("x"));
        // Undoing the only edit brings the document back to its kept state, so the expected flag
        // is false again.
        doc.undo();
        break;
    case EscribirEnLaCabecera:
        doc.activateHeaderFooter(Tx::HfHeader);
        doc.setSelText(QStringLiteral("Cabecera"));
        // Switching back to the body is part of the action. The expected true rests on the header
        // text alone.
        doc.activateHeaderFooter(Tx::HfBody);
        break;
    case NegritaEnLaSeleccion:
        doc.setSelStart(0);
        doc.setSelLength(4);
        doc.setFontBold(1);
        break;
    case Apaisar:
        doc.setPageWidth(Tx::A4Long);
        doc.setPageHeight(Tx::A4Short);
        break;
    case QuitarCabeceras:
        doc.setHeaderFooterKinds(Tx::HfNone);
        break;
    case CargarOtroFichero:
        doc.setSelText(QStringLiteral("x"));
        // With false as the last argument, the loaded RTF replaces the whole text, including the
        // typed x.
        QVERIFY(doc.loadFromMemory("{\\rtf1 Otro documento\\par}", Tx::FormatRtf, false));
        break;
    case InsertarTexto:
        // With true as the last argument, the RTF goes in at the caret, which counts as an edit.
        QVERIFY(doc.loadFromMemory("{\\rtf1 insertado}", Tx::FormatRtf, true));
        break;
    case EscribirYExportar:
        doc.setSelText(QStringLiteral("x"));
        // Marking the document kept again moves the baseline past the typed x, so the x no longer
        // counts.
        cambios.marcarGuardado();
        break;
    }
    QCOMPARE(cambios.modificado(), modificado);
}

QTEST_MAIN(TstCambiosDocumento)
#include "tst_cambiosdocumento.moc"
